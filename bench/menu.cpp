// One frame of a large menu with the help of its selected item, drawn into the
// draw list and rendered by the classic reference on the processor; the main
// menu's trees rebuilt after a language switch.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/fonts_kit.h"
#include "core/game_state.h"
#include "data/kv_store.h"
#include "data/object_store.h"
#include "menus/main_menu.h"
#include "menus/menu_scene.h"
#include "menus/menu_services.h"
#include "menus/options_menu.h"
#include "modes/settings_store.h"
#include "render/classic_reference.h"
#include "render/draw_list_target.h"
#include "text/text_context.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_frame.h"
#include "ui/menu_slider.h"

using namespace kst;

namespace {

std::unique_ptr<TextContext> benchContext() {
    auto ctx =
        std::make_unique<TextContext>([](const std::string&, FetchDone done) { done(std::string("{}")); });
    ctx->setFonts(kit::kitSmallFont(), kit::kitBigFont());
    return ctx;
}

// Sixteen rows: sliders, choices and buttons, each with two lines of help.
std::shared_ptr<Menu> largeMenu(std::vector<int>& values) {
    auto menu = std::make_shared<Menu>();
    values.assign(16, 3);
    const std::string help =
        "CHANGES HOW THE GAME PLAYS THIS ROW; THE SECOND LINE OF THE HELP SAYS MORE ABOUT IT";
    for (int i = 0; i < 16; ++i) {
        int* v = &values[i];
        MenuWidgetPtr w;
        if (i % 3 == 0) {
            w = std::make_shared<MenuSlider>(
                "VOLUME", 10, true, [v] { return *v; }, [v](int n) { *v = n; });
        } else if (i % 3 == 1) {
            w = std::make_shared<MenuChoice>(
                "SPEED", std::vector<std::string>{"SLOW", "NORMAL", "FAST", "TURBO"}, [v] { return *v; },
                [v](int n) { *v = n; });
        } else {
            w = std::make_shared<MenuButton>("SHOW THE RECORDS");
        }
        w->setHelp(help);
        menu->attach(w);
    }
    return menu;
}

// One frame a round: the frame over a plain backdrop, drawn through the CPU reference.
void renderFrames(benchmark::State& state, MenuFrame& frame) {
    Palette palette;
    for (int i = 0; i < 256; ++i) palette.set(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 0);
    RemapTables remaps;
    Surface backdrop(320, 200, -1);
    backdrop.clear(40);
    DrawList list;
    for (auto _ : state) {
        list.begin();
        list.draw(backdrop, 0, 0);
        DrawListTarget target(list);
        frame.tick();
        frame.render(target);
        RgbaImage image = renderClassicReference(list, palette, remaps);
        benchmark::DoNotOptimize(image.px.data());
    }
    state.counters["commands"] = static_cast<double>(list.count());
}

void BM_MenuFrameThroughReference(benchmark::State& state) {
    auto text = benchContext();
    MenuEnv env{*text};
    std::vector<int> values;
    MenuFrame frame(env, 10, 5, 300, 150);
    frame.setRoot(largeMenu(values));
    frame.layout();
    frame.action(action::DOWN);
    renderFrames(state, frame);
}
BENCHMARK(BM_MenuFrameThroughReference)->Unit(benchmark::kMicrosecond);

// The SOUND page, the largest of the options, with ADD SONGS selected: the
// longest help text of the pages. The stores are unreachable: defaults, no songs.
void BM_OptionsSoundPageThroughReference(benchmark::State& state) {
    auto text = benchContext();
    MenuEnv env{*text};
    GameState gs(GameServices{}, 1);
    KvStore kv(std::filesystem::path("/nonexistent/kestrom-bench.db"));
    SettingsStore settings(kv);
    settings.loadSettings();
    ObjectStore objects(std::filesystem::path("/nonexistent/kestrom-bench.db"));
    MenuServices services{gs, *text, settings};
    services.objects = &objects;
    MenuFrame frame(env, 165, 5, 151, 119);
    frame.setRoot(makeOptionsMenu(services));
    frame.layout();
    for (int i = 0; i < 3; ++i) frame.action(action::DOWN);
    frame.action(action::PUNCH);
    for (int i = 0; i < 7; ++i) frame.action(action::DOWN);
    renderFrames(state, frame);
}
BENCHMARK(BM_OptionsSoundPageThroughReference)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The main menu's four trees built again and laid out after each language
// switch, as the menu scene does when the player picks another language.
void BM_MainMenuTreesAfterLanguageSwitch(benchmark::State& state) {
    auto text = benchContext();
    const auto db = std::filesystem::temp_directory_path() / "kestrom-bench-menu.db";
    KvStore kv(db);
    SettingsStore settings(kv);
    settings.loadSettings();
    GameState gs(GameServices{}, 1);
    MenuServices services{gs, *text, settings, nullptr, nullptr, nullptr, nullptr, {}, {}, {}, {}};
    const MainMenuHooks hooks;
    MenuEnv env{*text};
    MenuFrame frame(env, kMainMenuX, kMainMenuY, kMainMenuW, kMainMenuH);
    int switches = 0;
    for (auto _ : state) {
        text->language().setLanguage(++switches % 2 ? "de" : "en");
        for (auto& tree : {makeMainMenu(services, hooks), makeMultiplayerMenu(services, hooks),
                           makeMoreModesMenu(services), makeExtrasMenu(services, hooks)}) {
            frame.setRoot(tree);
            frame.layout();
        }
        benchmark::DoNotOptimize(frame.root());
    }
    frame.free();
    std::filesystem::remove(db);
}
BENCHMARK(BM_MainMenuTreesAfterLanguageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
