/*
 * Runs replay playback on top of the normal game. start saves both player slots and the rules,
 * puts the replay in place and gives the game loop a Control that reads from the viewer; exit puts
 * everything back. Seeking uses keyframes, which are fight states saved every kKeyframeEvery ticks
 * and keyed by tick. seek loads the nearest keyframe at or before the target, rewinds the
 * controllers to it and runs the remaining ticks silently. layKeyframes, given a time budget,
 * moves a separate frontier state ahead to lay keyframes, then restores the state being watched.
 */
#include "replay/replay_viewer.h"

#include <algorithm>
#include <utility>

#include "core/game_state.h"
#include "fight/arena_scene.h"
#include "fight/fight_runtime.h"
#include "fight/pilot.h"
#include "replay/replay_controller.h"
#include "replay/replay_install.h"

namespace kst {

namespace {

// Ticks a seek runs at the most, as the recordings' own bound.
constexpr int64_t kSeekTickLimit = kRecTickLimit;

}  // namespace

// What the game loop asks of the replay: the viewer's speed and seeking.
class ReplayViewer::Control : public ReplayControl {
  public:
    // The Control holds a reference, so the viewer must outlive gs.replay, which exit resets.
    explicit Control(const ReplayViewer& v) : v_(v) {}
    bool playing() const override { return v_.active(); }
    double playbackFactor() const override { return v_.speed(); }
    bool tournamentFight() const override { return v_.tournamentFight(); }
    bool seeking() const override { return v_.seeking(); }

