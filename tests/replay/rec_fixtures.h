/*
 * Builds complete recordings through the project's own types for tests to write, read and compare.
 * tournamentPilot fills a pilot record with distinct values, including negatives, fractions and
 * large unsigned numbers. recording() places two such pilots and the match settings, then fills
 * the move map with the seed and stage at tick 1. It adds input changes every three ticks and an
 * end mark at the last tick, so recEndTick returns `ticks`.
 */
#pragma once
// Recordings built by the project's own writer, for tests, benchmarks and fuzz seeds.
#include <cstdint>
#include <string>
#include <vector>

#include "replay/rec_file.h"
#include "replay/rec_input.h"
#include "tests/formats/fixtures.h"

namespace kst::fixtures {

// A tournament pilot with every kind of field filled.
inline PilotFileRecord tournamentPilot(const std::string& name, uint8_t harId, uint8_t pilotId) {
    // Values such as money -2500, winnings 4000000000 and forget -0.125 are chosen so that a round
    // trip keeps signed, unsigned and float fields intact.
    PilotFileRecord p;
    p.player.name = name;
    p.player.wins = 12;
    p.player.losses = 3;
    p.player.rank = 4;
    p.player.harId = harId;
    p.player.armPower = 3;
    p.player.legPower = 9;
    p.player.armSpeed = 31;
    p.player.legSpeed = 2;
    p.player.armor = 7;
    p.player.stunResistance = 1;
    p.player.agility = 100;
    p.player.power = 127;
    p.player.endurance = 55;
    p.player.offense = 180;
    p.player.defense = 90;
    p.player.money = -2500;
    p.player.color1 = 16;
    p.player.color2 = 4;
    p.player.color3 = 11;
    p.trnName = "NORTHAM.TRN";
    p.trnDesc = "NORTH AMERICAN OPEN";
    p.trnImage = "NORTHAM.PIC";
    p.trnRankMoney = 17.5f;
    p.trnWinningsMult = 1.25f;
    p.pilotId = pilotId;
    p.forceArena = 3;
    p.difficulty = 2;
    p.movement = 6;
    p.enhancements = {0, 1, 2, 0, 0, 3, 0, 0, 1, 0, 2};
    p.secret = true;
    p.reqRank = 5;
    p.reqMaxRank = 9;
    p.reqFighter = 17;
    p.reqEnemy = 3;
    p.reqDifficulty = 15;
    p.reqVitality = 80;
    p.reqAccuracy = 127;
    p.reqAvgDmg = 40;
    p.reqDestroy = true;
    p.attNormal = 127;
    p.attHyper = 20;
    p.attJump = 99;
    p.attDef = 1;
    p.attSniper = 126;
    p.apClose = -300;
    p.apThrow = 250;
    p.prefBack = -1;
    p.learning = 0.75f;
    p.forget = -0.125f;
    p.sound3 = -7;
    p.enemiesIncUnranked = 14;
    p.enemiesExUnranked = 12;
    p.harTrades = 0x5A5;
    p.winnings = 4000000000u;
    p.totalValue = 31000;
    p.currentHealth = -20;
    p.maximumHealth = 400;
    // Each colour takes three different ramps of i, so every palette entry and channel holds its
    // own value.
    for (int i = 0; i < kPilotColorCount; ++i)
        p.palette[static_cast<size_t>(i)] = {expand6(static_cast<uint8_t>(i)),
                                             expand6(static_cast<uint8_t>(63 - i)),
                                             expand6(static_cast<uint8_t>(i / 2))};
    p.isPlayer = 1;
    p.photoId = 1023;
    p.quotes[0] = "YOU CALL THAT A PUNCH?";
    p.quotes[9] = "AGAIN!";
    return p;
}

// A recording of `ticks` ticks: the seed and stage state at tick 1, both
// players changing input every few ticks, an end mark at the last tick.
inline RecFile recording(uint32_t ticks, bool withPhotos = false) {
    RecFile rec;
    rec.pilots[0].record = tournamentPilot("CRYSTAL", 3, 1);
    rec.pilots[1].record = tournamentPilot("STEFFAN", 7, 2);
    rec.pilots[1].unknownA = 9;
    rec.pilots[1].unknownB = 0xBEEF;
    // Only pilot 0's block palette is copied from its record; pilot 1 keeps the default.
    rec.pilots[0].palette = rec.pilots[0].record.palette;
    if (withPhotos) {
        rec.pilots[0].photo = ellipseSprite(18, 22, 0, 0);
        rec.pilots[1].photo = ellipseSprite(1, 1, 0, 0);
    }
    rec.scores = {12500, 800};
    rec.secretStage = 1;
    rec.arenaPalette = 2;
    rec.gameMode = 1;
    rec.p2Controller = static_cast<int16_t>(RecController::COMPUTER);
    rec.arenaId = 4;
    rec.knockDown = 3;
    rec.rehitMode = 1;
    rec.roundType = 2;
    rec.hyperMode = 1;
    // Tests rely on the seed 0xDEADBEEF and stage flags 5 found at tick 1.
    rec.moves[1] = {recSeedMove(0xDEADBEEF), recStageMove(5)};
    constexpr ActionBits kCycle[] = {action::RIGHT, action::RIGHT | action::PUNCH, action::DOWN,
                                     action::UP | action::LEFT | action::KICK, action::NEUTRAL};
    // Inputs go at ticks 2, 5, 8 and so on. The player is t % 2, so tick 2 is player 0 and tick 5
    // is player 1, and the action cycles every five entries through (t / 3) % 5.
    for (uint32_t t = 2; t < ticks; t += 3)
        rec.moves[t].push_back(recInputMove(static_cast<int>(t % 2), inputByte(kCycle[(t / 3) % 5])));
    // An input of 0 for player 0 at `ticks` marks the end. When ticks is 1 it is appended after
    // the seed and stage moves.
    rec.moves[ticks].push_back(recInputMove(0, 0));
    return rec;
}

}  // namespace kst::fixtures
