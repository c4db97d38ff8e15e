/*
 * Answers which robots can fire a projectile, a charge or a push, and builds the keypad sequences
 * that fire them. Robots 0..14 use three fixed tables and, per role, a switch in SequenceRules
 * whose cases match the true entries of that table. aiBuiltInSequence only builds for robots the
 * table accepts, so the switches' default branches are never reached through it. Sequences are
 * facing-relative AiKey lists that aiKeyValue turns into action bits. Mod robots instead name move
 * ids, whose move strings aiSequenceOfMoveString converts, while aiTypeable tells which strings
 * can be typed at all.
 */
#include "fight/ai/ai_robot.h"

#include <algorithm>
#include <array>

namespace kst {

namespace {

// Robot ids below this use the built-in tables; each entry says whether that robot has the role.
constexpr int kBuiltInRobots = 15;

constexpr std::array<bool, kBuiltInRobots> kProjectileRobots = {
    true, true, false, false, true, false, true, false, false, true, true, true, true, true, true};
constexpr std::array<bool, kBuiltInRobots> kChargeRobots = {true, true, true,  true, true, true, true, true,
                                                            true, true, false, true, true, true, true};
constexpr std::array<bool, kBuiltInRobots> kPushRobots = {true,  false, true, true, true, true, false, true,
                                                          false, false, true, true, true, true, false};

// PUSH leaves the switch and takes the final return, so every role maps to one table.
const std::array<bool, kBuiltInRobots>& builtIn(AiRobotRole role) {
    switch (role) {
        case AiRobotRole::PROJECTILE:
            return kProjectileRobots;
        case AiRobotRole::CHARGE:
            return kChargeRobots;
        case AiRobotRole::PUSH:
            break;
    }
    return kPushRobots;
}

// Same mapping as builtIn, over the mod robot's own lists.
const std::vector<int>* roleList(AiRobotRole role, const AiRobotRoles& roles) {
    switch (role) {
        case AiRobotRole::PROJECTILE:
            return &roles.projectile;
        case AiRobotRole::CHARGE:
            return &roles.charge;
        case AiRobotRole::PUSH:
            break;
    }
    return &roles.push;
}

constexpr ActionBits P = action::PUNCH;
constexpr ActionBits K = action::KICK;

// Shorthand for a key; with no buttons it is a bare direction.
AiKey key(int digit, ActionBits buttons = 0) {
    return AiKey{digit, buttons};
}

// Builds the sequences of the table.
class SequenceRules {
  public:
    // Holds references only; it lives for one aiBuiltInSequence call, so the situation, dice and
    // personality outlive it.
    SequenceRules(const AiSequenceSituation& s, AiDice& dice, const AiPersonality& p)
        : s_(s), dice_(dice), p_(p) {}

    // The prefix of a near-special: the distance class reaches n, specials are
    // liked and the opponent is skilled.
    bool nearSpecial(int n) { return s_.distanceClass >= n && dice_.holds(p_.apSpecial) && dice_.skilled(); }

