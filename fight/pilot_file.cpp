/*
 * Converts between the fight's pilot and the file pilot record field by field. Writing also stores
 * a 48-colour palette, which reading leaves out.
 */
#include "fight/pilot_file.h"

namespace kst {

PilotFileRecord pilotFileRecord(const PilotRecord& pilot, const std::array<Rgb, 48>& palette,
                                PilotFileRecord base) {
    // Fields not written below keep base's values, so a record read earlier can be updated without
    // losing them.
    PilotFileRecord r = std::move(base);
    PlayerBlock& b = r.player;
    b.name = pilot.name;
    // The narrowing casts keep only the low bits: 70000 wins are stored as 4464 in 16 bits.
    b.wins = static_cast<uint16_t>(pilot.wins);
    b.losses = static_cast<uint16_t>(pilot.losses);
    b.rank = static_cast<uint8_t>(pilot.rank);
    // A harId of 255 (no robot yet) fits the byte unchanged.
    b.harId = static_cast<uint8_t>(pilot.harId);
    b.armPower = static_cast<uint8_t>(pilot.armPower);
    b.legPower = static_cast<uint8_t>(pilot.legPower);
    b.armSpeed = static_cast<uint8_t>(pilot.armSpeed);
    b.legSpeed = static_cast<uint8_t>(pilot.legSpeed);
    b.armor = static_cast<uint8_t>(pilot.armor);
    b.stunResistance = static_cast<uint8_t>(pilot.stunResistance);
    b.agility = static_cast<uint8_t>(pilot.agility);
    b.power = static_cast<uint8_t>(pilot.power);
    b.endurance = static_cast<uint8_t>(pilot.endurance);
    b.offense = static_cast<uint16_t>(pilot.offense);
    b.defense = static_cast<uint16_t>(pilot.defense);
    b.money = pilot.money;
    b.color1 = static_cast<uint8_t>(pilot.color1);
    b.color2 = static_cast<uint8_t>(pilot.color2);
    b.color3 = static_cast<uint8_t>(pilot.color3);
    r.pilotId = static_cast<uint8_t>(pilot.pilotId);
    r.enhancements = pilot.enhancements;
    r.palette = palette;
    return r;
}

PilotRecord pilotFromFile(const PilotFileRecord& record) {
    const PlayerBlock& b = record.player;
    PilotRecord p;
    p.name = b.name;
    // Name, statistics, record and colours come back, but palette, careerFlags and hasPhoto keep
    // their defaults.
    p.pilotId = record.pilotId;
    p.harId = b.harId;
    p.power = b.power;
    p.agility = b.agility;
    p.endurance = b.endurance;
    p.armPower = b.armPower;
    p.legPower = b.legPower;
    p.armSpeed = b.armSpeed;
    p.legSpeed = b.legSpeed;
    p.armor = b.armor;
    p.stunResistance = b.stunResistance;
    p.offense = b.offense;
    p.defense = b.defense;
    p.wins = b.wins;
    p.losses = b.losses;
    p.rank = b.rank;
    p.money = b.money;
    p.color1 = b.color1;
    p.color2 = b.color2;
    p.color3 = b.color3;
    p.enhancements = record.enhancements;
    return p;
}

}  // namespace kst
