/*
 * Helpers shared by the controls-menu tests. They plug fake pads into a rig, lay a menu out in a
 * frame, build key presses, and read back the visible text of a menu's items.
 */
#include "controls_fixtures.h"

#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_label.h"

namespace kst::testing {

// Pad ids start at 1 for slot 0. The whole list is reported at once, so pads plugged earlier and
// not named here are not included.
void ControlsRig::plug(const std::vector<std::string>& names) {
    std::vector<FakePad> all;
    for (size_t i = 0; i < names.size(); ++i) all.push_back({static_cast<int64_t>(i + 1), names[i]});
    pads.report(all);
}

std::unique_ptr<MenuFrame> frameWith(MenuEnv& env, std::shared_ptr<MenuWidget> root) {
    auto frame = std::make_unique<MenuFrame>(env, 165, 5, 151, 119);
    frame->setRoot(std::move(root));
    // Layout runs before the frame is returned, so item positions are set before a test selects or
    // reads them.
    frame->layout();
    return frame;
}

KeyPress press(std::string code, bool repeat) {
    KeyPress k;
    k.code = std::move(code);
    k.repeat = repeat;
    return k;
}

std::vector<std::string> itemTexts(const Menu& menu) {
    std::vector<std::string> out;
    for (const MenuWidgetPtr& item : menu.items) {
        if (auto* b = dynamic_cast<MenuButton*>(item.get())) {
            out.push_back(b->text);
        } else if (auto* l = dynamic_cast<MenuLabel*>(item.get())) {
            out.push_back(l->text);
        } else {
            // An empty entry keeps the result aligned with item indices, so tests can compare by
            // position.
            out.emplace_back();
        }
    }
    return out;
}

}  // namespace kst::testing
