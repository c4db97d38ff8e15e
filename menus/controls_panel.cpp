#include "menus/controls_panel.h"

#include <string_view>

#include "text/text_context.h"

namespace kst {

namespace {

constexpr std::string_view kControlsTitle = "KEYS AND BUTTONS";

}  // namespace

std::unique_ptr<OverlayPanel> makeControlsPanel(MenuServices& services) {
    return std::make_unique<OverlayPanel>(services.text, services.text.language().translate(kControlsTitle));
}

}  // namespace kst
