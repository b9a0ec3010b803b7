// The title's roads into a game: a new game, and a game continued from the
// save slot, left through the pause menu and continued again.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "items/PlayerProfile.h"
#include "platform/KeyCodes.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Quests.h"
#include "support/ReadOnlyFolder.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/Notice.h"
#include "ui/Title.h"
#include "ui/Transition.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPlayer.h"
#include "world/Map.h"

namespace play_title_road_test {

namespace {

constexpr Int PLACE_TUTORIAL = 921;
constexpr Int PLACE_LIGHTHOUSE = 903;
constexpr Int SECONDS = PlayDriver::FPS;

// Slot 0 as a player has it who has finished the tutorial, looked round the
// lighthouse and stands on the world map beside it with some coins and a
// stronger sword.
const std::string SAVED_GAME =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,LEVEL_TREEVALE,-1,"
    "MAP_LOCATION_X,5160,MAP_LOCATION_Y,2680,PLAYER_GOLD,37,PLAYER_HP,3,PLAYER_HP_TOTAL,3,PLAYER_XP,20,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,2,PLAYER_LEVEL_ROCK,0,";

std::shared_ptr<Title> title() { return std::dynamic_pointer_cast<Title>(Main::app); }

// The label of the title's highlighted entry, "" when none is shown.
std::string highlighted() {
    auto screen = title();
    if (!screen || !screen->savedGame) return "";
    auto button = screen->asking ? (screen->selection == 0 ? screen->btnNo : screen->btnYes)
                                 : (screen->selection == 0 ? screen->btnContinue : screen->btnNewGame);
    return button ? button->string : "";
}

// From the world map through the pause menu's third entry, "Quit to Menu",
// back to the title; the token's place when the menu opened.
bool quitToTitle(PlayDriver& play, Float& x, Float& z) {
    PlayerSteps steps(play);
    if (!steps.pause()) return false;
    // The token stands while the game is paused.
    return PlayDriver::mapTokenPosition(x, z) && steps.quitToTitle();
}

// Walks the token west of x0 with the left arrow.
bool walkWestOf(PlayDriver& play, Float x0) {
    return play.holdUntil(
        {KeyCodes::LEFT}, [x0] { Float tx = 0, tz = 0; return PlayDriver::mapTokenPosition(tx, tz) && tx < x0; },
        10 * SECONDS, "the token walking west");
}

}  // namespace

using TitleRoad = PlayTest;

// With no save, Start begins a new game at once: the tutorial.
TEST_F(TitleRoad, StartWithoutSaveBeginsTheTutorial) {
    startAtTitle();
    EXPECT_FALSE(title()->savedGame);
    EXPECT_NE(Menu::getButton("start"), nullptr);
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL); }, 20 * SECONDS, "the tutorial"));
    EXPECT_EQ(Quests::savedValue("0", "TUTORIAL0"), 0);
}

// A saved game is continued, left from the world map through the pause
// menu's "Quit to Menu" and continued again: each time the world map comes
// back where the token last stood, with the coins and the profile kept.
TEST_F(TitleRoad, ContinueReturnsToTheSavedGame) {
    play.writeUserFile("saves/save0.xml", SAVED_GAME);
    startAtTitle();
    ASSERT_TRUE(title()->savedGame) << "the title offers no Continue for a finished tutorial";
    EXPECT_EQ(Menu::getButton("start"), nullptr);
    EXPECT_EQ(highlighted(), "Continue");

    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map"));
    Float x = 0, z = 0;
    ASSERT_TRUE(PlayDriver::mapTokenPosition(x, z));
    EXPECT_NEAR(x, 5160, 1);
    EXPECT_EQ(Main::player1->coins, 37);
    EXPECT_EQ(Main::player1->level_strength, 2);
    EXPECT_EQ(PlayerProfile::xp, 20);

    // A walk away from the lighthouse, then the pause menu's third entry.
    ASSERT_TRUE(walkWestOf(play, 4900));
    ASSERT_TRUE(quitToTitle(play, x, z));
    const Float walkedX = x, walkedZ = z;

    // The title offers the game again; Continue puts the token exactly where
    // it stood, fraction and all, and so does a second quit and continue
    // (no pixel lost or gained on the way round).
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(title()->savedGame);
        EXPECT_EQ(highlighted(), "Continue");
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map again"));
        ASSERT_TRUE(PlayDriver::mapTokenPosition(x, z));
        EXPECT_EQ(x, walkedX);
        EXPECT_EQ(z, walkedZ);
        if (round == 0) {
            ASSERT_TRUE(quitToTitle(play, x, z));
        }
    }
    EXPECT_EQ(Main::player1->coins, 37);
    EXPECT_EQ(Main::player1->level_strength, 2);
    EXPECT_EQ(PlayDriver::quest("TUTORIAL0"), 4);
}

