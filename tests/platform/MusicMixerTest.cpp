/*
 * Drives MusicMixer by hand, a few frames at a time, and checks the 16-bit stereo output sample by
 * sample. The ids that start returns are used to change, query and stop voices, including ids
 * whose voice is gone or never existed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/MusicMixer.h"

namespace {

// A stereo track of `frames` frames whose left sample is its frame number.
std::shared_ptr<PcmTrack> ramp(int frames) {
    auto t = std::make_shared<PcmTrack>();
    t->channels = 2;
    for (int i = 0; i < frames; ++i) {
        // An output of 300 therefore means frame 3 at full volume. The values fit 16 bits up to
        // frame 327.
        t->samples.push_back(static_cast<std::int16_t>(i * 100));
        t->samples.push_back(static_cast<std::int16_t>(-i * 100));
    }
    return t;
}

// Mixing moves the voices on, so each call continues where the last one ended. Left samples are at
// even indices.
std::vector<std::int16_t> mixFrames(MusicMixer& m, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 0);
    m.mix(out.data(), static_cast<std::size_t>(frames), 2);
    return out;
}

TEST(MusicMixer, PlaysFromTheStartPositionAndLoopsTheGivenNumberOfTimes) {
    MusicMixer m;
    auto id = m.start(ramp(4), 2, 2, 1.0);
    auto out = mixFrames(m, 8);
    // Frames 2, 3, then the second play 0..3; then the voice has ended.
    std::vector<std::int16_t> left;
    for (int f = 0; f < 8; ++f) left.push_back(out[f * 2]);
    EXPECT_EQ(left, (std::vector<std::int16_t>{200, 300, 0, 100, 200, 300, 0, 0}));
    EXPECT_EQ(out[3], -300);
    EXPECT_FALSE(m.playing(id));
}

TEST(MusicMixer, AVolumeAboveOneIsClampedOnlyWhenMixed) {
    MusicMixer m;
    auto loud = m.start(ramp(4), 3, 99999, 1.2);
    auto out = mixFrames(m, 1);
    // Frame 3 keeps its 300 at volume 1.2 instead of becoming 360.
    EXPECT_EQ(out[0], 300);
    m.setVolume(loud, 0.5);
    out = mixFrames(m, 1);
    EXPECT_EQ(out[0], 0);  // frame 0 after the loop
    out = mixFrames(m, 1);
    // Frame 1 is 100, halved to 50. A negative volume then counts as 0 and does not invert frame
    // 2.
    EXPECT_EQ(out[0], 50);
    m.setVolume(loud, -1);
    out = mixFrames(m, 1);
    EXPECT_EQ(out[0], 0);
}

TEST(MusicMixer, TwoVoicesAddUpAndSaturate) {
    MusicMixer m;
    auto t = std::make_shared<PcmTrack>();
    t->channels = 1;
    t->samples = {30000, -30000};
    m.start(t, 0, 99999, 1.0);
    m.start(t, 0, 99999, 1.0);
    auto out = mixFrames(m, 2);
    // The sum of 60000 is held at the 16-bit limit; wrapping round would give -5536.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 32767) << "a mono track feeds both output channels";
    EXPECT_EQ(out[2], -32768);
}

TEST(MusicMixer, PositionsCanBeReadAndSetAndStaleIdsTouchNothing) {
    MusicMixer m;
    auto a = m.start(ramp(100), 0, 99999, 1.0);
    mixFrames(m, 10);
    std::size_t frame = 0;
    ASSERT_TRUE(m.position(a, frame));
    EXPECT_EQ(frame, 10u);
    m.setPosition(a, 1000);
    ASSERT_TRUE(m.position(a, frame));
    EXPECT_EQ(frame, 99u) << "clamped into the track";
    m.stop(a);
    EXPECT_FALSE(m.position(a, frame));

    // The freed voice is taken by another track; the old id must not reach it.
    auto b = m.start(ramp(100), 5, 99999, 1.0);
    // The index alone is the same for both, so an id must carry something more to tell them apart.
    EXPECT_EQ(b.index, a.index);
    m.stop(a);
    m.setVolume(a, 0);
    m.setPosition(a, 50);
    EXPECT_TRUE(m.playing(b));
    ASSERT_TRUE(m.position(b, frame));
    EXPECT_EQ(frame, 5u);
    EXPECT_EQ(mixFrames(m, 1)[0], 500);
}

TEST(MusicMixer, EmptyTracksAndFullVoicesGiveInvalidIds) {
    MusicMixer m;
    EXPECT_EQ(m.start(std::make_shared<PcmTrack>(), 0, 1, 1).index, -1);
    EXPECT_EQ(m.start(nullptr, 0, 1, 1).index, -1);
    for (int i = 0; i < MusicMixer::MAX_VOICES; ++i) EXPECT_GE(m.start(ramp(2), 0, 99999, 1).index, 0);
    auto none = m.start(ramp(2), 0, 1, 1);
    EXPECT_EQ(none.index, -1);
    EXPECT_FALSE(m.playing(none));
}

}  // namespace
