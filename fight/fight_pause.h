#pragma once
// The menu a fight opens over itself (escape, or the window losing focus). The
// fight only knows this face of it; the application makes the menu, so the
// fight does not depend on the menu screens.
#include "core/controller.h"

namespace kst {

class DrawTarget;

class FightPause {
  public:
    virtual ~FightPause() = default;

    // Shows the menu; the fight pauses (not in network play, which cannot wait).
    virtual void open() = 0;
    // The menu is showing.
    virtual bool isOpen() const = 0;
    // The menu poll's events of one fight tick while the menu is showing.
    virtual void handleEvents(const ControllerEvents& events) = 0;
    // Once per static tick: the menu ticks; after closing, the fight resumes
    // once the keys and pad buttons that closed it are let go.
    virtual void tick() = 0;
    virtual void render(DrawTarget& draw) = 0;
    // A pointer in frame pixels (kind as the menus count it); true when used.
    virtual bool pointer(int x, int y, int kind) = 0;
};

}  // namespace kst
