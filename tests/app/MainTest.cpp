#include "app/Main.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <typeinfo>

#include "app/Audio.h"
#include "app/Controller_Keyboard.h"
#include "app/DocumentClass.h"
#include "app/Game.h"
#include "app/ShellFixture.h"
#include "items/PlayerProfile.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "platform/Trace.h"
#include "platform/UserFolder.h"
#include "quests/Quests.h"
#include "support/WriterProcess.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "ui/Menu.h"
#include "ui/Notice.h"
#include "ui/Title.h"
#include "enemies/PathNode.h"
#include "player/Player.h"
#include "world/GameObject.h"
#include "world/Sprites.h"
#include "worldmap/MapPlayer.h"

namespace {

class MainTest : public ShellFixture {
protected:
    // Runs the start-up as the platform's start step does.
    void startUp() {
        auto root = std::make_shared<DisplayObject>();
        Main::stageRef->addChild(root);
        DocumentClass::create(Main::stageRef, root);
    }

    // Runs frames until `done` holds, at most `limit` of them; the frames run.
    template <class Done>
    int runUntil(Done done, int limit = 3000) {
        int frames = 0;
        for (; frames < limit && !done(); ++frames) Main::enterFrame();
        return frames;
    }
    // The current screen is of that kind, settled: no strip, no pre-rendering.
    template <class Screen>
    static bool settledOn() {
        return Main::app && typeid(*Main::app) == typeid(Screen) && Transition::dir == Transition::NONE &&
               !Tilesheets::prerendering;
    }

    // After a test that played places: no screen, no level objects, and the
    // level state as the program starts with it, so later tests find no
    // place, screen locks or level number of this one.
    static void leavePlayedPlaces() {
        // The screen's own clear resets the statics of its level.
        if (Main::app) Main::app->clear();
        Main::app = nullptr;
        Game::clearAll();
        Sprites::clearAll();
        Map::screenLockedTop = Map::screenLockedBottom = Map::screenLockedLeft = Map::screenLockedRight = -1;
        Map::inTown = 0;
        Map::place = -1;
        Map::scale = FloatPoint{1, 1};
        Game::resetCamScale();
        Game::currentArea = Game::currentLevelSet = Game::currentLevel = 1;
        Game::inEditor = false;
        Notice::clear();
    }
    // Removes what a test left in the user folder.
    static void removeUserFiles() {
        for (const char* path : {"config.xml", "saves", "levels"}) std::filesystem::remove_all(Files::userRoot() + path);
    }

