/*
 * Gives the classic scenes their single press check, and drains the menu poll while a scene is
 * gated.
 */
#include "scenes/menu_press.h"

#include "core/controller.h"
#include "core/game_state.h"
#include "core/scene.h"

namespace kst {

bool menuPressed(GameState& gs, ActionBits buttons) {
    ControllerEvents events;
    gs.menuPoll(events);
    // The poll has already run, so a press made while paused is lost rather than acted on later.
    if (gs.paused) return false;
    for (const ControllerEvent& e : events) {
        if (e.type == ControllerEvent::Type::ACTION && (e.action & buttons)) return true;
    }
    return false;
}

void dropGatedInput(Scene& scene) {
    if (scene.takesInput()) return;
    ControllerEvents events;
    scene.gs.menuPoll(events);
}

}  // namespace kst
