#pragma once
// What the loading screen shows while the game boots: the status text and its
// progress, a tip that changes every 5.2 s with a fade, the version label, the
// error style, and the fade once the game is ready. The host draws it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/boot.h"

namespace kst {

// Interface texts; the first is picked at random, then they follow in order.
inline constexpr std::array<std::string_view, 12> kLoadingTips{
    "Escape pauses a fight; leaving the window pauses it too.",
    "F1 opens the help at any time, F2 switches between the classic and the remastered look.",
    "Every fight is kept: watch it again from REPLAYS, at five speeds.",
    "Both players' moves are one press away in the pause menu.",
    "Pads can be plugged in at any time; each player can take one.",
    "A robot's special moves cost nothing but timing: learn their inputs in the move list.",
    "Turn the game speed up in the options for faster, harder fights.",
    "Drop your own songs on the window to add them to your music.",
    "F3 skips to the next song.",
    "Press F12 for a screenshot; it goes to your Downloads folder.",
    "Walls hurt: a robot slammed into one takes extra damage.",
    "Two players can share one keyboard: each side has its own keys in the controls.",
};

struct LoadingScreenView {
    std::string status;   // interface text, or the error's own message
    double progress = 0;  // the bar's value, to a tenth of a percent
    int percent = 0;      // the label's whole percentage
    bool error = false;
    std::string_view tip;
    double tipAlpha = 1;  // 0..1 during a tip's fade
    std::string version;  // "v0.1.0"
    double alpha = 1;     // the whole screen, fading once the game is ready
};

class LoadingScreen {
  public:
    static constexpr double kTipMs = 5200;
    static constexpr double kTipFadeMs = 450;
    static constexpr double kHideMs = 650;

    LoadingScreen(std::string version, uint32_t seed);

    void setStatus(const BootStatus& status) { status_ = status; }
    // Time passes: tips change, a finished screen fades.
    void advance(double ms);
    // The game is ready: the screen fades and is hidden 650 ms later.
    void markDone();
    bool hidden() const { return done_ && sinceDone_ >= kHideMs; }

    LoadingScreenView view() const;

  private:
    std::string version_;
    BootStatus status_;
    size_t tip_;
    double tipClock_ = 0;  // ms the current tip has been shown
    bool done_ = false;
    double sinceDone_ = 0;
};

// "v" followed by the build's version.
std::string versionLabel();

}  // namespace kst
