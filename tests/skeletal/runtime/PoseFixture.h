#pragma once

#include <memory>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/Skin.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/IkConstraint.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

namespace skeletaltest {

// A small posed skeleton for timeline tests: bones root and arm (setup x 10,
// y 20, rotation 30, scale 2 by 3), slots body, hand, head, an IK constraint
// "reach" on arm, and a default skin with regions A and B for hand and a mesh
// for body.
struct PoseFixture {
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::shared_ptr<RegionAttachment> regionA = std::make_shared<RegionAttachment>("A");
    std::shared_ptr<RegionAttachment> regionB = std::make_shared<RegionAttachment>("B");
    std::shared_ptr<MeshAttachment> mesh = std::make_shared<MeshAttachment>("m");
    std::shared_ptr<Skeleton> skeleton;

    PoseFixture() {
        data->name = "fixture";
        addBone(*data, "root", "");
        auto arm = addBone(*data, "arm", "root", 10, 20, 30, 5);
        arm->scaleX = 2;
        arm->scaleY = 3;
        addSlot(*data, "body", "root", std::string("m"));
        addSlot(*data, "hand", "arm", std::string("A"));
        addSlot(*data, "head", "root");
        auto reach = std::make_shared<IkConstraintData>("reach");
        reach->bones.push_back(arm);
        reach->target = data->findBone("root");
        reach->mix = 0.25;
        data->ikConstraints.push_back(reach);
        auto skin = std::make_shared<Skin>("default");
        mesh->vertices = FloatArray{0, 0, 10, 0};
        skin->addAttachment(0, "m", mesh);
        skin->addAttachment(1, "A", regionA);
        skin->addAttachment(1, "B", regionB);
        data->skins.push_back(skin);
        data->defaultSkin = skin;
        skeleton = std::make_shared<Skeleton>(data);
    }

    Bone& arm() const { return *skeleton->bones[1]; }
    Slot& slot(int index) const { return *skeleton->slots[static_cast<std::size_t>(index)]; }
    IkConstraint& reach() const { return *skeleton->ikConstraints[0]; }
};

}  // namespace skeletaltest
