/*
 * Turns a recording's header into the setup a replay installs, and refuses the recording with an
 * Error at the first value out of range. recMatchSettings copies the header's rules field by field
 * and sends them through the same JSON round trip a network peer's settings pass. recSetup adds to
 * these the robots, pilots, controller exactness, arena, hidden stage, stage flags and seed,
 * checking each range as it reads it.
 */
#include "replay/rec_setup.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/error.h"
#include "mods/package_overlay.h"

namespace kst {

namespace {

// Pilots 0..10 are the game's, 16..63 those of mods.
constexpr int kLastPilotId = 63;
// The hidden stage is 0 for none, otherwise 1 or 2.
constexpr int kLastSecretStage = 2;
// The highest value the three stage flag bits can form together.
constexpr int kStageFlagBits = 7;

// Always throws; the message names the field and its value, as "REC: pilot 70 is out of range".
[[noreturn]] void outOfRange(const std::string& what, int value) {
    throw Error("REC: " + what + " " + std::to_string(value) + " is out of range");
}

// Any code from the keyboard code to the computer code is accepted, and only the computer's is
// exact; a code outside that span refuses the recording.
bool exactController(int16_t code) {
    if (code < static_cast<int16_t>(RecController::KEYBOARD1) ||
        code > static_cast<int16_t>(RecController::COMPUTER))
        outOfRange("controller code", code);
    return code == static_cast<int16_t>(RecController::COMPUTER);
}

}  // namespace

MatchSettings recMatchSettings(const RecFile& rec) {
    MatchSettings m;
    m.throwRange = rec.throwRange;
    m.hitPause = rec.hitPause;
    m.blockDamage = rec.blockDamage;
    m.vitality = rec.vitality;
    m.jumpHeight = rec.jumpHeight;
    m.knockDown = static_cast<KnockDown>(rec.knockDown);
    // Flags stored as numbers count as on only when they are exactly 1; any other value reads as
    // off.
    m.rehit = rec.rehitMode == 1;
    m.defensiveThrows = rec.defThrows == 1;
    m.power1 = rec.power1;
    m.power2 = rec.power2;
    m.hazards = rec.hazards == 1;
    m.rounds = rec.roundType;
    m.fightMode = rec.hyperMode;
    m.sim = false;
    // Every field is present and a number or a boolean, so the check only clamps.
    return *matchSettingsFromNetwork(matchSettingsToJson(m));
}

RecSetup recSetup(const RecFile& rec) {
    RecSetup s;
    s.rules = recMatchSettings(rec);
    for (size_t i = 0; i < 2; ++i) {
        const PilotFileRecord& pilot = rec.pilots[i].record;
        // Robot and pilot ids are checked only against their upper bounds here.
        if (pilot.player.harId > kLastModRobotId) outOfRange("robot", pilot.player.harId);
        if (pilot.pilotId > kLastPilotId) outOfRange("pilot", pilot.pilotId);
        s.robots[i] = pilot.player.harId;
        s.pilots[i] = pilot.pilotId;
    }
    s.exact = {exactController(rec.p1Controller), exactController(rec.p2Controller)};
    s.arenaId = rec.arenaId;
    // The palette is checked only against a lower bound.
    if (rec.arenaPalette < 0) outOfRange("arena palette", rec.arenaPalette);
    s.arenaPalette = rec.arenaPalette;
    if (rec.secretStage < 0 || rec.secretStage > kLastSecretStage)
        outOfRange("hidden stage", rec.secretStage);
    s.secretStage = rec.secretStage;
    s.stageFlags = recStageFlags(rec);
    // The flags are read first and checked afterwards, so a value of 8 or more refuses the
    // recording.
    if (s.stageFlags > kStageFlagBits) outOfRange("stage flags", s.stageFlags);
    s.tournament = rec.gameMode == 1;
    // The seed stays empty when the header holds none.
    s.seed = recSeed(rec);
    return s;
}

}  // namespace kst
