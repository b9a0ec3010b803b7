#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Assets.h"
#include "platform/AudioDevice.h"
#include "platform/Trace.h"

namespace {

// Runs on SDL's dummy audio driver (the tests set it), as on a machine
// without a sound device.
TEST(AudioDevice, MusicChannelsKeepVolumeAndPositionAndMissingSoundsAreSilent) {
    Assets::init();
    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    auto missing = AudioDevice::getSound("no_such_sound");
    ASSERT_NE(missing, nullptr);
    auto channel = missing->play(0, 1);
    ASSERT_NE(channel, nullptr);
    channel->setVolume(0.3);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.3);
    EXPECT_FALSE(traces.empty());
    EXPECT_EQ(AudioDevice::getSound("no_such_sound"), missing) << "effects are fetched once";

    ASSERT_TRUE(AudioDevice::open());
    auto jump = AudioDevice::getSound("jump");
    ASSERT_NE(jump, nullptr);
    jump->play(0, 0);

    auto music = AudioDevice::getMusic("mainMusic");
    EXPECT_NE(AudioDevice::getMusic("mainMusic"), music) << "music is decoded anew each time";
    auto voice = music->play(0, 99999);
    voice->setVolume(1.2);
    EXPECT_DOUBLE_EQ(voice->volume(), 1.2);
    voice->setPosition(1000);
    EXPECT_GE(voice->position(), 999.0);
    EXPECT_LT(voice->position(), 4000.0);
    voice->stop();
    double stoppedAt = voice->position();
    EXPECT_GE(stoppedAt, 999.0);
    EXPECT_DOUBLE_EQ(voice->position(), stoppedAt) << "a stopped channel keeps its position";
    voice->setVolume(0.4);
    EXPECT_DOUBLE_EQ(voice->volume(), 0.4);
    Trace::setSink(nullptr);
    AudioDevice::close();

    // A handle kept past close plays nothing and does not touch the mixer.
    auto after = jump->play(0, 0);
    ASSERT_NE(after, nullptr);
    after->setVolume(0.5);
    after->stop();
}

}  // namespace

namespace {

// A machine whose audio system cannot even start (no sound server, no
// driver): opening the output without the platform's start-up still ends on
// the dummy driver rather than in silent stand-ins.
TEST(AudioDevice, AnAudioSystemThatCannotStartFallsBackToTheDummyDriver) {
    AudioDevice::close();
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio is held open elsewhere in this process";
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    bool opened = AudioDevice::open();
    Trace::setSink(nullptr);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(AudioDevice::isSilent());
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_EQ(traces.size(), 1u);
    AudioDevice::close();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

}  // namespace
