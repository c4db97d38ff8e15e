#pragma once
// What the computer knows of each robot: whether it has a projectile, a charge
// and a push, and the input sequences that fire them.
#include <optional>
#include <string>
#include <vector>

#include "fight/action_digits.h"
#include "fight/ai/ai_chance.h"
#include "fight/ai/ai_personality.h"
#include "fight/move_search.h"

namespace kst {

// Tactics (`tacticType`).
enum class AiTactic : int {
    NONE = 0,
    ESCAPE = 1,
    TURTLE = 2,
    GRAB = 3,
    SPAM = 4,
    SHOOT = 5,
    TRIP = 6,
    QUICK = 7,
    CLOSE = 8,
    FLY = 9,
    PUSH = 10,
    COUNTER = 11,
};

// A mod robot's `ai` lists: the move ids the computer treats as a projectile,
// a charge and a push.
struct AiRobotRoles {
    std::vector<int> projectile, charge, push;
};

enum class AiRobotRole { PROJECTILE, CHARGE, PUSH };

// Robots 0..14 by the built-in lists, extended by a mod robot's own list.
bool aiRobotHas(AiRobotRole role, int robotId, const AiRobotRoles* roles);

// A facing-relative key: a keypad digit (5 for none) and buttons.
struct AiKey {
    int digit = 5;
    ActionBits buttons = 0;
    bool operator==(const AiKey&) const = default;
};

// The value a key sends for a fighter facing `direction`.
ActionBits aiKeyValue(AiKey key, int direction);

// What a robot sequence needs to know of the fight at the moment.
struct AiSequenceSituation {
    int distanceClass = 0;
    bool enemyStunnedOrFrozen = false;
};

// A sequence to send in one poll, and the tactics to try after it.
struct AiSequence {
    std::vector<AiKey> keys;
    std::vector<AiTactic> thenTry;
};

// The built-in sequence of a role for robots 0..14, drawing its choices from
// the dice; none when the robot has no such sequence of its own (then the
// mod's list decides) or the situation rules it out.
std::optional<AiSequence> aiBuiltInSequence(AiRobotRole role, int robotId, const AiSequenceSituation& s,
                                            AiDice& dice, const AiPersonality& p);

// Whether the built-in table has an entry for this role and robot.
bool aiHasBuiltInSequence(AiRobotRole role, int robotId);

// A plain move string (a button, then digits 1..9) typed in one poll: the
// digits oldest first, the button joined to the last direction, or sent alone
// after a 5. None for any other string.
std::optional<std::vector<AiKey>> aiSequenceOfMoveString(const std::string& moveString);

// Only digits 1..9 and the buttons P and K can be typed.
bool aiTypeable(const std::string& moveString);

}  // namespace kst
