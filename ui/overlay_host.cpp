/*
 * Runs one overlay panel at a time over the game. open saves the VGA base palette and remaps,
 * installs the backdrop's palette with the panel colours and the backdrop's remaps, and close
 * restores what was saved. Keys, pad states, pointer events and ticks become panel keys or
 * actions, and after each the panel is closed once it reports finished. Held keys and pad states
 * are tracked even with no panel open, so that after a close the game stays paused until every
 * input is released.
 */
#include "ui/overlay_host.h"

#include "core/draw_target.h"
#include "core/sound_sink.h"
#include "core/vga.h"
#include "ui/overlay_colors.h"

namespace kst {

namespace {

bool anyHeld(const PadState& p) {
    // A pad counts as held when any field differs from the default state.
    return !(p == PadState{});
}

ActionBits keyAction(std::string_view code) {
    // Other keys give 0 and reach the panel as plain keys.
    if (code == "Enter" || code == "NumpadEnter" || code == "Space") return action::PUNCH;
    if (code == "ShiftRight") return action::KICK;
    if (code == "ArrowUp" || code == "Numpad8") return action::UP;
    if (code == "ArrowDown" || code == "Numpad2") return action::DOWN;
    if (code == "ArrowLeft" || code == "Numpad4") return action::LEFT;
    if (code == "ArrowRight" || code == "Numpad6") return action::RIGHT;
    return 0;
}

}  // namespace

OverlayHost::OverlayHost(Vga& vga, SoundSink* sounds) : vga_(vga), sounds_(sounds) {}

OverlayHost::~OverlayHost() {
    // Closing on destruction restores the saved palette and remaps.
    if (panel_) close();
}

void OverlayHost::open(std::unique_ptr<OverlayPanel> panel) {
    // A new panel replaces the old one, which is closed first so its palette is restored before
    // the new save.
    if (panel_) close();
    if (!panel) return;
    savedPalette_ = vga_.base();
    savedRemaps_ = vga_.remaps();
    Palette p = backdrop_.palette;
    // Entry 0 is set to black.
    p.set(0, 0, 0, 0);
    for (size_t i = 0; i < kPanelColors.size(); ++i)
        p.set(panelcolor::WHITE + static_cast<int>(i), kPanelColors[i]);
    vga_.setBasePalette(p);
    vga_.setRemaps(backdrop_.remaps);
    if (sounds_) sounds_->playSound(kMenuPressSound, {});
    gate_ = false;
    panel_ = std::move(panel);
    panel_->onOpen();
}

void OverlayHost::close() {
    if (!panel_) return;
    // panel_ is emptied before onClose, so calls made from it see no panel.
    std::unique_ptr<OverlayPanel> gone = std::move(panel_);
    gone->onClose();
    vga_.setBasePalette(savedPalette_);
    vga_.setRemaps(savedRemaps_);
    if (sounds_) sounds_->playSound(kMenuPressSound, {});
    // From here on pausing holds while any key or pad is held, so the press that closed the panel
    // does not reach the game.
    gate_ = true;
}

bool OverlayHost::pausing() const {
    if (panel_) return true;
    if (!gate_) return false;
    if (!heldKeys_.empty()) return true;
    for (const PadState& p : lastPads_)
        if (anyHeld(p)) return true;
    return false;
}

bool OverlayHost::keyDown(std::string_view code, std::string_view typed) {
    // Recorded even with no panel, for pausing.
    heldKeys_.emplace(code);
    if (!panel_) return false;
    bool digit = typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9';
    // A numpad key that types a digit goes to the panel as a key, not as a direction; Numpad8
    // typing "8" is not UP.
    if (code.starts_with("Numpad") && digit) {
        panel_->key(code, typed);
    } else if (code == "Escape" || code == "F1") {
        escape();
    } else if (ActionBits bits = keyAction(code)) {
        act(bits);
    } else {
        panel_->key(code, typed);
    }
    closeIfFinished();
    // Every key is taken while a panel is open.
    return true;
}

void OverlayHost::keyUp(std::string_view code) {
    auto it = heldKeys_.find(code);
    if (it != heldKeys_.end()) heldKeys_.erase(it);
}

void OverlayHost::pads(std::span<const PadState> states) {
    // Edges are found against the previous states; a pad with no previous state counts each
    // pressed button as new.
    std::vector<PadState> before = std::move(lastPads_);
    lastPads_.assign(states.begin(), states.end());
    if (!panel_) return;
    // The loop stops once a pad's input closes the panel.
    for (size_t i = 0; i < states.size() && panel_; ++i) {
        const PadState& now = states[i];
        PadState was = i < before.size() ? before[i] : PadState{};
        auto pressed = [](bool n, bool w) { return n && !w; };
        // Back or B escapes and outranks any other button pressed in the same frame.
        if (pressed(now.back, was.back) || pressed(now.b, was.b)) {
            escape();
        } else {
            ActionBits bits = 0;
            if (pressed(now.up, was.up)) bits |= action::UP;
            if (pressed(now.down, was.down)) bits |= action::DOWN;
            if (pressed(now.left, was.left)) bits |= action::LEFT;
            if (pressed(now.right, was.right)) bits |= action::RIGHT;
            if (pressed(now.a, was.a) || pressed(now.start, was.start)) bits |= action::PUNCH;
            if (pressed(now.x, was.x) || pressed(now.y, was.y)) bits |= action::KICK;
            if (bits) act(bits);
        }
        closeIfFinished();
    }
}

bool OverlayHost::pointer(int x, int y, PointerKind kind) {
    if (!panel_) return false;
    // The wheel steps up or down only when the panel does not use it itself.
    if (!panel_->pointer(x, y, kind)) {
        if (kind == PointerKind::WHEEL_UP) act(action::UP);
        if (kind == PointerKind::WHEEL_DOWN) act(action::DOWN);
    }
    closeIfFinished();
    return true;
}

bool OverlayHost::rightClick() {
    if (!panel_) return false;
    escape();
    closeIfFinished();
    return true;
}

void OverlayHost::tick() {
    if (!panel_) return;
    panel_->update();
    closeIfFinished();
}

void OverlayHost::render(DrawTarget& draw) {
    if (!panel_) return;
    if (backdrop_.background) draw.draw(*backdrop_.background, 0, 0);
    panel_->render(draw);
}

void OverlayHost::escape() {
    // A panel that has nothing to step back from is marked finished.
    if (panel_ && !panel_->back()) panel_->finished = true;
}

void OverlayHost::act(ActionBits bits) {
    if (panel_) panel_->action(bits);
}

void OverlayHost::closeIfFinished() {
    if (panel_ && panel_->finished) close();
}

}  // namespace kst
