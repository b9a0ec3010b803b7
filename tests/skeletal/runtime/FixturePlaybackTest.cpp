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
#include "skeletal/runtime/Event.h"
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

}  // namespace
