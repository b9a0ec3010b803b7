/*
 * Drives the music and effect players of Audio against fake sounds that record how they were
 * played. Audio asks fetchMusic for a track by id, the fixture answers with a FakeSound, and the
 * channels that sound hands out show the start position, loop count, volume and stop calls. Time
 * passes by calling Audio::update, one call a frame, so fades can be checked by exact counts.
 * Audio's state is static, which is why it is reset both before and after a case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SoundChannel.h"
#include "world/Utils.h"

namespace {

class FakeSound;

// A channel that only remembers what it was told.
class FakeChannel : public SoundChannel {
public:
    // Start keeps the position the channel was opened at, while pos can be moved afterwards; cases
    // set pos by hand because nothing here advances it.
    std::string id;
    double start = 0;
    int loops = 0;
    double pos = 0;
    double vol = 1;
    bool stopped = false;
    double position() const override { return pos; }
    void setPosition(double ms) override { pos = ms; }
    double volume() const override { return vol; }
    void setVolume(double v) override { vol = v; }
    void stop() override { stopped = true; }
};

class FakeSound : public Sound {
public:
    explicit FakeSound(std::string id) : id(std::move(id)) {}
    std::string id;
    // Shares ownership of the channels it opened, so a case can still count them after Audio has
    // let go of its own pointer.
    std::vector<std::shared_ptr<FakeChannel>> channels;
    std::shared_ptr<SoundChannel> play(double startMs, int loops) override {
        auto c = std::make_shared<FakeChannel>();
        c->id = id;
        c->start = c->pos = startMs;
        c->loops = loops;
        channels.push_back(c);
        return c;
    }
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::reset();
        // Each fetch makes a new sound and stores it, so the size of fetched is the number of
        // tracks asked for, in order.
        Audio::fetchMusic = [this](const std::string& id) {
            auto s = std::make_shared<FakeSound>(id);
            fetched.push_back(s);
            return s;
        };
    }
    // Muting writes config.xml into the user folder, and a leftover file could reach later cases.
    // The error code overload keeps a failed removal from throwing.
    void TearDown() override {
        Audio::reset();
        std::error_code ec;
        std::filesystem::remove(Files::userRoot() + "config.xml", ec);
    }
    // Needs a channel to be playing, since it dereferences the pointer. The cast holds because the
    // music in these cases comes from FakeSound; fadeout() below may return null instead.
    FakeChannel& current() { return static_cast<FakeChannel&>(*Audio::current_music_channel); }
    FakeChannel* fadeout() { return static_cast<FakeChannel*>(Audio::fadeout_music_channel.get()); }
    std::vector<std::shared_ptr<FakeSound>> fetched;
};

TEST_F(AudioTest, LoopMusicStartsAtItsVolumeAndEasesTowardTheTarget) {
    auto track = std::make_shared<FakeSound>("mainMusic");
    Audio::loopMusic(track, 1.0);
    ASSERT_EQ(track->channels.size(), 1u);
    EXPECT_EQ(current().loops, 99999);
    EXPECT_DOUBLE_EQ(current().vol, 1.0);
    EXPECT_EQ(Audio::music, track);

    Audio::MusicTargetVol = 0;  // ducked by another part
    // One update closes a thirtieth of the gap to the target: from 1.0 toward 0 that gives 1 -
    // 1/30, about 0.967. After 300 more the rest is about 0.00004, well under the limit tested.
    Audio::update();
    EXPECT_DOUBLE_EQ(Audio::MusicVol, 1.0 - 1.0 / 30);
    EXPECT_DOUBLE_EQ(current().vol, Audio::MusicVol);
    for (int i = 0; i < 300; ++i) Audio::update();
    EXPECT_LT(current().vol, 0.001);
    // _MusicTargetVol still holds the volume the track was started with, so copying it back ends
    // the ducking.
    Audio::MusicTargetVol = Audio::_MusicTargetVol;
    for (int i = 0; i < 400; ++i) Audio::update();
    EXPECT_NEAR(current().vol, 1.0, 1e-4);
}

TEST_F(AudioTest, AreaLevelTwoCrossFadesFromTheSamePosition) {
    Audio::playGameMusic(0, 1);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]->id, "forest0");
    EXPECT_DOUBLE_EQ(current().vol, 1.2) << "a volume above 1 is passed on unchanged";
    current().pos = 5000;
    auto forest0 = Audio::current_music_channel;

    // The switch stops the old channel and opens the same track again as the fade-out channel at
    // 5000 and volume 1.2. The new track begins at 5000 as well, but at 0.01, so the two overlap
    // in step.
    Audio::playGameMusic(0, 2);
    ASSERT_EQ(fetched.size(), 2u);
    EXPECT_EQ(fetched[1]->id, "forest1");
    EXPECT_TRUE(static_cast<FakeChannel&>(*forest0).stopped);
    ASSERT_NE(fadeout(), nullptr);
    EXPECT_EQ(fadeout()->id, "forest0");
    EXPECT_DOUBLE_EQ(fadeout()->start, 5000);
    EXPECT_DOUBLE_EQ(fadeout()->vol, 1.2);
    EXPECT_EQ(current().id, "forest1");
    EXPECT_DOUBLE_EQ(current().pos, 5000);
    EXPECT_DOUBLE_EQ(current().vol, 0.01);

    auto fading = Audio::fadeout_music_channel;
    int frames = 0;
    // The frame limit ends the loop even if the fading channel is never dropped. The count of 74
    // fits a loss of a thirtieth a frame that ends below 0.1: 1.2 * (29/30)^73 is about 0.101, and
    // one frame more gives about 0.098.
    while (Audio::fadeout_music_channel && frames < 1000) {
        Audio::update();
        ++frames;
    }
    EXPECT_EQ(frames, 74);
    EXPECT_TRUE(static_cast<FakeChannel&>(*fading).stopped);
    // Easing from 0.01 toward 1.2 over the same 74 frames brings the new track to about 1.10.
    EXPECT_GT(current().vol, 1.0);

    // Level 4 takes the third track from where the second has got to.
    current().pos = 700;
    Audio::playGameMusic(0, 4);
    EXPECT_EQ(current().id, "forest2");
    EXPECT_DOUBLE_EQ(fadeout()->start, 700);
    EXPECT_EQ(fadeout()->id, "forest1");
}

TEST_F(AudioTest, TrackTableByPlace) {
    // For places 0 to 4 the level picks the variant: 1 gives track 0, 2 and 3 give track 1, 4 and
    // 9 give track 2, and level 0 gives none. For the places from 900 up the rows use level 1
    // alone. An empty id with volume 0 means no track.
    struct Case {
        Int place, level;
        const char* id;
        Float volume;
    } cases[] = {
        {0, 1, "forest0", 1.2},       {1, 2, "piratemusic1", 1.2}, {2, 3, "crablantis1", 1.2},
        {3, 4, "wasteland2", 1.2},    {4, 9, "moonmusic2", 1.2},   {0, 0, "", 0},
        {900, 1, "mapMusic", 1.2},    {934, 1, "mapMusic", 1.2},   {935, 1, "mapMusic", 1.2},
        {901, 1, "townforest", 0.5},  {904, 1, "townforest", 0.5}, {905, 1, "townpirate", 0.5},
        {912, 1, "townwastelands", 0.5}, {913, 1, "towncrablantis", 0.5}, {920, 1, "townmoon", 0.5},
        {921, 1, "forest2", 1.2},     {922, 1, "boss0", 1.2},      {926, 1, "boss0", 1.2},
        {925, 1, "", 0},              {927, 1, "boss1", 1.2},      {928, 1, "", 0},
        {933, 1, "", 0},              {-1, 1, "", 0},              {999, 1, "", 0},
    };
    for (const auto& c : cases) {
        Audio::Track t = Audio::trackFor(c.place, c.level);
        EXPECT_EQ(t.id, c.id) << c.place << " " << c.level;
        EXPECT_DOUBLE_EQ(t.volume, c.volume) << c.place;
    }
}

TEST_F(AudioTest, TownsStartAtOnceAndPlacesWithoutATrackSilenceTheMusic) {
    Audio::playGameMusic(0, 1);
    auto level = Audio::current_music_channel;
    Audio::playGameMusic(901, 1);
    EXPECT_TRUE(static_cast<FakeChannel&>(*level).stopped);
    EXPECT_EQ(current().id, "townforest");
    EXPECT_DOUBLE_EQ(current().pos, 0);
    EXPECT_DOUBLE_EQ(current().vol, 0.5);
    EXPECT_EQ(Audio::fadeout_music_channel, nullptr);

    auto town = Audio::current_music_channel;
    Audio::playGameMusic(925, 1);
    EXPECT_TRUE(current().stopped);
    EXPECT_EQ(Audio::current_music_channel, town) << "the stopped channel is kept";

    // An area level below 1 changes nothing.
    current().stopped = false;
    // The stopped flag was cleared by hand just before, so a stop made by this call would show.
    // The two fetches are forest0 and townforest; place 925 asked for nothing.
    Audio::playGameMusic(2, 0);
    EXPECT_FALSE(current().stopped);
    EXPECT_EQ(fetched.size(), 2u);
}

TEST_F(AudioTest, MutingSilencesEffectsFadesTheMusicAndRewritesTheOptionsFile) {
    auto track = std::make_shared<FakeSound>("mainMusic");
    Audio::loopMusic(track, 1.0);
    Audio::muteMusic();
    EXPECT_TRUE(Audio::mutedMusic);
    EXPECT_DOUBLE_EQ(Audio::MusicTargetVol, 0);
    auto text = Files::readUserText("config.xml");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<MUTE>true</MUTE>"), std::string::npos);
    // Muting sets the target to 0 and lets update do the fading, so the music needs many frames to
    // die away.
    for (int i = 0; i < 300; ++i) Audio::update();
    EXPECT_LT(current().vol, 0.001);

    auto effect = std::make_shared<FakeSound>("jump");
    // All variants point to one sound, so whichever the random pick chooses, a play would land in
    // the same channel list.
    Sounds::hit0 = Sounds::hit1 = Sounds::hit2 = Sounds::hit3 = effect;
    Sounds::coin0 = Sounds::coin1 = Sounds::swipe0 = Sounds::swipe1 = Sounds::swipe2 = Sounds::swipe3 = effect;
    Audio::playSound(effect);
    Audio::playHitSound();
    Audio::playCoinSound();
    Audio::playSwipeSound();
    EXPECT_TRUE(effect->channels.empty());

    // A track started while muted starts and stays at 0.
    auto other = std::make_shared<FakeSound>("mapMusic");
    Audio::loopMusic(other, 1.2);
    EXPECT_DOUBLE_EQ(current().vol, 0);
    Audio::update();
    EXPECT_DOUBLE_EQ(current().vol, 0);

    Audio::muteMusic();
    EXPECT_FALSE(Audio::mutedMusic);
    // The volume asked for while muted was remembered, so unmuting aims at the 1.2 of the new
    // track and not at the 1.0 of the first.
    EXPECT_DOUBLE_EQ(Audio::MusicTargetVol, 1.2);
    text = Files::readUserText("config.xml");
    EXPECT_NE(text->find("<MUTE>false</MUTE>"), std::string::npos);
    Audio::update();
    EXPECT_GT(current().vol, 0);
    Audio::playSound(effect);
    EXPECT_EQ(effect->channels.size(), 1u);
    EXPECT_DOUBLE_EQ(effect->channels[0]->start, 0);
}

TEST_F(AudioTest, DuckingWhileMutedStillEasesFromTheLastVolume) {
    auto track = std::make_shared<FakeSound>("mainMusic");
    Audio::loopMusic(track, 1.0);
    // Sets the flag directly, without muteMusic, so the target stays at 1.0. That separates the
    // two conditions: the flag alone does not move the volume, and the fade begins once the target
    // is 0 too.
    Audio::mutedMusic = true;
    Audio::update();
    EXPECT_DOUBLE_EQ(current().vol, 1.0) << "muted with a positive target: left alone";
    Audio::MusicTargetVol = 0;
    Audio::update();
    EXPECT_DOUBLE_EQ(current().vol, 1.0 - 1.0 / 30);
}

TEST_F(AudioTest, VariantPlayersPickByTheRandomSource) {
    std::vector<std::shared_ptr<FakeSound>> hits, swipes, coins;
    for (int i = 0; i < 4; ++i) {
        hits.push_back(std::make_shared<FakeSound>("hit"));
        swipes.push_back(std::make_shared<FakeSound>("swipe"));
    }
    for (int i = 0; i < 2; ++i) coins.push_back(std::make_shared<FakeSound>("coin"));
    Sounds::hit0 = hits[0], Sounds::hit1 = hits[1], Sounds::hit2 = hits[2], Sounds::hit3 = hits[3];
    Sounds::swipe0 = swipes[0], Sounds::swipe1 = swipes[1], Sounds::swipe2 = swipes[2], Sounds::swipe3 = swipes[3];
    Sounds::coin0 = coins[0], Sounds::coin1 = coins[1];
    for (std::uint64_t seed = 1; seed < 20; ++seed) {
        Random::seed(seed);
        // Draws the numbers the players are about to draw, then seeds again so they get the same
        // ones. The order hit, coin, swipe must match the calls below, because all three take from
        // one random sequence.
        Int h = Utils::randomInt(4), c = Utils::randomInt(2), s = Utils::randomInt(4);
        Random::seed(seed);
        Audio::playHitSound();
        Audio::playCoinSound();
        Audio::playSwipeSound();
        EXPECT_FALSE(hits[h]->channels.empty());
        EXPECT_FALSE(coins[c]->channels.empty());
        EXPECT_FALSE(swipes[s]->channels.empty());
        // The list copies the vectors, but the copies point to the same sounds, so their channels
        // really are emptied. Without this a play from an earlier seed could satisfy a later
        // check.
        for (auto& v : {hits, swipes, coins})
            for (auto& x : v) x->channels.clear();
    }
}

}  // namespace
