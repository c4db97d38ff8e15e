/*
 * Draws the CONTROLS overlay with two pages: a drawn keyboard with its key table, and a drawn
 * controller with its button legend. It handles the keys and clicks that switch page or layout.
 * The pictures are cached and redrawn only when what they show changes: the keyboard when the
 * players' key marks move, the pad when the pad family changes. Each layout change plays a sound
 * and goes through reconfigureAndApply. All text widths come from one non-wrapping TextBlock.
 */
#include "menus/controls_panel.h"

#include <algorithm>

#include "core/draw_target.h"
#include "core/pad_layer.h"
#include "core/sound_sink.h"
#include "menus/controls_actions.h"
#include "menus/controls_key_table.h"
#include "menus/controls_panel_texts.h"
#include "menus/keyboard_drawing.h"
#include "menus/pad_drawing.h"
#include "modes/key_layouts.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "ui/menu_grid.h"
#include "ui/overlay_colors.h"

namespace kst {

namespace {

namespace t = controls_panel_texts;

// kTabH spans the clickable tab rows inclusively: 31 - 20 + 1 = 12 pixels.
constexpr int kTabW = 142, kTabH = ControlsPanel::kTabsBottom - ControlsPanel::kTabsTop + 1;
constexpr int kLeftTabX = 16, kRightTabX = 162;
// Centres the keyboard picture across the panel.
constexpr int kKeyboardX = kPanelX + (kPanelW - kKeyboardW) / 2, kKeyboardY = 35;
constexpr int kTableHeadY = 99, kTableY = 108, kTableRowPx = 7;
constexpr int kLabelX = 16;
// The x of player 1's and player 2's table columns.
constexpr std::array<int, 2> kColumnX{82, 196};
constexpr int kPadX = 70, kPadY = 37;
constexpr int kLegendY = 134, kLegendRowPx = 8;
constexpr int kFooterX = 16, kFooterW = 288;
constexpr int kHintY = 184;
constexpr int kMiddleX = 160;
constexpr int kGlyph = 6;  // small font cell

// Any letter other than P, K or S gets the finisher mark.
std::string_view markText(char letter) {
    switch (letter) {
        case 'P':
            return t::kPunchMark;
        case 'K':
            return t::kKickMark;
        case 'S':
            return t::kSpecialMark;
        default:
            return t::kFinisherMark;
    }
}

// A fill of 0 skips the fill, so only the edge is drawn.
std::unique_ptr<Surface> outlined(int w, int h, int fill, int edge) {
    auto s = std::make_unique<Surface>(w, h);
    if (fill) s->fillRect(0, 0, w, h, static_cast<uint8_t>(fill));
    s->rect(0, 0, w, h, static_cast<uint8_t>(edge));
    return s;
}

}  // namespace

ControlsPanel::ControlsPanel(MenuServices& services)
    : OverlayPanel(services.text, tr(services, t::kTitle)),
      services_(services),
      tabOn_(outlined(kTabW, kTabH, panelcolor::SELECT, panelcolor::CYAN)),
      tabOff_(outlined(kTabW, kTabH, 0, panelcolor::DARK)),
      footerBox_(outlined(kFooterW, kLayoutBottom - kLayoutTop + 1, 0, panelcolor::DARK)),
      measure_(services.text) {
    // Wrapping is off, so width() measures the whole text as one line.
    measure_.setWordWrap(false);
}

// Sets the shared measure's font and text on every call, so the result depends only on the
// arguments.
int ControlsPanel::lineWidth(const std::string& text, FontId font) {
    measure_.setFont(font);
    measure_.set(text);
    return measure_.width();
}

void ControlsPanel::drawLine(DrawTarget& draw, const std::string& text, int y, int color, FontId font,
                             int maxW) {
    std::string shown = text;
    int w = lineWidth(shown, font);
    // Only the big font falls back. A small line that is too wide keeps its font and goes on to
    // the gap-closing step. The fallback line is drawn one pixel lower.
    if (w > maxW && font == FontId::BIG) {
        font = FontId::SMALL;
        w = lineWidth(shown, font);
        y += 1;
    }
    // Long button names in the hint: its wide gaps close up before it leaves the panel.
    for (size_t at = shown.find("   "); w > maxW && at != std::string::npos; at = shown.find("   ", at)) {
        // Each triple space becomes one space, left to right, only while the line is still too
        // wide. The search resumes at the same spot to find the next gap.
        shown.erase(at, 2);
        w = lineWidth(shown, font);
    }
    // Centred on x 160 whatever its width, so a line still too wide spills evenly on both sides.
    drawText(draw, shown, kMiddleX - w / 2, y, color, font);
}

// Without pad services, the Xbox family is assumed.
PadFamily ControlsPanel::family() const {
    if (!services_.pads) return PadFamily::XBOX;
    const std::vector<int> connected = services_.pads->connectedIndices();
    const Settings& s = services_.settings.settings();
    // Player 1's assigned pad counts only while it is connected. Otherwise the first connected pad
    // is used, or Xbox when no pad is connected.
    if (usesGamepad(s, 0)) {
        const int index = assignedPad(s, 0);
        if (std::find(connected.begin(), connected.end(), index) != connected.end())
            return services_.pads->family(index);
    }
    return connected.empty() ? PadFamily::XBOX : services_.pads->family(connected.front());
}

void ControlsPanel::sound(int id) const {
    if (services_.sounds) services_.sounds->playSound(id, SoundParams{});
}

void ControlsPanel::showPage(Page page) {
    // Choosing the page already shown plays no sound.
    if (page == page_) return;
    page_ = page;
    sound(kMenuFocusSound);
}

void ControlsPanel::changeLayout() {
    Settings& s = services_.settings.settings();
    if (page_ == Page::CONTROLLER) {
        // A stored classic becomes modern; any other value, modern or not, becomes classic.
        s.setText("keys.padLayout", s.text("keys.padLayout") == "classic" ? "modern" : "classic");
    } else {
        // Keyboard layouts cycle custom, classic, modern, then back to the custom bindings saved
        // when custom was left. If nothing was saved while the panel was open, the cycle returns
        // to classic. From custom: the first press saves both players' bindings and applies
        // classic, the second applies modern, the third restores the saved pair.
        const std::string now = currentKeyLayout(s);
        if (now == "custom") {
            customLayout_ = std::array<KeyBindings, 2>{s.bindings(0), s.bindings(1)};
            applyKeyLayout(s, KeyLayout::classic);
        } else if (now == "classic") {
            applyKeyLayout(s, KeyLayout::modern);
        } else if (customLayout_) {
            s.setBindings(0, (*customLayout_)[0]);
            s.setBindings(1, (*customLayout_)[1]);
        } else {
            applyKeyLayout(s, KeyLayout::classic);
        }
    }
    sound(kMenuPressSound);
    // Each change reaches the controllers and the stored settings at once.
    reconfigureAndApply(services_);
}

bool ControlsPanel::action(ActionBits bits) {
    // With only two pages, any direction toggles between them.
    if (bits & action::DIRECTIONS) {
        showPage(page_ == Page::KEYBOARD ? Page::CONTROLLER : Page::KEYBOARD);
        return true;
    }
    // Punch and kick both change the layout; other actions return false, so they are not consumed
    // here.
    if (bits & (action::PUNCH | action::KICK)) {
        changeLayout();
        return true;
    }
    return false;
}

bool ControlsPanel::pointer(int x, int y, PointerKind kind) {
    // Only clicks act; other pointer kinds are not consumed.
    if (kind != PointerKind::CLICK) return false;
    if (y >= kTabsTop && y <= kTabsBottom) {
        // The side of x 160 picks the page, not the tab boxes, so a click in the gap between the
        // tabs counts too.
        showPage(x < kMiddleX ? Page::KEYBOARD : Page::CONTROLLER);
        return true;
    }
    // The layout row is the footer box's height.
    if (y >= kLayoutTop && y <= kLayoutBottom) {
        changeLayout();
        return true;
    }
    return false;
}

void ControlsPanel::render(DrawTarget& draw) {
    // The base panel is drawn first and the hint last, so the hint lies on top of the page.
    OverlayPanel::render(draw);
    renderTabs(draw);
    if (page_ == Page::KEYBOARD) {
        renderKeyboardPage(draw);
    } else {
        renderControllerPage(draw);
    }
    // The hint's {a} and {b} are the current pad family's south and east button names.
    const PadButtonNames& names = padButtonNames(family());
    drawLine(draw,
             services_.text.language().translate(
                 t::kHint, {{"a", tr(services_, names.south)}, {"b", tr(services_, names.east)}}),
             kHintY, panelcolor::DIM, FontId::SMALL, kPanelW);
}

void ControlsPanel::renderTabs(DrawTarget& draw) {
    const bool keyboard = page_ == Page::KEYBOARD;
    // The shown page's tab gets the filled surface, the other tab the dark outline.
    draw.draw(keyboard ? *tabOn_ : *tabOff_, kLeftTabX, kTabsTop);
    draw.draw(keyboard ? *tabOff_ : *tabOn_, kRightTabX, kTabsTop);
    drawText(draw, tr(services_, t::kKeyboardTab), kLeftTabX, kTabsTop + 2,
             keyboard ? panelcolor::GOLD : panelcolor::DIM, FontId::BIG, HAlign::CENTER, kTabW);
    drawText(draw, tr(services_, t::kControllerTab), kRightTabX, kTabsTop + 2,
             keyboard ? panelcolor::DIM : panelcolor::GOLD, FontId::BIG, HAlign::CENTER, kTabW);
}

void ControlsPanel::renderFooter(DrawTarget& draw, const std::string& text) {
    draw.draw(*footerBox_, kFooterX, kLayoutTop);
    drawLine(draw, text, kLayoutTop + 3, panelcolor::GOLD, FontId::BIG, kFooterW - 4);
}

void ControlsPanel::renderKeyboardPage(DrawTarget& draw) {
    const Settings& s = services_.settings.settings();
    const std::vector<std::optional<KeyMark>> marks = keyMarks(s);
    std::string drawnFor;
    // One character per mark, '0' for unmarked or the player's digit, keys the cached keyboard
    // picture; a player-2 mark on the third key gives "002…". Marks that change only letter or
    // direction keep the cache, because the letters and icons are drawn over it each frame.
    for (const auto& m : marks) drawnFor += m ? static_cast<char>('1' + m->player) : '0';
    if (!keyboard_ || drawnFor != keyboardDrawnFor_) {
        keyboard_ = drawKeyboard(marks);
        keyboardDrawnFor_ = std::move(drawnFor);
    }
    draw.draw(*keyboard_, kKeyboardX, kKeyboardY);
    const auto keys = drawnKeys();
    // marks is indexed like drawnKeys(), so both must list the keys in the same order.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!marks[i]) continue;
        const KeyBox box = keyBox(keys[i]);
        // cx and cy are the key's centre in panel pixels. Icons are centred on it, and letters are
        // centred one pixel to the right.
        const int cx = kKeyboardX + box.x + box.w / 2, cy = kKeyboardY + box.y + box.h / 2;
        if (marks[i]->direction) {
            icons_.draw(draw, marks[i]->direction, cx - DirectionIcon::kSize / 2,
                        cy - DirectionIcon::kSize / 2, panelcolor::SHADOW);
        } else {
            drawText(draw, tr(services_, markText(marks[i]->letter)), cx - kGlyph / 2 + 1, cy - kGlyph / 2,
                     panelcolor::SHADOW);
        }
    }

