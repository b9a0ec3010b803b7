// The title's roads into a game.
#include "platform/KeyCodes.h"
#include "playthrough/PlayTest.h"

namespace {
constexpr Int PLACE_TUTORIAL = 921;
constexpr Int SECONDS = PlayDriver::FPS;
}  // namespace

using TitleRoad = PlayTest;

// With no save, Start begins a new game at once: the tutorial.
TEST_F(TitleRoad, StartWithoutSaveBeginsTheTutorial) {
    startAtTitle();
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL); }, 20 * SECONDS, "the tutorial"));
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 0);
}
