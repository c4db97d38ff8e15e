#pragma once
// The pilot record the fight reads: who flies the robot, which robot, the
// three statistics and the robot's colours. Tournament pilots carry upgrades.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/palette.h"
#include "fight/fighter_stats.h"

namespace kst {

struct PilotRecord {
    std::string name;
    int pilotId = 0;
    int harId = 0;  // robot; 255 = none yet
    int power = 0, agility = 0, endurance = 0;
    int armPower = 0, legPower = 0, armSpeed = 0, legSpeed = 0, armor = 0, stunResistance = 0;
    int offense = 100, defense = 100;
    int wins = 0, losses = 0, rank = 0;
    int32_t money = 0;
    int color1 = 0, color2 = 0, color3 = 0;
    // The robot's 48 colours as they stand, used instead of the three colour
    // choices (tournament pilots, the hidden stages' opponents).
    std::optional<std::array<Rgb, 48>> palette;
    int careerFlags = 0;
    bool hasPhoto = false;
    std::array<uint8_t, 11> enhancements{};
};

// The pilots a fight can name by id (0..10; 10 is the final boss).
inline constexpr int kPilotCount = 11;

// The built-in pilot of an id (its name comes from the string table); ids
// without one give pilot 0.
PilotRecord defaultPilot(int pilotId);
// The fields the fighter reads.
PilotStats pilotStats(const PilotRecord& p);

}  // namespace kst