    drawText(draw, tr(services_, t::kPlayer1), kColumnX[0], kTableHeadY, panelcolor::P1);
    drawText(draw, tr(services_, t::kPlayer2), kColumnX[1], kTableHeadY, panelcolor::P2);
    const std::string slash = tr(services_, t::kSlash);
    // The table shows shortened display names, with the translated word for Slash.
    auto name = [&](std::string_view code) { return shortKeyName(code, keyName(services_, code), slash); };
    auto translate = [&](std::string_view english) { return tr(services_, english); };
    int y = kTableY;
    for (const KeyTableRow& row : keyTableRows(s, name, translate)) {
        drawText(draw, tr(services_, row.label), kLabelX, y, panelcolor::GREY);
        for (size_t p = 0; p < 2; ++p) drawText(draw, row.cells[p], kColumnX[p], y, panelcolor::WHITE);
        y += kTableRowPx;
    }

    const std::string layout = currentKeyLayout(s);
    // Any layout name other than custom or modern is shown as classic.
    const std::string_view shown = layout == "custom"   ? t::kCustom
                                   : layout == "modern" ? t::kModernWasd
                                                        : t::kClassic;
    renderFooter(draw,
                 services_.text.language().translate(t::kLayoutFooter, {{"layout", tr(services_, shown)}}));
}

