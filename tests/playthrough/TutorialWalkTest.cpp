// The step list scripts/shoot-forest plays first in the real game under the
// shoot tool, replayed headless at 60 steps a second: each wait and hold
// becomes steps, each key goes down and up through the event path. The list
// never reads the game, so this case shows it still walks a new game through
// the tutorial to the world map after the game changes. Where each screenshot
// would be taken is printed, to show where a failing list went astray.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "playthrough/StepReplay.h"
#include "setpieces/Tutorialfather.h"

namespace play_tutorial_walk_test {

namespace {

class TutorialWalk : public PlayTest {};

}  // namespace

TEST_F(TutorialWalk, TheShootStepListWalksANewGameToTheWorldMap) {
    const auto steps = StepReplay::read(std::string(LANTERN_SOURCE_DIR) + "/tests/playthrough/tutorial-walk.steps");
    ASSERT_FALSE(steps.empty());
    play.start();
    StepReplay replay(play, {});
    ASSERT_TRUE(replay.run(steps, [&](const std::string& shot) {
        auto guide = Tutorialfather::getInstance();
        std::cout << "shot " << shot << " at frame " << play.frameCount() << ", the guide's step "
                  << (guide ? guide->tutorialPosition : -1) << ": " << PlayDriver::where() << std::endl;
    }));
    EXPECT_TRUE(PlayerSteps::onWorldMap()) << PlayDriver::where();
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
    EXPECT_EQ(PlayDriver::quest("QUEST_HAT"), 1);
}

}  // namespace play_tutorial_walk_test