    // Ends the first pre-rendering as the pre-renderer does after its last pack.
    void completeFirstPrerendering() {
        Tilesheets::prerendering = false;
        auto callback = Tilesheets::prerenderCallBack;
        ASSERT_TRUE(callback);
        callback();
    }
};

struct FitCase {
    bool fullscreen;
    IntRect window;
    IntRect display;
    double scale;
    double x;
    double y;
};

TEST_F(MainTest, SetSizeLetterboxesTheStageIntoWhatIsDrawn) {
    const FitCase cases[] = {
        {false, {0, 0, 1000, 1000}, {0, 0, 1920, 1080}, 1000.0 / 1920, 0, 218.75},
        {false, {0, 0, 3840, 1080}, {0, 0, 1920, 1080}, 1.0, 960, 0},
        {false, {0, 0, 1920, 1080}, {0, 0, 3840, 2160}, 1.0, 0, 0},
        // Full screen fits into what the renderer draws into, not the
        // display's bounds: a window that did not become full screen (no
        // window manager) keeps its own size and the stage stays centred in it.
        {true, {0, 0, 2560, 1600}, {0, 0, 2560, 1600}, 2560.0 / 1920, 0, (1600 - 1080 * (2560.0 / 1920)) * 0.5},
        {true, {0, 0, 1920, 1080}, {0, 0, 1280, 1024}, 1.0, 0, 0},
        {true, {0, 0, 1280, 1024}, {1920, 0, 1280, 1024}, 1280.0 / 1920, 0, (1024 - 720.0) * 0.5},
        {true, {0, 0, 1366, 768}, {0, 0, 1920, 1080}, 768.0 / 1080, (1366 - 1920 * (768.0 / 1080)) * 0.5, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height << " full screen " << c.fullscreen);
        window->fullscreen = c.fullscreen;
        window->window = c.window;
        window->display = c.display;
        Main::setSize();
        EXPECT_DOUBLE_EQ(Main::stageRef->scaleX, c.scale);
        EXPECT_DOUBLE_EQ(Main::stageRef->scaleY, c.scale);
        EXPECT_DOUBLE_EQ(Main::appScale, c.scale);
        // (1000 - 1920 * (1000 / 1920)) * 0.5 is -5.7e-14, not 0.
        EXPECT_NEAR(Main::stageRef->x, c.x, 1e-9);
        EXPECT_NEAR(Main::stageRef->y, c.y, 1e-9);
        EXPECT_EQ(Main::STAGE_WIDTH, 1920);
        EXPECT_EQ(Main::STAGE_HEIGHT, 1080);
        EXPECT_EQ(Map::SCREEN_COLUMNS, 24);
        EXPECT_EQ(Map::SCREEN_ROWS, 14);
    }
}

TEST_F(MainTest, RepeatedFitsKeepOneMaskCoveringTheStage) {
    Main::setSize();
    auto mask = Main::appMask;
    window->window = {0, 0, 640, 480};
    Main::setSize();
    Main::setSize();

    ASSERT_TRUE(mask);
    EXPECT_EQ(Main::appMask, mask);
    EXPECT_EQ(Main::stageRef->mask, mask);
    EXPECT_EQ(Main::stageRef->children().size(), 1u);
    ASSERT_EQ(mask->graphics.commands().size(), 1u);
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Vertex& v : mask->graphics.commands()[0].vertices) {
        left = std::min(left, v.x), top = std::min(top, v.y);
        right = std::max(right, v.x), bottom = std::max(bottom, v.y);
        EXPECT_EQ(v.a, 1.0f);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, 1920);
    EXPECT_EQ(bottom, 1080);
}

TEST_F(MainTest, StartUpGoesFullScreenBuildsTheLayersAndQueuesEveryPack) {
    window->window = {0, 0, 1000, 1000};
    window->display = {0, 0, 3840, 1080};
    Map::place = 7;
    startUp();

    EXPECT_TRUE(window->fullscreen);
    // Fitted into what is drawn, which the fake window keeps at its size.
    EXPECT_DOUBLE_EQ(Main::appScale, 1000.0 / 1920);
    EXPECT_DOUBLE_EQ(Main::stageRef->y, 218.75);

    ASSERT_TRUE(Main::_instance);
    const auto& document = Main::_instance->document;
    ASSERT_EQ(document->children().size(), 2u);
    EXPECT_EQ(document->children()[0], Main::PARENT);
    EXPECT_EQ(document->children()[1], Main::HUD_CANVAS);
    EXPECT_EQ(Main::PARENT->x, 960);
    EXPECT_EQ(Main::PARENT->y, 540);
    ASSERT_EQ(Main::PARENT->children().size(), 1u);
    EXPECT_EQ(Main::PARENT->children()[0], Main::CANVAS);
    EXPECT_EQ(Main::CANVAS->x, -960);
    EXPECT_EQ(Main::CANVAS->y, -540);
    EXPECT_FALSE(Main::HUD_CANVAS->mouseEnabled);
    EXPECT_FALSE(Main::HUD_CANVAS->mouseChildren);

    EXPECT_EQ(Map::place, -1);
    EXPECT_TRUE(Tilesheets::prerendering);
    EXPECT_EQ(Tilesheets::toPreRender, (std::vector<Int>{0, 3, 7, 2, 6, 4, 1, 5, 8}));
    EXPECT_EQ(Tilesheets::prerenderPlace, -1);
    EXPECT_EQ(Main::app, nullptr);
}

