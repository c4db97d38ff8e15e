#pragma once
// The language panel of the options: AUTOMATIC over the fourteen languages in
// two columns, each with its own name and its name in the language spoken now.
// Choosing another language stores it and switches at once; a choice made
// while a switch is still loading is not dropped: the newest one wins.
#include "menus/menu_services.h"
#include "ui/overlay_panel.h"

namespace kst {

class LanguagePanel : public OverlayPanel {
  public:
    static constexpr int kRows = 7;
    static constexpr int kEntries = 15;  // AUTOMATIC, then the languages in menu order

    explicit LanguagePanel(MenuServices& services);

    int focus() const { return focus_; }
    // The entry of a `language` setting: 0 for "auto" (and anything unknown), else 1 + the language's place.
    static int entryOf(std::string_view setting);
    // Where the focus goes from `entry` on up, down, left or right; `entry` itself for anything else.
    static int moveFrom(int entry, ActionBits bits);

    // Directions move the focus, punch chooses.
    bool action(ActionBits bits) override;
    // A move focuses an entry, a click chooses it.
    bool pointer(int x, int y, PointerKind kind) override;
    void render(DrawTarget& draw) override;

  private:
    void choose(int entry);
    int entryAt(int x, int y) const;
    void sound(int id) const;

    MenuServices& services_;
    int focus_ = 0;
};

}  // namespace kst