  private:
    const ReplayViewer& v_;
};

ReplayViewer::ReplayViewer(FightRuntime& rt) : rt_(rt) {}

ReplayViewer::~ReplayViewer() {
    exit();
}

SceneId ReplayViewer::start(const RecFile& rec) {
    // recSetup runs before exit, so a recording with a value out of range throws and leaves a
    // replay already running untouched.
    RecSetup setup = recSetup(rec);
    exit();
    setup_ = setup;
    tape_ = std::make_shared<const ReplayTape>(replayTape(rec));
    GameState& gs = rt_.gs;
    for (size_t i = 0; i < 2; ++i) {
        PlayerSlot& p = gs.players[i];
        // The controller is moved out while the other fields are copied; installReplay then puts a
        // replay controller in its place.
        saved_[i] = SavedPlayer{p.pilot, p.chr, std::move(p.ctrl), p.selectable, p.spWins, p.score};
    }
    savedRules_ = gs.matchSettings;
    const SceneId arena = installReplay(gs, rec, setup_, tape_);
    for (PlayerSlot& p : gs.players) {
        if (auto* c = dynamic_cast<ReplayController*>(p.ctrl.get())) {
            // When a controller runs past the tape, the viewer pauses on the last picture instead
            // of closing the fight.
            c->setOnEnd([this] {
                ended_ = true;
                setPaused(true);
            });
        }
    }
    gs.replay = std::make_unique<Control>(*this);
    active_ = true;
    ended_ = false;
    keyframes_.clear();
    frontier_.clear();
    return arena;
}

void ReplayViewer::exit() {
    if (!active_) return;
    GameState& gs = rt_.gs;
    // The Control is dropped first, before the slots it reports on are restored.
    gs.replay.reset();
    for (size_t i = 0; i < 2; ++i) {
        PlayerSlot& p = gs.players[i];
        SavedPlayer& s = saved_[i];
        p.pilot = std::move(s.pilot);
        p.chr = std::move(s.chr);
        p.ctrl = std::move(s.ctrl);
        p.selectable = s.selectable;
        p.spWins = s.spWins;
        p.score = s.score;
    }
    gs.matchSettings = savedRules_;
    // This clears any pause the replay left behind.
    gs.paused = false;
    active_ = false;
    seeking_ = false;
    keyframes_.clear();
    frontier_.clear();
}

bool ReplayViewer::inArena() const {
    return dynamic_cast<const ArenaScene*>(rt_.gs.sc.get()) != nullptr;
}

int64_t ReplayViewer::tick() const {
    const auto* arena = dynamic_cast<const ArenaScene*>(rt_.gs.sc.get());
    return arena ? arena->ticksPlayed() : 0;
}

bool ReplayViewer::paused() const {
    return rt_.gs.paused;
}

void ReplayViewer::setPaused(bool paused) {
    rt_.gs.paused = paused;
}

void ReplayViewer::changeSpeed(int step) {
    const auto last = static_cast<int>(kReplaySpeeds.size()) - 1;
    // The index is clamped, so stepping past either end stays on the slowest or fastest speed.
    speedIndex_ = static_cast<size_t>(std::clamp(static_cast<int>(speedIndex_) + step, 0, last));
}

void ReplayViewer::keyframeNow() {
    // This replaces any keyframe already stored at this tick.
    keyframes_[tick()] = rt_.saveState();
}

void ReplayViewer::opened() {
    if (!active_ || !inArena()) return;
    keyframes_.clear();
    keyframeNow();
    // The first keyframe, taken as the arena opens, is also where the frontier starts.
    frontier_ = keyframes_.begin()->second;
    frontierTick_ = 0;
}

void ReplayViewer::afterTick() {
    if (!active_ || seeking_ || !inArena()) return;
    const int64_t t = tick();
    // Watched play lays keyframes too, skipping ticks that already have one.
    if (t % kKeyframeEvery == 0 && !keyframes_.contains(t)) keyframeNow();
}

void ReplayViewer::rewindControllers(int64_t t) {
    for (PlayerSlot& p : rt_.gs.players) {
        if (auto* c = dynamic_cast<ReplayController*>(p.ctrl.get())) c->rewind(t);
    }
}

void ReplayViewer::runSilently(int64_t target) {
    GameState& gs = rt_.gs;
    // Stops at the target, after kSeekTickLimit ticks, when the arena is left, or once gs.nextId
    // no longer equals gs.thisId.
    for (int64_t n = 0; n < kSeekTickLimit && inArena() && tick() < target && gs.nextId == gs.thisId; ++n) {
        gs.dynamicTickSilently();
        const int64_t t = tick();
        if (t % kKeyframeEvery == 0 && !keyframes_.contains(t)) keyframeNow();
    }
}

void ReplayViewer::seek(int64_t t) {
    if (!active_ || keyframes_.empty() || !inArena()) return;
    t = std::clamp<int64_t>(t, 0, endTick());
    const bool wasPaused = paused();
    // prev(upper_bound) is the last key at or before t. With keys at 0, 300 and 600, a seek to 450
    // loads 300 and runs 150 ticks.
    auto at = std::prev(keyframes_.upper_bound(t));
    // While seeking_ is set, afterTick lays nothing and the Control reports a seek.
    seeking_ = true;
    rt_.loadState(at->second);
    rewindControllers(at->first);
    ended_ = false;
    // Unpaused so the silent ticks can advance; the earlier pause comes back afterwards.
    setPaused(false);
    runSilently(t);
    seeking_ = false;
    setPaused(wasPaused);
}

void ReplayViewer::step() {
    if (!active_ || ended_ || !inArena()) return;
    GameState& gs = rt_.gs;
    const int64_t from = tick();
    setPaused(false);
    // A dynamicTick may pass without moving the fight's tick, so it loops until the tick changes,
    // the replay ends or kReplayStepLimit is reached.
    for (int i = 0; i < kReplayStepLimit && inArena() && tick() == from && !ended_; ++i) {
        gs.dynamicTick();
        afterTick();
    }
    setPaused(true);
}

bool ReplayViewer::layKeyframes(std::chrono::microseconds budget) {
    if (!active_ || frontier_.empty() || !inArena() || frontierTick_ >= endTick()) return false;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + budget;
    // The watched state and its tick are saved, so after the frontier work the picture is as it
    // was.
    const std::vector<uint8_t> current = rt_.saveState();
    const int64_t currentTick = tick();
    const bool wasPaused = paused();
    const bool wasEnded = ended_;
    seeking_ = true;
    rt_.loadState(frontier_);
    rewindControllers(frontierTick_);
    setPaused(false);
    GameState& gs = rt_.gs;
    // At least one tick a call: a budget shorter than the restore itself still gets on.
    for (bool first = true;
         (first || Clock::now() < until) && inArena() && tick() < endTick() && gs.nextId == gs.thisId;
         first = false) {
        // Each pass runs a single tick, laying a keyframe whenever it lands on a multiple of
        // kKeyframeEvery.
        runSilently(tick() + 1);
    }
    frontierTick_ = tick();
    rt_.saveState(frontier_);
    rt_.loadState(current);
    rewindControllers(currentTick);
    ended_ = wasEnded;
    setPaused(wasPaused);
    seeking_ = false;
    // True while there is still more to lay, so the caller can keep calling it.
    return frontierTick_ < endTick();
}

}  // namespace kst
