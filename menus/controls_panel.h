#pragma once
// Both players' keys on a drawn keyboard with a table, and the controller's
// buttons on a drawn pad; punch or kick switches the layout of the page shown.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/pad_identity.h"
#include "fight/key_bindings.h"
#include "menus/menu_services.h"
#include "ui/direction_icon.h"
#include "ui/overlay_panel.h"

namespace kst {

class ControlsPanel : public OverlayPanel {
  public:
    enum class Page { KEYBOARD, CONTROLLER };

    // The clickable rows: the page tabs and the layout line.
    static constexpr int kTabsTop = 20, kTabsBottom = 31;
    static constexpr int kLayoutTop = 166, kLayoutBottom = 179;

    explicit ControlsPanel(MenuServices& services);

    Page page() const { return page_; }
    // The family whose pad is drawn: player 1's pad, else the first connected one.
    PadFamily family() const;

    bool action(ActionBits bits) override;
    bool pointer(int x, int y, PointerKind kind) override;
    void render(DrawTarget& draw) override;

  private:
    void showPage(Page page);
    void changeLayout();
    void sound(int id) const;
    void renderTabs(DrawTarget& draw);
    void renderKeyboardPage(DrawTarget& draw);
    void renderControllerPage(DrawTarget& draw);
    void renderFooter(DrawTarget& draw, const std::string& text);
    // One line centred on the panel, never broken; `font` falls back to the small font when too wide.
    void drawLine(DrawTarget& draw, const std::string& text, int y, int color, FontId font, int maxW);
    int lineWidth(const std::string& text, FontId font);

    MenuServices& services_;
    Page page_ = Page::KEYBOARD;
    // The custom bindings the keyboard page replaced while the panel is open.
    std::optional<std::array<KeyBindings, 2>> customLayout_;
    DirectionIcons icons_;
    std::unique_ptr<Surface> tabOn_, tabOff_, footerBox_;
    std::unique_ptr<Surface> keyboard_;
    std::string keyboardDrawnFor_;
    std::unique_ptr<Surface> pad_;
    std::optional<PadFamily> padDrawnFor_;
    TextBlock measure_;
};

std::unique_ptr<OverlayPanel> makeControlsPanel(MenuServices& services);

}  // namespace kst
