// Colour, IK, flip, attachment, draw-order, event and deformation timelines,
// and timelines whose index names nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skeletal/data/EventData.h"
#include "skeletal/runtime/AttachmentTimeline.h"
#include "skeletal/runtime/ColorTimeline.h"
#include "skeletal/runtime/DrawOrderTimeline.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/EventTimeline.h"
#include "skeletal/runtime/FfdTimeline.h"
#include "skeletal/runtime/FlipYTimeline.h"
#include "skeletal/runtime/IkConstraintTimeline.h"
#include "skeletal/runtime/RotateTimeline.h"
#include "skeletal/runtime/ScaleTimeline.h"
#include "skeletal/runtime/PoseFixture.h"

namespace {

using skeletaltest::PoseFixture;

// setFrame takes the key's index and time, then r, g, b and a. Before the first key the slot is
// left alone, and past the last key that key's colour holds. Below full alpha the result moves
// only part of the way from the slot's present colour: at time 0.5 the keys give g = 0.25, and
// with alpha 0.5 a slot at 1 ends at 1 + (0.25 - 1) * 0.5 = 0.625.
TEST(ColorTimelineTest, InterpolatesAndBlendsOnlyBelowFullAlpha) {
    ColorTimeline timeline(2);
    timeline.slotIndex = 1;
    timeline.setFrame(0, 0, 0, 0, 0, 0);
    timeline.setFrame(1, 1, 1, 0.5, 1, 1);
    struct Case {
        Float time, alpha, r, g, b, a;
    } cases[] = {{-1, 1, 1, 1, 1, 1},       {0, 1, 0, 0, 0, 0},      {0.5, 1, 0.5, 0.25, 0.5, 0.5},
                 {2, 1, 1, 0.5, 1, 1},      {0.5, 0.5, 0.75, 0.625, 0.75, 0.75}, {0.5, 0, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        // Each case needs a new pose, since a blend starts from the colour the slot has and would
        // otherwise build on the case before.
        PoseFixture f;
        timeline.apply(*f.skeleton, 0, c.time, nullptr, c.alpha);
        Slot& slot = f.slot(1);
        EXPECT_NEAR(slot.r, c.r, 1e-12) << c.time << " " << c.alpha;
        EXPECT_NEAR(slot.g, c.g, 1e-12) << c.time << " " << c.alpha;
        EXPECT_NEAR(slot.b, c.b, 1e-12) << c.time << " " << c.alpha;
        EXPECT_NEAR(slot.a, c.a, 1e-12) << c.time << " " << c.alpha;
    }
}

TEST(IkConstraintTimelineTest, MixInterpolatesWhileBendHoldsThePreviousKey) {
    IkConstraintTimeline timeline(2);
    timeline.ikConstraintIndex = 0;
    timeline.setFrame(0, 0, 0, 1);
    timeline.setFrame(1, 1, 1, -1);
    struct Case {
        Float time, alpha, mix;
        Int bend;
    } cases[] = {{-1, 1, 0.25, 1}, {0, 1, 0, 1}, {0.5, 1, 0.5, 1}, {0.999, 1, 0.999, 1},
                 {1, 1, 1, -1},    {5, 1, 1, -1}, {0.5, 0.5, 0.375, 1}, {1, 0, 0.25, -1}};
    for (const Case& c : cases) {
        PoseFixture f;
        timeline.apply(*f.skeleton, 0, c.time, nullptr, c.alpha);
        EXPECT_NEAR(f.reach().mix, c.mix, 1e-12) << c.time << " " << c.alpha;
        EXPECT_EQ(f.reach().bendDirection, c.bend) << c.time << " " << c.alpha;
    }
}

// A flip key acts when it is the latest key at or before time and does not lie before lastTime.
// When lastTime is greater than time the animation has looped, and keys between lastTime and the
// end still have to be caught up.
TEST(FlipTimelineTest, KeysActOnceWhenReachedIncludingAcrossALoopWrap) {
    FlipXTimeline once(2);
    once.boneIndex = 1;
    once.setFrame(0, 0, false);
    once.setFrame(1, 0.5, true);
    PoseFixture f;
    once.apply(*f.skeleton, 0.4, 0.6, nullptr, 1);
    EXPECT_TRUE(f.arm().flipX);
    // Set back by hand, so that a later true can only come from a key acting again.
    f.arm().flipX = false;
    once.apply(*f.skeleton, 0.6, 0.7, nullptr, 1);
    EXPECT_FALSE(f.arm().flipX) << "a key passed earlier acts no more";
    // The lower bound is inclusive here, unlike for events, where a key exactly at lastTime stays
    // silent.
    once.apply(*f.skeleton, 0.5, 0.6, nullptr, 1);
    EXPECT_TRUE(f.arm().flipX) << "a key exactly at lastTime acts again";

    // The first key lies at 0.2 and not at 0, which leaves times such as 0.1 where no key of the
    // new round is due and only the catch-up can act.
    FlipYTimeline wrap(2);
    wrap.boneIndex = 1;
    wrap.setFrame(0, 0.2, true);
    wrap.setFrame(1, 0.9, false);
    struct Case {
        Float lastTime, time;
        bool start, flipY;
    } cases[] = {{0.95, 0.1, true, true},   // the 0.9 key lies before lastTime
                 {0.85, 0.1, true, false},  // the 0.9 key is caught up after the wrap
                 {0.95, 0.3, false, true},  // wrapped: lastTime counts as -1
                 {0.0, 0.1, false, false},  // before the first key, no wrap
                 {1e12, 0.1, true, true}};  // a catch-up beyond every key changes nothing
    for (const Case& c : cases) {
        PoseFixture g;
        // The start value is the opposite of what an acting key would write, so a key that acts
        // and one that does not give different results.
        g.arm().flipY = c.start;
        wrap.apply(*g.skeleton, c.lastTime, c.time, nullptr, 1);
        EXPECT_EQ(g.arm().flipY, c.flipY) << c.lastTime << " -> " << c.time;
        EXPECT_FALSE(g.arm().flipX);
    }
}

// Follows the same rule for lastTime and time as the flip keys. A key without a name clears the
// slot.
TEST(AttachmentTimelineTest, SwitchesWhenKeysAreReached) {
    AttachmentTimeline timeline(2);
    timeline.slotIndex = 1;
    timeline.setFrame(0, 0, std::string("A"));
    timeline.setFrame(1, 1, std::nullopt);
    PoseFixture f;
    Slot& hand = f.slot(1);
    hand.set_attachment(nullptr);
    timeline.apply(*f.skeleton, -1, 0, nullptr, 1);
    EXPECT_EQ(hand.attachment, f.regionA);

    hand.attachmentVertices = FloatArray{1, 2};
    // The key at 0 equals lastTime and so acts again. The attachment stays the same, but setting
    // it drops the vertices.
    timeline.apply(*f.skeleton, 0, 0.5, nullptr, 1);
    EXPECT_EQ(hand.attachment, f.regionA);
    EXPECT_TRUE(hand.attachmentVertices.empty()) << "setting again empties the deformation";

    hand.set_attachment(f.regionB);
    // With lastTime at 0.1 the key at 0 lies behind, so the attachment set by hand survives.
    timeline.apply(*f.skeleton, 0.1, 0.5, nullptr, 1);
    EXPECT_EQ(hand.attachment, f.regionB) << "no key passed";

    timeline.apply(*f.skeleton, 0.5, 1.2, nullptr, 1);
    EXPECT_EQ(hand.attachment, nullptr);

    AttachmentTimeline looped(2);
    looped.slotIndex = 1;
    looped.setFrame(0, 0.2, std::string("A"));
    looped.setFrame(1, 0.9, std::string("B"));
    hand.set_attachment(nullptr);
    // The last key, at 0.9, lies before 0.95 and is not caught up; from 0.85, below, it is.
    looped.apply(*f.skeleton, 0.95, 0.1, nullptr, 1);
    EXPECT_EQ(hand.attachment, nullptr);
    looped.apply(*f.skeleton, 0.85, 0.1, nullptr, 1);
    EXPECT_EQ(hand.attachment, f.regionB) << "the last key caught up across the wrap";

    AttachmentTimeline unknown(1);
    unknown.slotIndex = 1;
    unknown.setFrame(0, 0, std::string("nowhere"));
    // The slot shows regionB before this call, so the null afterwards means that a name without an
    // attachment clears the slot.
    unknown.apply(*f.skeleton, -1, 0, nullptr, 1);
    EXPECT_EQ(hand.attachment, nullptr);
}

// Each entry of a key is the index of the slot drawn at that position: {2, 0, 1} on body, hand,
// head gives head, body, hand. A key without an order restores the setup order. Before the first
// key the order is left alone.
TEST(DrawOrderTimelineTest, SetsTheOrderOnEveryApply) {
    DrawOrderTimeline timeline(2);
    timeline.setFrame(0, 0, IntArray{2, 0, 1});
    timeline.setFrame(1, 1, std::nullopt);
    PoseFixture f;
    auto names = [&f] {
        std::string text;
        for (const auto& slot : f.skeleton->drawOrder) text += slot->toString() + " ";
        return text;
    };
    timeline.apply(*f.skeleton, -1, -0.5, nullptr, 1);
    EXPECT_EQ(names(), "body hand head ");
    timeline.apply(*f.skeleton, 0, 0.5, nullptr, 1);
    EXPECT_EQ(names(), "head body hand ");
    // The order is now hand, body, head. Unlike flip and attachment keys, a draw-order key is
    // written on every apply, even when it lies before lastTime, so the swap does not last.
    std::swap(f.skeleton->drawOrder[0], f.skeleton->drawOrder[2]);
    timeline.apply(*f.skeleton, 0.5, 0.6, nullptr, 1);
    EXPECT_EQ(names(), "head body hand ") << "re-set although no key was passed";
    timeline.apply(*f.skeleton, 0.6, 1.5, nullptr, 1);
    EXPECT_EQ(names(), "body hand head ");

    // An order naming a slot the skeleton lacks is not applied.
    DrawOrderTimeline broken(1);
    broken.setFrame(0, 0, IntArray{2, 0, 7});
    // Index 7 is past the three slots, and the key is refused as a whole: the valid entries 2 and
    // 0 do not move head to the front either.
    broken.apply(*f.skeleton, -1, 0, nullptr, 1);
    EXPECT_EQ(names(), "body hand head ");
}

class EventTimelineTest : public ::testing::Test {
protected:
    std::shared_ptr<Event> first = std::make_shared<Event>(std::make_shared<EventData>("first"));
    std::shared_ptr<Event> second = std::make_shared<Event>(std::make_shared<EventData>("second"));
    std::shared_ptr<Event> also = std::make_shared<Event>(std::make_shared<EventData>("also"));
    PoseFixture f;

    // Collects into a new list on each call, so the text holds just the events of this one step,
    // each name followed by a space, in the order they fired.
    std::string fired(const EventTimeline& timeline, Float lastTime, Float time) {
        EventList events;
        timeline.apply(*f.skeleton, lastTime, time, &events, 1);
        std::string text;
        for (const auto& event : events) text += event->toString() + " ";
        return text;
    }
};

// A key fires when lastTime < key <= time, so from 0.5 to 1.0 only second fires. If lastTime is
// greater than time, the keys after lastTime come first and then those from the start up to time:
// 0.9 to 0.6 gives second, then first. From 40000 to 10 nothing is left after lastTime, and the
// new round passes both keys once.
TEST_F(EventTimelineTest, FiresKeysAfterLastTimeUpToTimeAcrossWraps) {
    EventTimeline timeline(2);
    timeline.setFrame(0, 0.5, first);
    timeline.setFrame(1, 1.0, second);
    struct Case {
        Float lastTime, time;
        const char* fired;
    } cases[] = {{0.4, 0.6, "first "}, {1.4, 0.2, ""},        {0.9, 0.1, "second "}, {0.5, 1.0, "second "},
                 {-1, 1.2, "first second "}, {1.0, 1.4, ""}, {0.6, 0.7, ""},          {0.9, 0.6, "second first "},
                 {40000, 10, "first second "}};
    for (const Case& c : cases) EXPECT_EQ(fired(timeline, c.lastTime, c.time), c.fired) << c.lastTime << " " << c.time;
}

// As the lower bound is exclusive, a key at 0 is missed when a step starts at lastTime 0; playback
// has to begin with a negative value such as -1. Keys that share a time fire in the order of their
// index.
TEST_F(EventTimelineTest, KeysAtOneTimeAllFireAndTimeZeroNeedsANegativeLastTime) {
    EventTimeline timeline(3);
    timeline.setFrame(0, 0, first);
    timeline.setFrame(1, 0.5, second);
    timeline.setFrame(2, 0.5, also);
    EXPECT_EQ(fired(timeline, -1, 0), "first ");
    EXPECT_EQ(fired(timeline, 0, 0.2), "");
    EXPECT_EQ(fired(timeline, 0.2, 0.5), "second also ");
    EventList none;
    timeline.apply(*f.skeleton, -1, 1, nullptr, 1);
    EXPECT_TRUE(none.empty());
}

// The keys hold whole vertex arrays, and alpha blends from the array the slot already has. That
// needs an array of the same length; an empty one offers nothing to blend from, so the
// interpolated values are taken in full whatever alpha is.
TEST(FfdTimelineTest, InterpolatesVerticesFillingAnArrayOfAnotherLength) {
    PoseFixture f;
    FfdTimeline timeline(2);
    timeline.slotIndex = 0;
    // The timeline acts only while the slot shows this attachment, since the vertices belong to
    // that mesh.
    timeline.attachment = f.mesh;
    timeline.setFrame(0, 0, FloatArray{0, 0, 10, 0});
    timeline.setFrame(1, 1, FloatArray{2, 2, 12, 2});
    Slot& body = f.slot(0);
    ASSERT_EQ(body.attachment, f.mesh);

    timeline.apply(*f.skeleton, 0, 0.5, nullptr, 0.5);
    EXPECT_EQ(body.attachmentVertices, (FloatArray{1, 1, 11, 1})) << "an empty array is filled, not blended";
    // Now there is an array of the right length to blend with: past the last key the goal is {2,
    // 2, 12, 2}, and half the way from {1, 1, 11, 1} gives 1.5 and 11.5.
    timeline.apply(*f.skeleton, 0, 2, nullptr, 0.5);
    EXPECT_EQ(body.attachmentVertices, (FloatArray{1.5, 1.5, 11.5, 1.5}));
    timeline.apply(*f.skeleton, 0, 1, nullptr, 1);
    EXPECT_EQ(body.attachmentVertices, (FloatArray{2, 2, 12, 2}));
    timeline.apply(*f.skeleton, 0, -1, nullptr, 1);
    EXPECT_EQ(body.attachmentVertices, (FloatArray{2, 2, 12, 2})) << "before the first key";

    // A shorter key reads 0 past its end; the array keeps its length.
    FfdTimeline shortKey(2);
    shortKey.slotIndex = 0;
    shortKey.attachment = f.mesh;
    shortKey.setFrame(0, 0, FloatArray{4, 4, 4, 4});
    shortKey.setFrame(1, 1, FloatArray{8});
    // Halfway from 4 to 8 is 6; the other three values go halfway from 4 to 0 and give 2.
    shortKey.apply(*f.skeleton, 0, 0.5, nullptr, 1);
    EXPECT_EQ(body.attachmentVertices, (FloatArray{6, 2, 2, 2}));

    // Changing the attachment empties the vertices, so they stay empty only if the timeline leaves
    // the slot alone.
    body.set_attachment(f.regionA);
    timeline.apply(*f.skeleton, 0, 0.5, nullptr, 1);
    EXPECT_TRUE(body.attachmentVertices.empty()) << "the slot shows another attachment";
}

// Every timeline kind, with an index that names nothing, leaves the skeleton
// as it was (the reader refuses such indices; a hand-made timeline must not
// reach outside the skeleton's lists either).
TEST(TimelineIndexTest, IndicesNamingNothingAreNeverApplied) {
    // -1 lies before the lists, 3 is the first index past the three slots, and 1000 is far
    // outside.
    for (Int index : {-1, 3, 1000}) {
        PoseFixture f;
        std::vector<std::shared_ptr<Timeline>> timelines;
        auto rotate = std::make_shared<RotateTimeline>(1);
        rotate->boneIndex = index;
        rotate->setFrame(0, 0, 45);
        auto translate = std::make_shared<TranslateTimeline>(1);
        translate->boneIndex = index;
        translate->setFrame(0, 0, 5, 5);
        auto scale = std::make_shared<ScaleTimeline>(1);
        scale->boneIndex = index;
        scale->setFrame(0, 0, 5, 5);
        auto flip = std::make_shared<FlipXTimeline>(1);
        flip->boneIndex = index;
        flip->setFrame(0, 0, true);
        auto color = std::make_shared<ColorTimeline>(1);
        color->slotIndex = index;
        color->setFrame(0, 0, 0, 0, 0, 0);
        auto ik = std::make_shared<IkConstraintTimeline>(1);
        ik->ikConstraintIndex = index;
        ik->setFrame(0, 0, 1, -1);
        auto attachment = std::make_shared<AttachmentTimeline>(1);
        attachment->slotIndex = index;
        attachment->setFrame(0, 0, std::nullopt);
        auto ffd = std::make_shared<FfdTimeline>(1);
        ffd->slotIndex = index;
        ffd->attachment = f.mesh;
        ffd->setFrame(0, 0, FloatArray{1, 1, 1, 1});
        timelines = {rotate, translate, scale, flip, color, ik, attachment, ffd};
        // The step from -1 to 1 passes the key at 0 in each timeline, so all of them are due and
        // only the index can hold them back. Each key's value differs from the pose, for example
        // mix 1 against 0.25, so a stray write would show.
        for (const auto& timeline : timelines) timeline->apply(*f.skeleton, -1, 1, nullptr, 1);
        EXPECT_EQ(f.arm().rotation, 30);
        EXPECT_EQ(f.arm().x, 10);
        EXPECT_EQ(f.arm().scaleX, 2);
        EXPECT_FALSE(f.arm().flipX);
        EXPECT_EQ(f.reach().mix, 0.25);
        // All three slots are checked, as a wrong index might reach a neighbour.
        for (int s = 0; s < 3; s++) EXPECT_EQ(f.slot(s).r, 1);
        EXPECT_EQ(f.slot(1).attachment, f.regionA);
        EXPECT_TRUE(f.slot(0).attachmentVertices.empty());
    }
}

}  // namespace
