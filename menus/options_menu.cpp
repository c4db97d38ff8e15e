#include "menus/options_menu.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <string_view>

#include "audio/music_library.h"
#include "core/game_state.h"
#include "core/sound_sink.h"
#include "data/object_store.h"
#include "menus/controls_menu.h"
#include "menus/file_picker.h"
#include "menus/language_panel.h"
#include "menus/options_texts.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "text/utf8.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_label.h"
#include "ui/menu_slider.h"
#include "ui/menu_spacer.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

namespace kst {

namespace {

namespace txt = options_text;
using Labels = std::span<const std::string_view>;

constexpr int kToastMs = 3500;
constexpr int kAnnouncerOffSound = 10;
constexpr std::string_view kAnnouncerSample = "fight";
constexpr int kSpeedOffset = 5;
// The classic strings that explain ADVANCED's items, in their order.
constexpr int kAdvancedHelpFirst = 276;
// The classic arenas, named in the help of ACOUSTICS.
constexpr int kArenaNameFirst = 56;
constexpr int kClassicArenas = 5;

constexpr std::array<std::string_view, 2> kOffOn = {txt::kOff, txt::kOn};

void finishParent(MenuButton& button) {
    if (auto* menu = dynamic_cast<Menu*>(button.parent)) menu->finished = true;
}

// REMOVE SONGS: the first press asks for a second one within kPressAgainTicks.
class ConfirmButton : public MenuButton {
  public:
    ConfirmButton(std::string label, std::string again, Handler confirmed)
        : MenuButton(label, {}), label_(std::move(label)), again_(std::move(again)) {
        onClick = [this, confirmed = std::move(confirmed)](MenuButton& b) {
            if (left_ == 0) {
                if (armable && !armable()) return;
                left_ = kPressAgainTicks;
                text = again_;
                return;
            }
            disarm();
            confirmed(b);
        };
    }
    // Whether a first press arms the button.
    std::function<bool()> armable;

    void tick() override {
        if (left_ > 0 && --left_ == 0) text = label_;
    }
    void free() override {
        MenuButton::free();
        armable = nullptr;
    }

  private:
    void disarm() {
        left_ = 0;
        text = label_;
    }
    std::string label_, again_;
    int left_ = 0;
};

// Builds one page: every text goes through the translator, every change
// into the live settings.
class Page {
  public:
    explicit Page(MenuServices& s) : s_(&s), menu_(std::make_shared<Menu>()) {}

    std::shared_ptr<Menu> menu() const { return menu_; }

    std::string tr(std::string_view key, const TextValues& values = {}) const {
        return s_->text.language().translate(key, values);
    }
    std::vector<std::string> trAll(Labels keys) const {
        std::vector<std::string> out;
        for (std::string_view k : keys) out.push_back(tr(k));
        return out;
    }

    void title(std::string_view key) {
        menu_->attach(MenuLabel::title(tr(key)));
        menu_->attach(std::make_shared<MenuSpacer>());
    }

    MenuWidget& add(MenuWidgetPtr widget, std::string_view help = {}) {
        if (!help.empty()) widget->setHelp(tr(help));
        menu_->attach(widget);
        return *widget;
    }

    // An OFF/ON (or two-label) choice of a flag; `then` runs after the change is stored, before it is
    // applied.
    MenuWidget& flag(std::string_view title, FlagSetting setting, std::string_view help,
                     std::function<void(bool)> then = {}, Labels labels = kOffOn) {
        MenuServices* s = s_;
        return add(std::make_shared<MenuChoice>(
                       tr(title), trAll(labels),
                       [s, setting] { return s->settings.settings().flag(setting) ? 1 : 0; },
                       [s, setting](int i) { s->settings.settings().setFlag(setting, i != 0); },
                       [s, then = std::move(then)](MenuChoice&, int i) {
                           if (then) then(i != 0);
                           if (s->applySettings) s->applySettings();
                       }),
                   help);
    }

    // A choice among the texts of a value set; a stored text outside it shows as the first.
    MenuWidget& textChoice(std::string_view title, TextSetting setting, Labels values, Labels labels,
                           std::string_view help, std::function<void(std::string_view)> then = {}) {
        MenuServices* s = s_;
        return add(
            std::make_shared<MenuChoice>(
                tr(title), trAll(labels),
                [s, setting, values] {
                    auto it = std::find(values.begin(), values.end(), s->settings.settings().text(setting));
                    return it == values.end() ? 0 : static_cast<int>(it - values.begin());
                },
                [s, setting, values](int i) {
                    s->settings.settings().setText(setting, std::string(values[static_cast<size_t>(i)]));
                },
                [s, values, then = std::move(then)](MenuChoice&, int i) {
                    if (then) then(values[static_cast<size_t>(i)]);
                    if (s->applySettings) s->applySettings();
                }),
            help);
    }