// Every change of the drawn size refits the letterbox: through the resize
// event, and at the next frame where no event came, pre-rendering or not.
TEST_F(MainTest, EverySizeChangeRefitsTheLetterbox) {
    window->window = {0, 0, 1920, 1080};
    startUp();
    EXPECT_DOUBLE_EQ(Main::appScale, 1.0);
    window->window = {0, 0, 1000, 1000};
    Main::stageResized();
    EXPECT_DOUBLE_EQ(Main::appScale, 1000.0 / 1920) << "not refitted during the first pre-rendering";
    EXPECT_DOUBLE_EQ(Main::stageRef->y, 218.75);

    // The window did not become full screen and no resize event came: the
    // next frame fits to the size that is drawn.
    window->window = {0, 0, 3840, 1080};
    ASSERT_TRUE(Tilesheets::prerendering);
    Main::enterFrame();
    EXPECT_DOUBLE_EQ(Main::appScale, 1.0);
    EXPECT_DOUBLE_EQ(Main::stageRef->x, 960);

    completeFirstPrerendering();
    window->window = {0, 0, 1280, 1024};
    Main::stageResized();
    EXPECT_DOUBLE_EQ(Main::appScale, 1280.0 / 1920);
    EXPECT_DOUBLE_EQ(Main::stageRef->y, (1024 - 720.0) * 0.5);
}

TEST_F(MainTest, FirstPrerenderingEndsOnABlankScreenWithATransitionToTheTitle) {
    startUp();
    completeFirstPrerendering();

    ASSERT_TRUE(Main::app);
    EXPECT_EQ(typeid(*Main::app), typeid(App));
    EXPECT_EQ(Transition::dir, Transition::IN);
    EXPECT_EQ(Transition::progress, 0);
}

TEST_F(MainTest, ToggleFullscreenSwitchesBothWays) {
    Main::toggleFullscreen();
    EXPECT_TRUE(window->fullscreen);
    Main::toggleFullscreen();
    EXPECT_FALSE(window->fullscreen);
}

// The frame driver.

TEST_F(MainTest, APrerenderingFrameOnlyRunsThePrerenderStep) {
    Main::app = std::make_shared<RecordingScreen<'A'>>();
    shellLog().clear();
    Tilesheets::createTileSheets({}, [] { shellLog().push_back("prerender.done"); }, 0);

    Main::enterFrame();

    EXPECT_EQ(shellLog(), (std::vector<std::string>{"prerender.done"}));
    EXPECT_EQ(Main::ticks, 0);
    EXPECT_FALSE(Tilesheets::prerendering);
}

TEST_F(MainTest, AFrameUpdatesThenClearsBothCanvasesThenDraws) {
    Main::app = std::make_shared<RecordingScreen<'A'>>();
    shellLog().clear();
    Main::CANVAS->graphics.fillRect(0, 0, 5, 5, 0);
    Main::HUD_CANVAS->graphics.fillRect(0, 0, 5, 5, 0);

    Main::enterFrame();
    Main::enterFrame();

    EXPECT_EQ(shellLog(), (std::vector<std::string>{"A.update", "A.draw", "A.update", "A.draw"}));
    EXPECT_EQ(Main::ticks, 2);
    EXPECT_EQ(Main::CANVAS->graphics.commands().size(), 1u);
    EXPECT_TRUE(Main::HUD_CANVAS->graphics.commands().empty()) << "a strip was drawn without a transition";
}

TEST_F(MainTest, AClosingTransitionDrawsButDoesNotUpdateTheScreen) {
    Main::app = std::make_shared<RecordingScreen<'A'>>();
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    shellLog().clear();

    for (int frame = 1; frame <= 19; ++frame) {
        Main::enterFrame();
        // The strip lies over what the screen drew.
        ASSERT_FALSE(Main::HUD_CANVAS->graphics.commands().empty()) << "frame " << frame;
    }
    EXPECT_EQ(shellLog(), std::vector<std::string>(19, "A.draw"));

    shellLog().clear();
    Main::enterFrame();
    EXPECT_EQ(shellLog(), (std::vector<std::string>{"A.clear", "B.new", "B.start", "B.update", "B.draw"}));
    EXPECT_EQ(Main::ticks, 20);
}

