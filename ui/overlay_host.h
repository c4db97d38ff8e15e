#pragma once
// Shows one overlay panel at a time over the main menu's backdrop: the game is
// paused while it is open, the palette and remaps are the backdrop's with the
// panel colours, and the game resumes only once the keys and pad buttons held at
// closing are released.
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/pad_state.h"
#include "core/palette.h"
#include "core/surface.h"
#include "ui/overlay_panel.h"

namespace kst {

class SoundSink;
class Vga;

// The main menu scene's palette, remaps and background.
struct OverlayBackdrop {
    Palette palette;
    RemapTables remaps;
    std::shared_ptr<const Surface> background;
};

class OverlayHost {
  public:
    OverlayHost(Vga& vga, SoundSink* sounds);
    ~OverlayHost();
    OverlayHost(const OverlayHost&) = delete;
    OverlayHost& operator=(const OverlayHost&) = delete;

    void setBackdrop(OverlayBackdrop backdrop) { backdrop_ = std::move(backdrop); }

    // Closes a panel already open first.
    void open(std::unique_ptr<OverlayPanel> panel);
    void close();
    bool isOpen() const { return panel_ != nullptr; }
    OverlayPanel* panel() const { return panel_.get(); }
    // True while a panel is open or what closed it is still held: the game stays paused.
    bool pausing() const;

    // A key pressed, by its physical code and the text it types; true when the host took it.
    bool keyDown(std::string_view code, std::string_view typed);
    void keyUp(std::string_view code);
    // Every pad's state of this poll.
    void pads(std::span<const PadState> states);
    bool pointer(int x, int y, PointerKind kind);
    // A right click acts as Escape.
    bool rightClick();

    // Once per static tick: the panel updates, and closes when it finished.
    void tick();
    void render(DrawTarget& draw);

  private:
    void escape();
    void act(ActionBits bits);
    void closeIfFinished();

    Vga& vga_;
    SoundSink* sounds_;
    OverlayBackdrop backdrop_;
    std::unique_ptr<OverlayPanel> panel_;
    Palette savedPalette_;
    RemapTables savedRemaps_;
    std::set<std::string, std::less<>> heldKeys_;
    std::vector<PadState> lastPads_;
    bool gate_ = false;  // closed, waiting for every held key and pad button to be let go
};

}  // namespace kst