// Slot 0 of a player who entered Green Acre from the world map and quit in
// its first map: the token was saved where it hopped in, on Green Acre's pad
// (column 72, row 13: x 5800, the pad's point at z 1120 and the hop 40 in
// front of it).
const std::string LEFT_IN_GREEN_ACRE =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,QUEST_TREEVALE,1,QUEST_LIGHTHOUSE_FOX,1,"
    "LEVEL_101,0,LEVEL_TREEVALE,0,MAP_LOCATION_X,5800,MAP_LOCATION_Y,1160,PLAYER_GOLD,0,PLAYER_HP,0,"
    "PLAYER_HP_TOTAL,0,PLAYER_XP,0,PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,0,"
    "PLAYER_LEVEL_ROCK,0,";

// Continued on a location's pad, the token is shown the pad's prompt as soon
// as it appears, without a step, and the button enters at once.
TEST_F(TitleRoad, ContinuedOnAPadTheTokenIsPromptedAndEntersAtOnce) {
    play.writeUserFile("saves/save0.xml", LEFT_IN_GREEN_ACRE);
    startAtTitle();
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map"));
    ASSERT_TRUE(play.until(
        [] {
            auto pad = MapLocation::getLocationByName("101");
            return pad && pad->showInstruction && pad->controlinstruction;
        },
        3 * SECONDS, "Green Acre's prompt"));
    Float x = 0, z = 0, padX = 0, padZ = 0;
    ASSERT_TRUE(PlayDriver::mapTokenPosition(x, z));
    ASSERT_TRUE(PlayDriver::mapLocation("101", padX, padZ));
    EXPECT_LT(std::hypot(x - padX, z - padZ), MapLocation::STAND_ON) << "the token stands on the pad";
    EXPECT_EQ(Game::exitTimer, 0);
    play.press(PlayerSteps::TALK);
    ASSERT_TRUE(play.until([] { return PlayDriver::inLevel() && Game::currentArea == 1 &&
                                       Game::currentLevelSet == 1 && Game::currentLevel == 1; },
                           20 * SECONDS, "Green Acre's first map"));
}

// A new game whose tutorial is skipped with the skip key, walked from the
// lighthouse onto the world map and left through the pause menu: the title
// offers Continue (New Game would lose the map position), and it puts the
// token back where it stood.
TEST_F(TitleRoad, ASkippedTutorialIsContinuedWhereTheTokenStood) {
    startAtTitle();
    PlayerSteps steps{play};
    ASSERT_TRUE(steps.newGameSkippingTheTutorial());
    EXPECT_LT(PlayDriver::quest("TUTORIAL0"), 4) << "the lessons were skipped";
    // The granny's talk and the hat's words on the way out.
    ASSERT_TRUE(steps.walkOutToTheMap(KeyCodes::LEFT, 60 * SECONDS, "the world map"));
    play.frames(2 * SECONDS);  // the token shows and takes input from its 61st frame
    Float x = 0, z = 0;
    ASSERT_TRUE(PlayDriver::mapTokenPosition(x, z));
    ASSERT_TRUE(walkWestOf(play, x - 200));
    ASSERT_TRUE(quitToTitle(play, x, z));

    ASSERT_TRUE(title()->savedGame) << "only New Game is offered, which would reset the map position";
    EXPECT_EQ(highlighted(), "Continue");
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map again"));
    Float back = 0, backZ = 0;
    ASSERT_TRUE(PlayDriver::mapTokenPosition(back, backZ));
    EXPECT_NEAR(back, x, 2);
    EXPECT_NEAR(backZ, z, 2);
}

