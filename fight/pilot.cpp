/*
 * Supplies built-in pilots from a fixed table and copies the fields a fighter reads out of a pilot
 * record.
 */
#include "fight/pilot.h"

namespace kst {

namespace {

struct PilotRow {
    int power, agility, endurance;
    int color1, color2, color3;
};

// Each pilot trades the three statistics differently (0..20, sums near 30) so
// that the choice matters; the final boss is stronger in every one.
constexpr std::array<PilotRow, kPilotCount> kPilots{{
    {10, 10, 10, 8, 1, 15},
    {14, 7, 9, 5, 12, 7},
    {7, 15, 8, 11, 3, 14},
    {9, 6, 15, 2, 6, 9},
    {12, 12, 6, 13, 10, 4},
    {16, 5, 9, 4, 8, 12},
    {6, 13, 11, 14, 2, 10},
    {11, 8, 11, 6, 13, 3},
    {8, 11, 11, 9, 5, 11},
    {13, 10, 7, 1, 9, 6},
    {18, 16, 18, 0, 4, 13},
}};

}  // namespace

PilotRecord defaultPilot(int pilotId) {
    // Any id outside 0..10 falls back to pilot 0 instead of indexing past the table.
    if (pilotId < 0 || pilotId >= kPilotCount) pilotId = 0;
    const PilotRow& row = kPilots[static_cast<size_t>(pilotId)];
    // Only id, statistics and colours are set; name, robot, upgrades and palette keep their
    // defaults (empty, 0, none).
    PilotRecord p;
    p.pilotId = pilotId;
    p.power = row.power;
    p.agility = row.agility;
    p.endurance = row.endurance;
    p.color1 = row.color1;
    p.color2 = row.color2;
    p.color3 = row.color3;
    return p;
}

PilotStats pilotStats(const PilotRecord& p) {
    // Offense, defense, career and colour fields stay with the record; only the fields below reach
    // the fighter.
    PilotStats s;
    s.power = p.power;
    s.agility = p.agility;
    s.endurance = p.endurance;
    s.stunResistance = p.stunResistance;
    s.armPower = p.armPower;
    s.legPower = p.legPower;
    s.armSpeed = p.armSpeed;
    s.legSpeed = p.legSpeed;
    s.armor = p.armor;
    s.hasPhoto = p.hasPhoto;
    s.enhancements = p.enhancements;
    return s;
}

}  // namespace kst