    // A choice whose position is the number itself; `applyNow` false leaves the saving to the page's DONE.
    MenuWidget& numberChoice(std::string_view title, NumberSetting setting, std::vector<std::string> labels,
                             std::string_view help = {}, bool applyNow = true) {
        MenuServices* s = s_;
        return add(
            std::make_shared<MenuChoice>(
                tr(title), std::move(labels), [s, setting] { return s->settings.settings().number(setting); },
                [s, setting](int i) { s->settings.settings().setNumber(setting, i); },
                [s, applyNow](MenuChoice&, int) {
                    if (applyNow && s->applySettings) s->applySettings();
                }),
            help);
    }

    MenuSlider& slider(std::string_view title, NumberSetting setting, int positions, bool offAtZero,
                       std::string_view help = {}, std::function<void(int)> then = {}) {
        MenuServices* s = s_;
        auto widget = std::make_shared<MenuSlider>(
            tr(title), positions, offAtZero, [s, setting] { return s->settings.settings().number(setting); },
            [s, setting](int v) { s->settings.settings().setNumber(setting, v); },
            [s, then = std::move(then)](MenuSlider&, int v) {
                if (then) then(v);
                if (s->applySettings) s->applySettings();
            });
        add(widget, help);
        return *widget;
    }

    MenuWidget& submenu(std::string_view text, std::string_view help,
                        std::shared_ptr<Menu> (*make)(MenuServices&), int id = -1) {
        MenuServices* s = s_;
        auto button = std::make_shared<MenuButton>(tr(text), [s, make](MenuButton& b) {
            if (auto* parent = dynamic_cast<Menu*>(b.parent)) parent->setSubmenu(make(*s));
        });
        button->id = id;
        return add(button, help);
    }

    MenuWidget& done(std::string_view help, MenuButton::Handler before = {}) {
        return add(std::make_shared<MenuButton>(tr(txt::kDone),
                                                [before = std::move(before)](MenuButton& b) {
                                                    if (before) before(b);
                                                    finishParent(b);
                                                }),
                   help);
    }