// New Game over a saved game asks once: No keeps the save and the title,
// Yes resets slot 0 and begins the tutorial.
TEST_F(TitleRoad, NewGameAsksBeforeGivingUpTheSave) {
    play.writeUserFile("saves/save0.xml", SAVED_GAME);
    startAtTitle();
    ASSERT_TRUE(title()->savedGame);
    // Arrows tapped quicker than a frame (down and up between two frames)
    // still move the highlight, which stops at Continue instead of wrapping
    // round to New Game.
    const struct {
        Int key;
        const char* entry;
    } taps[] = {{KeyCodes::UP, "Continue"}, {KeyCodes::DOWN, "New Game"}, {KeyCodes::UP, "Continue"}};
    for (const auto& tap : taps) {
        play.keyDown(tap.key);
        play.keyUp(tap.key);
        play.frames(2);
        EXPECT_EQ(highlighted(), tap.entry);
    }
    play.press(KeyCodes::DOWN);
    EXPECT_EQ(highlighted(), "New Game");
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title()->asking) << "New Game did not ask";
    EXPECT_EQ(highlighted(), "No, keep it");
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title());
    EXPECT_FALSE(title()->asking);
    EXPECT_EQ(highlighted(), "New Game");
    EXPECT_EQ(Quests::savedValue("0", "PLAYER_GOLD"), 37) << "No gave the save up";

    // Esc answers No as well, and leaves the program running.
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title()->asking);
    play.press(KeyCodes::ESCAPE);
    ASSERT_FALSE(play.exited());
    EXPECT_FALSE(title()->asking);

    play.press(KeyCodes::ENTER);
    play.frames(12);
    play.press(KeyCodes::DOWN);
    EXPECT_EQ(highlighted(), "Yes, begin anew");
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL); }, 20 * SECONDS, "the tutorial"));
    EXPECT_EQ(Quests::savedValue("0", "PLAYER_GOLD"), 0);
    EXPECT_EQ(Quests::savedValue("0", "TUTORIAL0"), 0);
}

// A save that cannot be used (here one cut short in the middle of an entry,
// as a copy or a disk fault leaves it) is not taken in and not lost: as the
// title comes up it is renamed aside, whole, and the player is told where
// it is. Start then asks before a new game begins; No keeps the title, Yes
// begins the tutorial, and the damaged file is still there, untouched.
TEST_F(TitleRoad, AnUnusableSaveIsKeptAsideAndANewGameAsks) {
    namespace fs = std::filesystem;
    const std::string damaged = SAVED_GAME.substr(0, SAVED_GAME.find("PLAYER_GOLD,37") + 13);
    play.writeUserFile("saves/save0.xml", damaged);
    startAtTitle();
    play.expectedErrors("cannot be used");
    const fs::path aside = play.userFolder() / "saves/save0.xml.unusable";
    auto asideText = [&] {
        std::ifstream in(aside, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_FALSE(fs::exists(play.userFolder() / "saves/save0.xml"));
    EXPECT_EQ(asideText(), damaged);
    EXPECT_TRUE(std::any_of(Notice::lines.begin(), Notice::lines.end(), [](const Notice::Line& line) {
        return line.text == "Your save could not be used (cut short): kept as saves/save0.xml.unusable.";
    }));
    ASSERT_FALSE(title()->savedGame);
    ASSERT_TRUE(title()->unusableSave);

    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title()->asking) << "a new game began without asking";
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title());
    EXPECT_FALSE(title()->asking);
    EXPECT_FALSE(fs::exists(play.userFolder() / "saves/save0.xml")) << "No began a game";

    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title()->asking);
    play.press(KeyCodes::DOWN);
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL); }, 20 * SECONDS, "the tutorial"));
    EXPECT_EQ(Quests::savedValue("0", "TUTORIAL0"), 0);
    EXPECT_EQ(asideText(), damaged) << "the damaged save was not kept";
}