    // Each case builds a charge sequence oldest key first; when nearSpecial passes, a prefix goes
    // in front, e.g. robot 0 gives 4, 1, 2, 3, 6+P instead of 2, 3, 6+P. The rolls after
    // nearSpecial's distance test are made only if it passes, since && stops early.
    std::optional<AiSequence> charge(int robot) {
        AiSequence q;
        auto& k = q.keys;
        const int cls = s_.distanceClass;
        switch (robot) {
            case 0:
                if (nearSpecial(2)) k = {key(4), key(1)};
                append(k, {key(2), key(3), key(6, P)});
                break;
            case 1:
                k = {key(2), key(5), key(2, P)};
                // thenTry lists the tactics runAttack tries, in order, once this sequence is sent.
                q.thenTry = {AiTactic::SHOOT, AiTactic::GRAB, AiTactic::FLY};
                break;
            case 2:
                k = {key(6), key(5), key(6, P)};
                break;
            case 3:
                if (nearSpecial(3)) k = {key(6), key(5)};
                append(k, {key(6), key(5), key(6, P)});
                break;
            case 4:
                if (nearSpecial(2)) k = {key(2), key(3)};
                append(k, {key(6), key(5), key(6, P)});
                break;
            case 5:
                // Robot 5 picks one of three: a low kick, at class 2 or more a 2-3-6 kick, or a
                // punch sequence with an optional prefix.
                if (dice_.chance(2) && dice_.holds(p_.apLow)) {
                    k = {key(1, K)};
                } else if (cls >= 2 && dice_.chance(2)) {
                    k = {key(2), key(3), key(6, K)};
                } else {
                    if (nearSpecial(1)) k = {key(4), key(1)};
                    append(k, {key(2), key(3), key(6, P)});
                }
                break;
            case 6:
                // Farther than class 2, a skilled pilot whose attJump roll holds uses the kick
                // form instead.
                if (cls > 2 && dice_.holds(p_.attJump) && dice_.skilled()) {
                    k = {key(2), key(5), key(2, K)};
                } else {
                    if (nearSpecial(2)) k = {key(4), key(1)};
                    append(k, {key(2), key(3), key(6, P)});
                }
                break;
            case 7:
                if (nearSpecial(3)) {
                    k = {key(2), key(1), key(4), key(5), key(4, P)};
                } else {
                    k = {key(4), key(5), key(4, P)};
                }
                break;
            case 8:
                if (cls > 2 && dice_.holds(p_.attJump) && dice_.skilled()) {
                    k = {key(6), key(5), key(6), key(5, P)};
                } else {
                    if (nearSpecial(2)) k = {key(4), key(1)};
                    append(k, {key(2), key(3), key(6), key(5, P)});
                }
                break;
            case 9:
                if (nearSpecial(2)) {
                    k = {key(2), key(5, P)};
                    q.thenTry = {AiTactic::GRAB, AiTactic::PUSH, AiTactic::SHOOT, AiTactic::SPAM,
                                 AiTactic::TRIP};
                } else {
                    k = {key(1, K)};
                }
                break;
            case 11:
                k = {key(2), key(1), key(4, K)};
                break;
            case 12:
                k = {key(2), key(3), key(6, K)};
                break;
            case 13:
                k = {key(2), key(3), key(6, P)};
                break;
            case 14:
                if (nearSpecial(2)) {
                    k = {key(2), key(1), key(4, K)};
                    q.thenTry = {AiTactic::GRAB, AiTactic::PUSH, AiTactic::SPAM, AiTactic::TRIP};
                } else {
                    k = {key(2), key(3), key(6, K)};
                }
                break;
            // Robot 10 has no charge in the table, so aiBuiltInSequence never asks for it.
            default:
                return std::nullopt;
        }
        return q;
    }

    // Push sequences; the cases are exactly the robots marked true in kPushRobots.
    std::optional<AiSequence> push(int robot) {
        AiSequence q;
        auto& k = q.keys;
        switch (robot) {
            case 0:
                k = {key(4, K)};
                break;
            case 2:
                if (nearSpecial(1)) k = {key(4), key(1)};
                append(k, {key(2), key(3), key(6, K)});
                break;
            case 3:
                k = {key(2), key(5, P)};
                break;
            case 4:
                k = {key(2), key(3), key(6, P)};
                break;
            case 5:
                if (nearSpecial(1)) k = {key(4), key(1)};
                append(k, {key(2), key(3), key(6, P)});
                break;
            case 7:
                // The chance(3) roll picks a kick over a punch.
                k = dice_.chance(3) ? std::vector<AiKey>{key(2), key(5, K)}
                                    : std::vector<AiKey>{key(2), key(5, P)};
                break;
            case 10:
                k = dice_.skilled() ? std::vector<AiKey>{key(2), key(5), key(2, P)}
                                    : std::vector<AiKey>{key(4, K)};
                break;
            case 11:
            case 12:
                k = {key(2), key(3), key(6, K)};
                break;
            case 13:
                k = {key(6), key(2), key(3, P)};
                break;
            default:
                return std::nullopt;
        }
        return q;
    }