TEST_F(MainTest, TheSwapFrameEndsBeforeDrawingWhenTheNewScreenStartsPrerendering) {
    Main::app = std::make_shared<RecordingScreen<'A'>>();
    RecordingScreen<'B'>::startsPrerendering = true;
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    for (int frame = 1; frame <= 19; ++frame) Main::enterFrame();
    shellLog().clear();

    Main::enterFrame();
    EXPECT_EQ(shellLog(), (std::vector<std::string>{"A.clear", "B.new", "B.start"}));
    // Nothing is cleared or drawn after the new screen's start.
    EXPECT_EQ(Main::CANVAS->graphics.commands().size(), 1u);
    const Float progressAtSwap = Transition::progress;

    shellLog().clear();
    Main::enterFrame();
    EXPECT_EQ(shellLog(), (std::vector<std::string>{"prerender.done"}));
    EXPECT_EQ(Transition::progress, progressAtSwap) << "the transition ran during a pre-rendering frame";

    shellLog().clear();
    Main::enterFrame();
    EXPECT_EQ(shellLog(), (std::vector<std::string>{"B.update", "B.draw"}));
    EXPECT_EQ(Transition::dir, Transition::OUT);
    EXPECT_LT(Transition::progress, progressAtSwap);
}

TEST_F(MainTest, NoStripIsDrawnOnTheLastUncoveringFrame) {
    Main::app = std::make_shared<RecordingScreen<'A'>>();
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    for (int frame = 1; frame <= 39; ++frame) Main::enterFrame();
    ASSERT_EQ(Transition::dir, Transition::OUT);
    EXPECT_FALSE(Main::HUD_CANVAS->graphics.commands().empty());

    Main::enterFrame();
    EXPECT_EQ(Transition::dir, Transition::NONE);
    EXPECT_TRUE(Main::HUD_CANVAS->graphics.commands().empty());
}


// A place whose file cannot be read leads, once the strip has gone, back to
// the world map when the game has reached it and to the title before that,
// with a line on screen either way.
TEST_F(MainTest, AnUnreadablePlaceLeadsBackToTheWorldMapOrTheTitle) {
    struct Case {
        FloatPoint mapPosition;
        Int place;  // where the player ends up, -1 for the title
        const char* notice;
    };
    const Case cases[] = {
        {{0, 0}, -1, "This place could not be loaded, so you are back at the title."},
        {{5200, 2280}, 900, "This place could not be loaded, so you are back on the world map."},
    };
    const FloatPoint savedPosition = MapPlayer::mapPosition;
    removeUserFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        std::vector<std::string> traces;
        Trace::setSink([&](const std::string& line) { traces.push_back(line); });
        Notice::clear();
        // A level number that no level set ships, in a game whose save holds
        // the map position.
        Quests::CURRENT_SAVE = "0";
        MapPlayer::mapPosition = c.mapPosition;
        Quests::save();
        Game::currentArea = 1;
        Game::currentLevelSet = 1;
        Game::currentLevel = 899;
        Game::lastWorldMap = 900;
        Game::inEditor = false;
        Main::app = std::make_shared<RecordingScreen<'A'>>();
        Transition::start(Transition::screen<Game>());

        int frames = 0;
        bool sawGame = false;
        auto arrived = [&] {
            if (Transition::dir != Transition::NONE || Tilesheets::prerendering || !Main::app) return false;
            if (c.place == -1) return typeid(*Main::app) == typeid(Title);
            return typeid(*Main::app) == typeid(Game) && Map::place == c.place && Game::currentLevel == c.place;
        };
        for (; frames < 3000 && !arrived(); ++frames) {
            Main::enterFrame();
            if (Main::app && typeid(*Main::app) == typeid(Game)) sawGame = true;
        }
        const auto failedAt = std::find_if(traces.begin(), traces.end(), [](const std::string& line) {
            return line.find("Error : Level \"levels/1-1/map899.map\" cannot be read") != std::string::npos;
        });
        Trace::setSink(nullptr);

        EXPECT_TRUE(sawGame);
        EXPECT_NE(failedAt, traces.end());
        EXPECT_TRUE(arrived()) << "still on the empty level screen after " << frames << " frames";
        // The title may add a line of its own about the options it reads.
        EXPECT_TRUE(std::any_of(Notice::lines.begin(), Notice::lines.end(),
                                [&](const Notice::Line& line) { return line.text == c.notice; }));
        if (c.place == -1) {
            // Twenty frames in, twenty out, then twenty in and twenty out again.
            EXPECT_LE(frames, 100);
        }
        leavePlayedPlaces();
    }
    MapPlayer::mapPosition = savedPosition;
    removeUserFiles();
}

