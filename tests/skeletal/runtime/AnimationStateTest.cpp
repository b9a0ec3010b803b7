/*
 * Drives an AnimationState over four recording animations and checks what each track plays, how
 * cross-fades are weighted and which notifications are sent. Most cases set or queue entries, move
 * time with step, then read the last recorded timeline call and the text log. An update advances
 * times and switches or clears entries; the following apply poses the skeleton and reports events
 * and completions. Most times are multiples of 1/8, which floating point holds exactly, so results
 * can be compared with EXPECT_EQ. The last case tests Listeners alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletal/data/EventData.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/TrackEntry.h"
#include "skeletal/runtime/PoseFixture.h"
#include "skeletal/runtime/RecordingTimeline.h"

namespace {

using skeletaltest::PoseFixture;
using skeletaltest::RecordedAnimation;

// Animations "idle" (1 s), "walk" (1 s), "jump" (2 s) and "blink" (0 s) that
// record how they are applied, and a state over them that logs every
// notification as text.
class AnimationStateTest : public ::testing::Test {
protected:
    PoseFixture f;
    RecordedAnimation idle{"idle", 1};
    RecordedAnimation walk{"walk", 1};
    RecordedAnimation jump{"jump", 2};
    RecordedAnimation blink{"blink", 0};
    std::shared_ptr<AnimationStateData> mixes;
    std::shared_ptr<AnimationState> state;
    std::vector<std::string> log;

    void SetUp() override {
        // The by-name calls look animations up in this data, so all four have to be listed here.
        for (auto* recorded : {&idle, &walk, &jump, &blink}) f.data->animations.push_back(recorded->animation);
        mixes = std::make_shared<AnimationStateData>(f.data);
        state = std::make_shared<AnimationState>(mixes);
        state->onStart.add(Listeners::make([this](Int track, const ListenerValue&) { note("start", track); }));
        state->onEnd.add(Listeners::make([this](Int track, const ListenerValue&) { note("end", track); }));
        // The listener value is a variant: completions carry the loop count as an Int, events
        // carry the Event. std::get throws if a notification arrives with the wrong kind.
        state->onComplete.add(Listeners::make([this](Int track, const ListenerValue& value) {
            note("complete", track, std::to_string(std::get<Int>(value)));
        }));
        state->onEvent.add(Listeners::make([this](Int track, const ListenerValue& value) {
            note("event", track, std::get<std::shared_ptr<Event>>(value)->toString());
        }));
    }

    // Builds "what track" or "what track detail", for example "complete 0 1". The second space is
    // written only when there is a detail, so the expected texts have to match that spacing.
    void note(const std::string& what, Int track, const std::string& detail = "") {
        log.push_back(what + " " + std::to_string(track) + (detail.empty() ? "" : " " + detail));
    }

    // The order matters: the update may switch to a queued entry, and the apply then poses
    // whichever entry is current. Cases that need to look between the two call them separately.
    void step(Float delta) {
        state->update(delta);
        state->apply(f.skeleton.get());
    }

    // Ends each line with "; ", the last one included, and empties the log, so each call returns
    // only what was noted since the one before.
    std::string takeLog() {
        std::string text;
        for (const auto& line : log) text += line + "; ";
        log.clear();
        return text;
    }
};

TEST_F(AnimationStateTest, QueuedEntryStartsWhenTheOneBeforeHasPlayedItsDelay) {
    mixes->setMix(idle.animation, walk.animation, 0.25);
    auto first = state->setAnimation(0, idle.animation, false);
    // A delay of 0 asks for a derived one: idle's end time 1 less the mix of 0.25 gives 0.75.
    auto queued = state->addAnimation(0, walk.animation, true, 0);
    EXPECT_EQ(queued->delay, 0.75) << "ends its cross-fade where the entry before it ends";
    // Queuing behind a playing entry does not count as setting one, so lastTrackEntry still names
    // the first.
    EXPECT_EQ(state->lastTrackEntry, first);
    takeLog();

    // The switch depends on lastTime, which an apply brings up to the time it has played. The
    // third apply sets it to 0.75, so only the fourth update can see the delay reached.
    for (int i = 0; i < 3; i++) step(0.25);
    EXPECT_EQ(state->getCurrent(0), first);
    state->update(0.25);  // idle's lastTime is now 0.75
    EXPECT_EQ(state->getCurrent(0), queued);
    EXPECT_EQ(queued->time, 0);
    EXPECT_EQ(queued->previous, first);
    EXPECT_EQ(takeLog(), "end 0; start 0; ");

    state->apply(f.skeleton.get());
    // The update that made walk current left its mix time at 0, so its share of the first pose is
    // 0 / 0.25 = 0.
    EXPECT_EQ(walk.timeline->last().alpha, 0);
    EXPECT_FALSE(idle.timeline->last().hadEventList) << "the fading entry reports no events";
    // 0.125 of the 0.25 mix has passed, so alpha is 0.5. The next step reaches 0.25 / 0.25 = 1,
    // and that apply still poses idle before letting it go.
    step(0.125);
    EXPECT_EQ(walk.timeline->last().alpha, 0.5);
    step(0.125);
    EXPECT_EQ(walk.timeline->last().alpha, 1);
    EXPECT_EQ(queued->previous, nullptr) << "dropped once the cross-fade is complete";
    // Remembers the number of calls after the fade, so the step below can show that idle is no
    // longer posed.
    std::size_t idleCalls = idle.timeline->calls.size();
    step(0.125);
    EXPECT_EQ(idle.timeline->calls.size(), idleCalls);
    EXPECT_EQ(takeLog(), "") << "idle was replaced before an apply reached its end";
}

TEST_F(AnimationStateTest, StateDroppedDuringTheCrossFadeOfAQueuedEntryLeavesNothingBehind) {
    mixes->setMix(idle.animation, walk.animation, 0.5);
    auto first = state->setAnimation(0, idle.animation, false);
    state->addAnimation(0, walk.animation, true, 0);
    std::weak_ptr<TrackEntry> watch = first;
    // Gives up the case's own reference. From here only the state keeps the entry alive, so the
    // weak pointer expires exactly when the state lets go of it.
    first.reset();
    for (int i = 0; i < 3; i++) step(0.25);
    // The delay is 1 - 0.5 = 0.5, so the third update switches to walk and its fade has only
    // begun. Without this check the case could pass with nothing left to fade from.
    ASSERT_NE(state->getCurrent(0)->previous, nullptr);
    state.reset();
    state = std::make_shared<AnimationState>(mixes);
    EXPECT_TRUE(watch.expired()) << "no cycle between the queued entry and the one it fades from";
}

TEST_F(AnimationStateTest, AddingToAnEmptyTrackMakesTheEntryCurrentSilently) {
    auto set = state->setAnimation(1, idle.animation, true);
    takeLog();
    auto added = state->addAnimation(0, walk.animation, false, 5);
    EXPECT_EQ(state->getCurrent(0), added);
    EXPECT_EQ(added->delay, 5);
    // Unlike setAnimation, queuing on an empty track sends no start and leaves lastTrackEntry on
    // the entry set on track 1.
    EXPECT_EQ(state->lastTrackEntry, set);
    EXPECT_EQ(takeLog(), "");
    step(0.5);
    EXPECT_EQ(walk.timeline->last().time, 0.5) << "plays from 0 at once whatever its delay";

    // A positive delay is measured on the lastTime of the entry before it.
    auto later = state->addAnimation(0, jump.animation, false, 0.75);
    EXPECT_EQ(later->delay, 0.75);
    // Only the apply of this step brings lastTime from 0.5 to 0.75, so the entry stays current
    // until the update of the next step.
    step(0.25);
    EXPECT_EQ(state->getCurrent(0), added);
    step(0.25);
    EXPECT_EQ(state->getCurrent(0), later);
    EXPECT_EQ(later->time, 0);
}

TEST_F(AnimationStateTest, ReplacingDuringACrossFadeDropsAnEntryThatFadedLessThanHalf) {
    mixes->setMix(idle.animation, walk.animation, 1);
    mixes->setMix(walk.animation, jump.animation, 0.5);
    struct Case {
        Float fadedFor;
        bool dropsWalk;
    } cases[] = {{0.3, true}, {0.5, false}, {0.7, false}};
    // The share is mix time over the idle to walk mix of 1. At 0.3 walk has faded in less than
    // half, so jump fades from idle instead; at exactly 0.5 walk is kept.
    for (const Case& c : cases) {
        auto first = state->setAnimation(0, idle.animation, true);
        auto second = state->setAnimation(0, walk.animation, true);
        ASSERT_EQ(second->previous, first);
        state->update(c.fadedFor);
        auto third = state->setAnimation(0, jump.animation, true);
        EXPECT_EQ(third->mixDuration, 0.5);
        EXPECT_EQ(third->previous, c.dropsWalk ? first : second) << c.fadedFor;
        // Holds in both branches. The replaced entry gives up its own previous, so a track fades
        // from one entry at a time and no chain builds up.
        EXPECT_EQ(second->previous, nullptr);
        // Empties the track so the next case starts without a current entry.
        state->clearTracks();
    }
}

TEST_F(AnimationStateTest, NoMixMeansNoCrossFadeAndQueuedEntriesGoWithTheReplaced) {
    auto first = state->setAnimation(0, idle.animation, true);
    // The queued entry hangs on the one it follows, not on the track, so replacing idle takes walk
    // away with it.
    state->addAnimation(0, walk.animation, true, 0);
    auto replacement = state->setAnimation(0, jump.animation, true);
    EXPECT_EQ(replacement->previous, nullptr);
    EXPECT_EQ(replacement->mixDuration, 0);
    EXPECT_EQ(replacement->next, nullptr);
    // Two seconds in all, well past the 1 s after which walk would have started behind idle, so a
    // leftover queue would show up as a recorded call.
    for (int i = 0; i < 8; i++) step(0.25);
    EXPECT_EQ(state->getCurrent(0), replacement);
    EXPECT_TRUE(walk.timeline->calls.empty());
    // Idle was replaced before any apply, and without a mix it is not posed as a fading entry
    // either.
    EXPECT_TRUE(idle.timeline->calls.empty());
}

TEST_F(AnimationStateTest, CrossFadeAlphaIncludesTheEntryMixAndTheFadingTimeScale) {
    mixes->setMix(idle.animation, walk.animation, 1);
    auto old = state->setAnimation(0, idle.animation, true);
    old->timeScale = 2;
    auto entry = state->setAnimation(0, walk.animation, true);
    entry->mix = 0.5;
    // Idle's time scale of 2 turns 0.25 into a mix time of 0.5. Alpha is 0.5 / 1 times the entry's
    // mix of 0.5, which gives 0.25.
    step(0.25);
    EXPECT_EQ(entry->mixTime, 0.5) << "the cross-fade runs at the fading entry's time scale";
    EXPECT_EQ(walk.timeline->last().alpha, 0.25);
    // The mix time grows by 0.5 * 2 to 1.5, and 1.5 * 0.5 is 0.75. The mix duration of 1 has
    // passed, but the fade ends on alpha and not on mix time.
    step(0.5);
    EXPECT_EQ(walk.timeline->last().alpha, 0.75);
    EXPECT_NE(entry->previous, nullptr) << "alpha reaches 1 only at twice the mix duration";
    // Mix time 2 times 0.5 gives alpha 1, which releases the fading entry.
    step(0.25);
    EXPECT_EQ(walk.timeline->last().alpha, 1);
    EXPECT_EQ(entry->previous, nullptr);
    // Without a fading entry, alpha is the entry's mix alone, so it falls from 1 back to 0.5.
    step(0.25);
    EXPECT_EQ(walk.timeline->last().alpha, 0.5) << "then blended with the entry's own mix";
}

TEST_F(AnimationStateTest, FadingEntryPastItsEndIsPosedAtItsEnd) {
    mixes->setMix(idle.animation, walk.animation, 1);
    auto old = state->setAnimation(0, idle.animation, false);
    // Takes idle past its end of 1 without an apply, so its first pose happens while it is already
    // fading.
    state->update(1.5);
    state->setAnimation(0, walk.animation, true);
    step(0.25);
    EXPECT_EQ(idle.timeline->last().time, 1);
    // Both times are held at the end, so the fading pose covers no stretch of time. Idle is posed
    // at full alpha and walk is then blended over it.
    EXPECT_EQ(idle.timeline->last().lastTime, 1);
    EXPECT_EQ(idle.timeline->last().alpha, 1);
}

TEST_F(AnimationStateTest, LoopingEntryCountsCompletedLoops) {
    state->setAnimation(0, idle.animation, true);
    takeLog();
    std::string completions;
    // Fourteen steps make 3.5 s. Counting from 0, the loops end in steps 3, 7 and 11, at times 1,
    // 2 and 3, and the half loop left over reports nothing.
    for (int i = 0; i < 14; i++) {
        step(0.25);
        if (state->animCompleted) completions += std::to_string(i) + " ";
    }
    EXPECT_EQ(completions, "3 7 11 ");
    EXPECT_EQ(takeLog(), "complete 0 1; complete 0 2; complete 0 3; ");

    // Blink lasts 0 s, so there is no loop length to count by and the reported count stays 0.
    state->setAnimation(0, blink.animation, true);
    takeLog();
    step(0.25);
    step(0.25);
    EXPECT_EQ(takeLog(), "complete 0 0; complete 0 0; ") << "a zero end time completes on every apply";
}

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceAndTrackZeroKeepsIt) {
    auto entry = state->setAnimation(0, idle.animation, false);
    takeLog();
    int completed = 0;
    // Two seconds on an animation of one: the end is reached in the fourth step, and the four
    // after it must neither complete again nor pose beyond 1.
    for (int i = 0; i < 8; i++) {
        step(0.25);
        if (state->animCompleted) completed++;
        EXPECT_LE(idle.timeline->last().time, 1) << "clamped to the end";
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(takeLog(), "complete 0 1; ");
    EXPECT_EQ(state->getCurrent(0), entry);
    EXPECT_EQ(state->tracks[0], entry) << "track 0 is never cleared";

    // An apply without an update moves no time. The flag describes the latest apply, so it is
    // false here although the entry remains finished.
    state->apply(f.skeleton.get());
    EXPECT_FALSE(state->animCompleted);
}

TEST_F(AnimationStateTest, FinishedEntryOnAHigherTrackIsClearedAtTheNextUpdate) {
    state->setAnimation(1, idle.animation, false);
    takeLog();
    for (int i = 0; i < 4; i++) step(0.25);
    EXPECT_TRUE(state->animCompleted);
    EXPECT_EQ(takeLog(), "complete 1 1; ");
    std::size_t calls = idle.timeline->calls.size();
    // The update finds the entry finished, clears the track and sends its end before the apply
    // runs. The track's place stays in the list and holds null.
    step(0.25);
    EXPECT_EQ(takeLog(), "end 1; ");
    EXPECT_EQ(state->tracks[1], nullptr);
    EXPECT_EQ(idle.timeline->calls.size(), calls) << "nothing is posed from the cleared track";
    EXPECT_TRUE(state->animCompleted) << "apply leaves it alone when no track has an entry";
}

TEST_F(AnimationStateTest, AnimCompletedDescribesTheHighestNonEmptyTrack) {
    // Blink completes on every apply, so track 0 alone would make the flag true. The unfinished
    // jump on track 1 decides it instead, until blink is put on track 2.
    state->setAnimation(0, blink.animation, true);
    state->setAnimation(1, jump.animation, true);
    step(0.25);
    EXPECT_FALSE(state->animCompleted);
    state->setAnimation(2, blink.animation, true);
    step(0.25);
    EXPECT_TRUE(state->animCompleted);
}

TEST_F(AnimationStateTest, EventsAreToldToTheEntryThenTheStateBeforeCompletion) {
    walk.timeline->event = std::make_shared<Event>(std::make_shared<EventData>("footstep"));
    auto entry = state->setAnimation(0, walk.animation, false);
    entry->onEvent = [this](Int track, const std::shared_ptr<Event>& event) { note("entry event", track, event->toString()); };
    entry->onComplete = [this](Int track, Int count) { note("entry complete", track, std::to_string(count)); };
    takeLog();
    // One step of a whole second brings the event and the end into the same apply, which is what
    // makes their order visible.
    step(1);
    EXPECT_EQ(takeLog(), "entry event 0 footstep; event 0 footstep; entry complete 0 1; complete 0 1; ");
}

TEST_F(AnimationStateTest, GetCurrentFallsBackToTheLastSetEntry) {
    EXPECT_EQ(state->getCurrent(0), nullptr);
    state->setAnimation(0, idle.animation, true);
    auto last = state->setAnimation(2, walk.animation, true);
    // Setting track 2 grows the list to three and leaves track 1 null, a gap that toString skips.
    EXPECT_EQ(state->tracks.size(), 3u);
    // An empty track, one past the end and a negative one are all answered with the entry set
    // last, so a result from getCurrent does not prove that the track is playing.
    for (Int track : {1, 5, -1}) EXPECT_EQ(state->getCurrent(track), last) << track;
    EXPECT_EQ(state->toString(), "idle, walk");

    takeLog();
    // Clearing a track that is out of range or empty does nothing and sends no end.
    state->clearTrack(7);
    state->clearTrack(1);
    state->clearTrack(-1);
    EXPECT_EQ(takeLog(), "");
    // Set by hand to show that clearTracks leaves the flag as it is.
    state->animCompleted = true;
    state->clearTracks();
    EXPECT_EQ(takeLog(), "end 0; end 2; ");
    EXPECT_TRUE(state->tracks.empty());
    // The last set entry outlives the clearing, so getCurrent still returns it although the track
    // list is empty.
    EXPECT_EQ(state->getCurrent(0), last);
    EXPECT_TRUE(state->animCompleted);
    EXPECT_EQ(state->toString(), "<none>");
}

TEST_F(AnimationStateTest, MixesAndLookUpsByName) {
    mixes->setMix(idle.animation, walk.animation, 0.3);
    EXPECT_EQ(mixes->getMix(idle.animation, walk.animation), 0.3);
    // The default answers for pairs without a mix of their own. Direction counts: idle to walk has
    // one, walk to idle does not.
    mixes->defaultMix = 0.1;
    EXPECT_EQ(mixes->getMix(walk.animation, idle.animation), 0.1);
    mixes->setMixByName("walk", "jump", 0.4);
    EXPECT_EQ(mixes->getMix(walk.animation, jump.animation), 0.4);
    // Both names are unknown and the message names the first, because the from animation is looked
    // up before the to animation.
    EXPECT_EXCEPTION_MSG(mixes->setMixByName("fly", "nope", 1), "Animation not found: fly");
    EXPECT_EXCEPTION_MSG(mixes->setMixByName("walk", "nope", 1), "Animation not found: nope");
    EXPECT_EXCEPTION_MSG((mixes->setMix(nullptr, nullptr, 1)), "from cannot be null.");
    EXPECT_EXCEPTION_MSG((mixes->setMix(idle.animation, nullptr, 1)), "to cannot be null.");
    EXPECT_EXCEPTION_MSG(state->setAnimationByName(0, "fly", true), "Animation not found: fly");
    EXPECT_EXCEPTION_MSG(state->addAnimationByName(0, "fly", true, 0), "Animation not found: fly");
    EXPECT_TRUE(state->tracks.empty()) << "nothing changed by a failed call";
    EXPECT_EQ(state->setAnimationByName(0, "jump", false)->endTime, 2);
    // Jump ends at 2 and a delay of 0 subtracts the mix. The expected value is written as the same
    // subtraction so that both sides round alike.
    EXPECT_EQ(state->addAnimationByName(0, "walk", true, 0)->delay, 2 - 0.1) << "jump to walk has the default mix";
    EXPECT_EXCEPTION_MSG(AnimationState(nullptr), "data cannot be null.");
}

TEST_F(AnimationStateTest, CallbacksMayChangeTheStateWhileItRuns) {
    // A completion that starts another animation on its own track and clears
    // a higher one.
    state->setAnimation(0, idle.animation, false);
    state->setAnimation(1, idle.animation, true);
    // This listener runs inside apply, while the state is walking its tracks, so the track list
    // may become empty in the middle of that walk.
    state->onComplete.add(Listeners::make([this](Int track, const ListenerValue&) {
        if (track == 0) {
            state->setAnimation(0, walk.animation, true);
            state->clearTracks();
        }
    }));
    // Idle completes in the fourth step, and the two steps after it run on a state without tracks.
    for (int i = 0; i < 6; i++) step(0.25);
    EXPECT_TRUE(state->tracks.empty());

    // An event whose listener drops the entry it came from (nothing else
    // holds it): the entry still ends its apply (completion, last time)
    // without being read after it is gone.
    walk.timeline->event = std::make_shared<Event>(std::make_shared<EventData>("footstep"));
    state->setAnimation(0, walk.animation, true);
    bool dropped = false;
    state->onEvent.add(Listeners::make([this, &dropped](Int track, const ListenerValue&) {
        // Acts once and only for track 0; without the flag, another event on that track would
        // start the replacement again.
        if (track != 0 || dropped) return;
        dropped = true;
        state->setAnimation(1, idle.animation, true);
        // Releases the last reference to the walk entry held by the tracks while its event is
        // still being told, so the running apply needs a reference of its own.
        state->clearTrack(0);
    }));
    step(1.25);
    ASSERT_TRUE(dropped);
    ASSERT_EQ(state->tracks.size(), 2u);
    EXPECT_EQ(state->tracks[0], nullptr);
    EXPECT_EQ(state->tracks[1]->animation, idle.animation);
}

TEST_F(AnimationStateTest, EntryCallbackMayReplaceItselfWhileItRuns) {
    auto entry = state->setAnimation(0, blink.animation, true);
    int calls = 0;
    // The entry is captured by reference. A captured copy of the shared pointer would make the
    // entry own itself through its callback and never be freed.
    entry->onComplete = [&entry, &calls](Int, Int) {
        calls++;
        // Replaces the function whose body is running, so the body uses nothing it captured after
        // this line. The first step adds 1 and the second runs the new function, which adds 10: 11
        // in all.
        entry->onComplete = [&calls](Int, Int) { calls += 10; };
    };
    step(0.25);
    step(0.25);
    EXPECT_EQ(calls, 11);
}

TEST(ListenersTest, AddingAndRemovingWhileTelling) {
    Listeners listeners;
    std::string told;
    Listener added = Listeners::make([&told](Int, const ListenerValue&) { told += "added "; });
    Listener third = Listeners::make([&told](Int, const ListenerValue&) { told += "third "; });
    // Declared ahead of its value so that the lambda can name itself through the reference. It has
    // to be assigned before the first invoke.
    Listener self;
    bool addedOnce = false;
    listeners.add(Listeners::make([&](Int, const ListenerValue&) {
        told += "first ";
        // The flag limits this to the first pass; otherwise each pass would add the listener once
        // more.
        if (!addedOnce) listeners.add(added);
        addedOnce = true;
    }));
    self = Listeners::make([&](Int, const ListenerValue&) {
        told += "self ";
        listeners.remove(self);
    });
    listeners.add(self);
    listeners.add(third);
    // The list grows to first, self, third, added. Self stands at index 1 and removes itself,
    // third moves into that place, and the pass goes on at index 2 with added. A listener that
    // removes itself therefore costs its successor one notification.
    listeners.invoke(0, std::monostate{});
    EXPECT_EQ(told, "first self added ") << "the added one is told in the same pass; removing skips the next";
    told.clear();
    listeners.invoke(0, std::monostate{});
    EXPECT_EQ(told, "first third added ");
    // A listener that was not added is compared by identity and not found, so the three remaining
    // ones stay.
    listeners.remove(Listeners::make([](Int, const ListenerValue&) {}));
    EXPECT_EQ(listeners.listeners.size(), 3u);
    EXPECT_EXCEPTION_MSG(listeners.add(nullptr), "listener cannot be null.");
    EXPECT_EXCEPTION_MSG(listeners.remove(nullptr), "listener cannot be null.");
}

}  // namespace
