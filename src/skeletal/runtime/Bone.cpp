/*
 * Computes a bone's world matrix and position from its local pose, and converts points with them.
 * setToSetupPose writes only local fields, so the world fields keep their old values until
 * updateWorldTransform runs. That method reads the parent's world fields, so a parent must be
 * updated before its children. Point conversions use whatever the last update left.
 */
#include "skeletal/runtime/Bone.h"

#include <cmath>
#include <utility>

#include "skeletal/data/BoneData.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/MathUtils.h"
#include "skeletal/runtime/Skeleton.h"

bool Bone::yDown = false;

Bone::Bone(std::shared_ptr<BoneData> data, Skeleton* skeleton, std::shared_ptr<Bone> parent) {
    if (!data) throw Exception("data cannot be null.");
    if (!skeleton) throw Exception("skeleton cannot be null.");
    this->data = std::move(data);
    this->skeleton = skeleton;
    this->parent = std::move(parent);
    setToSetupPose();
}

void Bone::updateWorldTransform() {
    if (parent) {
        // The position goes through the parent's whole matrix, so the parent's scale and rotation
        // move this bone even when it does not inherit them for itself.
        worldX = x * parent->m00 + y * parent->m01 + parent->worldX;
        worldY = x * parent->m10 + y * parent->m11 + parent->worldY;
        if (data->inheritScale) {
            worldScaleX = parent->worldScaleX * scaleX;
            worldScaleY = parent->worldScaleY * scaleY;
        } else {
            worldScaleX = scaleX;
            worldScaleY = scaleY;
        }
        worldRotation = data->inheritRotation ? rotationIK + parent->worldRotation : rotationIK;
        // Two flips cancel out: a flipped bone under a flipped parent is unflipped in the world.
        worldFlipX = flipX != parent->worldFlipX;
        worldFlipY = flipY != parent->worldFlipY;
    } else {
        worldX = skeleton->flipX ? -x : x;
        // The skeleton's flip and yDown each negate y, so both together leave it unchanged.
        worldY = skeleton->flipY != yDown ? -y : y;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
        worldRotation = rotationIK;
        worldFlipX = flipX != skeleton->flipX;
        worldFlipY = flipY != skeleton->flipY;
    }
    Float radians = (MathUtils::PI / 180) * worldRotation;
    Float c = std::cos(radians);
    Float s = std::sin(radians);
    if (worldFlipX) {
        m00 = -c * worldScaleX;
        m01 = s * worldScaleY;
    } else {
        m00 = c * worldScaleX;
        m01 = -s * worldScaleY;
    }
    // yDown enters here and not in worldFlipY, so children do not inherit it a second time. At 90
    // degrees, scale 1 and no flips, m10 is 1, or -1 with yDown.
    if (worldFlipY != yDown) {
        m10 = -s * worldScaleX;
        m11 = -c * worldScaleY;
    } else {
        m10 = s * worldScaleX;
        m11 = c * worldScaleY;
    }
}

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    // Set along with rotation because updateWorldTransform reads only rotationIK.
    rotationIK = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    flipX = data->flipX;
    flipY = data->flipY;
}

void Bone::worldToLocal(FloatArray& world) const {
    Float dx = world[0] - worldX;
    Float dy = world[1] - worldY;
    Float a = m00;
    Float d = m11;
    if (worldFlipX != (worldFlipY != yDown)) {
        a = -m00;
        d = -m11;
    }
    Float invDet = 1 / (a * d - m01 * m10);
    world.set(0, dx * a * invDet - dy * m01 * invDet);
    world.set(1, dy * d * invDet - dx * m10 * invDet);
}

void Bone::localToWorld(FloatArray& local) const {
    // Both coordinates are read before either is written, as the result replaces the input.
    Float lx = local[0];
    Float ly = local[1];
    local.set(0, lx * m00 + ly * m01 + worldX);
    local.set(1, lx * m10 + ly * m11 + worldY);
}

std::string Bone::toString() const { return data->name; }
