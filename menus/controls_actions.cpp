/*
 * Reads and writes one player's controller settings, with player 0 using the keys ending in 1 and
 * any other player the keys ending in 2. It also passes key names and interface texts through the
 * menu services' language. Service callbacks are checked before they are called, so one left empty
 * is skipped.
 */
#include "menus/controls_actions.h"

#include "core/controller.h"
#include "fight/key_names.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "text/utf8.h"

namespace kst {

void setKeyboardPlayer(Settings& s, int player) {
    const int keyboard = static_cast<int>(ControllerType::KEYBOARD);
    if (player == 0) {
        s.setNumber("keys.ctrlType1", keyboard);
    } else {
        s.setNumber("keys.ctrlType2", keyboard);
    }
}

void setGamepadPlayer(Settings& s, int player, int index, const std::string& identity) {
    const int gamepad = static_cast<int>(ControllerType::GAMEPAD);
    if (player == 0) {
        s.setNumber("keys.ctrlType1", gamepad);
        s.setNumber("keys.gamepad1", index);
        s.setText("keys.gamepad1Id", identity);
    } else {
        s.setNumber("keys.ctrlType2", gamepad);
        s.setNumber("keys.gamepad2", index);
        s.setText("keys.gamepad2Id", identity);
    }
}

// Any player other than 0 reads the second player's type; only the stored GAMEPAD number gives
// true.
bool usesGamepad(const Settings& s, int player) {
    const int type = player == 0 ? s.number("keys.ctrlType1") : s.number("keys.ctrlType2");
    return type == static_cast<int>(ControllerType::GAMEPAD);
}

int assignedPad(const Settings& s, int player) {
    return player == 0 ? s.number("keys.gamepad1") : s.number("keys.gamepad2");
}

// Controllers are rebuilt before the settings are applied, so applying sees the new devices.
void reconfigureAndApply(MenuServices& services) {
    if (services.reconfigureControllers) services.reconfigureControllers();
    if (services.applySettings) services.applySettings();
}

std::string keyName(MenuServices& services, std::string_view code) {
    const UsKeyboardLayout us;
    // Without a system layout, a US layout on the stack is used for this one call; the name comes
    // back by value, so the reference does not outlive it.
    const KeyboardLayoutLookup& layout = services.keyboardLayout ? *services.keyboardLayout : us;
    return keyDisplayName(code, layout, &services.text.language());
}

// Counts code points, not bytes: cutText("héllo", 3) decodes five characters, keeps three and
// gives "hél". A text already short enough is returned as it is, without re-encoding.
std::string cutText(std::string_view text, size_t chars) {
    std::u32string all = utf8ToU32(text);
    if (all.size() <= chars) return std::string(text);
    all.resize(chars);
    return u32ToUtf8(all);
}

std::string tr(MenuServices& services, std::string_view english) {
    return services.text.language().translate(english);
}

}  // namespace kst
