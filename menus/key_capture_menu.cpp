/*
 * Waits for one key and binds it to a single action of one player. Once kWaitTicks ticks have
 * passed, a key press either ends the menu (Escape), is refused with a conflict message when
 * another binding already uses it, or replaces the action's keys and ends the menu. The colors of
 * the three lines are recomputed every tick from a refusal countdown and a refused flag that stays
 * set. end() records the key, marks the menu finished and runs the callback at most once.
 */
#include "menus/key_capture_menu.h"

#include <algorithm>
#include <array>

#include "menus/controls_actions.h"
#include "menus/key_capture_texts.h"
#include "modes/key_layouts.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "ui/menu_label.h"
#include "ui/menu_spacer.h"

namespace kst {

namespace {

// Keys the game keeps for itself (help, look, music, full screen, screenshot).
constexpr std::array<std::string_view, 5> kReservedKeys{"F1", "F2", "F3", "F11", "F12"};

std::shared_ptr<MenuLabel> centredLine(std::string text) {
    auto line = std::make_shared<MenuLabel>(std::move(text));
    line->halign = HAlign::CENTER;
    line->overrideColor = KeyCaptureMenu::kTextColor;
    return line;
}

}  // namespace

KeyCaptureMenu::KeyCaptureMenu(MenuServices& services, int player, KeyAction action,
                               std::function<void(const std::string& code)> onEnd)
    : services_(services), player_(player), keyAction_(action), onEnd_(std::move(onEnd)) {
    namespace t = key_capture_texts;
    line1_ = centredLine(tr(services, t::kLine1));
    line2_ = centredLine(tr(services, t::kLine2));
    // The third line starts empty and word-wraps within kMessageHeight; it shows the conflict
    // message.
    line3_ = centredLine({});
    line3_->hHint = kMessageHeight;
    line3_->wordWrap = true;
    attach(line1_);
    attach(line2_);
    attach(line3_);
    attach(std::make_shared<MenuSpacer>());
}

const std::string& KeyCaptureMenu::message() const {
    return line3_->text;
}

int KeyCaptureMenu::titleColor() const {
    // The title shows the warning color while the countdown runs and the calm color afterwards;
    // once a key has been refused, it never goes back to the plain text color.
    if (refusal_ > 0) return kWarningColor;
    return refused_ ? kCalmColor : kTextColor;
}

int KeyCaptureMenu::messageColor() const {
    return refused_ ? kWarningColor : kTextColor;
}

void KeyCaptureMenu::paint() {
    line1_->overrideColor = line2_->overrideColor = titleColor();
    line3_->overrideColor = messageColor();
}

void KeyCaptureMenu::tick() {
    ++ticks_;
    if (refusal_ > 0) --refusal_;
    paint();
    Menu::tick();
}

int KeyCaptureMenu::action(ActionBits bits, ControllerType source) {
    (void)source;
    // Only Escape (a pad's back) leaves; the keys themselves arrive as key events.
    if (!finished && ticks_ >= kWaitTicks && (bits & action::ESCAPE)) end("Escape");
    return kActionUsed;
}

bool KeyCaptureMenu::keyEvent(const KeyPress& key) {
    if (finished) return false;
    // Reserved keys return false, so this menu does not consume them.
    if (std::find(kReservedKeys.begin(), kReservedKeys.end(), key.code) != kReservedKeys.end()) return false;
    // Early, repeated and empty-code presses are swallowed without effect.
    if (ticks_ < kWaitTicks || key.repeat || key.code.empty()) return true;
    if (key.code == "Escape") {
        end(key.code);
        return true;
    }
    Settings& s = services_.settings.settings();
    KeyBindings bindings = s.bindings(player_);
    std::vector<std::string>& own = bindings[keyAction_];
    const bool ownKey = std::find(own.begin(), own.end(), key.code) != own.end();
    // A conflict with one of this action's own keys is not refused, so pressing an existing key
    // leaves it as the action's only key.
    if (auto conflict = findKeyConflict(s, key.code); conflict && !ownKey) {
        const UsKeyboardLayout us;
        // When no layout is provided, a local US layout names the keys in the message.
        const KeyboardLayoutLookup& layout = services_.keyboardLayout ? *services_.keyboardLayout : us;
        line3_->text = keyConflictMessage(key.code, *conflict, layout, &services_.text.language());
        refusal_ = kRefusalTicks;
        refused_ = true;
        paint();
        return true;
    }
    // The action keeps only the new key; any other keys it had are dropped.
    own = {key.code};
    s.setBindings(player_, bindings);
    end(key.code);
    return true;
}

void KeyCaptureMenu::end(const std::string& code) {
    endKey_ = code;
    finished = true;
    if (onEnd_) {
        // The callback is moved out and cleared before the call, so a callback that ends or frees
        // the menu again cannot run it twice.
        auto run = std::move(onEnd_);
        onEnd_ = nullptr;
        run(code);
    }
}

void KeyCaptureMenu::free() {
    // Drops the callback so that nothing it captured runs after free.
    onEnd_ = nullptr;
    Menu::free();
}

}  // namespace kst
