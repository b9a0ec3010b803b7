// The step list scripts/shoot-tutorial plays in the real game under the shoot
// tool, replayed headless: each wait and hold becomes frames at 60 a second,
// each key goes down and up through the event path. The list never reads the
// game, so this case shows it still walks a new game through the tutorial to
// the world map after the game changes. Where each screenshot would be taken
// is printed, to show where a failing list went astray.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "setpieces/Tutorialfather.h"

namespace {

// The game key of a key name as the shoot tool gives it to xdotool.
Int gameKey(const std::string& name) {
    if (name == "Return") return KeyCodes::ENTER;
    if (name == "Left") return KeyCodes::LEFT;
    if (name == "Right") return KeyCodes::RIGHT;
    if (name == "Up") return KeyCodes::UP;
    if (name == "Down") return KeyCodes::DOWN;
    if (name == "space") return KeyCodes::SPACE;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    ADD_FAILURE() << "the step list names a key the replay does not know: " << name;
    return 0;
}

Int framesOf(const std::string& seconds) {
    return static_cast<Int>(std::lround(std::stod(seconds) * PlayDriver::FPS));
}

class TutorialWalk : public PlayTest {
protected:
    // One step of the list; false (with a failure) for a step it cannot play.
    bool playStep(const std::string& step) {
        const auto colon = step.find(':');
        const std::string kind = step.substr(0, colon);
        const std::string rest = colon == std::string::npos ? "" : step.substr(colon + 1);
        if (kind == "wait") {
            play.frames(framesOf(rest));
        } else if (kind == "shot") {
            auto guide = Tutorialfather::getInstance();
            std::cout << "shot " << rest << " at frame " << play.frameCount() << ", the guide's step "
                      << (guide ? guide->tutorialPosition : -1) << ": " << PlayDriver::where() << "\n";
        } else if (kind == "hold") {
            const auto last = rest.rfind(':');
            std::vector<Int> keys;
            std::stringstream names(rest.substr(0, last));
            for (std::string name; std::getline(names, name, '+');) keys.push_back(gameKey(name));
            for (Int key : keys) play.keyDown(key);
            play.frames(framesOf(rest.substr(last + 1)));
            for (Int key : keys) play.keyUp(key);
        } else {
            ADD_FAILURE() << "a step the replay does not play: " << step;
            return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(TutorialWalk, TheShootStepListWalksANewGameToTheWorldMap) {
    std::ifstream list(std::string(LANTERN_SOURCE_DIR) + "/tests/playthrough/tutorial-walk.steps");
    ASSERT_TRUE(list) << "no step list";
    play.start();
    Int steps = 0;
    for (std::string line; std::getline(list, line) && !play.exited();) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) continue;
        ASSERT_TRUE(playStep(line));
        ++steps;
    }
    ASSERT_GT(steps, 0);
    std::cout << std::flush;
    EXPECT_TRUE(PlayerSteps::onWorldMap()) << PlayDriver::where();
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
    EXPECT_EQ(PlayDriver::quest("QUEST_HAT"), 1);
}
