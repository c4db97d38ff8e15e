#pragma once
// A recording being watched: it puts the recorded players, rules and seed in
// place of the game's and back again on leaving, and plays at five speeds with
// pausing, stepping and seeking. Seeking restores the nearest keyframe at or
// before the target (a saved match every 600 ticks, laid while playing and
// ahead of it) and runs silently from there.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/match_settings.h"
#include "core/replay_control.h"
#include "core/scene_id.h"
#include "replay/rec_file.h"
#include "replay/rec_setup.h"
#include "replay/replay_tape.h"

namespace kst {

class Controller;
class FightRuntime;
struct CareerRecord;
struct PilotRecord;

inline constexpr int64_t kKeyframeEvery = 600;
inline constexpr std::array<double, 5> kReplaySpeeds{0.25, 0.5, 1.0, 2.0, 4.0};
// A step runs at most this many dynamic ticks waiting for the tick to change.
inline constexpr int kReplayStepLimit = 64;

class ReplayViewer {
  public:
    explicit ReplayViewer(FightRuntime& rt);
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // Keeps the game's players and rules, installs the recording's and returns
    // the arena to open. Throws kst::Error for a recording that cannot play.
    SceneId start(const RecFile& rec);
    // The arena has opened: its state before the first tick is keyframe 0.
    void opened();
    // After each dynamic tick while playing: a keyframe on every 600th tick.
    void afterTick();
    // Lays keyframes ahead of the play for at most `budget`; false once all are laid.
    bool layKeyframes(std::chrono::microseconds budget);
    // Puts the game's players, rules and pause back.
    void exit();

    bool active() const { return active_; }
    int64_t tick() const;
    int64_t endTick() const { return tape_ ? tape_->lastTick : 0; }
    bool ended() const { return ended_; }
    bool paused() const;
    void setPaused(bool paused);
    double speed() const { return kReplaySpeeds[speedIndex_]; }
    // One speed faster (+1) or slower (-1), within the five.
    void changeSpeed(int step);
    // Runs ticks until the tick number changes (at most 64) and stays paused.
    void step();
    // To tick t, clamped to 0..endTick.
    void seek(int64_t t);
    void restart() { seek(0); }
    size_t keyframeCount() const { return keyframes_.size(); }

    bool seeking() const { return seeking_; }
    bool tournamentFight() const { return setup_.tournament; }

  private:
    struct SavedPlayer {
        std::shared_ptr<PilotRecord> pilot;
        std::shared_ptr<CareerRecord> chr;
        std::unique_ptr<Controller> ctrl;
        bool selectable = true;
        int spWins = 0;
        int64_t score = 0;
    };
    class Control;
    bool inArena() const;
    void keyframeNow();
    void rewindControllers(int64_t tick);
    void runSilently(int64_t target);

    FightRuntime& rt_;
    std::shared_ptr<const ReplayTape> tape_;
    RecSetup setup_;
    std::array<SavedPlayer, 2> saved_;
    MatchSettings savedRules_;
    bool active_ = false;
    bool seeking_ = false;
    bool ended_ = false;
    size_t speedIndex_ = 2;
    std::map<int64_t, std::vector<uint8_t>> keyframes_;
    // The furthest state laid ahead, to go on from; empty before the first pass.
    std::vector<uint8_t> frontier_;
    int64_t frontierTick_ = 0;
};

}  // namespace kst
