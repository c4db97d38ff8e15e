#pragma once
// Fights with no window and no audio, as fast as the machine allows: for
// people who check a robot or an arena, for tests and for benchmarks.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tool_params.h"
#include "data/content_origin.h"
#include "fight/fight_runtime.h"
#include "fight/fight_setup.h"
#include "replay/rec_file.h"

namespace kst {

class GameFiles;

struct HeadlessOptions {
    FightRequest fight;
    uint64_t seed = 1;         // folded into the 32-bit generators: seeds below 2^32 are themselves
    int64_t maxTicks = 60000;  // about half an hour of fighting at normal speed
    int traceEvery = 0;        // a checksum every this many ticks; 0 for none
    // Nobody plays: measures the simulation without the computer's thinking.
    bool idle = false;
    // Runs every tick again from the states of this many ticks back; 0 for none.
    int syncTest = 0;
    // Takes the fight down as a REC recording.
    bool record = false;
    // Plays this recording back instead of the requested fight.
    std::shared_ptr<const RecFile> replay;
};

struct HeadlessResult {
    int winner = -1;  // -1: not decided within the tick bound
    int rounds = 0;
    int64_t ticks = 0;
    uint32_t checksum = 0;
    size_t peakObjects = 0;       // the most scene objects alive at once
    std::array<int, 2> robots{};  // the robots that fought (a missing one falls back)
    std::vector<std::pair<int64_t, uint32_t>> trace;
    // The sync test's first difference; the fight stops there.
    std::string syncError;
    // With `record`: the fight's recording.
    std::optional<RecFile> recording;
};

// One fight set up as the headless runner sets it up, stepped by the caller:
// the runner, the sync test, benchmarks and tests share it.
class HeadlessFight {
  public:
    HeadlessFight(GameFiles& files, const HeadlessOptions& options);

    // One dynamic tick with the static ticks it owes; false (and no tick) once
    // the fight has ended, left the arena or reached the tick bound.
    bool step();
    // The fight goes on: it has not ended and the arena is still the scene.
    bool running() const;
    int64_t ticks() const { return ticks_; }
    HeadlessResult result();
    // Leaves the arena, which hands over the recording (with `record`).
    std::optional<RecFile> finishRecording();
    FightRuntime& runtime() { return rt_; }

  private:
    SceneId setUp(GameFiles& files);

    FightRuntime rt_;
    HeadlessOptions options_;
    HeadlessResult result_;
    std::optional<RecFile> recording_;
    bool ended_ = false;
    double staticOwed_ = 0;
    int64_t ticks_ = 0;
};

// Runs one fight on these game files. Player 2 is always the computer;
// player 1 is too with `watch`, else it stands still.
HeadlessResult runHeadlessFight(GameFiles& files, const HeadlessOptions& options);

// The command's words checked against its table of keys and ranges; throws
// kst::Error with the message for the first word it refuses.
ToolParams parseHeadlessParams(const std::vector<std::string>& args);

// `kestrom headless fight=N h1=A h2=B [p1= p2=] [watch] [seed=N] [ticks=N]
// [difficulty=N] [trace=1] [synctest=N] [rec=FILE] [data=DIR]`: prints "winner=W rounds=R ticks=T
// checksum=XXXXXXXX", and on `err` the content the fight ran on (`origin` says where the files came from).
// The result line, after the trace lines when there are any.
void printHeadlessResult(const HeadlessResult& r, std::ostream& out);
int runHeadlessCommand(const std::vector<std::string>& args, GameFiles& files, std::ostream& out,
                       std::ostream& err, const ContentOrigin& origin = {});

}  // namespace kst
