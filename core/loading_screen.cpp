/*
 * Keeps the loading screen's clocks: tips rotate on a fixed period until the screen is marked
 * done, and after that only the fade-out time counts. view turns this state and the boot status
 * into display values.
 */
#include "core/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "core/version.h"

namespace kst {

LoadingScreen::LoadingScreen(std::string version, uint32_t seed)
    : version_(std::move(version)), tip_(seed % kLoadingTips.size()) {}

void LoadingScreen::advance(double ms) {
    if (ms <= 0) return;
    // Once done, the tip and its clock freeze.
    if (done_) {
        sinceDone_ += ms;
        return;
    }
    tipClock_ += ms;
    // A long step can pass several periods: 11000 ms moves two tips ahead and leaves 600 ms on the
    // clock.
    while (tipClock_ >= kTipMs) {
        tipClock_ -= kTipMs;
        tip_ = (tip_ + 1) % kLoadingTips.size();
    }
}

void LoadingScreen::markDone() {
    done_ = true;
}

LoadingScreenView LoadingScreen::view() const {
    LoadingScreenView v;
    v.status = status_.text;
    v.error = status_.error;
    const double p = std::clamp(status_.progress, 0.0, 1.0);
    // For p = 0.12345, progress is 0.123 and percent is 12.
    v.progress = std::round(p * 1000) / 1000;
    v.percent = static_cast<int>(std::round(p * 100));
    v.tip = kLoadingTips[tip_];
    // The old tip fades out over the last 450 ms of its time, the new one in over its first.
    if (tipClock_ < kTipFadeMs) {
        v.tipAlpha = tipClock_ / kTipFadeMs;
    } else if (tipClock_ > kTipMs - kTipFadeMs) {
        v.tipAlpha = (kTipMs - tipClock_) / kTipFadeMs;
    }
    v.version = version_;
    // The alpha falls linearly: 325 ms after markDone it is 0.5, and at 650 ms it is 0.
    if (done_) v.alpha = std::clamp(1 - sinceDone_ / kHideMs, 0.0, 1.0);
    return v;
}

std::string versionLabel() {
    return std::string("v") + kestromVersion();
}

}  // namespace kst