  private:
    MenuServices* s_;
    std::shared_ptr<Menu> menu_;
};

std::vector<std::string> numberLabels(const Page& page, int count, std::string_view key = txt::kNumber,
                                      int base = 0, int step = 1) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(page.tr(key, {{"n", base + i * step}}));
    return out;
}

// ADVANCED: the four percentages are edited as positions and written by DONE.
std::shared_ptr<Menu> makeAdvancedMenu(MenuServices& s) {
    Page page(s);
    // With the default padding of 3 the title, the spacer and nine items overflow the main menu's box.
    page.menu()->padding = 2;
    page.title(txt::kAdvancedOptions);
    const Settings& now = s.settings.settings();
    struct Draft {
        int throwRange, jumpHeight, vitality, blockDamage;
    };
    auto draft = std::make_shared<Draft>(Draft{
        percentPosition(kThrowRangeList, now.number("advanced.throwRange")),
        percentPosition(kJumpHeightList, now.number("advanced.jumpHeight")),
        percentPosition(kVitalityList, now.number("advanced.vitality")),
        percentPosition(kBlockDamageList, now.number("advanced.blockDamage")),
    });
    auto percent = [&](std::string_view title, const PercentList& list, int Draft::*field) {
        page.add(std::make_shared<MenuChoice>(
            page.tr(title), numberLabels(page, list.count, txt::kPercent, list.base, list.step),
            [draft, field] { return (*draft).*field; }, [draft, field](int i) { (*draft).*field = i; }));
    };
    int help = kAdvancedHelpFirst;
    auto classicHelp = [&] { page.menu()->items.back()->setHelp(s.text.classicString(help++)); };

    page.flag(txt::kRehitMode, "advanced.rehitMode", {});
    classicHelp();
    page.flag(txt::kDefThrows, "advanced.defensiveThrows", {});
    classicHelp();
    percent(txt::kThrowRange, kThrowRangeList, &Draft::throwRange);
    classicHelp();
    percent(txt::kJumpHeight, kJumpHeightList, &Draft::jumpHeight);
    classicHelp();
    page.numberChoice(txt::kHitPause, "advanced.hitPause", numberLabels(page, 11), {}, false);
    classicHelp();
    percent(txt::kVitality, kVitalityList, &Draft::vitality);
    classicHelp();
    page.numberChoice(txt::kKnockDown, "advanced.knockDown", page.trAll(txt::kKnockDowns), {}, false);
    classicHelp();
    percent(txt::kBlockDamage, kBlockDamageList, &Draft::blockDamage);
    classicHelp();
    MenuServices* sp = &s;
    page.done(txt::kBackToGameplay, [sp, draft](MenuButton&) {
        Settings& settings = sp->settings.settings();
        auto value = [](const PercentList& list, int position) { return list.base + position * list.step; };
        settings.setNumber("advanced.throwRange", value(kThrowRangeList, draft->throwRange));
        settings.setNumber("advanced.jumpHeight", value(kJumpHeightList, draft->jumpHeight));
        settings.setNumber("advanced.vitality", value(kVitalityList, draft->vitality));
        settings.setNumber("advanced.blockDamage", value(kBlockDamageList, draft->blockDamage));
        if (sp->applySettings) sp->applySettings();
    });
    return page.menu();
}

std::shared_ptr<Menu> makeGameplayMenu(MenuServices& s) {
    Page page(s);
    GameState* gs = &s.gs;
    page.slider(txt::kSpeed, "gameplay.speed", 10, false, {},
                [gs](int v) { gs->setSpeed(v + kSpeedOffset); });
    page.numberChoice(txt::kFightMode, "gameplay.fightMode", page.trAll(txt::kFightModes));
    page.slider(txt::kPower1, "gameplay.power1", 7, false);
    page.slider(txt::kPower2, "gameplay.power2", 7, false);
    page.flag(txt::kHazards, "gameplay.hazards", {});
    page.numberChoice(txt::kCpu, "gameplay.difficulty", page.trAll(txt::kDifficulties));
    // The rounds choice has no title: it shows its option alone.
    auto rounds = std::make_shared<MenuChoice>(
        "", page.trAll(txt::kRounds), [&s] { return s.settings.settings().number("gameplay.rounds"); },
        [&s](int i) { s.settings.settings().setNumber("gameplay.rounds", i); },
        [&s](MenuChoice&, int) {
            if (s.applySettings) s.applySettings();
        });
    page.add(rounds);
    page.submenu(txt::kAdvancedOptions, txt::kAdvancedHelp, makeAdvancedMenu);
    page.done(txt::kBackToOptions);
    return page.menu();
}

std::shared_ptr<Menu> makeClassicStyleMenu(MenuServices& s) {
    Page page(s);
    page.textChoice(txt::kFilter, "video.classicFilter", settings_values::kClassicFilter, txt::kFilters,
                    txt::kFilterHelp);
    page.flag(txt::kWidescreen, "video.classicWidescreen", txt::kWidescreenHelp);
    page.done(txt::kBackToGraphics);
    return page.menu();
}

// The remastered look is not built yet: its options are stored and shown as set.
std::shared_ptr<Menu> makeRemasteredMenu(MenuServices& s) {
    Page page(s);
    page.flag(txt::kHdArtwork, "video.hdArtwork", txt::kHdArtworkHelp);
    page.textChoice(txt::kFont, "video.hdFont", settings_values::kHdFont, txt::kFonts, txt::kFontHelp);
    page.flag(txt::kHud, "video.hdHud", txt::kHudHelp, {}, txt::kHuds);
    page.flag(txt::kSmoothMotion, "video.motionSmoothing", txt::kSmoothMotionHelp);
    page.flag(txt::kFightCamera, "gameplay.fightCamera", txt::kFightCameraHelp);
    page.done(txt::kBackToGraphics);
    return page.menu();
}

std::shared_ptr<Menu> makeEffectsMenu(MenuServices& s) {
    Page page(s);
    page.flag(txt::kBloom, "video.bloom", txt::kBloomHelp);
    page.flag(txt::kParticles, "video.fxParticles", txt::kParticlesHelp);
    page.flag(txt::kLighting, "video.fxLighting", txt::kLightingHelp);
    page.flag(txt::kImpactFx, "video.fxImpact", txt::kImpactFxHelp);
    page.flag(txt::kAtmosphere, "video.fxAtmosphere", txt::kAtmosphereHelp);
    page.done(txt::kBackToGraphics);
    return page.menu();
}

std::shared_ptr<Menu> makeGraphicsMenu(MenuServices& s) {
    Page page(s);
    page.menu()->padding = 2;
    MenuServices* sp = &s;
    page.textChoice(txt::kVisuals, "video.graphics", settings_values::kGraphics, txt::kLooks,
                    txt::kVisualsHelp, [sp](std::string_view mode) {
                        if (sp->setGraphicsMode) sp->setGraphicsMode(mode);
                    });
    page.submenu(txt::kClassicStyle, txt::kClassicStyleHelp, makeClassicStyleMenu);
    page.submenu(txt::kRemastered, txt::kRemasteredHelp, makeRemasteredMenu);
    page.submenu(txt::kEffects, txt::kEffectsHelp, makeEffectsMenu);
    page.flag(txt::kFullscreen, "video.fullscreen", txt::kFullscreenHelp, [sp](bool on) {
        if (sp->setFullscreen) sp->setFullscreen(on);
    });
    page.flag(txt::kScreenShake, "video.screenShake", txt::kScreenShakeHelp);
    page.flag(txt::kCrossfade, "video.crossfade", txt::kCrossfadeHelp);
    page.flag(txt::kVictoryScreen, "gameplay.victoryScreens", txt::kVictoryScreenHelp);
    page.done(txt::kBackToOptions);
    return page.menu();
}

int songCount(const MenuServices& s) {
    if (!s.objects) return 0;
    return static_cast<int>(s.objects->listMusic().value_or(std::vector<MusicRecord>{}).size());
}

// The help of ADD SONGS and REMOVE SONGS, which tell the library's size.
void showSongHelp(MenuServices& s, MenuWidget* add, MenuWidget* remove) {
    Translator& lang = s.text.language();
    const int count = songCount(s);
    const std::string size = count == 0
                                 ? lang.translate(txt::kLibraryEmpty)
                                 : lang.translatePlural(count, txt::kSongCountOne, txt::kSongCountOther);
    if (add) add->setHelp(size + " " + lang.translate(txt::kAddSongsHint));
    if (remove)
        remove->setHelp(count == 0 ? lang.translate(txt::kLibraryEmpty)
                                   : lang.translate(txt::kRemoveSongsHelp));
}

void toast(MenuServices& s, const std::string& message) {
    if (s.toasts) s.toasts->show(message, kToastMs);
}

// Reads the chosen files and adds the songs among them; the toasts say what happened.
void addChosenSongs(MenuServices& s, const std::vector<std::filesystem::path>& chosen) {
    Translator& lang = s.text.language();
    std::vector<DroppedFile> files;
    for (const std::filesystem::path& path : chosen) {
        DroppedFile file;
        // The name is outside bytes: it becomes valid UTF-8 before it is shown or stored.
        file.name = u32ToUtf8(utf8ToU32(path.filename().string()));
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > kMaxSongBytes) {
            toast(s, lang.translate(txt::kSongTooLarge, {{"name", file.name}}));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (ec || !in) {
            toast(s, lang.translate(txt::kSongNotRead, {{"name", file.name}}));
            continue;
        }
        file.bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(size));
        if (static_cast<uintmax_t>(in.gcount()) != size) {
            toast(s, lang.translate(txt::kSongNotRead, {{"name", file.name}}));
            continue;
        }
        files.push_back(std::move(file));
    }
    if (files.empty()) return;
    SongsAdded added = addSongs(*s.objects, files);
    if (added.added == 0) {
        toast(s, lang.translate(txt::kNoSongsChosen));
        return;
    }
    if (s.reloadMusic) s.reloadMusic();
    if (!added.saved) {
        toast(s, lang.translate(txt::kSongsNotSaved));
        return;
    }
    toast(s, lang.translatePlural(added.added, txt::kSongsAddedOne, txt::kSongsAddedOther,
                                  {{"total", added.total}}));
}

