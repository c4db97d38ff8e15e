#pragma once
// The 16-joint robot skeleton, the parts hung on its joints, poses, and the
// placing of a pose's shapes in the world.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gen/material.h"
#include "gen/shape.h"

namespace kst::gen {

enum JointId : int {
    PELVIS,
    SPINE,
    CHEST,
    HEAD,
    SHOULDER_F,
    ELBOW_F,
    HAND_F,
    SHOULDER_B,
    ELBOW_B,
    HAND_B,
    HIP_F,
    KNEE_F,
    FOOT_F,
    HIP_B,
    KNEE_B,
    FOOT_B,
};
inline constexpr int kJointCount = 16;

inline constexpr std::array<std::string_view, kJointCount> kJointNames{
    "pelvis", "spine", "chest", "head",  "shoulderF", "elbowF", "handF", "shoulderB",
    "elbowB", "handB", "hipF",  "kneeF", "footF",     "hipB",   "kneeB", "footB"};
inline constexpr std::array<int, kJointCount> kJointParents{
    -1,         PELVIS,  SPINE,  CHEST, CHEST,  SHOULDER_F, ELBOW_F, CHEST,
    SHOULDER_B, ELBOW_B, PELVIS, HIP_F, KNEE_F, PELVIS,     HIP_B,   KNEE_B};

// -1 when the name is not a joint.
int jointIndex(std::string_view name);

struct Part {
    Shape shape;
    Vec3 at;
    Material mat;
    std::optional<Vec3> rot;  // Euler degrees
    std::string tag;
    bool optional = false;
    bool operator==(const Part&) const = default;
};

struct Joint {
    std::string name;
    int parent = -1;
    Vec3 offset;
    std::vector<Part> parts;
};

struct SkeletonLengths {
    double spine, chest, neck, shoulderY, shoulderZ, upperArm, foreArm, hipZ, thigh, shin;
};

struct Model {
    std::string name;
    double hipHeight = 0;
    double ankle = 0;
    double turn = 0;  // yaw of the whole model, degrees
    std::vector<Joint> joints;
};

// The skeleton in joint order with each joint's parts (indexed by JointId).
Model buildModel(std::string name, double hipHeight, double ankle, double turn, const SkeletonLengths& len,
                 std::array<std::vector<Part>, kJointCount> parts);

// A far-side copy of a near-side part: z of `at` negated, x and y angles negated.
Part mirrorPart(const Part& p);

struct Attach {
    int joint = -1;
    Part part;
    bool operator==(const Attach&) const = default;
};

struct Pose {
    std::array<Vec3, kJointCount> j{};  // Euler degrees per joint, 0 when not given
    Vec3 root;
    std::set<std::string> show, hide;
    std::vector<Attach> attach;
    bool operator==(const Pose&) const = default;
};

struct PlacedShape {
    Shape shape;
    Mat3 inv;  // transpose of the world rotation
    Vec3 pos;
    Material mat;
    double radius = 0;
    int joint = -1;  // owning joint, -1 for a free prop
};

// A free prop: a shape placed directly at a world position with an Euler rotation.
struct Prop {
    Shape shape;
    Vec3 pos;
    Vec3 rot;
    Material mat;
    bool operator==(const Prop&) const = default;
};

// World transforms of every joint in a pose.
std::array<Transform, kJointCount> jointTransforms(const Model& m, const Pose& pose);
std::vector<PlacedShape> placePose(const Model& m, const Pose& pose);
PlacedShape placeProp(const Prop& p);

}  // namespace kst::gen
