/*
 * Runs the first-run setup overlay: option rows followed by three buttons, all reached by one
 * focus index, where values below the row count select a row and the rest a button. rows()
 * rebuilds every row from the current settings on each call, with its options, notes, chosen index
 * and a choose callback that writes the settings and applies them. Because of this, what is shown
 * always follows the settings store. The first two buttons apply presets; the third marks setup
 * done and starts a fade, after which update finishes the panel.
 */
#include "menus/first_run_setup.h"

#include <algorithm>
#include <array>

#include "core/draw_target.h"
#include "core/launch_params.h"
#include "core/sound_sink.h"
#include "menus/first_run_texts.h"
#include "modes/key_layouts.h"
#include "modes/settings_store.h"
#include "mods/bundled_mods.h"
#include "text/lang_info.h"
#include "text/text_context.h"
#include "ui/menu_widget.h"
#include "ui/overlay_colors.h"

namespace kst {

namespace {

namespace t = first_run_texts;

constexpr int kIntroY = 21, kRowsY = 40, kRowPx = 15, kLabelX = 20, kNoteX = 28, kOptionsX = 152,
              kOptionGap = 12;
constexpr int kRowHintY = 146, kButtonsY = 162, kButtonH = 12, kKeyHintY = 183, kButtonGap = 8;
// Widths of the buttons in drawing order: original style, recommended, start.
constexpr std::array<int, FirstRunSetup::kButtons> kButtonW{124, 80, 64};
constexpr int kInnerX = 16, kInnerW = 288;

// A fill of 0 draws only the outline; the edge is drawn over the fill.
std::unique_ptr<Surface> box(int w, int h, int fill, int edge) {
    auto s = std::make_unique<Surface>(w, h);
    if (fill) s->fillRect(0, 0, w, h, static_cast<uint8_t>(fill));
    s->rect(0, 0, w, h, static_cast<uint8_t>(edge));
    return s;
}

// Centres the buttons in the panel: the total is 124 + 80 + 64 + 2 gaps of 8 = 284, and button 1
// starts 124 + 8 = 132 pixels right of button 0.
int buttonX(int b) {
    int total = kButtonGap * (FirstRunSetup::kButtons - 1);
    for (int w : kButtonW) total += w;
    int x = kPanelX + (kPanelW - total) / 2;
    for (int i = 0; i < b; ++i) x += kButtonW[static_cast<size_t>(i)] + kButtonGap;
    return x;
}

// Returns -1 when the value is missing, and a chosen index of -1 lights no option.
int indexOf(std::span<const std::string_view> values, std::string_view value) {
    auto it = std::find(values.begin(), values.end(), value);
    return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

}  // namespace

// The setup is wanted only while setupDone is unset and the launch parameters do not skip it.
bool wantsFirstRunSetup(const Settings& s, const LaunchParams& params) {
    return !s.flag("setupDone") && !skipsFirstRunSetup(params);
}

FirstRunSetup::FirstRunSetup(MenuServices& services)
    : OverlayPanel(services.text, services.text.language().translate(t::kTitle)), services_(services) {
    // The bar is drawn behind the focused row, and each button has an unlit and a lit surface
    // built once here.
    bar_ = box(kInnerW, kRowPx - 1, panelcolor::SELECT, panelcolor::SELECT);
    for (size_t b = 0; b < kButtons; ++b) {
        button_[b] = box(kButtonW[b], kButtonH, 0, panelcolor::GREY);
        buttonOn_[b] = box(kButtonW[b], kButtonH, panelcolor::SELECT, panelcolor::GOLD);
    }
}

std::string FirstRunSetup::tr(std::string_view english) const {
    return services_.text.language().translate(english);
}

void FirstRunSetup::sound(int id) const {
    // Without a sound sink the setup stays silent.
    if (services_.sounds) services_.sounds->playSound(id, SoundParams{});
}

// Uses the host's graphics switch when there is one; otherwise only the stored text changes.
void FirstRunSetup::setGraphics(std::string_view mode) {
    if (services_.setGraphicsMode) {
        services_.setGraphicsMode(mode);
    } else {
        services_.settings.settings().setText("video.graphics", std::string(mode));
    }
}

std::vector<SetupRow> FirstRunSetup::rows() {
    Settings& s = services_.settings.settings();
    MenuServices& sv = services_;
    auto apply = [&sv] {
        if (sv.applySettings) sv.applySettings();
    };
    std::vector<SetupRow> out;

    // The language: AUTOMATIC, then every language by its own name.
    SetupRow language{t::kLanguage, t::kLanguageHint, {}, {}, 0, {}};
    // The automatic option names the language chosen automatically, or English when that language
    // is not found.
    const LangInfo* automatic = findLanguage(sv.text.language().autoLanguage());
    language.options.push_back(sv.text.language().translate(
        t::kAutomatic, {{"language", automatic ? automatic->native : std::string_view("English")}}));
    for (const LangInfo& l : kLanguages) {
        language.options.emplace_back(l.native);
        // Option i names language i - 1, because AUTOMATIC is option 0; chosen stays 0 unless the
        // stored code matches a language.
        if (s.text("language") == l.code) language.chosen = static_cast<int>(language.options.size()) - 1;
    }
    language.choose = [&sv, apply](int i) {
        const std::string code = i == 0 ? "auto" : std::string(kLanguages[static_cast<size_t>(i - 1)].code);
        sv.settings.settings().setText("language", code);
        // The language switches at once, so the next render, which translates every text again,
        // shows the new language.
        sv.text.language().setLanguage(code);
        apply();
    };
    out.push_back(std::move(language));

    // The row after graphics depends on it: effects when remastered, pixel filter when classic.
    // The row count stays the same, but the row at that index changes when graphics change.
    const bool remastered = s.text("video.graphics") == "remastered";
    out.push_back({t::kGraphics,
                   t::kGraphicsHint,
                   {tr(t::kRemastered), tr(t::kClassic)},
                   {tr(t::kRemasteredNote), tr(t::kClassicNote)},
                   remastered ? 0 : 1,
                   [this, apply](int i) {
                       setGraphics(i == 0 ? "remastered" : "classic");
                       apply();
                   }});

    if (remastered) {
        const bool bloom = s.flag("video.bloom"), particles = s.flag("video.fxParticles"),
                   lighting = s.flag("video.fxLighting"), impact = s.flag("video.fxImpact"),
                   atmosphere = s.flag("video.fxAtmosphere");
        const bool light = bloom && particles && lighting;
        // Full means all five on, light means bloom, particles and lighting on with impact and
        // atmosphere off, and off means all five off. Any other mix, such as bloom alone, gives
        // -1.
        const int chosen = light && impact && atmosphere                                 ? 0
                           : light && !impact && !atmosphere                             ? 1
                           : !bloom && !particles && !lighting && !impact && !atmosphere ? 2
                                                                                         : -1;
        out.push_back({t::kEffects,
                       t::kEffectsHint,
                       {tr(t::kFull), tr(t::kLight), tr(t::kOff)},
                       {},
                       chosen,
                       [&sv, apply](int i) {
                           Settings& st = sv.settings.settings();
                           // Writes the inverse of the test above: options 0 and 1 turn on the
                           // first three effects, and only option 0 adds impact and atmosphere.
                           st.setFlag("video.bloom", i < 2);
                           st.setFlag("video.fxParticles", i < 2);
                           st.setFlag("video.fxLighting", i < 2);
                           st.setFlag("video.fxImpact", i == 0);
                           st.setFlag("video.fxAtmosphere", i == 0);
                           apply();
                       }});
    } else {
        out.push_back({t::kPixels,
                       t::kPixelsHint,
                       {tr(t::kSharp), tr(t::kSmooth), tr(t::kCrt)},
                       {},
                       indexOf(settings_values::kClassicFilter, s.text("video.classicFilter")),
                       [&sv, apply](int i) {
                           sv.settings.settings().setText(
                               "video.classicFilter",
                               std::string(settings_values::kClassicFilter[static_cast<size_t>(i)]));
                           apply();
                       }});
    }

    // MALE, FEMALE, ORIGINAL: the stored values male, female, off.
    constexpr std::array<std::string_view, 3> kVoices{"male", "female", "off"};
    out.push_back({t::kAnnouncer,
                   t::kAnnouncerHint,
                   {tr(t::kMale), tr(t::kFemale), tr(t::kOriginal)},
                   {},
                   indexOf(kVoices, s.text("sound.announcer")),
                   [this, &sv, apply, kVoices](int i) {
                       sv.settings.settings().setText("sound.announcer",
                                                      std::string(kVoices[static_cast<size_t>(i)]));
                       // Choosing ORIGINAL also plays the announcer sample.
                       if (i == 2) sound(kAnnouncerSample);
                       apply();
                   }});

    out.push_back({t::kMusic,
                   t::kMusicHint,
                   {tr(t::kEnhanced), tr(t::kOriginal)},
                   {},
                   s.flag("sound.enhancedMusic") ? 0 : 1,
                   [&sv, apply](int i) {
                       sv.settings.settings().setFlag("sound.enhancedMusic", i == 0);
                       apply();
                   }});

    // No hint and no apply call: the choice only writes the bundled mod switch, and without kv it
    // has no effect.
    out.push_back({t::kExtras,
                   {},
                   {tr(t::kOff), tr(t::kOn)},
                   {},
                   sv.kv && extrasModOn(*sv.kv, sv.settings.stored()) ? 1 : 0,
                   [&sv](int i) {
                       if (sv.kv) setBundledModSwitch(*sv.kv, kExtrasModId, i == 1);
                   }});

    // A layout other than classic or modern gives -1, which lights neither option.
    const std::string layout = currentKeyLayout(s);
    out.push_back({t::kKeyboard,
                   t::kKeyboardHint,
                   {tr(t::kClassic), tr(t::kModern)},
                   {tr(t::kClassicKeysNote), tr(t::kModernKeysNote)},
                   layout == "classic"  ? 0
                   : layout == "modern" ? 1
                                        : -1,
                   [&sv, apply](int i) {
                       applyKeyLayout(sv.settings.settings(),
                                      i == 0 ? KeyLayout::classic : KeyLayout::modern);
                       // The controllers are reconfigured before the settings are applied, so the
                       // new bindings are in place.
                       if (sv.reconfigureControllers) sv.reconfigureControllers();
                       apply();
                   }});
    return out;
}

void FirstRunSetup::move(int step) {
    // The stops are the rows plus the three buttons, clamped without wrapping; at either end
    // nothing moves and no sound plays.
    const int stops = static_cast<int>(rows().size()) + kButtons;
    const int next = std::clamp(focus_ + step, 0, stops - 1);
    if (next == focus_) return;
    focus_ = next;
    sound(kMenuFocusSound);
}

void FirstRunSetup::step(int direction) {
    // Works on a fresh copy of the rows: choose writes the settings and the copy is thrown away.
    // On the buttons, left and right move between them, clamped.
    std::vector<SetupRow> list = rows();
    const int count = static_cast<int>(list.size());
    if (focus_ >= count) {
        const int button = std::clamp(focus_ - count + direction, 0, kButtons - 1) + count;
        if (button != focus_) {
            focus_ = button;
            sound(kMenuFocusSound);
        }
        return;
    }
    SetupRow& row = list[static_cast<size_t>(focus_)];
    const int last = static_cast<int>(row.options.size()) - 1;
    // A chosen value of -1 moves to option 0 in either direction: for example, clamp(-1 - 1, 0,
    // last) = 0, which differs from -1, so option 0 is chosen.
    const int next = std::clamp(row.chosen + direction, 0, last);
    if (next == row.chosen) return;
    row.choose(next);
    sound(kMenuFocusSound);
}

// Both presets set the sharp filter, all effects on, the extras mod off and classic keys. The
// original preset adds the off announcer, original music and classic graphics; the recommended one
// adds the male announcer, enhanced music and remastered graphics.
void FirstRunSetup::preset(bool original) {
    Settings& s = services_.settings.settings();
    s.setText("video.classicFilter", "sharp");
    for (FlagSetting effect :
         {FlagSetting("video.bloom"), FlagSetting("video.fxParticles"), FlagSetting("video.fxLighting"),
          FlagSetting("video.fxImpact"), FlagSetting("video.fxAtmosphere")})
        s.setFlag(effect, true);
    if (services_.kv) setBundledModSwitch(*services_.kv, kExtrasModId, false);
    applyKeyLayout(s, KeyLayout::classic);
    s.setText("sound.announcer", original ? "off" : "male");
    s.setFlag("sound.enhancedMusic", !original);
    setGraphics(original ? "classic" : "remastered");
    // Controllers are reconfigured and settings applied once, after all the writes.
    if (services_.reconfigureControllers) services_.reconfigureControllers();
    if (services_.applySettings) services_.applySettings();
    sound(kMenuPressSound);
}

void FirstRunSetup::start() {
    // setupDone is stored here, so wantsFirstRunSetup is false from then on; the panel finishes
    // only when update has counted the fade down.
    fade_ = kFadeTicks;
    services_.settings.settings().setFlag("setupDone", true);
    if (services_.applySettings) services_.applySettings();
    sound(kMenuPressSound);
}

void FirstRunSetup::press() {
    const int count = static_cast<int>(rows().size());
    // A focus on a row gives a negative button, so anything other than the first two buttons, rows
    // included, calls start.
    const int button = focus_ - count;
    if (button == 0 || button == 1) {
        preset(button == 0);
    } else {
        start();
    }
}

bool FirstRunSetup::action(ActionBits bits) {
    // Once started, every action is taken and ignored until the fade ends.
    if (started()) return true;
    // Right-to-left languages reverse left and right for stepping through options and buttons.
    const bool rtl = services_.text.language().currentLanguageInfo().rtl;
    if (bits & action::UP) {
        move(-1);
    } else if (bits & action::DOWN) {
        move(1);
    } else if (bits & (action::LEFT | action::RIGHT)) {
        const int direction = (bits & action::RIGHT) ? 1 : -1;
        step(rtl ? -direction : direction);
    } else if (bits & action::PUNCH) {
        press();
    } else {
        return false;
    }
    return true;
}

bool FirstRunSetup::key(std::string_view code, std::string_view typed) {
    (void)typed;
    // The overlay host gives the arrows, Enter and Space as actions and F1 as back.
    constexpr std::array<std::pair<std::string_view, ActionBits>, 4> kKeys{
        {{"KeyW", action::UP}, {"KeyS", action::DOWN}, {"KeyA", action::LEFT}, {"KeyD", action::RIGHT}}};
    // W, A, S and D act like the arrows. F2 and F3 are reported as handled so they do nothing
    // here, and other keys are left unhandled.
    for (const auto& [k, bits] : kKeys)
        if (code == k) return action(bits);
    // The look and the music switch wait until the setup is done.
    return code == "F2" || code == "F3";
}

void FirstRunSetup::update() {
    // The fade counts down once per update; fade_ is 0 before start, so nothing happens until
    // then.
    if (fade_ > 0 && --fade_ == 0) finished = true;
}

void FirstRunSetup::render(DrawTarget& draw) {
    // Translated on every render, since the language row can change the language while the panel
    // is open.
    title = tr(t::kTitle);
    OverlayPanel::render(draw);
    drawText(draw, tr(t::kIntro), kInnerX, kIntroY, panelcolor::WHITE, FontId::SMALL, HAlign::CENTER,
             kInnerW);

    const std::vector<SetupRow> list = rows();
    TextBlock measure(services_.text);
    measure.setWordWrap(false);
    for (size_t r = 0; r < list.size(); ++r) {
        const SetupRow& row = list[r];
        const int y = kRowsY + static_cast<int>(r) * kRowPx;
        const bool focused = focus_ == static_cast<int>(r);
        if (focused) draw.draw(*bar_, kInnerX, y - 2);
        drawText(draw, tr(row.label), kLabelX, y, focused ? panelcolor::GOLD : panelcolor::GREY);
        // Only the language row has more than three options. A chosen value of -1 shows the first
        // option.
        if (row.options.size() > 3) {
            // Too many to list: the chosen one between arrows.
            drawText(draw, "< " + row.options[static_cast<size_t>(std::max(row.chosen, 0))] + " >", kOptionsX,
                     y, panelcolor::GREEN);
            continue;
        }
        // The lit option's note stands under the row's name.
        if (row.chosen >= 0 && row.chosen < static_cast<int>(row.notes.size()))
            drawText(draw, row.notes[static_cast<size_t>(row.chosen)], kNoteX, y + 7, panelcolor::DIM);
        int x = kOptionsX;
        for (size_t o = 0; o < row.options.size(); ++o) {
            drawText(draw, row.options[o], x, y,
                     row.chosen == static_cast<int>(o) ? panelcolor::GREEN : panelcolor::DIM);
            // Measured without wrapping, so each option starts 12 pixels after the previous one
            // ends.
            measure.set(row.options[o]);
            x += measure.width() + kOptionGap;
        }
    }
    // The hint shows only for a focused row that has one; the buttons and the extras row show
    // none.
    if (focus_ < static_cast<int>(list.size()) && !list[static_cast<size_t>(focus_)].hint.empty())
        drawText(draw, tr(list[static_cast<size_t>(focus_)].hint), kInnerX, kRowHintY, panelcolor::CYAN,
                 FontId::SMALL, HAlign::CENTER, kInnerW);

    const std::array<std::string_view, kButtons> buttons{t::kOriginalStyle, t::kRecommended, t::kStart};
    for (int b = 0; b < kButtons; ++b) {
        // Button b has the focus index row count + b, the same mapping move, step and press use.
        const bool focused = focus_ == static_cast<int>(list.size()) + b;
        const size_t i = static_cast<size_t>(b);
        const int w = kButtonW[i];
        draw.draw(focused ? *buttonOn_[i] : *button_[i], buttonX(b), kButtonsY);
        drawText(draw, tr(buttons[static_cast<size_t>(b)]), buttonX(b), kButtonsY + 3,
                 focused ? panelcolor::GOLD : panelcolor::WHITE, FontId::SMALL, HAlign::CENTER, w);
    }
    drawText(draw, tr(t::kKeyHint), kInnerX, kKeyHintY, panelcolor::DIM, FontId::SMALL, HAlign::CENTER,
             kInnerW);
}

}  // namespace kst
