/*
 * Solves inverse kinematics for one bone or a chain of two and leaves the answer, in degrees, in
 * rotationIK. The constructor resolves names to bones of one skeleton, and apply picks the solver
 * by the number of bones. Both solvers read world positions, rotations or scales, so their answer
 * is only as current as the last world transform.
 */
#include "skeletal/runtime/IkConstraint.h"

#include <cmath>
#include <utility>

#include "skeletal/data/BoneData.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"

FloatArray IkConstraint::tempPosition = FloatArray(2);

namespace {
// Brings an angle in degrees into -180..180 with one turn at most.
Float wrapOnce(Float rotation) {
    // 270 becomes -90, but 600 only becomes 240, so the result is in range just for inputs within
    // -540..540.
    if (rotation > 180) return rotation - 360;
    if (rotation < -180) return rotation + 360;
    return rotation;
}
}  // namespace

IkConstraint::IkConstraint(std::shared_ptr<IkConstraintData> data, Skeleton* skeleton) {
    if (!data) throw Exception("data cannot be null.");
    if (!skeleton) throw Exception("skeleton cannot be null.");
    this->data = std::move(data);
    mix = this->data->mix;
    bendDirection = this->data->bendDirection;
    // A bone that is not found keeps its place as null, so the count still selects the right
    // solver and apply can then skip it.
    for (const auto& boneData : this->data->bones)
        bones.push_back(boneData ? skeleton->findBone(boneData->name) : nullptr);
    if (this->data->target) target = skeleton->findBone(this->data->target->name);
}

void IkConstraint::apply() {
    if (!target) return;
    if (bones.size() == 1) {
        if (bones[0]) apply1(*bones[0], target->worldX, target->worldY, mix);
    } else if (bones.size() == 2) {
        if (bones[0] && bones[1])
            apply2(*bones[0], *bones[1], target->worldX, target->worldY, bendDirection, mix);
    }
}

void IkConstraint::apply1(Bone& bone, Float targetX, Float targetY, Float alpha) {
    Float parentRotation = bone.data->inheritRotation && bone.parent ? bone.parent->worldRotation : 0;
    Float rotation = bone.rotation;
    Float rotationIK = std::atan2(targetY - bone.worldY, targetX - bone.worldX) * radDeg;
    // World angle less the parent's gives the local angle: target at 90, parent 20, rotation 10
    // and alpha 0.5 give 10 + 60 * 0.5 = 40.
    bone.rotationIK = rotation + (rotationIK - parentRotation - rotation) * alpha;
}

void IkConstraint::apply2(Bone& parent, Bone& child, Float targetX, Float targetY, Int bendDirection, Float alpha) {
    // A chain's child always has a parent; a root passed as the child is left alone.
    if (!child.parent) return;
    Float childRotation = child.rotation;
    Float parentRotation = parent.rotation;
    // Copying the plain rotations replaces what an earlier solve left in rotationIK.
    if (alpha == 0) {
        child.rotationIK = childRotation;
        parent.rotationIK = parentRotation;
        return;
    }
    FloatArray& position = tempPosition;
    Float tx, ty;
    // parent.x and parent.y are local to the parent's own parent, so the target is brought into
    // that space, then scaled to match the bone lengths below.
    if (const Bone* pp = parent.parent.get()) {
        position.set(0, targetX);
        position.set(1, targetY);
        pp->worldToLocal(position);
        tx = (position[0] - parent.x) * pp->worldScaleX;
        ty = (position[1] - parent.y) * pp->worldScaleY;
    } else {
        tx = targetX - parent.x;
        ty = targetY - parent.y;
    }
    Float px, py;
    // A child hanging from a bone in between has its position carried through world space into the
    // parent's.
    if (child.parent.get() == &parent) {
        px = child.x;
        py = child.y;
    } else {
        position.set(0, child.x);
        position.set(1, child.y);
        child.parent->localToWorld(position);
        parent.worldToLocal(position);
        px = position[0];
        py = position[1];
    }
    Float childX = px * parent.worldScaleX;
    Float childY = py * parent.worldScaleY;
    Float offset = std::atan2(childY, childX);
    Float len1 = std::sqrt(childX * childX + childY * childY);
    Float len2 = child.data->length * child.worldScaleX;
    Float cosDenom = 2 * len1 * len2;
    // A bone length near zero would make the division below meaningless, so only the child is
    // turned.
    if (cosDenom < 0.0001) {
        child.rotationIK = childRotation + (std::atan2(ty, tx) * radDeg - parentRotation - childRotation) * alpha;
        return;
    }
    // Law of cosines. With both lengths 10, a target 10 away gives -0.5, a bend of 120 degrees;
    // one 30 away gives 3.5, clamped to 1, a straight chain. Unclamped, acos would return NaN.
    Float cosine = (tx * tx + ty * ty - len1 * len1 - len2 * len2) / cosDenom;
    if (cosine < -1) cosine = -1;
    else if (cosine > 1) cosine = 1;
    Float childAngle = std::acos(cosine) * bendDirection;
    Float adjacent = len1 + len2 * cosine;
    Float opposite = len2 * std::sin(childAngle);
    // Direction to the target less the angle the bent child adds at the parent, found in one
    // atan2.
    Float parentAngle = std::atan2(ty * adjacent - tx * opposite, tx * adjacent + ty * opposite);
    Float rotation = wrapOnce((parentAngle - offset) * radDeg - parentRotation);
    parent.rotationIK = parentRotation + rotation * alpha;
    rotation = wrapOnce((childAngle + offset) * radDeg - childRotation);
    // The two world rotations cancel when the child hangs directly from parent.
    child.rotationIK = childRotation + (rotation + parent.worldRotation - child.parent->worldRotation) * alpha;
}

std::string IkConstraint::toString() const { return data->name; }
