#pragma once
// The move templates every generated robot shares (basic moves, normal attacks,
// finishers, portraits), the reaction strings, and the full template list of a
// definition in build order.
#include <string_view>

#include "gen/definition.h"

namespace kst::gen {

// Reaction strings given to attacks, by name (highLight, midMedium, launch, ...).
std::string_view reactionString(std::string_view name);

// The hitting joints of a limb.
std::vector<int> farHand();
std::vector<int> nearHand();
std::vector<int> nearFoot();
std::vector<int> farFoot();
inline std::vector<int> propsHit() {
    return {-1};
}

// A special move (variant selector 5); footer is a reaction name or a literal string.
MoveTemplate specialMove(int id, int category, std::string moveString, int damage, int blockStun, int points,
                         std::string anim, std::string footer, std::vector<SpriteSpec> sprites);
// A projectile move (move string "!", variant selector 5).
MoveTemplate projectileMove(int id, int damage, int blockStun, int points, std::string anim,
                            std::string footer, std::vector<SpriteSpec> sprites, int successorId = 0);
// count copies of text joined by "-".
std::string repeated(const std::string& text, int count);

SpriteSpec sprite(Pose pose, std::vector<int> hit = {});
SpriteSpec propSprite(std::vector<Prop> props, bool hits);

std::vector<MoveTemplate> basicMoves(const RobotDefinition& def, const Rig& rig);
std::vector<MoveTemplate> normalAttacks(const RobotDefinition& def, const Rig& rig);
std::vector<MoveTemplate> finisherMoves(const RobotDefinition& def, const Rig& rig);
std::vector<MoveTemplate> portraitMoves(const RobotDefinition& def);

// Basic moves, normal attacks, specials, finishers and portraits, in that order.
std::vector<MoveTemplate> moveTemplates(const RobotDefinition& def, const Rig& rig);

// A copy of the definition's model turned to another yaw.
Model turnedModel(const Model& m, double turn);

}  // namespace kst::gen