// Removes every song; true when all went.
bool clearSongs(MenuServices& s) {
    auto songs = s.objects->listMusic();
    if (!songs) return false;
    bool all = true;
    for (const MusicRecord& song : *songs) all = s.objects->deleteMusic(song.id) && all;
    return all;
}

std::shared_ptr<Menu> makeSoundMenu(MenuServices& s) {
    Page page(s);
    page.menu()->padding = 2;
    MenuServices* sp = &s;
    page.slider(txt::kSound, "sound.soundVol", 10, true, txt::kSoundVolHelp).disablePanning = true;
    page.slider(txt::kMusic, "sound.musicVol", 10, true, txt::kMusicVolHelp);
    page.textChoice(txt::kAnnouncer, "sound.announcer", settings_values::kAnnouncer, txt::kAnnouncers,
                    txt::kAnnouncerHelp, [sp](std::string_view voice) {
                        if (!sp->sounds) return;
                        // The voice is applied with the settings; a sample says what it sounds like.
                        if (voice == "off") {
                            sp->sounds->playSound(kAnnouncerOffSound, SoundParams{});
                        } else {
                            sp->sounds->announce(std::string(kAnnouncerSample));
                        }
                    });
    page.flag(txt::kEnhancedMusic, "sound.enhancedMusic", txt::kEnhancedMusicHelp);
    std::string arenas;
    for (int i = 0; i < kClassicArenas; ++i) {
        if (i > 0) arenas += page.tr(txt::kArenaSeparator);
        arenas += s.text.classicString(kArenaNameFirst + i);
    }
    page.flag(txt::kAcoustics, "sound.acoustics", {});
    page.menu()->items.back()->setHelp(page.tr(txt::kAcousticsHelp, {{"arenas", arenas}}));
    page.flag(txt::kImpactBass, "sound.impactBass", txt::kImpactBassHelp);
    page.textChoice(txt::kMyMusic, "sound.myMusic", settings_values::kMyMusic, txt::kMyMusicModes,
                    txt::kMyMusicHelp);

    // The two buttons tell the library's size in their help, renewed after each change.
    auto buttons = std::make_shared<std::pair<std::weak_ptr<MenuWidget>, std::weak_ptr<MenuWidget>>>();
    auto refresh = [sp, buttons] {
        auto a = buttons->first.lock();
        auto r = buttons->second.lock();
        showSongHelp(*sp, a.get(), r.get());
    };
    auto add = std::make_shared<MenuButton>(page.tr(txt::kAddSongs), [sp, refresh](MenuButton&) {
        if (!sp->overlays || !sp->objects) return;
        FilePickerOptions options;
        options.start = musicFolder();
        options.accept = [](const std::filesystem::path& p) { return isSongFile(p.filename().string(), ""); };
        sp->overlays->open(std::make_unique<FilePicker>(
            sp->text, sp->sounds, sp->text.language().translate(txt::kSongPicker), std::move(options),
            [sp, refresh](std::vector<std::filesystem::path> chosen) {
                addChosenSongs(*sp, chosen);
                refresh();
            }));
    });
    auto remove = std::make_shared<ConfirmButton>(
        page.tr(txt::kRemoveSongs), page.tr(txt::kPressAgain), [sp, refresh](MenuButton&) {
            if (!sp->objects) return;
            if (!clearSongs(*sp)) toast(*sp, sp->text.language().translate(txt::kSongsNotRemoved));
            if (sp->reloadMusic) sp->reloadMusic();
            refresh();
        });
    remove->armable = [sp] { return songCount(*sp) > 0; };
    *buttons = {add, remove};
    page.add(add);
    page.add(remove);
    showSongHelp(s, add.get(), remove.get());
    if (!s.objects) {
        add->setDisabled(true);
        remove->setDisabled(true);
    }
    page.done(txt::kBackToOptions);
    return page.menu();
}

}  // namespace

