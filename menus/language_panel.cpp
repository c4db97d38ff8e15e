/*
 * Shows the language panel as entry 0 (AUTOMATIC) plus the languages as entries 1 to kEntries-1.
 * The languages fill columns of kRows, top to bottom, then left to right. Keys and pointer both
 * move focus_. choose writes the language code to settings, runs applySettings and then asks the
 * translator to switch. render re-translates every text on each call, so the panel follows a
 * switch without being rebuilt.
 */
#include "menus/language_panel.h"

#include "core/sound_sink.h"
#include "menus/language_panel_texts.h"
#include "modes/settings_store.h"
#include "text/lang_info.h"
#include "text/text_context.h"
#include "ui/overlay_colors.h"

namespace kst {

namespace {

namespace txt = language_panel_text;

constexpr int kAutoX = 160, kAutoY = 30;
constexpr int kColumnX[2] = {24, 166};
constexpr int kFirstRowY = 50, kRowStep = 17;
constexpr int kSecondLineDy = 9;
constexpr int kCurrentIndent = 12;
constexpr int kColumnW = 136;
constexpr int kAutoHalfW = 120, kAutoH = 12;
constexpr int kFooterY1 = 171, kFooterY2 = 181;
constexpr int kFocusSound = 19, kChooseSound = 20;
// Centred texts are laid out in a box around the panel's middle.
constexpr int kCentreBoxX = 10, kCentreBoxW = 300;

// Entry numbers start at 1, so entry 9 gives row (8 % 7) = 1 and, below, column 8 / 7 = 1.
int rowOf(int entry) {
    return (entry - 1) % LanguagePanel::kRows;
}
int columnOf(int entry) {
    return (entry - 1) / LanguagePanel::kRows;
}

}  // namespace

LanguagePanel::LanguagePanel(MenuServices& services)
    : OverlayPanel(services.text, services.text.language().translate(txt::kTitle)), services_(services) {
    focus_ = entryOf(services_.settings.settings().text("language"));
}

int LanguagePanel::entryOf(std::string_view setting) {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].code == setting) return static_cast<int>(i) + 1;
    return 0;
}

// From AUTOMATIC, down goes to 1 and up goes to kRows, the bottom of the first column. Up from a
// top row or down from a bottom row returns to 0. Left and right both swap columns, for example 3
// -> 10 and 10 -> 3. Up is tested before down, so both bits together act as up.
int LanguagePanel::moveFrom(int entry, ActionBits bits) {
    if (entry == 0) {
        if (bits & action::DOWN) return 1;
        if (bits & action::UP) return kRows;
        return 0;
    }
    const int row = rowOf(entry), column = columnOf(entry);
    if (bits & action::UP) return row == 0 ? 0 : entry - 1;
    if (bits & action::DOWN) return row == kRows - 1 ? 0 : entry + 1;
    if (bits & (action::LEFT | action::RIGHT)) return column == 0 ? entry + kRows : entry - kRows;
    return entry;
}

// A direction that leaves the focus in place still returns true, so the key counts as used. Bits
// that are neither punch nor a direction return false.
bool LanguagePanel::action(ActionBits bits) {
    if (bits & action::PUNCH) {
        choose(focus_);
        return true;
    }
    const int next = moveFrom(focus_, bits);
    if (next == focus_) return (bits & (action::UP | action::DOWN | action::LEFT | action::RIGHT)) != 0;
    focus_ = next;
    sound(kFocusSound);
    return true;
}

// The choose sound plays even when the language is already set, but then nothing is stored. The
// setting is written and applySettings runs before setLanguage starts the switch.
void LanguagePanel::choose(int entry) {
    sound(kChooseSound);
    const std::string code =
        entry == 0 ? "auto" : std::string(kLanguages[static_cast<size_t>(entry - 1)].code);
    Settings& settings = services_.settings.settings();
    if (settings.text("language") == code) return;
    // A switch still loading does not hold this one back: the translator applies only the newest request.
    settings.setText("language", code);
    if (services_.applySettings) services_.applySettings();
    services_.text.language().setLanguage(code);
}

