#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "skeletal/FreeAttachmentLoader.h"
#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/Attachment.h"
#include "skeletal/data/BoneData.h"
#include "skeletal/data/EventData.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkeletonFileCache.h"
#include "skeletal/data/SkeletonJson.h"
#include "skeletal/data/SlotData.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/IkConstraint.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"
#include "skeletal/runtime/TrackEntry.h"

namespace {

using skeletaltest::FreeAttachmentLoader;

// The message of what the read raises, or "" when it reads.
template <typename Read>
std::string failureOfRead(Read read) {
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class SkeletonFileCacheTest : public ::testing::Test {
protected:
    std::shared_ptr<FreeAttachmentLoader> loader = std::make_shared<FreeAttachmentLoader>();
    SkeletonJson reader{loader};
};

// A kept tree gives a new skeleton for every read, through the reader of that
// read, equal to what a fresh read of the text gives.
TEST_F(SkeletonFileCacheTest, KeptTextReadsAsAFreshReadDoes) {
    const std::string text = skeletaltest::fixtureFileText();
    const auto fresh = reader.readSkeletonData(text, "hero");
    const std::size_t before = SkeletonFileCache::size();
    const auto first = SkeletonFileCache::read(reader, text, "hero");
    SkeletonJson scaled(loader);
    scaled.scale = 2;
    const auto second = SkeletonFileCache::read(scaled, text, "other");
    EXPECT_LE(SkeletonFileCache::size(), before + 1);
    EXPECT_NE(first, second);
    EXPECT_NE(first->bones[1], second->bones[1]);
    EXPECT_EQ(first->name, "hero");
    EXPECT_EQ(second->name, "other");
    ASSERT_EQ(first->bones.size(), fresh->bones.size());
    for (std::size_t i = 0; i < fresh->bones.size(); ++i) {
        EXPECT_EQ(first->bones[i]->name, fresh->bones[i]->name);
        EXPECT_EQ(first->bones[i]->x, fresh->bones[i]->x);
        EXPECT_EQ(second->bones[i]->x, fresh->bones[i]->x * 2);
    }
    EXPECT_EQ(first->animations.size(), fresh->animations.size());
}

// A file changed between reads is read as it now is.
TEST_F(SkeletonFileCacheTest, ChangedTextIsReadAgain) {
    const std::string before = R"({"bones": [{"name": "root", "x": 1}], "slots": []})";
    const std::string after = R"({"bones": [{"name": "root", "x": 5}], "slots": []})";
    EXPECT_EQ(SkeletonFileCache::read(reader, before, "a")->bones[0]->x, 1);
    EXPECT_EQ(SkeletonFileCache::read(reader, after, "a")->bones[0]->x, 5);
    EXPECT_EQ(SkeletonFileCache::read(reader, before, "a")->bones[0]->x, 1);
}

// A text that fails raises what a fresh read raises, every time, and is not
// kept.
TEST_F(SkeletonFileCacheTest, FailedTextRaisesAsAFreshReadAndIsNotKept) {
    const std::string cases[] = {
        "",
        R"({"bones": [{"name": "root"})",
        R"({"bones": [{"name": "root"}, {"name": "leg", "parent": "nope"}]})",
        R"({"bones": 3})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        const std::string expected = failureOfRead([&] { reader.readSkeletonData(text, "bad"); });
        ASSERT_NE(expected, "");
        const std::size_t before = SkeletonFileCache::size();
        EXPECT_EQ(failureOfRead([&] { SkeletonFileCache::read(reader, text, "bad"); }), expected);
        EXPECT_EQ(SkeletonFileCache::size(), before);
        EXPECT_EQ(failureOfRead([&] { SkeletonFileCache::read(reader, text, "bad"); }), expected);
    }
}

// The fixture file without its mesh deformations, and with a second walk,
// "run", that turns the other way: every kind of timeline but the
// deformation, in two animations to cross-fade.
std::string undeformedText() {
    auto file = nlohmann::json::parse(skeletaltest::fixtureFileText());
    auto& animations = file["animations"];
    animations["walk"].erase("ffd");
    animations["run"] = animations["walk"];
    for (auto& key : animations["run"]["bones"]["hip"]["rotate"]) key["angle"] = -key["angle"].get<double>();
    animations["run"]["events"][0]["time"] = 0.6;
    return file.dump();
}

// One posed skeleton with its own animation state, what its events told,
// and a text of its whole pose.
struct Posed {
    explicit Posed(const std::shared_ptr<SkeletonData>& data)
        : skeleton(data), mixes(std::make_shared<AnimationStateData>(data)), state(mixes) {
        mixes->setMixByName(std::string("walk"), std::string("run"), 0.3);
        mixes->setMixByName(std::string("run"), std::string("walk"), 0.5);
        mixes->setMixByName(std::string("idle"), std::string("walk"), 0.2);
        state.onEvent.add(Listeners::make([this](Int track, const ListenerValue& value) {
            const auto& event = std::get<std::shared_ptr<Event>>(value);
            told << track << " " << event->data->name << " " << event->intValue << " " << event->floatValue << " "
                 << event->stringValue.value_or("null") << "; ";
        }));
        state.setAnimationByName(0, std::string("walk"), true);
    }

    // Every bone's local and world values, every slot's attachment and
    // colour, the draw order and the constraints, exactly.
    std::string pose() const {
        std::ostringstream text;
        text.precision(17);
        for (const auto& b : skeleton.bones) {
            text << b->x << " " << b->y << " " << b->rotation << " " << b->scaleX << " " << b->scaleY << " "
                 << b->flipX << b->flipY << " " << b->m00 << " " << b->m01 << " " << b->m10 << " " << b->m11 << " "
                 << b->worldX << " " << b->worldY << " " << b->worldRotation << " " << b->worldScaleX << " "
                 << b->worldScaleY << " " << b->worldFlipX << b->worldFlipY << "\n";
        }
        for (const auto& slot : skeleton.slots) {
            text << (slot->attachment ? slot->attachment->name : "-") << " " << slot->r << " " << slot->g << " "
                 << slot->b << " " << slot->a << "\n";
        }
        for (const auto& slot : skeleton.drawOrder) text << slot->data->name << " ";
        for (const auto& ik : skeleton.ikConstraints) text << ik->mix << " " << ik->bendDirection << " ";
        return text.str();
    }

    Skeleton skeleton;
    std::shared_ptr<AnimationStateData> mixes;
    AnimationState state;
    std::ostringstream told;
};

// One step of a random script on a skeleton and its twin: the same
// playback change (or none), the same time step, then both posed.
void step(std::mt19937& random, Posed& a, Posed& b) {
    const char* names[] = {"walk", "run", "idle"};
    std::uniform_real_distribution<double> unit(0, 1);
    const double choice = unit(random);
    const Int track = unit(random) < 0.7 ? 0 : 1;
    const std::string name = names[random() % 3];
    const bool loop = unit(random) < 0.8;
    const double amount = unit(random);
    double delta = unit(random) * 0.05;
    if (unit(random) < 0.05) delta = 1.7;  // a long stall: loops over
    for (Posed* p : {&a, &b}) {
        if (choice < 0.12) {
            p->state.setAnimationByName(track, name, loop);
        } else if (choice < 0.2) {
            p->state.addAnimationByName(track, name, loop, amount * 1.5 - 0.5);
        } else if (choice < 0.27) {
            // A jump in time, back as often as forward.
            if (auto entry = p->state.getCurrent(0)) entry->time = amount * 3;
        } else if (choice < 0.3) {
            p->state.clearTrack(1);
        }
        p->state.update(delta);
        p->state.apply(&p->skeleton);
        p->skeleton.updateWorldTransform();
    }
}
}  // namespace

// Skeletons read from one kept text at one scale share its animations, but
// for those that deform meshes, which are bound to each skeleton's own
// attachments; another scale reads its own.
TEST_F(SkeletonFileCacheTest, SkeletonsOfOneTextAndScaleShareTheirUndeformingAnimations) {
    const std::string undeformed = undeformedText();
    const auto first = SkeletonFileCache::read(reader, undeformed, "a");
    const auto second = SkeletonFileCache::read(reader, undeformed, "b");
    ASSERT_EQ(first->animations.size(), 3u);
    ASSERT_EQ(second->animations.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(first->animations[i], second->animations[i]) << i;
    EXPECT_NE(first->bones[1], second->bones[1]);

    SkeletonJson scaled(loader);
    scaled.scale = 2;
    EXPECT_NE(SkeletonFileCache::read(scaled, undeformed, "c")->findAnimation(std::string("walk")),
              first->findAnimation(std::string("walk")));

    const std::string deformed = skeletaltest::fixtureFileText();
    const auto third = SkeletonFileCache::read(reader, deformed, "d");
    const auto fourth = SkeletonFileCache::read(reader, deformed, "e");
    EXPECT_NE(third->findAnimation(std::string("walk")), fourth->findAnimation(std::string("walk")));
    EXPECT_EQ(third->findAnimation(std::string("idle")), fourth->findAnimation(std::string("idle")));
}

// Shared animations pose a skeleton exactly as the skeleton's own animations
// (a fresh read) do, through a random script of cross-fades, queued entries,
// a second track, jumps back and forth in time and loops, with two skeletons
// on the shared animations posed in turn.
TEST_F(SkeletonFileCacheTest, SharedAnimationsPoseAsASkeletonsOwnDo) {
    const std::string text = undeformedText();
    const auto lender = SkeletonFileCache::read(reader, text, "a");
    const auto borrower = SkeletonFileCache::read(reader, text, "b");
    ASSERT_EQ(lender->findAnimation(std::string("run")), borrower->findAnimation(std::string("run")));
    Posed shared1(lender), own1(reader.readSkeletonData(text, "a"));
    Posed shared2(borrower), own2(reader.readSkeletonData(text, "b"));
    std::mt19937 script1(11), script2(29);
    for (int frame = 0; frame < 600; ++frame) {
        step(script1, shared1, own1);
        step(script2, shared2, own2);
        ASSERT_EQ(shared1.pose(), own1.pose()) << "frame " << frame;
        ASSERT_EQ(shared2.pose(), own2.pose()) << "frame " << frame;
    }
    EXPECT_EQ(shared1.told.str(), own1.told.str());
    EXPECT_EQ(shared2.told.str(), own2.told.str());
    EXPECT_NE(shared1.told.str(), "");
    EXPECT_NE(shared1.pose(), shared2.pose());
}