// The program ends its run as leaving a level ends it: quitting inside a
// place (the Treevale arena, with its path nodes, routes and links) lets go of
// every object of the level, as leaving it for another screen does, so the
// exit's leak check sees no level left over.
TEST_F(MainTest, QuittingInALevelFreesWhatLeavingItFrees) {
    removeUserFiles();
    startUp();
    runUntil(settledOn<Title>);
    std::vector<std::size_t> alive;
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "left");
        if (Main::app) Main::app->clear();
        Main::app = std::make_shared<App>();
        Game::currentArea = 1;
        Game::currentLevelSet = 928;
        Game::currentLevel = 928;
        Game::inEditor = false;
        Transition::start(Transition::screen<Game>());
        runUntil([] { return settledOn<Game>() && !Player::players.empty(); });
        runUntil([] { return false; }, 30);
        std::vector<std::weak_ptr<GameObject>> level;
        bool pathNodes = false;
        for (const auto& object : Sprites::sprite) {
            if (!object) continue;
            level.push_back(object);
            pathNodes = pathNodes || std::dynamic_pointer_cast<PathNode>(object);
        }
        ASSERT_TRUE(pathNodes) << "the level has no path nodes to test with";

        if (quit) {
            Main::endRun();
            EXPECT_FALSE(Main::app);
        } else {
            Transition::start(Transition::screen<RecordingScreen<'A'>>());
            runUntil(settledOn<RecordingScreen<'A'>>);
        }
        alive.push_back(std::count_if(level.begin(), level.end(), [](const auto& w) { return !w.expired(); }));
    }
    // Leaving keeps at most the rock, in the camera's list until the next
    // level starts it anew; quitting may keep no more.
    EXPECT_LE(alive[0], 1u);
    EXPECT_EQ(alive[1], alive[0]);
    leavePlayedPlaces();
    removeUserFiles();
}

// A line raised as a screen is left (the level's save) keeps its whole time
// through the strip and the next screen's loading, and runs out on the
// screen the player then sees.
TEST_F(MainTest, ANoticeRaisedOnLeavingAScreenIsSeenOnTheNext) {
    const auto savedFont = Menu::normalFont;
    Menu::normalFont =
        std::make_shared<BitmapFont>("NormalText", std::make_shared<TexturePack>(std::vector<std::string>{}));
    Main::app = std::make_shared<RecordingScreen<'A'>>();
    RecordingScreen<'B'>::startsPrerendering = true;
    Notice::show("Your progress could not be saved: Read-only file system.");
    Transition::start(Transition::screen<RecordingScreen<'B'>>());
    const int frames = runUntil([] { return Transition::dir == Transition::NONE && !Tilesheets::prerendering; });
    EXPECT_GT(frames, 30);
    ASSERT_EQ(Notice::lines.size(), 1u);
    EXPECT_EQ(Notice::lines[0].timer, Notice::SHOW_FRAMES);
    runUntil([] { return Notice::lines.empty(); });
    EXPECT_EQ(shellLog().back(), "B.draw");
    Notice::clear();
    Menu::normalFont = savedFont;
}

