/*
 * Builds a REC recording while a fight runs. recHeader fills the pilots, scores, controllers and
 * match settings from the game state, and RecRecorder takes that header with its moves cleared.
 * input() feeds it every action value per tick, and the opening seed and stage flags go in at tick
 * 1. Computer-controlled players are recorded value by value. For other players each tick's value
 * is held back and written only if it differs from the last one written, with several values in
 * one tick all written. finish() flushes what is held and marks the end tick, and save() passes
 * the result to the callback.
 */
#include "replay/rec_recorder.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "core/game_state.h"
#include "core/log.h"
#include "fight/pilot.h"
#include "fight/pilot_colors.h"
#include "fight/pilot_file.h"
#include "replay/rec_input.h"

namespace kst {

namespace {

int16_t controllerCode(const Controller* ctrl, int player) {
    // A null controller counts as a keyboard.
    if (ctrl && ctrl->type == ControllerType::AI) return static_cast<int16_t>(RecController::COMPUTER);
    if (ctrl && ctrl->type == ControllerType::GAMEPAD) {
        return static_cast<int16_t>(player == 0 ? RecController::PAD1 : RecController::PAD2);
    }
    return static_cast<int16_t>(player == 0 ? RecController::KEYBOARD1 : RecController::KEYBOARD2);
}

int16_t narrow16(int32_t v) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

uint32_t recTick(int64_t tick) {
    return static_cast<uint32_t>(std::clamp<int64_t>(tick, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

RecFile recHeader(const GameState& gs, GameFiles* files, int arenaIndex) {
    RecFile rec;
    for (size_t i = 0; i < 2; ++i) {
        const PlayerSlot& slot = gs.players[i];
        // A slot with no pilot uses the default pilot for its index.
        const PilotRecord pilot = slot.pilot ? *slot.pilot : defaultPilot(static_cast<int>(i));
        std::array<Rgb, 48> colors{};
        if (files) {
            try {
                // Without game files, or when the colours cannot be worked out, the palette stays
                // all zero and the recording is still made.
                colors = pilotColors(pilot, *files);
            } catch (const std::exception& e) {
                logLine("replay", std::string("robot colours unavailable: ") + e.what());
            }
        }
        rec.pilots[i].record = pilotFileRecord(pilot, colors);
        rec.pilots[i].palette = colors;
        rec.scores[i] =
            static_cast<uint32_t>(std::clamp<int64_t>(slot.score, 0, std::numeric_limits<uint32_t>::max()));
    }
    rec.gameMode = gs.isTournament() ? 1 : 2;
    rec.p1Controller = controllerCode(gs.players[0].ctrl.get(), 0);
    rec.p2Controller = controllerCode(gs.players[1].ctrl.get(), 1);
    const MatchSettings& m = gs.matchSettings;
    rec.throwRange = narrow16(m.throwRange);
    rec.hitPause = narrow16(m.hitPause);
    rec.blockDamage = narrow16(m.blockDamage);
    rec.vitality = narrow16(m.vitality);
    rec.jumpHeight = narrow16(m.jumpHeight);
    rec.knockDown = static_cast<uint8_t>(m.knockDown);
    rec.rehitMode = m.rehit ? 1 : 0;
    rec.defThrows = m.defensiveThrows ? 1 : 0;
    rec.arenaId = static_cast<uint8_t>(arenaIndex);
    rec.power1 = static_cast<uint8_t>(m.power1);
    rec.power2 = static_cast<uint8_t>(m.power2);
    rec.hazards = m.hazards ? 1 : 0;
    rec.roundType = static_cast<uint8_t>(m.rounds);
    rec.hyperMode = m.fightMode == 1 ? 1 : 0;
    return rec;
}

// Only computer players are recorded exactly. Every action value of theirs is written, with no
// collapsing of repeats.
std::array<bool, 2> recExactPlayers(const RecFile& header) {
    constexpr auto computer = static_cast<int16_t>(RecController::COMPUTER);
    return {header.p1Controller == computer, header.p2Controller == computer};
}

RecRecorder::RecRecorder(RecFile header, SaveFn onSave)
    : rec_(std::move(header)), exact_(recExactPlayers(rec_)), onSave_(std::move(onSave)) {
    // Moves are built only through this recorder, so any moves in the given header are dropped.
    rec_.moves.clear();
}

void RecRecorder::openingSeed(uint32_t seed) {
    // Seed and stage records go at tick 1.
    rec_.moves[1].push_back(recSeedMove(seed));
}

void RecRecorder::stageState(int stage, int flags) {
    rec_.secretStage = static_cast<int8_t>(stage);
    // Flags of 0 produce no record; recStageFlags then reads 0 anyway.
    if (flags != 0) rec_.moves[1].push_back(recStageMove(flags));
}

void RecRecorder::input(int64_t tick, const TickInput& in) {
    for (int p = 0; p < 2; ++p) {
        for (ActionBits value : in.players[static_cast<size_t>(p)].actions)
            record(p, recTick(tick), inputByte(value));
    }
}

void RecRecorder::record(int player, uint32_t tick, uint8_t byte) {
    const auto i = static_cast<size_t>(player);
    // Exact players skip holding and dropping of repeats.
    if (exact_[i]) {
        write(player, tick, byte);
        return;
    }
    std::optional<Held>& held = held_[i];
    // A second value in the same tick: the held one is written first, if not already, so that both
    // appear in order.
    if (held && held->tick == tick) {
        // Several values in one tick: each of them must reach the replay.
        if (!held->written) {
            write(player, held->tick, held->byte);
            held->written = true;
        }
        write(player, tick, byte);
        return;
    }
    // Moving to a new tick settles the previous held value before holding this one.
    settle(player);
    held = Held{tick, byte, false};
}

void RecRecorder::settle(int player) {
    const auto i = static_cast<size_t>(player);
    std::optional<Held>& held = held_[i];
    // A value the replay repeats by itself needs no record.
    if (held && !held->written && held->byte != lastWritten_[i]) write(player, held->tick, held->byte);
    if (held) held->written = true;
}

void RecRecorder::write(int player, uint32_t tick, uint8_t byte) {
    rec_.moves[tick].push_back(recInputMove(player, byte));
    lastWritten_[static_cast<size_t>(player)] = byte;
}

RecFile RecRecorder::finish(int64_t tick) {
    settle(0);
    settle(1);
    // A neutral input for player 0 at the end tick, so recEndTick reports where the fight ended
    // even when no input changed near the end.
    rec_.moves[recTick(tick)].push_back(recInputMove(0, 0));
    return rec_;
}

void RecRecorder::save(const FightOutcome& outcome) {
    // finish() settles held values and adds the end record to the recorder's own moves before this
    // copy is handed on.
    RecFile rec = finish(outcome.ticks);
    if (onSave_) onSave_(rec, outcome);
}

}  // namespace kst
