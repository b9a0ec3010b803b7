/*
 * Checks how an Animation turns playback times into the times its timelines receive, in which
 * order it runs them, and how its key searches answer. Recording timelines show the exact
 * arguments passed on, while real rotate timelines show the effect on a bone. The searches are
 * static and are tried on plain arrays, including targets outside the keys and steps that are not
 * positive.
 */
#include <gtest/gtest.h>

#include "skeletal/data/EventData.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/RotateTimeline.h"
#include "skeletal/runtime/PoseFixture.h"
#include "skeletal/runtime/RecordingTimeline.h"

namespace {

using skeletaltest::PoseFixture;
using skeletaltest::RecordedAnimation;

TEST(AnimationTest, LoopingTakesBothTimesModuloTheDurationKeepingTheirSign) {
    PoseFixture f;
    struct Case {
        Float duration;
        bool loop;
        // With duration 2, the times 4.5 and 5 become 0.5 and 1, while -1 stays -1. For 3.5 and 4
        // the result is 1.5 and 0, so a wrapped time can be lower than the last one. A duration of
        // 0 is passed through, as a modulo by zero has no usable result.
        Float lastTime, time, passedLast, passedTime;
    } cases[] = {{2, true, 4.5, 5, 0.5, 1},  {2, true, -1, 5, -1, 1},   {2, true, 3.5, 4, 1.5, 0},
                 {0, true, 4.5, 5, 4.5, 5},  {2, false, 4.5, 5, 4.5, 5}};
    for (const auto& c : cases) {
        RecordedAnimation recorded("walk", c.duration);
        recorded.animation->apply(f.skeleton.get(), c.lastTime, c.time, c.loop, nullptr);
        recorded.animation->mix(f.skeleton.get(), c.lastTime, c.time, c.loop, nullptr, 0.25);
        ASSERT_EQ(recorded.timeline->calls.size(), 2u);
        for (const auto& call : recorded.timeline->calls) {
            EXPECT_EQ(call.lastTime, c.passedLast) << c.duration << " " << c.loop;
            EXPECT_EQ(call.time, c.passedTime) << c.duration << " " << c.loop;
        }
        // The calls are recorded in the order made above: apply poses at full alpha, mix hands on
        // its own.
        EXPECT_EQ(recorded.timeline->calls[0].alpha, 1);
        EXPECT_EQ(recorded.timeline->calls[1].alpha, 0.25);
    }
}

TEST(AnimationTest, TimelinesRunInOrderAndReportIntoTheList) {
    PoseFixture f;
    auto first = std::make_shared<RotateTimeline>(1);
    first->boneIndex = 1;
    // Both rotate timelines key bone 1 with a single frame at time 0, so at 0.5 each of them
    // writes the same rotation and only their order decides the result.
    first->setFrame(0, 0, 10);
    auto second = std::make_shared<RotateTimeline>(1);
    second->boneIndex = 1;
    second->setFrame(0, 0, 20);
    auto recording = std::make_shared<skeletaltest::RecordingTimeline>();
    recording->event = std::make_shared<Event>(std::make_shared<EventData>("step"));
    Animation animation("swing", {first, second, recording}, 1);
    EventList events;
    animation.apply(f.skeleton.get(), 0, 0.5, false, &events);
    EXPECT_EQ(f.arm().rotation, 50) << "the later timeline of the bone wins";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->toString(), "step");
    // The event list is optional: null is handed on to the timelines as it is, and no list is made
    // in its place.
    animation.apply(f.skeleton.get(), 0, 0.5, false, nullptr);
    EXPECT_FALSE(recording->last().hadEventList);
    EXPECT_EQ(animation.toString(), "swing");
}

TEST(AnimationTest, NullArgumentsRaiseExceptions) {
    // There are no timelines that could notice a null skeleton, so the exceptions below have to
    // come from the animation itself.
    Animation empty("", {}, 0);
    EXPECT_EXCEPTION_MSG(empty.apply(nullptr, 0, 0, false, nullptr), "skeleton cannot be null.");
    EXPECT_EXCEPTION_MSG((empty.mix(nullptr, 0, 0, false, nullptr, 1)), "skeleton cannot be null.");
    EXPECT_EXCEPTION_MSG((Animation(std::nullopt, {}, 0)), "name cannot be null.");
    EXPECT_EXCEPTION_MSG(Event(nullptr), "data cannot be null.");
}

TEST(AnimationTest, KeySearches) {
    FloatArray three{0, 1, 2};
    EXPECT_EQ(Animation::binarySearch1(three, 0.5), 1);
    // The answer is the index of the first key greater than the target, so a target equal to key 1
    // gives index 2.
    EXPECT_EQ(Animation::binarySearch1(three, 1), 2);
    EXPECT_EQ(Animation::binarySearch1(three, 1.5), 2);
    // With two keys the answer is 1 for any of these targets, even one before the first key or
    // past the last. Callers therefore have to deal with times outside the keys themselves.
    for (Float target : {-5.0, 2.0, 99.0}) EXPECT_EQ(Animation::binarySearch1(FloatArray{0, 5}, target), 1);
    FloatArray paired{0, 9, 1, 9, 2, 9};
    // With step 2 only indices 0, 2 and 4 are compared. The result is a position in the array, not
    // a frame number: the key 2 is frame 2 but index 4.
    EXPECT_EQ(Animation::binarySearch(paired, 1.5, 2), 4);
    EXPECT_EQ(Animation::binarySearch(paired, 0.2, 2), 2);
    FloatArray many{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (Int i = 0; i < 8; i++) EXPECT_EQ(Animation::binarySearch1(many, i + 0.5), i + 1) << i;
    EXPECT_EQ(Animation::linearSearch(three, 1, 1), 2);
    // No key is greater than 2, and the linear search says so with -1, unlike the binary one,
    // which needs a target inside the keys.
    EXPECT_EQ(Animation::linearSearch(three, 2, 1), -1);
    EXPECT_EQ(Animation::linearSearch(three, -3, 1), 0);
    EXPECT_EQ(Animation::linearSearch(FloatArray{}, 0, 2), -1);
    // A step below one names no key: no endless scan, no overflowing search.
    EXPECT_EQ(Animation::linearSearch(three, 5, 0), -1);
    EXPECT_EQ(Animation::binarySearch(three, 5, 0), 0);
    EXPECT_EQ(Animation::binarySearch(three, 5, -2), -2);
}

}  // namespace
