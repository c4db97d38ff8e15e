#pragma once
// Robot definitions and the move templates the generator turns into fighter files.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/palette.h"
#include "gen/pose_solver.h"

namespace kst::gen {

// Move ids and categories of the fighter file.
enum MoveId : int {
    SPECIAL1 = 15,
    SPECIAL2 = 16,
    SPECIAL3 = 17,
    SPECIAL4 = 18,
    SPECIAL5 = 19,
    THROW = 20,
    P3 = 22,
    K3 = 23,
    K4 = 24,
    SCRAP = 25,
    DESTRUCTION = 26,
    P4 = 27,
    P2 = 30,
    K2 = 31,
    P1 = 32,
    K1 = 33,
    AIR1 = 34,
    AIR2 = 35,
    FX1 = 36,
    FX2 = 37,
    FX3 = 38,
    FX4 = 39,
    FX5 = 40,
    K = 41,
    P = 42,
    JUMP_K = 43,
    JUMP_P = 44,
    PORTRAIT_CELL = 60,
    PORTRAIT_VS = 61,
};
enum Category : int {
    BASIC = 0,
    CLOSE = 2,
    LOW = 4,
    MEDIUM = 5,
    HIGH = 6,
    JUMPING = 7,
    PROJECTILE = 8,
    ANIM = 9,
    VICTORY = 11,
    SCRAP_CATEGORY = 12,
    DESTRUCTION_CATEGORY = 13,
};

struct View {
    std::optional<double> turn;  // the variant model's yaw
    double scale = 1;
    std::optional<std::array<int, 4>> rect;  // x, y, w, h
    int background = 0;
    bool operator==(const View&) const = default;
};

struct SpriteSpec {
    std::optional<Pose> pose;
    std::vector<Prop> props;
    std::vector<int> hit;  // joint indices; kPropsOwner (-1) for the free props
    std::optional<View> view;
};

struct MoveTemplate {
    int id = 0;
    int category = 0;
    std::string moveString;
    std::string anim;
    std::string footer;
    std::vector<std::string> extras;
    std::vector<SpriteSpec> sprites;
    int damage = 0, blockStun = 0, blockDamage = 0, points = 0, successorId = 0, throwDuration = 0;
    int posConstraint = 0, extraStringSelector = 0, aiFlags = 0, playIfHit = 0;
};

struct Stats {
    int health = 0;
    int endurance = 0;
    double forward = 0, reverse = 0, jump = 0, fall = 0;
};

struct Finisher {
    std::string scrap, destruction;
    std::array<Pose, 4> power;
    std::string strikeTags;
};

struct Links {
    int chain = SPECIAL1;
    int reversal = SPECIAL2;
};

struct RobotDefinition {
    int id = 0;
    std::string name;
    Model model;
    Style style{};
    Stats stats;
    std::array<Rgb, 3> colors{};
    std::map<int, int> sounds;  // sound table slot to sound
    Links links;
    std::function<std::vector<MoveTemplate>(const Rig&)> specials;
    std::function<Finisher(const Rig&)> finisher;
    std::map<int, std::string> specialNames;
    // Computer roles: the projectile, charge and push specials (0 for none).
    std::array<int, 3> computerRoles{};
    int bodyOf = -1, movesOf = -1;  // combined definitions only
};

}  // namespace kst::gen
