// A quest scene in its own place, reached from the world map by keyboard.
#include <string>

#include "platform/KeyCodes.h"
#include "playthrough/PlayTest.h"

namespace play_quest_places_test {

namespace {
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PLACE_WORLD_MAP = 900;

// A saved game past the tutorial that has got as far as the mailman's
// errand: welcomed by him, his last stamp asked for on the forest road,
// and that road (level set 1-2) revealed on the world map, where the token
// stands at Treevale.
const char* const ERRAND_SAVE =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,QUEST_HAT,1,QUEST_FIRSTENTRANCE_TREEVALE,1,QUEST_TREEVALE,2,"
    "QUEST_TREEVALE_OLDMAN,2,LEVEL_101,1,LEVEL_102,0,LEVEL_TREEVALE,0,MAP_LOCATION_X,6120,MAP_LOCATION_Y,"
    "820,";

bool onTheForestRoad() {
    return PlayDriver::inLevel() && PlayDriver::where().find("area 1 set 2 level 1,") != std::string::npos;
}
}  // namespace

using QuestPlaces = PlayTest;

// The saved game is continued from the title onto the world map; the token
// walks to the forest road's location and goes in; on its first map the
// stamp floats by the road, and the player who walks into it holds it up.
TEST_F(QuestPlaces, TheMailmansStampIsHeldUpOnTheForestRoad) {
    play.writeUserFile("saves/save0.xml", ERRAND_SAVE);
    startAtTitle();
    // Continue, the title's highlighted entry, goes back to the world map.
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_WORLD_MAP); }, 30 * SECONDS,
                           "the saved game's world map"));

    Float lx = 0, lz = 0, x = 0, y = 0;
    ASSERT_TRUE(play.until([&] { return PlayDriver::mapLocation("102", lx, lz); }, 5 * SECONDS,
                           "the road's location"));
    play.frames(2 * SECONDS);  // the token shows and takes input from its 61st frame
    ASSERT_TRUE(play.walkMapTokenTo(lx, lz, 40, 30 * SECONDS, "the forest road"));
    ASSERT_TRUE(play.holdUntil({'X'}, onTheForestRoad, 20 * SECONDS, "the forest road's first map"));

    ASSERT_TRUE(
        play.until([&] { return PlayDriver::playerPosition(x, y); }, 20 * SECONDS, "the player on the road"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 2);
    // Along the road, jumping onto the step at its foot, to the stamp.
    play.keyDown(KeyCodes::RIGHT);
    ASSERT_TRUE(play.until([&] { return PlayDriver::playerPosition(x, y) && x > 10 * 80 - 40; }, 20 * SECONDS,
                           "the foot of the step"));
    play.press('X', 20);
    // On, swinging the sword at whatever comes along the road.
    for (Int frame = 0; frame < 30 * SECONDS && PlayDriver::quest("QUEST_TREEVALE_OLDMAN") != 3;
         frame += 15) {
        play.press('C');
        play.frames(8);
    }
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 3) << "the stamp held up; " << PlayDriver::where();
    play.releaseAll();
}

}  // namespace play_quest_places_test