// The AUTOMATIC band covers y 28..39 and x 40..279. In a column, for example, y = 83 gives row (83
// - 49) / 17 = 2, so entry 3 in the first column or 10 in the second. A y above the first row
// returns -1 before the division can go negative.
int LanguagePanel::entryAt(int x, int y) const {
    if (y >= kAutoY - 2 && y < kAutoY - 2 + kAutoH && x >= kAutoX - kAutoHalfW && x < kAutoX + kAutoHalfW)
        return 0;
    for (int column = 0; column < 2; ++column) {
        if (x < kColumnX[column] - 2 || x >= kColumnX[column] + kColumnW) continue;
        const int row = (y - (kFirstRowY - 1)) / kRowStep;
        if (y < kFirstRowY - 1 || row >= kRows) return -1;
        return 1 + column * kRows + row;
    }
    return -1;
}

// A move plays the focus sound only when the focus changes. A click focuses and chooses. Any other
// pointer kind is left unhandled.
bool LanguagePanel::pointer(int x, int y, PointerKind kind) {
    const int entry = entryAt(x, y);
    if (entry < 0) return false;
    if (kind == PointerKind::MOVE) {
        if (entry != focus_) {
            focus_ = entry;
            sound(kFocusSound);
        }
        return true;
    }
    if (kind == PointerKind::CLICK) {
        focus_ = entry;
        choose(entry);
        return true;
    }
    return false;
}

// Focus colour (gold) overrides current colour (green). The current entry gets the marked text,
// and its second line is indented by kCurrentIndent.
void LanguagePanel::render(DrawTarget& draw) {
    Translator& lang = services_.text.language();
    title = lang.translate(txt::kTitle);
    OverlayPanel::render(draw);
    const int current = entryOf(services_.settings.settings().text("language"));
    auto colour = [&](int entry) {
        if (entry == focus_) return panelcolor::GOLD;
        return entry == current ? panelcolor::GREEN : panelcolor::WHITE;
    };
    auto marked = [&](int entry, std::string text) {
        return entry == current ? lang.translate(txt::kCurrentMark, {{"name", std::move(text)}}) : text;
    };

    // If the system language is not in the table, its raw code is shown in place of a native name.
    const LangInfo* automatic = findLanguage(lang.autoLanguage());
    const std::string native = automatic ? std::string(automatic->native) : std::string(lang.autoLanguage());
    drawText(draw, marked(0, lang.translate(txt::kAutomatic, {{"language", native}})), kCentreBoxX, kAutoY,
             colour(0), FontId::BIG, HAlign::CENTER, kCentreBoxW);

    for (int entry = 1; entry < kEntries; ++entry) {
        const LangInfo& info = kLanguages[static_cast<size_t>(entry - 1)];
        const int x = kColumnX[columnOf(entry)];
        const int y = kFirstRowY + kRowStep * rowOf(entry);
        drawText(draw, marked(entry, std::string(info.native)), x, y, colour(entry), FontId::BIG);
        // The name in the language spoken now; the English name stands in where the pack has none.
        drawText(draw, lang.translate(info.english), x + (entry == current ? kCurrentIndent : 0),
                 y + kSecondLineDy, entry == focus_ ? panelcolor::GREY : panelcolor::DIM);
    }
    drawText(draw, lang.translate(txt::kAutomaticFooter), kCentreBoxX, kFooterY1, panelcolor::DIM,
             FontId::SMALL, HAlign::CENTER, kCentreBoxW);
    drawText(draw, lang.translate(txt::kKeysFooter), kCentreBoxX, kFooterY2, panelcolor::GREY, FontId::SMALL,
             HAlign::CENTER, kCentreBoxW);
}

// With no sound sink the call does nothing.
void LanguagePanel::sound(int id) const {
    if (!services_.sounds) return;
    SoundParams params;
    services_.sounds->playSound(id, params);
}

}  // namespace kst
