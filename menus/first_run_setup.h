#pragma once
// The panel shown once before the first start: the language, the look, the
// sound and the keys in a few rows, two presets and START.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_services.h"
#include "ui/overlay_panel.h"

namespace kst {

class LaunchParams;
class Settings;

// Without a finished setup, unless a launch parameter asks for a scene, a fight,
// the training lab, the credits or no setup.
bool wantsFirstRunSetup(const Settings& s, const LaunchParams& params);

struct SetupRow {
    std::string_view label;
    std::string_view hint;
    std::vector<std::string> options;  // shown texts
    std::vector<std::string> notes;    // a line under each option, or none
    int chosen = -1;                   // -1: none of the options is lit
    std::function<void(int)> choose;
};

class FirstRunSetup : public OverlayPanel {
  public:
    // Static ticks of the fade-out after START (360 ms).
    static constexpr int kFadeTicks = 36;
    static constexpr int kButtons = 3;  // ORIGINAL 1994 STYLE, RECOMMENDED, START
    static constexpr int kAnnouncerSample = 10;

    explicit FirstRunSetup(MenuServices& services);

    // The rows as they stand: EFFECTS in the remastered look, PIXELS in the classic one.
    std::vector<SetupRow> rows();
    // A row, or rows().size() + n for the n-th button.
    int focus() const { return focus_; }
    bool started() const { return fade_ >= 0; }

    // Escape and F1 do not leave: the setup ends with START.
    bool back() override { return true; }
    bool key(std::string_view code, std::string_view typed) override;
    bool action(ActionBits bits) override;
    void update() override;
    void render(DrawTarget& draw) override;

  private:
    void move(int step);
    void step(int direction);
    void press();
    void preset(bool original);
    void start();
    void setGraphics(std::string_view mode);
    void sound(int id) const;
    std::string tr(std::string_view english) const;

    MenuServices& services_;
    int focus_ = 0;
    int fade_ = -1;  // ticks of fade left once started
    std::unique_ptr<Surface> bar_;
    std::array<std::unique_ptr<Surface>, kButtons> button_, buttonOn_;
};

}  // namespace kst