namespace {
// The question the title asks before a new game, "" when none is up.
std::string question() {
    for (const auto& button : Menu::buttons) {
        if (button && button->string.rfind("Begin a new game?", 0) == 0) return button->string;
    }
    return "";
}

bool shown(const std::string& text) {
    return std::any_of(Notice::lines.begin(), Notice::lines.end(),
                       [&](const Notice::Line& line) { return line.text == text; });
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// A save cut right after its first pair holds neither the player's numbers
// that close every save nor the tutorial's step: it is set aside like any
// other damaged save, and Start asks before a new game takes its place.
TEST_F(TitleRoad, ASaveCutAfterItsFirstPairIsKeptAsideAndANewGameAsks) {
    const std::string damaged = "GIVE_LOCATION,102^102,";
    play.writeUserFile("saves/save0.xml", damaged);
    ASSERT_NO_FATAL_FAILURE(startAtTitle());
    ASSERT_TRUE(title());
    play.expectedErrors("cannot be used");
    EXPECT_TRUE(shown("Your save could not be used (cut short): kept as saves/save0.xml.unusable."));
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title()) << "a new game began without asking";
    ASSERT_TRUE(title()->asking) << "a new game began without asking";
    EXPECT_EQ(question(), "Begin a new game? The unusable save stays set aside.");
    play.press(KeyCodes::ENTER);
    EXPECT_EQ(fileText(play.userFolder() / "saves/save0.xml.unusable"), damaged);
}

// Every name a damaged save is set aside under already taken (by the
// damaged saves of earlier runs): it is kept under a name stamped with the
// time, so the question's promise holds, and the new game that follows
// takes its place without touching it or any earlier one.
TEST_F(TitleRoad, ADamagedSaveIsKeptAsideWhateverNamesAreTaken) {
    namespace fs = std::filesystem;
    const std::string damaged = SAVED_GAME.substr(0, SAVED_GAME.find("PLAYER_GOLD,37") + 13);
    std::vector<std::string> taken;
    for (int n = 1; n <= 100; ++n) {
        taken.push_back("save0.xml.unusable" + (n > 1 ? "-" + std::to_string(n) : std::string()));
        play.writeUserFile("saves/" + taken.back(), "earlier " + std::to_string(n));
    }
    play.writeUserFile("saves/save0.xml", damaged);
    ASSERT_NO_FATAL_FAILURE(startAtTitle());
    ASSERT_TRUE(title());
    play.expectedErrors("cannot be used");
    ASSERT_TRUE(title()->unusableSave);
    EXPECT_FALSE(title()->unusableInTheWay);
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(title()->asking);
    EXPECT_EQ(question(), "Begin a new game? The unusable save stays set aside.");
    play.press(KeyCodes::DOWN);
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL); }, 20 * SECONDS, "the tutorial"));
    EXPECT_EQ(Quests::savedValue("0", "TUTORIAL0"), 0);

    std::vector<std::string> keptAs;
    for (const auto& entry : fs::directory_iterator(play.userFolder() / "saves")) {
        const std::string name = entry.path().filename().string();
        if (std::find(taken.begin(), taken.end(), name) == taken.end() && fileText(entry.path()) == damaged)
            keptAs.push_back(name);
    }
    ASSERT_EQ(keptAs.size(), 1u) << "the damaged save was not kept";
    EXPECT_EQ(keptAs[0].rfind("save0.xml.unusable-", 0), 0u) << keptAs[0];
    EXPECT_TRUE(shown("Your save could not be used (cut short): kept as saves/" + keptAs[0] + "."));
    for (std::size_t n = 0; n < taken.size(); ++n) {
        EXPECT_EQ(fileText(play.userFolder() / "saves" / taken[n]), "earlier " + std::to_string(n + 1));
    }
}

