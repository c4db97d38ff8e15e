/*
 * Turns the fixed menu keys and every connected pad into menu values. staticTick samples the keys
 * between polls and latches new presses, so pollValues can still send a key that was released
 * before the poll. pollValues sends any queued value, then each key value once, then the pads'
 * buttons according to where the game is, and NEUTRAL when nothing else went out.
 */
#include "fight/menu_controller.h"

#include <array>
#include <string_view>

namespace kst {

namespace {

struct FixedKey {
    std::string_view code;
    ActionBits value;
};

constexpr std::array<FixedKey, 13> kMenuKeys{{
    {"ArrowRight", action::RIGHT},
    {"Numpad6", action::RIGHT},
    {"ArrowLeft", action::LEFT},
    {"Numpad4", action::LEFT},
    {"ArrowUp", action::UP},
    {"Numpad8", action::UP},
    {"ArrowDown", action::DOWN},
    {"Numpad2", action::DOWN},
    {"Enter", action::PUNCH},
    {"NumpadEnter", action::PUNCH},
    {"ShiftRight", action::KICK},
    {"Numpad0", action::KICK},
    {"Escape", action::ESCAPE},
}};

}  // namespace

// ORs together the values of all fixed keys held now, so two keys of one value set the same bit.
ActionBits MenuController::heldKeys() const {
    ActionBits held = 0;
    for (const FixedKey& k : kMenuKeys) {
        if (keys_.held(k.code)) held |= k.value;
    }
    return held;
}

void MenuController::staticTick() {
    const ActionBits now = heldKeys();
    // Only bits not held at the last sample are latched. A key held across many samples is latched
    // once, while a tap that starts and ends between two polls still reaches the next poll.
    latched_ |= now & ~sampled_;
    sampled_ = now;
}

void MenuController::pollValues(ControllerEvents& events) {
    const size_t before = events.size();
    if (queued != 0) {
        cmd(queued, events);
        queued = 0;
    }
    // Two keys of one value (an arrow and its keypad twin) send it once.
    const ActionBits pressed = heldKeys() | latched_;
    latched_ = 0;
    ActionBits keysSent = 0;
    for (const FixedKey& k : kMenuKeys) {
        if (!(keysSent & k.value) && (pressed & k.value)) {
            keysSent |= k.value;
            cmd(k.value, events);
        }
    }
    // Without a Where callback the place is the default, neither a fight scene nor fighting, so
    // start sends PUNCH and every pad button counts.
    const MenuPlace place = where_ ? where_() : MenuPlace{};
    if (pads_) {
        for (int i : pads_->connectedIndices()) {
            const auto pad = pads_->state(i, PadLayout::modern);
            if (!pad) continue;
            if (pad->back) cmd(action::ESCAPE, events);
            if (pad->start) cmd(place.fightScene ? action::ESCAPE : action::PUNCH, events);
            // While fighting, pads act only through back and start. Pad buttons have no latch and
            // send on every poll they are held.
            if (place.fighting) continue;
            if (pad->right) cmd(action::RIGHT, events);
            if (pad->left) cmd(action::LEFT, events);
            if (pad->up) cmd(action::UP, events);
            if (pad->down) cmd(action::DOWN, events);
            if (pad->a) cmd(action::PUNCH, events);
            if (pad->x || pad->y) cmd(action::KICK, events);
            if (pad->b) cmd(action::ESCAPE, events);
        }
    }
    // Menus hear a release as a neutral value.
    if (events.size() == before) cmd(action::NEUTRAL, events);
}

}  // namespace kst
