// The input hub, the options file and the music in the running program:
// start-up to the title screen through the real frame driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/DocumentClass.h"
#include "app/ShellFixture.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "platform/SoundChannel.h"
#include "platform/Trace.h"
#include "ui/Title.h"

namespace {

// Starts the program through DocumentClass and steps it with Main::enterFrame, checking key input,
// the title's music with its mute option, and pad changes. Music comes from a stub whose channels
// make no sound but remember their volume, so a fade can be read back. The fixture records each
// requested track id in fetched. Audio, Controls and the options file outlive a single test, so
// they are reset both before and after each one.
class SilentTrack : public Sound {
public:
    class Channel : public SoundChannel {
    public:
        double v = 1;
        double position() const override { return 0; }
        void setPosition(double) override {}
        double volume() const override { return v; }
        void setVolume(double value) override { v = value; }
        void stop() override {}
    };
    std::shared_ptr<SoundChannel> play(double, int) override { return std::make_shared<Channel>(); }
};

class InputInGameTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Trace::setSink([](const std::string&) {});
        Audio::reset();
        // The lambda holds a pointer to this fixture, so it may only be called while the current
        // test object is alive.
        Audio::fetchMusic = [this](const std::string& id) {
            fetched.push_back(id);
            return std::make_shared<SilentTrack>();
        };
        Controls::NUM_CONTROLLERS = 0;
        Controls::pads.clear();
        removeUserCopy();
    }
    void TearDown() override {
        Audio::reset();
        Controls::pads.clear();
        Controls::NUM_CONTROLLERS = 0;
        removeUserCopy();
        Trace::setSink(nullptr);
        ShellFixture::TearDown();
    }
    static void removeUserCopy() {
        std::error_code ec;
        // With an error_code, remove does not throw, and a missing file merely returns false, so
        // this works whether or not a test wrote options.
        std::filesystem::remove(Files::userRoot() + "config.xml", ec);
    }
    void startUp() {
        auto root = std::make_shared<DisplayObject>();
        Main::stageRef->addChild(root);
        DocumentClass::create(Main::stageRef, root);
    }
    void runToTitle() {
        // typeid matches the exact class, so a screen derived from Title would not end the loop.
        // The cap of 200 frames stops a start-up that never settles from hanging, so callers must
        // check where they ended.
        for (int i = 0; i < 200 && !(Main::app && typeid(*Main::app) == typeid(Title) && Transition::dir == 0); ++i) {
            if (Tilesheets::prerendering && Tilesheets::toPreRender.empty()) {
                // Once the queue is empty, pre-rendering is ended by hand. The flag is cleared
                // first so that the callback can start another round without it being switched off
                // again. The callback is copied, so replacing the static one while it runs is
                // harmless.
                Tilesheets::prerendering = false;
                if (auto callback = Tilesheets::prerenderCallBack) callback();
            }
            Main::enterFrame();
        }
    }
    std::vector<std::string> fetched;
};

TEST_F(InputInGameTest, KeysHeldDuringLoadingPressNoControl) {
    startUp();
    ASSERT_TRUE(Tilesheets::prerendering);
    Controls::keyDown(KeyCodes::LEFT);
    for (int i = 0; i < 3; ++i) Main::enterFrame();
    EXPECT_FALSE(Controls::isDown(Controls::LEFT));
    Controls::keyUp(KeyCodes::LEFT);
}

TEST_F(InputInGameTest, TheTitlePlaysItsMusicAndMTogglesMutingAndRewritesTheOptions) {
    startUp();
    runToTitle();
    ASSERT_EQ(typeid(*Main::app), typeid(Title));
    // Comparing the whole list also proves that the track was requested exactly once.
    EXPECT_EQ(fetched, std::vector<std::string>{"mainMusic"});
    ASSERT_TRUE(Audio::current_music_channel);
    EXPECT_DOUBLE_EQ(Audio::current_music_channel->volume(), 1.0);
    // The options were read at the end of the first pre-rendering.
    EXPECT_EQ(Controller_Keyboard::d_left, KeyCodes::LEFT);

    Controls::keyDown('M');
    Controls::keyUp('M');
    EXPECT_TRUE(Audio::mutedMusic);
    auto text = Files::readUserText("config.xml");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<MUTE>true</MUTE>"), std::string::npos);
    // Muting is checked by its effect on the channel: within 300 frames the volume must drop from
    // 1 to under 0.001.
    for (int i = 0; i < 300; ++i) Main::enterFrame();
    EXPECT_LT(Audio::current_music_channel->volume(), 0.001);

    Controls::keyDown('M');
    Controls::keyUp('M');
    EXPECT_FALSE(Audio::mutedMusic);
    text = Files::readUserText("config.xml");
    EXPECT_NE(text->find("<MUTE>false</MUTE>"), std::string::npos);
}

TEST_F(InputInGameTest, APadPluggedInWhileRunningIsPickedUp) {
    startUp();
    runToTitle();
    EXPECT_EQ(Controls::controllers[0], Controls::keyboard1);
    Controls::padAdded(12);
    // The pad with id 12 takes slot 0, which the keyboard held until then.
    EXPECT_EQ(Controls::controllers[0]->id, 12);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 1);
    Controls::padButton(12, 0, true);
    EXPECT_TRUE(Controls::controllers[0]->A_DOWN);
    Controls::padRemoved(12);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 0);
}

}  // namespace