// Where nothing can be written (the saves folder read-only), a damaged save
// cannot be set aside either: it is no game to continue, the question says
// that the new game will not be saved, and nothing is written over it.
TEST_F(TitleRoad, ADamagedSaveInAReadOnlyFolderIsNeitherMovedNorWrittenOver) {
    const std::string damaged = SAVED_GAME.substr(0, SAVED_GAME.find("PLAYER_GOLD,37") + 13);
    play.writeUserFile("saves/save0.xml", damaged);
    {
        ReadOnlyFolder readOnly(play.userFolder() / "saves", {play.userFolder()});
        ASSERT_TRUE(readOnly.inForce());
        ASSERT_NO_FATAL_FAILURE(startAtTitle());
        ASSERT_TRUE(title());
        ASSERT_TRUE(title()->unusableSave);
        EXPECT_TRUE(title()->unusableInTheWay);
        // It says how far the tutorial had come, but it cannot be loaded.
        EXPECT_FALSE(title()->savedGame) << "a save that cannot be used was offered to continue";
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(title()->asking);
        EXPECT_EQ(question(), "Begin a new game? Nothing will be saved, so the unusable save is kept.");
        play.press(KeyCodes::DOWN);
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL); }, 20 * SECONDS, "the tutorial"));
        EXPECT_TRUE(
            shown("Your progress is not saved: the unusable save could not be set aside and is kept as it is."));
    }
    EXPECT_EQ(fileText(play.userFolder() / "saves/save0.xml"), damaged) << "the damaged save was written over";
    play.expectedErrors("cannot be used");
    play.expectedErrors("aside");
    play.expectedErrors("not writing over");
}

// A game begun at the title after another (Quit to Menu, then Continue or
// New Game) plays as in a new program. The camera is what the last game
// leaves behind: a zoom eased to a hair off 1, its aim, the last level's
// limits and locks. Kept, their last bits moved the particles spawned at the
// camera's edges, so new objects took other slots and a sword's blow landed
// a frame later than in a new program. The title sets each back.
TEST_F(TitleRoad, TheTitleGivesTheNextGameTheCameraOfANewProgram) {
    struct Part {
        const char* name;
        Float* value;
        Float left;
        Float fresh;
    };
    const Part parts[] = {
        {"zoom x", &Map::scale.x, 1.0000000000000009, 1},
        {"zoom y", &Map::scale.y, 1.0000000000000009, 1},
        {"aim x", &Map::camX, 5160, 0},
        {"aim y", &Map::camY, 729.96981957226558, 0},
        {"left", &Map::cameraLeft, 4200.25, 0},
        {"top", &Map::cameraTop, 310.5, 0},
        {"limit right", &Map::cameraLimitRight, 7680, 0},
        {"limit y", &Map::cameraLimitY, 5120, 0},
        {"constrained left", &Map::constrainLeft, 4199.75, 0},
        {"constrained top", &Map::constrainTop, 311, 0},
        {"drift x", &Map::camera_vx, 1.5, 0},
        {"drift y", &Map::camera_vy, -0.5, 0},
    };
    for (const Part& part : parts) *part.value = part.left;
    Map::screenLockedTop = 3;
    Map::screenLockedRight = 90;

    startAtTitle();
    for (const Part& part : parts) EXPECT_EQ(*part.value, part.fresh) << part.name;
    EXPECT_EQ(Map::screenLockedTop, -1);
    EXPECT_EQ(Map::screenLockedRight, -1);
}

}  // namespace play_title_road_test