// A second game on a user folder that a running game holds shows that the
// game is already running, opens no title and ends once the line has been
// seen, having written nothing, not even when a key asks it to save the
// options.
TEST_F(MainTest, ASecondGameOnTheFolderSaysSoAndEndsWithoutWriting) {
    namespace fs = std::filesystem;
    removeUserFiles();
    WriterProcess first({"--hold", Files::userRoot()});
    ASSERT_TRUE(first.started());
    ASSERT_EQ(first.readLine(), "held");
    ASSERT_EQ(UserFolder::claim(std::chrono::milliseconds(0)), UserFolder::Claim::IN_USE);
    auto listing = [] {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(Files::userRoot())) {
            paths.push_back(entry.path().string() + " " + std::to_string(fs::is_regular_file(entry.status())
                                                                             ? fs::file_size(entry.path())
                                                                             : 0));
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    const auto before = listing();

    startUp();
    runUntil([] { return !Tilesheets::prerendering; });
    ASSERT_EQ(Notice::lines.size(), 1u);
    EXPECT_EQ(Notice::lines[0].text, Main::ALREADY_RUNNING);
    bool sawTitle = false;
    for (int frame = 0; frame < 1000 && window->exits.empty(); ++frame) {
        if (frame == 100 && Main::app) Main::app->keyUp('M');
        Main::enterFrame();
        if (Main::app && typeid(*Main::app) == typeid(Title)) sawTitle = true;
    }
    EXPECT_FALSE(sawTitle);
    EXPECT_EQ(window->exits, std::vector<int>{Main::ALREADY_RUNNING_STATUS});
    EXPECT_EQ(listing(), before);
    UserFolder::release();
    Audio::reset();
    Notice::clear();
}

// A game that cannot lock its user folder (here a file stands where the
// folder should be) plays on, and the title tells the player that nothing
// keeps a second copy of the game from writing over this one's progress.
TEST_F(MainTest, WithoutTheFoldersLockTheTitleSaysSo) {
    namespace fs = std::filesystem;
    const std::string folder = Files::userRoot();
    const std::string notAFolder = folder + "not-a-folder";
    std::ofstream(notAFolder) << "x";
    Files::setUserRoot(notAFolder);
    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    ASSERT_EQ(UserFolder::claim(), UserFolder::Claim::UNAVAILABLE);
    startUp();
    runUntil(settledOn<Title>);
    Trace::setSink(nullptr);
    EXPECT_TRUE(settledOn<Title>());
    EXPECT_TRUE(std::any_of(Notice::lines.begin(), Notice::lines.end(),
                            [](const Notice::Line& line) { return line.text == Main::NOT_LOCKED; }));
    leavePlayedPlaces();
    UserFolder::release();
    Files::setUserRoot(folder);
    fs::remove(notAFolder);
}

// Whatever sits in the user folder in place of the options file, a save or a
// level (a pipe, a link to an endless device, a file past its cap), the game
// starts, reaches the title and continues onto the world map from the
// shipped level, with a trace for each file it refused; the save, which the
// player would not want written over, is set aside.
TEST_F(MainTest, HostileUserFilesLeaveTheGameStartingNormally) {
    namespace fs = std::filesystem;
    const std::string user = Files::userRoot();
    const std::string level = "levels/WorldMap/worldmap.map";
    removeUserFiles();
    fs::create_directories(user + "saves");
    fs::create_directories(user + "levels/WorldMap");
    ASSERT_EQ(mkfifo((user + "config.xml").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", user + "saves/save0.xml");
    std::ofstream(user + level).close();
    fs::resize_file(user + level, Files::LARGE_USER_FILE + 1);
    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    auto traced = [&](const std::string& part) {
        return std::any_of(traces.begin(), traces.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    const FloatPoint savedPosition = MapPlayer::mapPosition;

    // Each refusal is told on screen as well, for the player to see.
    auto told = [](const std::string& text) {
        return std::any_of(Notice::lines.begin(), Notice::lines.end(),
                           [&](const Notice::Line& line) { return line.text == text; });
    };

    startUp();
    runUntil(settledOn<Title>);
    EXPECT_TRUE(settledOn<Title>());
    EXPECT_EQ(Controller_Keyboard::start, KeyCodes::ENTER) << "the shipped bindings hold";
    EXPECT_TRUE(told("Your file config.xml was not read (not a regular file)."));
    EXPECT_TRUE(told("Your save could not be used (a link): kept as saves/save0.xml.unusable."));
    EXPECT_TRUE(fs::is_symlink(user + "saves/save0.xml.unusable"));
    if (auto title = std::dynamic_pointer_cast<Title>(Main::app)) title->continueGame();
    const int frames = runUntil([] { return settledOn<Game>() && Map::place == 900; });
    Trace::setSink(nullptr);

    EXPECT_EQ(Map::place, 900) << "not on the world map after " << frames << " frames";
    EXPECT_TRUE(traced("not reading config.xml from the user folder: not a regular file"));
    EXPECT_TRUE(traced("the save saves/save0.xml cannot be used (a link)"));
    EXPECT_TRUE(traced("not reading " + level + " from the user folder: larger than"));
    EXPECT_TRUE(told("Your file " + level + " was not read (larger than " + std::to_string(Files::LARGE_USER_FILE) +
                     " bytes)."));
    leavePlayedPlaces();
    MapPlayer::mapPosition = savedPosition;
    removeUserFiles();
}

// A save with every value absurd starts the tutorial, a level and the world
// map (under the sanitizers, any overflow on the way would be a report).
TEST_F(MainTest, ASaveWithAbsurdValuesStartsEveryKindOfPlace) {
    const std::string absurd =
        "GIVE_LOCATION,EMPTY,TUTORIAL0,2147483647,QUEST_TREEVALE_COLLECT_CURRENT,2147483647,DIAMONDS,-2147483648,"
        "MAP_LOCATION_X,1000000,MAP_LOCATION_Y,1000000,PLAYER_GOLD,-99999999999,PLAYER_HP,nan,"
        "PLAYER_HP_TOTAL,2147483647,PLAYER_XP,2147483647,PLAYER_XP_TARGET,inf,PLAYER_LEVEL_HEALTH,2147483647,"
        "PLAYER_LEVEL_STRENGTH,2147483647,PLAYER_LEVEL_ROCK,-2147483648,";
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> savedQuests;
    for (const auto& name : Quests::names()) savedQuests.emplace_back(name, Quests::getByName(name));
    const FloatPoint savedPosition = MapPlayer::mapPosition;
    startUp();
    runUntil(settledOn<Title>);

    struct Case {
        Int level;
        Int place;
    };
    for (const Case& c : {Case{921, 921}, Case{1, 0}, Case{900, 900}}) {
        SCOPED_TRACE(c.level);
        // The screen before saves the game as it leaves: the absurd save is
        // written after that.
        if (Main::app) Main::app->clear();
        Main::app = std::make_shared<App>();
        ASSERT_TRUE(Files::writeUserText("saves/save0.xml", absurd));
        Quests::CURRENT_SAVE = "0";
        Main::player1 = Main::player2 = nullptr;
        Game::currentArea = 1;
        Game::currentLevelSet = 1;
        Game::currentLevel = c.level;
        Game::inEditor = false;
        Transition::start(Transition::screen<Game>());
        runUntil([&] { return settledOn<Game>() && Map::place == c.place; });
        ASSERT_EQ(Map::place, c.place);
        // Half a second of play with the players and the map token built.
        runUntil([] { return false; }, 30);
        ASSERT_TRUE(Main::player1);
        EXPECT_EQ(Main::player1->level_strength, 13);
        EXPECT_EQ(Main::player1->level_rock, 0);
        EXPECT_GE(Main::player1->coins, 0);
        if (c.place == 900) {
            // The saved point lies far off this map: the token stands on its land.
            ASSERT_FALSE(MapPlayer::mapplayers.empty());
            const auto& token = MapPlayer::mapplayers[0];
            const Int column = Map::xToColumn(token->x);
            const Int row = Map::yToRow(token->z);
            EXPECT_TRUE(Map::tileOnMap(column, row)) << token->x << "," << token->z;
            EXPECT_FALSE(Map::solid(column, row)) << token->x << "," << token->z;
        }
    }
    leavePlayedPlaces();
    for (const auto& [name, value] : savedQuests) Quests::setByName(name, value);
    MapPlayer::mapPosition = savedPosition;
    removeUserFiles();
}

}  // namespace
