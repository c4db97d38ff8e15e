#pragma once
// Takes a fight down as a REC recording: the header from the players and the
// rules as the fight opens, then every input the fighters receive. A computer's
// values are all written; a person's held input costs one record, not one per tick.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "fight/fight_recorder.h"
#include "replay/rec_file.h"

namespace kst {

class GameFiles;
class GameState;

// The recording's header for the fight about to start in `arenaIndex`: both
// pilots with their colours, the scores, the mode, the controller codes and
// the match rules. Colours that cannot be made are written black.
RecFile recHeader(const GameState& gs, GameFiles* files, int arenaIndex);

// Computer players (controller code 5) are taken down exactly.
std::array<bool, 2> recExactPlayers(const RecFile& header);

class RecRecorder : public FightRecorder {
  public:
    // Hears the finished recording and how the fight ended.
    using SaveFn = std::function<void(const RecFile& rec, const FightOutcome& outcome)>;

    RecRecorder(RecFile header, SaveFn onSave);

    void openingSeed(uint32_t seed) override;
    void stageState(int stage, int flags) override;
    void input(int64_t tick, const TickInput& in) override;
    void save(const FightOutcome& outcome) override;

    // Settles the held values and adds the end mark at `tick`.
    RecFile finish(int64_t tick);

  private:
    struct Held {
        uint32_t tick = 0;
        uint8_t byte = 0;
        bool written = false;
    };
    void record(int player, uint32_t tick, uint8_t byte);
    void settle(int player);
    void write(int player, uint32_t tick, uint8_t byte);

    RecFile rec_;
    std::array<bool, 2> exact_{};
    std::array<std::optional<Held>, 2> held_;
    std::array<std::optional<uint8_t>, 2> lastWritten_;
    SaveFn onSave_;
};

}  // namespace kst