int percentPosition(const PercentList& list, int value) {
    // Integer division truncates toward zero, as the inverse formula does.
    return std::clamp((value - list.base) / list.step, 0, list.count - 1);
}

std::shared_ptr<Menu> makeOptionsMenu(MenuServices& s) {
    Page page(s);
    page.submenu(txt::kGameplay, txt::kGameplayHelp, makeGameplayMenu, kOptionsGameplayId);
    page.submenu(txt::kControls, txt::kControlsHelp, makeControlsMenu, kOptionsControlsId);
    page.submenu(txt::kGraphics, txt::kGraphicsHelp, makeGraphicsMenu, kOptionsGraphicsId);
    page.submenu(txt::kSound, txt::kSoundHelp, makeSoundMenu, kOptionsSoundId);
    MenuServices* sp = &s;
    auto language = std::make_shared<MenuButton>(page.tr(txt::kLanguage), [sp](MenuButton&) {
        if (sp->overlays) sp->overlays->open(std::make_unique<LanguagePanel>(*sp));
    });
    language->id = kOptionsLanguageId;
    page.add(language, txt::kLanguageHelp);
    page.done(txt::kBackToMain);
    return page.menu();
}

void openOptionsAtLanguage(Menu& parent, MenuServices& services) {
    parent.setSubmenu(makeOptionsMenu(services));
    if (MenuWidget* language = parent.submenu->find(kOptionsLanguageId)) parent.submenu->select(*language);
}

}  // namespace kst
