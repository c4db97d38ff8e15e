#pragma once
// What one fight leaves behind for the screens after it: the game state's
// fight statistics, reset when a fight scene opens.
#include <array>
#include <cstdint>
#include <string>

namespace kst {

// How a fight ended, as the screens and modes around it hear it.
struct FightOutcome {
    int winner = -1;  // player index; -1 when the fight was left undecided
    int rounds = 0;   // rounds played
    int64_t ticks = 0;
    bool quit = false;
    std::array<int, 2> roundsWon{};
};

enum class FinishKind : int { NONE = 0, SCRAP = 1, DESTRUCTION = 2 };

struct FightStats {
    int winner = -1;
    std::string plugText;
    int sold = 0;
    int winnings = 0;
    int bonuses = 0;
    int repairCost = 0;
    int profit = 0;
    int hp = 0;
    int maxHp = 0;
    FinishKind finish = FinishKind::NONE;
    bool challenger = false;
    std::array<int, 2> hitsLanded{};
    std::array<int, 2> averageDamage{};
    std::array<int, 2> totalAttacks{};
    std::array<int, 2> hitMissRatio{};
    int arena = 0;
    // The tournament pilot could not be saved: the report says so.
    bool pilotSaveFailed = false;
};

// One fight as the local player's records count it.
struct FightResultRecord {
    bool human = true;    // the local player's controller is not the computer
    bool versus = false;  // nor is the opponent's
    bool won = false;
    int harId = 0;
    int cpuDifficulty = -1;  // the computer opponent's difficulty setting, else -1
    bool perfect = false;    // the winner's health is full
    FinishKind finish = FinishKind::NONE;
    int bestCombo = 0;
    int64_t ticks = 0;
};

// What the victory screen shows of the fight just won.
struct VictoryStats {
    std::array<int, 2> rounds{};  // rounds won by each player
    int winner = 0;
    int hitsLanded = 0;  // the winner's
    int accuracy = 0;    // percent of the winner's attacks that landed, rounded
    int bestCombo = 0;
    int seconds = 0;
    bool perfect = false;
    FinishKind finish = FinishKind::NONE;
    std::string winnerName;
};

// Damage per landed hit and the percent of attacks that landed; both 0 when
// nothing landed or nothing was tried, never a division by zero.
int averageDamageOf(int healthMax, int health, int hitsLanded);
int hitMissRatioOf(int hitsLanded, int totalAttacks);

}  // namespace kst
