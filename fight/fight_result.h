#pragma once
// What one fight leaves behind for the screens after it: the game state's
// fight statistics, reset when a fight scene opens.
#include <array>
#include <string>

namespace kst {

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
};

// Damage per landed hit and the percent of attacks that landed; both 0 when
// nothing landed or nothing was tried, never a division by zero.
int averageDamageOf(int healthMax, int health, int hitsLanded);
int hitMissRatioOf(int hitsLanded, int totalAttacks);

}  // namespace kst