void ControlsPanel::renderControllerPage(DrawTarget& draw) {
    const PadFamily fam = family();
    // Redraws only when the family differs from the last one drawn; padDrawnFor_ is empty until
    // the first drawing.
    if (!pad_ || padDrawnFor_ != fam) {
        pad_ = drawPad(fam);
        padDrawnFor_ = fam;
    }
    draw.draw(*pad_, kPadX, kPadY);
    const PadButtonNames& names = padButtonNames(fam);
    const PadSpots spots = padSpots();
    auto label = [&](std::string_view text, PadSpot at) {
        const std::string shown = tr(services_, text);
        const int w = lineWidth(shown, FontId::SMALL);
        drawText(draw, shown, kPadX + at.x - w / 2, kPadY + at.y - kGlyph / 2 + 1, panelcolor::WHITE);
    };
    // Face buttons get text labels only when the family has no symbols on them; shoulder and
    // trigger labels are always drawn.
    if (!names.faceSymbols) {
        for (auto [text, at] : {std::pair{names.south, spots.south}, std::pair{names.east, spots.east},
                                std::pair{names.west, spots.west}, std::pair{names.north, spots.north}})
            label(text, at);
    }
    for (auto [text, at] : {std::pair{names.lb, spots.lb}, std::pair{names.rb, spots.rb},
                            std::pair{names.lt, spots.lt}, std::pair{names.rt, spots.rt}})
        label(text, at);
    const std::string menuName = tr(services_, names.menu);
    // The menu button's name is centred on its x, one pixel under the pad picture.
    drawText(draw, menuName, kPadX + spots.menuButton.x - lineWidth(menuName, FontId::SMALL) / 2,
             kPadY + kPadH + 1, panelcolor::GREY);

    // Any stored pad layout other than classic counts as modern.
    const bool modern = services_.settings.settings().text("keys.padLayout") != "classic";
    auto buttons = [&](std::initializer_list<std::string_view> list) {
        std::string out;
        for (std::string_view b : list) out += (out.empty() ? "" : " / ") + tr(services_, b);
        return out;
    };
    // In modern, punch is west, north and rb, and kick is south, east and rt. In classic, punch is
    // south, west and lb, and kick is east, north and rb.
    const std::array<std::pair<std::string_view, std::string>, 3> legend{{
        {t::kPunchButtons, modern ? buttons({names.west, names.north, names.rb})
                                  : buttons({names.south, names.west, names.lb})},
        {t::kKickButtons, modern ? buttons({names.south, names.east, names.rt})
                                 : buttons({names.east, names.north, names.rb})},
        {t::kSpecialButtons, modern ? buttons({names.lt, names.lb}) : buttons({names.lt, names.rt})},
    }};
    int y = kLegendY;
    for (const auto& [text, list] : legend) {
        drawLine(draw, services_.text.language().translate(text, {{"buttons", list}}), y, panelcolor::WHITE,
                 FontId::SMALL, kPanelW);
        y += kLegendRowPx;
    }

    // The footer names the main punch and kick buttons: west and south in modern, south and east
    // in classic.
    const std::string punch = tr(services_, modern ? names.west : names.south);
    const std::string kick = tr(services_, modern ? names.south : names.east);
    const std::string layout = services_.text.language().translate(
        modern ? t::kModernButtons : t::kClassicButtons, {{"punch", punch}, {"kick", kick}});
    renderFooter(draw, services_.text.language().translate(t::kButtonsFooter, {{"layout", layout}}));
}

// Returned as an OverlayPanel, so the caller owns it and can hand it to the overlay host.
std::unique_ptr<OverlayPanel> makeControlsPanel(MenuServices& services) {
    return std::make_unique<ControlsPanel>(services);
}

}  // namespace kst
