/*
 * Builds the human controllers from the key settings. reconfigureControllers first re-finds
 * assigned pads by identity, then replaces each person-played slot's controller through
 * makeHumanController. That gives either a gamepad controller on the assigned index or a keyboard
 * controller that also reads the pad autoPads leaves free. The keyboard side recomputes autoPads
 * on every read and rumble, so pads that come and go are followed without a rebuild.
 */
#include "modes/controller_setup.h"

#include <algorithm>

#include "core/game_state.h"
#include "fight/gamepad_controller.h"
#include "fight/keyboard_controller.h"

namespace kst {

namespace {

// Indexed by player 0 or 1; 1 - p picks the other player's entry.
constexpr NumberSetting kCtrlType[2] = {"keys.ctrlType1", "keys.ctrlType2"};
constexpr NumberSetting kPad[2] = {"keys.gamepad1", "keys.gamepad2"};
constexpr TextSetting kPadId[2] = {"keys.gamepad1Id", "keys.gamepad2Id"};

bool usesGamepad(const Settings& s, int player) {
    return s.number(kCtrlType[player]) == static_cast<int>(ControllerType::GAMEPAD);
}

bool humanKind(ControllerType t) {
    return t == ControllerType::KEYBOARD || t == ControllerType::GAMEPAD;
}

}  // namespace

ControlSwitches controlSwitchesFrom(const Settings& s) {
    ControlSwitches sw;
    sw.specialButton = s.flag("keys.specialButton");
    sw.finisherKeys = s.flag("keys.finisherKeys");
    // Any text but classic, empty included, selects the modern layout.
    sw.padLayout = s.text("keys.padLayout") == "classic" ? PadLayout::classic : PadLayout::modern;
    return sw;
}

bool refindAssignedPads(Settings& s, const PadLayer& pads) {
    bool changed = false;
    for (int p = 0; p < 2; ++p) {
        const std::string& id = s.text(kPadId[p]);
        const int index = s.number(kPad[p]);
        // Skipped when no identity is stored or the stored index still holds that pad.
        if (id.empty() || pads.identity(index) == id) continue;
        // The other player's pad is the one at its index while it holds that
        // player's identity: two pads swapped in their slots are both re-found.
        const int other = s.number(kPad[1 - p]);
        const std::string& otherId = s.text(kPadId[1 - p]);
        const bool otherHolds = otherId.empty() || pads.identity(other) == otherId;
        for (int i : pads.connectedIndices()) {
            // Example: player 0 stored index 0 for pad A, player 1 index 1 for pad B, and they
            // swap. For p 0, index 1 holds A, not B, so otherHolds is false and index 1 is taken.
            // For p 1, other is now 1 and holds A, so index 1 is passed over and B is found at 0.
            if ((i == other && otherHolds) || pads.identity(i) != id) continue;
            s.setNumber(kPad[p], i);
            changed = true;
            break;
        }
    }
    return changed;
}

std::array<int, 2> autoPads(const Settings& s, const PadLayer& pads) {
    std::array<int, 2> out{-1, -1};
    if (!s.flag("keys.autoPads")) return out;
    // Only a GAMEPAD player holds its pad: a player back on the keyboard keeps
    // its stored index, which must not keep the pad from everyone.
    auto reserved = [&s](int i) {
        for (int p = 0; p < 2; ++p) {
            if (usesGamepad(s, p) && s.number(kPad[p]) == i) return true;
        }
        return false;
    };
    std::vector<int> free;
    for (int i : pads.connectedIndices()) {
        if (!reserved(i)) free.push_back(i);
    }
    // The first non-GAMEPAD player gets free[0], the second free[1]: with both on keyboard and one
    // free pad, player 1 gets -1.
    size_t next = 0;
    for (int p = 0; p < 2; ++p) {
        if (usesGamepad(s, p)) continue;
        if (next < free.size()) out[static_cast<size_t>(p)] = free[next];
        ++next;
    }
    return out;
}

std::unique_ptr<HumanController> makeHumanController(Settings& s, int player, const ControllerInputs& in) {
    std::unique_ptr<HumanController> c;
    const int index = s.number(kPad[player]);
    // A negative stored index falls back to the keyboard even when the type is GAMEPAD.
    if (usesGamepad(s, player) && index >= 0) {
        // Stores an index the gamepad controller reports, then tells settingsChanged if one is
        // set.
        auto follow = [&s, player, changed = in.settingsChanged](int i) {
            s.setNumber(kPad[player], i);
            if (changed) changed();
        };
        auto other = [&s, player] { return s.number(kPad[1 - player]); };
        c = std::make_unique<GamepadController>(in.pads, index, s.text(kPadId[player]), follow, other);
    } else {
        PadLayer& pads = in.pads;
        auto pad = [&s, &pads, player](PadLayout layout) -> std::optional<PadState> {
            const int i = autoPads(s, pads)[static_cast<size_t>(player)];
            return i < 0 ? std::nullopt : pads.state(i, layout);
        };
        auto rumble = [&s, &pads, player](double strength, int ms) {
            const int i = autoPads(s, pads)[static_cast<size_t>(player)];
            if (i >= 0) pads.rumble(i, strength, ms);
        };
        c = std::make_unique<KeyboardController>(in.keys, s.bindings(player), pad, rumble);
    }
    c->setFighters(in.fighters);
    c->setSwitches(in.switches);
    return c;
}

void reconfigureControllers(GameState& gs, Settings& s, const ControllerInputs& in) {
    if (refindAssignedPads(s, in.pads) && in.settingsChanged) in.settingsChanged();
    for (int p = 0; p < 2; ++p) {
        PlayerSlot& slot = gs.getPlayer(p);
        // A slot with no controller gets a human one too.
        if (slot.ctrl && !humanKind(slot.ctrl->type)) continue;
        auto c = makeHumanController(s, p, in);
        if (slot.ctrl) {
            // Carried over so a rebuild keeps the same fighter and repeat switch.
            c->harObjId = slot.ctrl->harObjId;
            c->repeat = slot.ctrl->repeat;
        }
        slot.ctrl = std::move(c);
    }
}

}  // namespace kst
