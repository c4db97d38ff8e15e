/*
 * Turns a model and a pose into world-placed shapes. jointTransforms walks joints in index order,
 * composing each pose rotation and fixed offset under the parent's world transform, so every
 * parent must come before its children, as kJointParents keeps. placePose then places each shown
 * part under its joint and appends the pose's attachments.
 */
#include "gen/skeleton.h"

namespace kst::gen {
namespace {

PlacedShape placeAt(const Transform& joint, const Part& part, int jointIdx) {
    // A part without rot uses the default Mat3. The stored transpose inverts the rotation, taking
    // world points into the shape's frame for shapeDistance.
    Transform local{part.rot ? eulerMatrix(*part.rot) : Mat3{}, part.at};
    Transform world = compose(joint, local);
    return {part.shape, transpose(world.rot), world.pos, part.mat, boundingRadius(part.shape), jointIdx};
}

bool partShown(const Part& p, const Pose& pose) {
    // hide wins over show; an optional part needs its tag in show, so an untagged optional part is
    // never shown.
    if (!p.tag.empty()) {
        if (pose.hide.count(p.tag)) return false;
        if (p.optional && !pose.show.count(p.tag)) return false;
        return true;
    }
    return !p.optional;
}

}  // namespace

int jointIndex(std::string_view name) {
    for (int i = 0; i < kJointCount; ++i) {
        if (kJointNames[i] == name) return i;
    }
    return -1;
}

Model buildModel(std::string name, double hipHeight, double ankle, double turn, const SkeletonLengths& len,
                 std::array<std::vector<Part>, kJointCount> parts) {
    // Offsets from each parent in JointId order: limbs hang along -y, the far side takes -z, and
    // hips sit 2 below the pelvis.
    const std::array<Vec3, kJointCount> offsets{{
        {0, 0, 0},
        {0, len.spine, 0},
        {0, len.chest, 0},
        {0, len.neck, 0},
        {0, len.shoulderY, len.shoulderZ},
        {0, -len.upperArm, 0},
        {0, -len.foreArm, 0},
        {0, len.shoulderY, -len.shoulderZ},
        {0, -len.upperArm, 0},
        {0, -len.foreArm, 0},
        {0, -2, len.hipZ},
        {0, -len.thigh, 0},
        {0, -len.shin, 0},
        {0, -2, -len.hipZ},
        {0, -len.thigh, 0},
        {0, -len.shin, 0},
    }};
    Model m{std::move(name), hipHeight, ankle, turn, {}};
    for (int i = 0; i < kJointCount; ++i) {
        m.joints.push_back({std::string(kJointNames[i]), kJointParents[i], offsets[i], std::move(parts[i])});
    }
    return m;
}

Part mirrorPart(const Part& p) {
    Part q = p;
    q.at.z = -q.at.z;
    if (q.rot) q.rot = Vec3{-q.rot->x, -q.rot->y, q.rot->z};
    return q;
}

std::array<Transform, kJointCount> jointTransforms(const Model& m, const Pose& pose) {
    std::array<Transform, kJointCount> world{};
    // The root carries the model's yaw and stands at hipHeight plus the pose's root offset.
    Transform root{eulerMatrix({0, m.turn, 0}), {pose.root.x, m.hipHeight + pose.root.y, pose.root.z}};
    for (size_t i = 0; i < m.joints.size() && i < kJointCount; ++i) {
        const Joint& jt = m.joints[i];
        const Transform& parent = jt.parent < 0 ? root : world[jt.parent];
        world[i] = compose(parent, {eulerMatrix(pose.j[i]), jt.offset});
    }
    return world;
}

std::vector<PlacedShape> placePose(const Model& m, const Pose& pose) {
    auto world = jointTransforms(m, pose);
    std::vector<PlacedShape> out;
    for (size_t i = 0; i < m.joints.size() && i < kJointCount; ++i) {
        for (const Part& p : m.joints[i].parts) {
            if (partShown(p, pose)) out.push_back(placeAt(world[i], p, static_cast<int>(i)));
        }
    }
    for (const Attach& a : pose.attach) {
        // Attachments naming a joint outside the model are skipped; they ignore show and hide.
        if (a.joint < 0 || a.joint >= static_cast<int>(m.joints.size())) continue;
        out.push_back(placeAt(world[a.joint], a.part, a.joint));
    }
    return out;
}

PlacedShape placeProp(const Prop& p) {
    Mat3 rot = eulerMatrix(p.rot);
    return {p.shape, transpose(rot), p.pos, p.mat, boundingRadius(p.shape), -1};
}

}  // namespace kst::gen