    // Projectile sequences. Robots 6 and 9 can decline by situation: 6 only fires at class 2 or
    // less, and 9 only at class 2 or more and never at a stunned or frozen enemy.
    std::optional<AiSequence> projectile(int robot) {
        AiSequence q;
        auto& k = q.keys;
        const int cls = s_.distanceClass;
        switch (robot) {
            case 0:
            case 4:
            case 12:
            case 13:
                k = {key(2), key(1), key(4, P)};
                break;
            case 1:
                // The button of the last key is chosen per call by chance(2).
                k = {key(2), key(1), key(4), key(5, dice_.chance(2) ? P : K)};
                break;
            case 6:
                if (cls > 2) return std::nullopt;
                k = {key(2), key(1), key(4, P)};
                break;
            case 9:
                if (cls < 2 || s_.enemyStunnedOrFrozen) return std::nullopt;
                k = {key(2), key(1), key(4, P)};
                break;
            case 10:
                // Robot 10 always starts with an extra 2, e.g. at class 2 with chance(3) passing
                // it sends 2, 2, 1, 4+P; the chance roll is made before the distance test.
                k = {key(2)};
                if (dice_.chance(3) && cls >= 2) {
                    append(k, {key(2), key(1), key(4, P)});
                } else {
                    append(k, {key(2), key(3), key(6, P)});
                }
                break;
            case 11:
            case 14:
                k = {key(2), key(3), key(6, P)};
                break;
            default:
                return std::nullopt;
        }
        return q;
    }

  private:
    static void append(std::vector<AiKey>& k, std::initializer_list<AiKey> more) {
        k.insert(k.end(), more.begin(), more.end());
    }

    // References to the caller's objects; every roll goes through the caller's dice.
    const AiSequenceSituation& s_;
    AiDice& dice_;
    const AiPersonality& p_;
};

}  // namespace

// A mod list that is not empty grants the role to any id, including built-in robots whose table
// says no.
bool aiRobotHas(AiRobotRole role, int robotId, const AiRobotRoles* roles) {
    if (robotId >= 0 && robotId < kBuiltInRobots && builtIn(role)[static_cast<size_t>(robotId)]) return true;
    return roles && !roleList(role, *roles)->empty();
}

bool aiHasBuiltInSequence(AiRobotRole role, int robotId) {
    // The table has a sequence exactly for the robots that have the role.
    return robotId >= 0 && robotId < kBuiltInRobots && builtIn(role)[static_cast<size_t>(robotId)];
}

std::optional<AiSequence> aiBuiltInSequence(AiRobotRole role, int robotId, const AiSequenceSituation& s,
                                            AiDice& dice, const AiPersonality& p) {
    // Returns before building, so no dice are rolled for a robot without a built-in entry.
    if (!aiHasBuiltInSequence(role, robotId)) return std::nullopt;
    SequenceRules rules(s, dice, p);
    switch (role) {
        case AiRobotRole::PROJECTILE:
            return rules.projectile(robotId);
        case AiRobotRole::CHARGE:
            return rules.charge(robotId);
        case AiRobotRole::PUSH:
            break;
    }
    return rules.push(robotId);
}

ActionBits aiKeyValue(AiKey key, int direction) {
    ActionBits v = key.digit == 5 ? 0 : digitAction(key.digit, direction);
    // digitAction gives the neutral value for anything that is no direction.
    if (v == action::NEUTRAL) v = 0;
    v |= key.buttons;
    // Nothing at all becomes NEUTRAL, so a bare 5 still sends a value, while key(5, P) sends P
    // alone.
    return v == 0 ? action::NEUTRAL : v;
}

bool aiTypeable(const std::string& s) {
    // An empty string cannot be typed.
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= '1' && c <= '9') || c == 'P' || c == 'K'; });
}

std::optional<std::vector<AiKey>> aiSequenceOfMoveString(const std::string& s) {
    // The button must come first and every later character must be a digit 1..9; anything else,
    // including an empty string, gives none.
    if (s.empty() || (s[0] != 'P' && s[0] != 'K')) return std::nullopt;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] < '1' || s[i] > '9') return std::nullopt;
    }
    std::vector<AiKey> keys;
    // Reads the digits from the end back to index 1. Example: "P236" gives 6, 3, 2, and the P then
    // joins the 2.
    for (size_t i = s.size(); i-- > 1;) keys.push_back(key(s[i] - '0'));
    const ActionBits button = s[0] == 'P' ? P : K;
    // A lone button, or one whose last direction is 5, gets its own neutral key: "K5" gives 5, 5+K
    // and "P" gives 5+P.
    if (keys.empty() || keys.back().digit == 5) {
        keys.push_back(key(5, button));
    } else {
        keys.back().buttons |= button;
    }
    return keys;
}

}  // namespace kst
