/*
 * Checks which keys the App screen acts on, and that it does so on release and not on press. The
 * return value tells whether a key was consumed, while the effects are read from the fixture's
 * window and the shared flags in Main and Audio.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include "app/Audio.h"
#include "app/ShellFixture.h"
#include "platform/KeyCodes.h"

namespace {

class AppTest : public ShellFixture {
protected:
    App screen;
    // Both flags are static and outlive a case, so their values are kept here, before the body
    // runs, and put back in TearDown.
    bool savedDebugMode = Main::debugMode;
    bool savedMuted = Audio::mutedMusic;

    void TearDown() override {
        Main::debugMode = savedDebugMode;
        Audio::mutedMusic = savedMuted;
        ShellFixture::TearDown();
    }
};

TEST_F(AppTest, PressingAHotKeyDoesNothing) {
    for (Int key : {70, 77, KeyCodes::F10, KeyCodes::F11}) {
        EXPECT_FALSE(screen.keyDown(key)) << key;
    }
    EXPECT_FALSE(window->fullscreen);
    EXPECT_EQ(Audio::mutedMusic, savedMuted);
}

TEST_F(AppTest, ReleasingFTogglesFullScreenAndMTogglesMuting) {
    EXPECT_TRUE(screen.keyUp(70));
    EXPECT_TRUE(window->fullscreen);
    // The second release returns to windowed mode, which shows a toggle and not a one-way switch.
    EXPECT_TRUE(screen.keyUp(70));
    EXPECT_FALSE(window->fullscreen);

    EXPECT_TRUE(screen.keyUp(77));
    EXPECT_NE(Audio::mutedMusic, savedMuted);
    EXPECT_TRUE(screen.keyUp(77));
    EXPECT_EQ(Audio::mutedMusic, savedMuted);
}

TEST_F(AppTest, SaveKeysAreIgnoredOutsideDebugMode) {
    Main::debugMode = false;
    EXPECT_FALSE(screen.keyUp(KeyCodes::F10));
    EXPECT_FALSE(screen.keyUp(KeyCodes::F11));

    Main::debugMode = true;
    EXPECT_TRUE(screen.keyUp(KeyCodes::F10));
    EXPECT_TRUE(screen.keyUp(KeyCodes::F11));
}

TEST_F(AppTest, OtherKeysAreNotConsumed) {
    for (Int key : {65, 27, 80, KeyCodes::F5, KeyCodes::F12, 0}) {
        EXPECT_FALSE(screen.keyUp(key)) << key;
    }
    EXPECT_FALSE(window->fullscreen);
}

}  // namespace
