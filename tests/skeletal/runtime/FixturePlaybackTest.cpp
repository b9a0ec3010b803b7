// The fixture skeleton read from its file and played through the animation
// state: the pieces meet as the game drives them, one update and apply per
// step.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "skeletal/FreeAttachmentLoader.h"
#include "skeletal/data/SkeletonJson.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/PoseFixture.h"

namespace {

TEST(FixturePlaybackTest, WalkLoopPosesFiresEventsAndDeforms) {
    std::ifstream in(std::string(LANTERN_TEST_DATA) + "/skeletal/fixture.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SkeletonJson reader(std::make_shared<skeletaltest::FreeAttachmentLoader>());
    auto data = reader.readSkeletonData(text.str(), "hero");
    Skeleton skeleton(data);
    AnimationState state(std::make_shared<AnimationStateData>(data));
    std::string told;
    state.onEvent.add(Listeners::make([&told](Int, const ListenerValue& value) {
        told += std::get<std::shared_ptr<Event>>(value)->toString() + " ";
    }));
    state.onComplete.add(Listeners::make([&told](Int, const ListenerValue& value) {
        told += "complete" + std::to_string(std::get<Int>(value)) + " ";
    }));
    state.setAnimationByName(0, "walk", true);

    auto step = [&] {
        state.update(0.25);
        state.apply(&skeleton);
        skeleton.updateWorldTransform();
    };
    step();
    Slot& body = *skeleton.slots[0];
    Slot& legSlot = *skeleton.slots[2];
    EXPECT_EQ(body.attachment, data->defaultSkin->getAttachment(0, "hitbox"));
    EXPECT_EQ(legSlot.attachmentVertices, (FloatArray{0.5, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(skeleton.drawOrder[0], skeleton.slots[2]);
    EXPECT_EQ(skeleton.drawOrder[1], skeleton.slots[0]);
    EXPECT_EQ(skeleton.bones[1]->x, 5);
    EXPECT_TRUE(skeleton.bones[2]->flipX);

    for (int i = 0; i < 7; i++) step();
    EXPECT_EQ(told, "step shout complete1 step ");
    EXPECT_EQ(body.attachment, nullptr) << "the 0.5 key empties the slot again after the loop";
}


// A two-bone leg reaching for its foot, read at half scale: the hip sits
// 10 above the root and doubles everything under it, so the thigh is 30 long
// and the shin 40, and the animation puts the foot 40 below the root. With y
// pointing down the foot is 50 below the thigh's start, so the leg bends at a
// right angle (30, 40, 50): the knee lies 24 to the side and 18 down from the
// thigh, on the side the skeleton's flip chooses, and the shin's tip meets
// the foot.
TEST(FixturePlaybackTest, ALegReachesItsFootUnderYDownFlipsAndScale) {
    const std::string text = R"({
"bones": [
  {"name": "root"},
  {"name": "hip", "parent": "root", "y": 20, "scaleX": 2, "scaleY": 2},
  {"name": "thigh", "parent": "hip", "length": 30},
  {"name": "shin", "parent": "thigh", "x": 30, "length": 40},
  {"name": "foot", "parent": "root"}
],
"ik": [{"name": "leg", "bones": ["thigh", "shin"], "target": "foot"}],
"slots": [{"name": "legSlot", "bone": "shin"}],
"skins": {"default": {}},
"animations": {"stand": {"bones": {"foot": {"translate": [{"time": 0, "x": 0, "y": -80}]}}}}
})";
    const bool savedYDown = Bone::yDown;
    Bone::yDown = true;
    SkeletonJson reader(std::make_shared<skeletaltest::FreeAttachmentLoader>());
    reader.scale = 0.5;
    auto data = reader.readSkeletonData(text, "leg");

    const struct {
        bool flipX, flipY;
        Float kneeX, kneeY;
        Float footY;
    } cases[] = {
        {false, false, -24, 8, 40},
        {true, false, 24, 8, 40},
        // Flipped upright again: everything mirrored top to bottom.
        {false, true, -24, -8, -40},
    };
    for (const auto& c : cases) {
        Skeleton skeleton(data);
        skeleton.flipX = c.flipX;
        skeleton.flipY = c.flipY;
        AnimationState state(std::make_shared<AnimationStateData>(data));
        state.setAnimationByName(0, "stand", true);
        for (int frame = 0; frame < 3; ++frame) {
            state.update(0.016);
            state.apply(&skeleton);
            skeleton.updateWorldTransform();
        }
        const std::string label = std::string("flipX ") + (c.flipX ? "on" : "off") + ", flipY " + (c.flipY ? "on" : "off");
        const Bone& thigh = *skeleton.findBone(std::string("thigh"));
        const Bone& shin = *skeleton.findBone(std::string("shin"));
        const Bone& foot = *skeleton.findBone(std::string("foot"));
        EXPECT_NEAR(foot.worldX, 0, 1e-9) << label;
        EXPECT_NEAR(foot.worldY, c.footY, 1e-9) << label;
        EXPECT_NEAR(thigh.worldX, 0, 1e-9) << label;
        EXPECT_NEAR(thigh.worldY, c.footY > 0 ? -10 : 10, 1e-9) << label;
        EXPECT_DOUBLE_EQ(thigh.worldScaleX, 2) << label;
        EXPECT_DOUBLE_EQ(shin.worldScaleX, 2) << label;
        EXPECT_NEAR(shin.worldX, c.kneeX, 1e-9) << label;
        EXPECT_NEAR(shin.worldY, c.kneeY, 1e-9) << label;
        EXPECT_EQ(shin.worldFlipX, c.flipX) << label;
        FloatArray tip(2);
        tip.set(0, 20);  // the shin's length before the hip's doubling
        tip.set(1, 0);
        shin.localToWorld(tip);
        EXPECT_NEAR(tip[0], 0, 1e-9) << label;
        EXPECT_NEAR(tip[1], c.footY, 1e-9) << label;
    }
    Bone::yDown = savedYDown;
}

}  // namespace
