/*
 * Runs a level screen frame by frame and checks its timers, keys, spawns, start and restart, then
 * the entrance that brings the players out. Most tests set static counters by hand, call update()
 * an exact number of times and look on both sides of the frame where something should happen.
 * Entrance tests step the objects directly instead of the whole screen, so the camera stays put
 * unless a test moves it. Fixtures reset the shared statics, while tests that start a transition,
 * lock the camera or replace the clock or assets undo that themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Controller.h"
#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/GamePad.h"
#include "app/Main.h"
#include "effects/AtmopsphericParticle.h"
#include "effects/Cloud.h"
#include "effects/Leaf.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "ui/HUD.h"
#include "ui/Ink.h"
#include "platform/Assets.h"
#include "ui/PauseMenu.h"
#include "ui/PlaceName.h"
#include "ui/ProgressBar.h"
#include "worldmap/MapPlayer.h"
#include "ui/Transition.h"
#include "world/Entrance.h"
#include "world/Exit.h"
#include "world/RubyExit.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"
#include "support/TempFolder.h"

namespace {

// A level screen over a fresh world, with the effect statics at rest.
class GameTest : public WorldTest {
protected:
    std::shared_ptr<Game> game;

    void SetUp() override {
        WorldTest::SetUp();
        game = std::make_shared<Game>();
        // These are statics that survive from test to test. A leftover pause, slow motion or
        // countdown would change what a single update() does.
        Game::paused = false;
        Game::slowMo = 0;
        Game::frameRate = 1;
        Game::frameTick = 1;
        Game::letterBoxDir = 0;
        Game::letterBoxTimer = 0;
        Game::letterBoxY = 0;
        Game::tintingRed = false;
        Game::_globalRed = Game::_globalGreen = Game::_globalBlue = 1;
        Game::resetTimer = 0;
        Game::exitTimer = 0;
        Game::NUM_PLAYERS = 0;
        Game::TWO_PLAYERS = false;
        Game::currentLevel = 1;
        Map::cameraStart();
        // No transition left running by an earlier test.
        Transition::dir = Transition::NONE;
        Transition::nextApp = nullptr;
        Controls::NUM_CONTROLLERS = 0;
        // New controller objects instead of cleared ones, so no button or trigger held in an
        // earlier test can still be down.
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
    }
    void TearDown() override {
        // Runs before the base fixture takes the world away, while the objects can still be
        // cleared.
        Game::clearAll();
        Game::TWO_PLAYERS = false;
        Main::player1 = Main::player2 = nullptr;
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
        Controls::NUM_CONTROLLERS = 0;
        WorldTest::TearDown();
    }
};

TEST_F(GameTest, HitStopSkipsWholeUpdates) {
    // sleep 3: the next two updates are skipped, the third runs.
    Game::sleep = 3;
    Game::exitTimer = 0;
    // The reset timer serves as a probe: it falls by one on each update that really runs. At 100
    // it is far from 0, so no restart gets in the way.
    Game::resetTimer = 100;
    game->update();
    game->update();
    EXPECT_EQ(Game::resetTimer, 100);
    game->update();
    EXPECT_EQ(Game::resetTimer, 99);
    EXPECT_EQ(Game::sleep, 0);

    // A sleep of 1 skips nothing: the update that brings it to 0 already runs, so the timer goes
    // straight from 99 to 98.
    Game::sleep = 1;
    game->update();
    EXPECT_EQ(Game::resetTimer, 98);
}

TEST_F(GameTest, SlowMotionStepsTheWorldEverySecondFrame) {
    Game::slowMo = 10;
    int worldSteps = 0;
    for (int frame = 0; frame < 12; ++frame) {
        game->update();
        // A frameTick of 0 marks a frame in which the world steps. Without slow motion all twelve
        // frames would count, and with slow motion throughout only six.
        if (Game::frameTick == 0) ++worldSteps;
    }
    // Eight frames at half rate (four steps), then every frame (four steps).
    EXPECT_EQ(worldSteps, 8);
    EXPECT_EQ(Game::frameRate, 1);
}

// The result mixes the two calls: amplitude 20 from the first and decay 0.5 from the second, so 20
// / 0.5 = 40 updates. The first call alone would last 10 updates, the second alone 20.
TEST_F(GameTest, ShakeKeepsTheLargerAmplitudeAndTheLastDecay) {
    Game::shakeScreen(20, 2);
    Game::shakeScreen(10, 0.5);
    EXPECT_EQ(Game::screenShake, 20);
    int updates = 0;
    // The limit of 100 keeps a shake that never decays from hanging the test; it then fails on the
    // count instead.
    while (Game::screenShake > 0 && updates < 100) {
        Game::updateScreenShake();
        ++updates;
        // The offsets are compared with the amplitude left after the step. The last step is left
        // out here, and the checks below want both offsets at exactly 0 after it.
        if (Game::screenShake > 0) {
            EXPECT_LE(std::abs(Game::shakeX), Game::screenShake);
        }
    }
    EXPECT_EQ(updates, 40);
    EXPECT_EQ(Game::shakeX, 0);
    EXPECT_EQ(Game::shakeY, 0);
}

TEST_F(GameTest, FlashHoldsThenFades) {
    // A hold of 3 gives two updates at full alpha, and the third already takes off the first 0.1.
    Game::flashScreen(3, 0.1);
    Game::updateScreenFlash();
    Game::updateScreenFlash();
    EXPECT_EQ(Game::screenFlashAlpha, 1);
    Game::updateScreenFlash();
    EXPECT_DOUBLE_EQ(Game::screenFlashAlpha, 0.9);
    // Ten steps of 0.1 do not add up to exactly 1 in binary, so a tiny positive rest remains. It
    // takes one more update to bring the alpha to exactly 0.
    for (int i = 0; i < 9; ++i) Game::updateScreenFlash();
    EXPECT_GT(Game::screenFlashAlpha, 0);
    EXPECT_LT(Game::screenFlashAlpha, 1e-12);
    Game::updateScreenFlash();
    EXPECT_EQ(Game::screenFlashAlpha, 0);
}

// Green must fall on each of the first nine updates. After that the loop waits for the tint to end
// by itself, with a limit so that a tint that never ends fails instead of hanging.
TEST_F(GameTest, RedTintFallsThenRecoversAndSnapsBack) {
    Game::tintRed(10);
    Float previous = 1;
    for (int i = 0; i < 9; ++i) {
        Game::updateTintRed();
        EXPECT_LT(Game::_globalGreen, previous);
        previous = Game::_globalGreen;
    }
    int frames = 0;
    while (Game::tintingRed && frames < 100) {
        Game::updateTintRed();
        ++frames;
    }
    EXPECT_FALSE(Game::tintingRed);
    EXPECT_EQ(Game::_globalRed, 1);
    EXPECT_GE(Game::_globalGreen, 0.9);
    // Green and blue are moved together; a difference would give the scene a colour cast other
    // than red.
    EXPECT_EQ(Game::_globalGreen, Game::_globalBlue);
}

// letterBoxY is how far the bars are still pushed outside the screen: 400 at the start, close to 0
// once they are in, and back near 400 when they have left.
TEST_F(GameTest, LetterBoxSlidesInStaysAndLeaves) {
    Game::letterBox(100);
    EXPECT_EQ(Game::letterBoxY, 400);
    EXPECT_EQ(Game::letterBoxDir, 1);
    for (int i = 0; i < 70; ++i) Game::updateLetterBox();
    // A new call while the bars are in only extends them.
    Game::letterBox(100);
    EXPECT_LT(Game::letterBoxY, 5);
    for (int i = 0; i < 100; ++i) Game::updateLetterBox();
    EXPECT_EQ(Game::letterBoxDir, -1);
    int frames = 0;
    while (Game::letterBoxDir != 0 && frames < 500) {
        Game::updateLetterBox();
        ++frames;
    }
    EXPECT_EQ(Game::letterBoxDir, 0);
    EXPECT_GE(Game::letterBoxY, 395);
}

TEST_F(GameTest, CupCakePopUpWaitsThenSprings) {
    Game::showCupCake();
    // The scale keeps its starting value through 29 updates and grows on the 30th. The exact
    // comparison works because nothing is calculated on it while it waits.
    for (int i = 0; i < 29; ++i) Game::updateCupCake();
    EXPECT_EQ(Game::cupCakeScale, 0.003);
    Game::updateCupCake();
    EXPECT_GT(Game::cupCakeScale, 0.003);
}

TEST_F(GameTest, ResetClearsPauseAndItsMenu) {
    // The restart puts the level's loaded cells back, so a backup has to exist before it runs.
    Map::backupMap();
    Game::paused = true;
    Game::pauseMenu = std::make_shared<PauseMenu>();
    // At 1 the next update is the one that restarts. The game is paused here, so this also shows
    // that the reset countdown runs during a pause.
    Game::resetTimer = 1;
    game->update();
    EXPECT_FALSE(Game::paused);
    EXPECT_FALSE(Game::pauseMenu);
}

// The return needs 121 updates in a row with both triggers held. The 60 before the release do not
// count: with them the limit would be passed during the next 120.
TEST_F(GameTest, BothTriggersHeldReturnToTheTitle) {
    auto& pad = Controls::controllers[1];
    pad->LEFT_TRIGGER = pad->RIGHT_TRIGGER = 0.8;
    for (int i = 0; i < 60; ++i) game->update();
    // 0.7 already counts as let go while 0.8 counts as held, so the threshold lies between them.
    pad->LEFT_TRIGGER = 0.7;  // one trigger let go restarts the count
    game->update();
    pad->LEFT_TRIGGER = 0.8;
    for (int i = 0; i < 120; ++i) game->update();
    EXPECT_EQ(Transition::dir, Transition::NONE);
    game->update();
    EXPECT_EQ(Transition::dir, Transition::IN);
    // The transition is static and would otherwise go on into whatever runs next.
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;
}

// keyUp answers true even when it changes nothing, so each press is judged by the paused flag and
// the menu, not by the return value.
TEST_F(GameTest, PauseTogglesOnlyWithPlayers) {
    Assets::init();  // the pause menu's logo skeleton
    EXPECT_TRUE(game->keyUp('P'));
    EXPECT_FALSE(Game::paused);
    // Without a player the key is taken but does not pause, so one is put into the list by hand.
    // It is cleared again at the end because the list is static.
    Player::players.push_back(std::make_shared<Player>());
    EXPECT_TRUE(game->keyUp('P'));
    EXPECT_TRUE(Game::paused);
    ASSERT_TRUE(Game::pauseMenu);
    EXPECT_TRUE(game->keyUp(27));
    EXPECT_FALSE(Game::paused);
    game->update();
    EXPECT_FALSE(Game::pauseMenu);

    // Paused by another overlay (no pause menu): the keys do nothing.
    Game::paused = true;
    // The missing menu is what tells this pause from the key's own. Toggling here would end a
    // pause that belongs to something else.
    EXPECT_TRUE(game->keyUp('P'));
    EXPECT_TRUE(Game::paused);
    EXPECT_FALSE(Game::pauseMenu);
    Game::paused = false;
    Player::players.clear();
}

// The skip key ends the level through one exit: a level with a ruby exit
// (the end of its set) is left through it, taken by the main player, and its
// flags stay put; a level without one is left through its first flag.
TEST_F(GameTest, TheSkipKeyLeavesThroughOneExit) {
    // Level 5 is the value to watch: going through the flag would raise it to 6 and start the exit
    // countdown.
    Game::currentLevel = 5;
    auto player = std::make_shared<Player>("player", std::make_shared<Controller>());
    Sprites::add(player, true, true, 900, 600, 0);
    Sprites::player = player;
    auto ruby = std::make_shared<RubyExit>();
    Sprites::add(ruby, true, true, 200, 600, 0);
    auto beyond = std::make_shared<Exit>();
    Sprites::add(beyond, true, true, 400, 600, 0);
    EXPECT_TRUE(game->keyUp('4'));
    EXPECT_EQ(ruby->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(ruby->player, player);
    EXPECT_EQ(player->state, Sprites::STATE_LEVEL_EXIT);
    EXPECT_EQ(Game::currentLevel, 5);  // the results panel leads on, not the flag
    EXPECT_EQ(Game::exitTimer, 0);
    EXPECT_EQ(beyond->state, Sprites::STATE_IDLE);
    EXPECT_TRUE(game->keyUp('4'));  // taken once
    EXPECT_EQ(ruby->player, player);
    Sprites::player = nullptr;

    // Empties the object table, so the ruby exit is gone and the key has to use the flags.
    Sprites::start();
    Game::currentLevel = 2;
    auto first = std::make_shared<Exit>();
    Sprites::add(first, true, true, 400, 600, 0);
    auto second = std::make_shared<Exit>();
    Sprites::add(second, true, true, 800, 600, 0);
    // The level number changes at once, while the move itself waits for the 30-frame countdown. A
    // second press must not raise it to 4.
    EXPECT_TRUE(game->keyUp('4'));
    EXPECT_EQ(Game::currentLevel, 3);
    EXPECT_EQ(Game::exitTimer, 30);
    EXPECT_TRUE(game->keyUp('4'));  // the countdown runs: nothing more
    EXPECT_EQ(Game::currentLevel, 3);

    // The countdown runs on while paused; at 0 a new level screen is asked for.
    Game::paused = true;
    // Set so that the end of the countdown can be seen to clear it.
    Game::inEditor = true;
    // 29 updates leave the timer at 1 with no transition yet; the 30th brings it to 0 and starts
    // one.
    for (int i = 0; i < 29; ++i) game->update();
    EXPECT_EQ(Transition::dir, Transition::NONE);
    game->update();
    EXPECT_EQ(Game::exitTimer, 0);
    EXPECT_FALSE(Game::inEditor);
    // Must hold before the next line, which calls nextApp to build the following screen.
    ASSERT_EQ(Transition::dir, Transition::IN);
    EXPECT_TRUE(std::dynamic_pointer_cast<Game>(Transition::nextApp()));
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;
    Game::paused = false;
}

// One update does two things: it drops the splat that is no longer active and counts the other's
// delay from 5 to 4. Under pause the delay must stay at 4.
TEST_F(GameTest, InkSplatsStepWithTheUnpausedLevel) {
    Ink::inks.clear();
    auto faded = Ink::add();
    faded->active = false;
    auto waiting = Ink::add();
    waiting->delay = 5;
    game->update();
    ASSERT_EQ(Ink::inks.size(), 1u);
    EXPECT_EQ(Ink::inks[0], waiting);
    EXPECT_EQ(waiting->delay, 4);
    Game::paused = true;
    game->update();
    EXPECT_EQ(waiting->delay, 4);
    Game::paused = false;
    Ink::clear();
}

// The draws of a run from `seed`, to find where an object's draws lie.
std::vector<double> drawsFrom(std::uint64_t seed, std::size_t count) {
    Random::seed(seed);
    std::vector<double> draws(count);
    for (auto& d : draws) d = Random::next();
    return draws;
}

// The index of the first draw d with f(d) == value, or -1.
template <class F>
long findDraw(const std::vector<double>& draws, Float value, F f) {
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (f(draws[i]) == value) return static_cast<long>(i);
    }
    return -1;
}

TEST_F(GameTest, AmbientObjectsAreBuiltBeforeTheirPlaceIsDrawn) {
    // Each spawn draws its own speeds when it is built, then its position:
    // the order the level relies on for repeatable runs.
    Map::place = 0;
    // Camera positions other than 0, so that the expected places below show the camera offset
    // being added.
    Map::cameraLeft = 100;
    Map::cameraTop = 50;
    const std::uint64_t seed = 77;
    Random::seed(seed);
    // What each spawn held in the frame that made it.
    struct Spawn {
        bool seen = false;
        Float x = 0, y = 0, vx = 0, vy = 0;
    } leaf, mote;
    // Keeps the first object of a kind and ignores later ones. The values are copied because later
    // frames move the object.
    auto note = [](Spawn& spawn, const Sprites::Ptr& o) {
        if (spawn.seen || !o) return;
        spawn = {true, o->x, o->y, o->vx, o->vy};
    };
    // Spawns come at random, so frames are run until both kinds have appeared, with 400 as the
    // limit.
    for (int frame = 0; frame < 400 && !(leaf.seen && mote.seen); ++frame) {
        game->update();
        for (const auto& o : Sprites::sprite) {
            if (std::dynamic_pointer_cast<Leaf>(o)) note(leaf, o);
            if (std::dynamic_pointer_cast<AtmopsphericParticle>(o)) note(mote, o);
        }
    }
    ASSERT_TRUE(leaf.seen && mote.seen);
    const auto draws = drawsFrom(seed, 20000);

    // A leaf draws its image, drift, rise and fall and depth (five draws),
    // then the level draws its height; a mote draws its drift, rise, layer
    // and alpha (four), then the level draws its x.
    auto leafFrom = [&draws](std::size_t a) {
        Float vx = std::floor(draws[a + 1] * -1) - 0.5;
        Float vy = std::floor(draws[a + 2] * 3) - std::floor(draws[a + 3] * 2);
        // Rise and fall can cancel out; such a leaf gets 1 instead of having no vertical speed of
        // its own.
        if (vy == 0) vy = 1;
        const Float layer = std::floor(draws[a + 4] * 3) + 2;
        return Spawn{true, 0, 50 + std::floor(draws[a + 5] * 1080), vx - 0.1 * layer, vy + 0.1 * layer};
    };
    // `b` is the index of the mote's first draw. The alpha draw at b + 3 is not used here, but it
    // still takes its place before the x at b + 4. A d of 0, 1 or 2 gives a vertical speed of 1,
    // -1 or -2 before the layer's share is taken off.
    auto moteFrom = [&draws](std::size_t b) {
        const Float vx = std::floor(draws[b] * -1) - 0.5;
        const Float d = std::floor(draws[b + 1] * 3);
        const Float vy = d == 0 ? 1 : -d;
        const Float layer = std::floor(draws[b + 2] * 2) + 4;
        return Spawn{true, 100 + std::floor(draws[b + 4] * 1920), 0, vx - layer * 0.05, vy - layer * 0.05};
    };
    long a = -1, b = -1;
    // Tries each index as a possible start and keeps the first that fits. Position and both speeds
    // must match in one run of neighbouring draws, so a place drawn before the object was built
    // would not be found. The bound keeps the furthest index, i + 5, inside the list.
    for (std::size_t i = 0; i + 6 < draws.size(); ++i) {
        const Spawn l = leafFrom(i);
        if (a < 0 && l.y == leaf.y && l.vx == leaf.vx && l.vy == leaf.vy) a = static_cast<long>(i);
        const Spawn m = moteFrom(i);
        if (b < 0 && m.x == mote.x && m.vx == mote.vx && m.vy == mote.vy) b = static_cast<long>(i);
    }
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);

    // The clouds of a level start: x, then z.
    Sprites::start();
    Map::screenLockedRight = 9000;
    Map::screenLockedTop = 0;
    // The same seed as before, so the list of draws made above also describes this run.
    Random::seed(seed);
    game->prerenderComplete();
    std::shared_ptr<Cloud> cloud;
    for (const auto& o : Sprites::sprite) {
        if (!cloud) cloud = std::dynamic_pointer_cast<Cloud>(o);
    }
    ASSERT_TRUE(cloud);
    // With the right lock at 9000 the range is 10920 - 200 - 5160 = 5560 wide, so x lies from 5160
    // up to 10720.
    long c = findDraw(draws, cloud->x, [](double d) { return d * (9000 + 1920 - 200 - 5160) + 5160; });
    ASSERT_GE(c, 0);
    // The draw right after x must be the depth. The object holds it less 1, which is why 1 is
    // added back.
    EXPECT_DOUBLE_EQ(cloud->z + 1, draws[c + 1] * 3480);
    Map::screenLockedRight = Map::screenLockedTop = -1;
}

TEST_F(GameTest, LocksAtTheEndsOfTheNumberRangeStartALevel) {
    // Locks far outside any grid saturate when read; the level still starts.
    for (const char* placeAndTown : {"0/0", "1/900"}) {
        Sprites::start();
        Map::place = 0;
        const std::string text = std::string("null/1/1/26,/") + placeAndTown +
                                 "///1/-99999999999/99999999999/-99999999999/99999999999/";
        ASSERT_TRUE(Levels::load(-1, text, nullptr)) << placeAndTown;
        EXPECT_EQ(Map::screenLockedRight, 2147483647);
        game->prerenderComplete();
        // Calculating with locks at both ends of the range could produce an infinity or a NaN,
        // which would then stay in the camera position.
        EXPECT_TRUE(std::isfinite(Map::cameraLeft) && std::isfinite(Map::cameraTop)) << placeAndTown;
    }
    // The prerendering state is static and outlives the loads above, so it is put back together
    // with the loading screen and the locks.
    Tilesheets::prerendering = false;
    Tilesheets::prerenderCallBack = nullptr;
    Tilesheets::releaseLoadingScreen();
    Map::screenLockedTop = Map::screenLockedBottom = Map::screenLockedLeft = Map::screenLockedRight = -1;
}

TEST_F(GameTest, ThePlayClockCountsPausedTimeAndStopsWhenCompleted) {
    // Static for the captureless clock; set here so a repeated run starts
    // from the same time.
    static Int now;
    now = 1000;
    // The clock is a static that can be exchanged. It has to be put back at the end, or later
    // tests would run on a time that stands still.
    auto* const realClock = Game::clock;
    Game::clock = [] { return now; };
    // Equal to the starting time, so the first frame measures just its own 16.
    Game::prevTimer = 1000;
    Game::gameTimer = 0;
    Game::completed = false;
    const struct {
        bool paused, completed;
        Int step;
        Int expected;
    } frames[] = {{false, false, 16, 16}, {true, false, 20, 36}, {false, true, 50, 36}, {false, false, 10, 46}};
    for (const auto& f : frames) {
        Game::paused = f.paused;
        Game::completed = f.completed;
        now += f.step;
        game->update();
        EXPECT_EQ(Game::gameTimer, f.expected);
        EXPECT_EQ(Game::prevTimer, now);
    }
    // Weeks of play stop the clock at its top instead of wrapping.
    Game::gameTimer = 2147483647 - 5;
    now += 100;
    game->update();
    EXPECT_EQ(Game::gameTimer, 2147483647);
    Game::clock = realClock;
    Game::paused = Game::completed = false;
    Game::gameTimer = 0;
}

// The rows show that a banner needs a name and also a fitting place: place 921 has a name and
// still shows none. The progress bar comes at levels 3 and 899, and the town rows show nothing at
// all.
TEST_F(GameTest, TheLevelStartShowsBannersByLevelAndPlace) {
    ASSERT_TRUE(Assets::init());  // the banners load their skeletons
    const struct {
        Int level, place, inTown;
        const char* placeName;
        bool banner, bar, letterBox;
    } cases[] = {
        {1, 0, 0, "Treevale Woods", true, false, true},
        {1, 0, 0, "", false, false, true},
        {3, 0, 0, "Treevale Woods", false, true, false},
        {899, 2, 0, "", false, true, false},
        {1, 921, 0, "Tutorial", false, false, true},
        {921, 921, 0, "", false, false, true},
        {901, 901, 1, "", false, false, false},
        {900, 900, 1, "", false, false, false},
    };
    for (const auto& c : cases) {
        // Start values that the level start has to change. Without clearing them, a banner from
        // the row before would count as shown.
        Game::placeName = nullptr;
        Game::progressBar = nullptr;
        Game::letterBoxDir = 0;
        Game::gameCupCakes = 4;
        Game::currentLevel = c.level;
        Game::PLACE_NAME = c.placeName;
        Map::place = c.place;
        Map::inTown = c.inTown;
        Sprites::start();
        game->prerenderComplete();
        const std::string row = std::to_string(c.level) + " at " + std::to_string(c.place);
        EXPECT_EQ(Game::placeName != nullptr, c.banner) << row;
        EXPECT_EQ(Game::progressBar != nullptr, c.bar) << row;
        if (c.bar) {
            EXPECT_EQ(Game::progressBar->int_, c.level) << row;
        }
        // Here the bars begin fully in, at 0, and stay for 150, unlike a call to letterBox, which
        // slides them in from 400.
        EXPECT_EQ(Game::letterBoxDir == 1 && Game::letterBoxTimer == 150 && Game::letterBoxY == 0, c.letterBox) << row;
        // Only level 1 starts the count again from 0; the other rows keep the 4 set above.
        EXPECT_EQ(Game::gameCupCakes, c.level == 1 ? 0 : 4) << row;
    }
    Game::placeName = nullptr;
    Game::progressBar = nullptr;
    Game::PLACE_NAME.clear();
    Map::place = 0;
    Map::inTown = 0;
}

TEST_F(GameTest, WorldMapsStartTheCameraOnTheWalkerAndPlacesSetTheReturnPoint) {
    auto const saved = MapPlayer::mapPosition;
    // The shipped world map's size, on which its locks lie.
    Map::init(96, 64);
    Map::inTown = 1;
    Map::place = 900;
    Game::currentLevel = 900;
    MapPlayer::mapPosition = FloatPoint{0, 0};
    game->prerenderComplete();
    // With the saved position at 0, 0 the camera is centred on 5200, 2280, which makes its corner
    // 4240, 1740.
    EXPECT_EQ(Map::cameraLeft, 5200 - 960);
    EXPECT_EQ(Map::cameraTop, 2280 - 540);

    // The left lock lies to the right of the wanted 4240, so the camera has to stop at 5000.
    Map::screenLockedLeft = 5000;
    Map::screenLockedBottom = 0;
    Sprites::start();
    game->prerenderComplete();
    EXPECT_EQ(Map::cameraLeft, 5000);
    EXPECT_EQ(Map::cameraTop, 1080);
    Map::screenLockedLeft = Map::screenLockedBottom = -1;

    // The position is not cleared between visits, so the row for 902 holds with the point that 913
    // left behind.
    const struct {
        Int place;
        FloatPoint point;
    } visits[] = {{913, {3000, 680}}, {902, {3000, 680}}, {915, {810, 1240}}};
    for (const auto& v : visits) {
        Sprites::start();
        Map::place = v.place;
        Game::currentLevel = v.place;
        game->prerenderComplete();
        EXPECT_EQ(MapPlayer::mapPosition, v.point) << v.place;
    }
    MapPlayer::mapPosition = saved;
    Map::place = 0;
    Map::inTown = 0;
}

// ------------------------------------------------------------ entrance

class EntranceTest : public GameTest {
protected:
    // Stands in the middle of column 5, on the top edge of a floor that SetUp lays across the
    // whole of row 8, so the players have something to land on wherever they come out.
    std::shared_ptr<Entrance> entrance;

    void SetUp() override {
        GameTest::SetUp();
        Game::currentLevel = 2;
        for (Int c = 0; c < Map::columns; ++c) setTile(c, 8, 26);
        entrance = std::make_shared<Entrance>();
        Sprites::add(entrance, true, false, 5 * 80 + 40, 8 * 80, 0);
        entrance->start();
    }

    // Steps the objects only. Neither the level screen nor the camera is updated, which the
    // off-screen test relies on.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) Sprites::update();
    }
};

// However many pads are connected, just one player comes out by itself. The rows share one test,
// so each begins with an empty table, a fresh camera and a new entrance.
TEST_F(EntranceTest, CreatesPlayersByThePadsConnected) {
    const struct {
        Int pads;
        size_t players;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {4, 1}};
    for (const auto& c : cases) {
        Sprites::start();
        Game::NUM_PLAYERS = 0;
        Map::cameraStart();
        entrance = std::make_shared<Entrance>();
        Sprites::add(entrance, true, false, 5 * 80 + 40, 8 * 80, 0);
        entrance->start();
        Controls::NUM_CONTROLLERS = c.pads;
        run(Entrance::COUNTDOWN + 5);
        EXPECT_EQ(Player::players.size(), c.players) << c.pads << " pads";
        ASSERT_FALSE(Player::players.empty());
        EXPECT_EQ(Sprites::player, Player::players[0]);
        EXPECT_TRUE(Game::player1HUD);
        // The entrance holds the camera only until a player is out; after that it must no longer
        // pull on the view.
        EXPECT_FALSE(Map::cameraTargetsContains(entrance.get()));
        EXPECT_TRUE(Main::player1 && Main::player2);
    }
}

TEST_F(EntranceTest, TheSecondPlayerJoinsWithStartWhilePlayerOneStands) {
    Controls::NUM_CONTROLLERS = 2;
    // The extra 40 frames let the first player land, because a second one can join only while the
    // first stands.
    run(Entrance::COUNTDOWN + 40);  // player 1 out and landed
    ASSERT_EQ(Player::players.size(), 1u);
    auto first = Player::players[0];
    ASSERT_GT(first->grounded, 0);
    Controls::controllers[1]->START = true;
    run(1);
    ASSERT_EQ(Player::players.size(), 2u);
    EXPECT_TRUE(Game::TWO_PLAYERS);
    // The second player appears one tile, 80 pixels, to the left of the first.
    EXPECT_EQ(Player::players[1]->x, first->x - 80);
    EXPECT_EQ(Player::players[1]->controller, Controls::controllers[1]);
    EXPECT_EQ(Game::player2HUD->x, 1470);
    // With both players in, more presses of Start must not bring a third.
    Controls::controllers[0]->START = true;
    run(5);
    EXPECT_EQ(Player::players.size(), 2u);
}

// What joins a second player: with two pads plugged in, the second pad's
// Start once the first player stands. The keyboard's Enter joins nobody (the
// keyboard drives the first player only, and with pads plugged in, none).
TEST_F(EntranceTest, ASecondPadsStartJoinsTheSecondPlayerAndEnterDoesNot) {
    Controls::pads.clear();
    auto keyboard = std::make_shared<Controller_Keyboard>();
    const auto savedKeyboard = Controls::keyboard1;
    Controls::keyboard1 = keyboard;
    // Pads are given out in the order they are plugged in: 21 drives the first player and 22 is
    // left for the second.
    Controls::padAdded(21);
    Controls::padAdded(22);
    ASSERT_EQ(Controls::NUM_CONTROLLERS, 2);
    run(Entrance::COUNTDOWN + 40);
    ASSERT_EQ(Player::players.size(), 1u);
    EXPECT_EQ(Player::players[0]->controller->id, 21);

    keyboard->START = true;  // Enter
    run(5);
    EXPECT_EQ(Player::players.size(), 1u);
    // Released before the pad's turn, so that the join below can come only from pad 22.
    keyboard->START = false;

    Controls::padButton(22, GamePad::START, true);
    run(1);
    ASSERT_EQ(Player::players.size(), 2u);
    EXPECT_EQ(Player::players[1]->controller->id, 22);
    EXPECT_TRUE(Game::TWO_PLAYERS);
    // The button is let go and both pads are unplugged before the saved keyboard returns, so the
    // static pad list ends up empty.
    Controls::padButton(22, GamePad::START, false);
    Controls::padRemoved(21);
    Controls::padRemoved(22);
    Controls::pads.clear();
    Controls::keyboard1 = savedKeyboard;
}

TEST_F(EntranceTest, TwoPlayerGamesBringBothWithoutAButton) {
    Controls::NUM_CONTROLLERS = 2;
    Game::TWO_PLAYERS = true;
    // The players come out one frame apart: the first when the countdown ends, the second on the
    // next frame.
    run(Entrance::COUNTDOWN);
    EXPECT_EQ(Player::players.size(), 1u);
    run(1);
    EXPECT_EQ(Player::players.size(), 2u);
}

TEST_F(EntranceTest, AnEntranceOffScreenNeverCounts) {
    // The entrance stands at x 440, far to the left of this frame, and nothing here moves the
    // camera back.
    Map::cameraLeft = 5000;
    run(Entrance::COUNTDOWN + 10);
    EXPECT_TRUE(Player::players.empty());
}

TEST_F(EntranceTest, StartCameraAndYOffsetProperties) {
    Map::cameraStart();
    auto e = std::make_shared<Entrance>();
    // The offset arrives as text: 800 - 40 - 1 = 759. The plain entrance further down has text
    // that is no number, which counts as no offset and leaves 799.
    e->properties = std::make_shared<Map::Properties>(Map::Properties{{"Start camera on me[b]", "yes"}, {"Y offset", "-40"}});
    Map::screenLockedTop = 0;
    Map::screenLockedLeft = 0;
    Sprites::add(e, true, false, 1500, 800, 0);
    e->start();
    // An entrance that places the camera itself is not a camera target, while the plain one below
    // is.
    EXPECT_FALSE(Map::cameraTargetsContains(e.get()));
    EXPECT_EQ(Map::cameraLeft, 1500 - 960);
    EXPECT_EQ(e->y, 800 - 40 - 1);

    auto plain = std::make_shared<Entrance>();
    plain->properties = std::make_shared<Map::Properties>(Map::Properties{{"Y offset", "abc"}});
    Sprites::add(plain, true, false, 100, 800, 0);
    plain->start();
    EXPECT_EQ(plain->y, 799);
    EXPECT_TRUE(Map::cameraTargetsContains(plain.get()));
    Map::screenLockedTop = Map::screenLockedLeft = -1;
}

// A level whose entrance starts the camera on itself has no camera target
// until its first player is out; that player comes out at the entrance, not
// inside the frame the place before left behind (the world map's, thousands
// of pixels to the right).
TEST_F(EntranceTest, TheFirstPlayerComesOutAtAnEntranceThatStartsTheCamera) {
    Sprites::start();
    Map::cameraStart();
    Map::screenLockedLeft = 0;
    Map::screenLockedTop = 0;
    // Stands for the frame left by the place before: its left edge is at 4740, while the entrance
    // is at x 280.
    Map::constrainLeft = Map::camX = 5700 - 960;
    Map::constrainTop = Map::camY = 1180 - 540;
    auto e = std::make_shared<Entrance>();
    (*e->properties)["Start camera on me[b]"] = "true";
    Sprites::add(e, true, false, 3 * 80 + 40, 8 * 80, 0);
    e->start();
    // The camera moves before the objects in each frame. The loop ends as soon as a player exists,
    // so the position is checked before that player can walk away.
    for (int i = 0; i < Entrance::COUNTDOWN + 1 && Player::players.empty(); ++i) {
        Map::updateCamera();
        Sprites::update();
    }
    ASSERT_EQ(Player::players.size(), 1u);
    EXPECT_EQ(Player::players[0]->x, e->x);
    // Centring on x 280 would put the left edge at -680, and the left lock holds it at 0.
    EXPECT_EQ(Map::cameraLeft, 0);
    Map::screenLockedTop = Map::screenLockedLeft = -1;
    Map::constrainLeft = Map::constrainTop = Map::camX = Map::camY = 0;
}

// ------------------------------------------------------------ restart

TEST_F(GameTest, ASamePlaceRestartRestoresTheLoadedCells) {
    // The level of number 7 is read from its file by the level screen's start,
    // at the place that is already showing, so it is built inside the read.
    TempFolder folder;
    folder.writeText("map7.map",
                     "null/6/3/0,0,0,0,0,0,0,256,0,0,10752,0,26,26,26,26,26,26,/0/0///1/-1/-1/-1/-1/");
    // Level 7 shows the progress bar, whose skeleton comes from the build.
    Assets::init();
    std::vector<Assets::Entry> entries = {{"levels/1-1/map7.map", folder.path() + "map7.map", Assets::Kind::Text}};
    // The skeleton's entries are looked up while the normal table is still in place, because
    // setEntries replaces it with this short list.
    for (const char* ext : {".json", ".atlas", ".png"}) {
        if (const auto* entry = Assets::find(std::string("art/sprites/animated/distanceBar") + ext)) entries.push_back(*entry);
    }
    Assets::setEntries(entries);
    const std::vector<Int> loaded = {0, 0, 0, 0, 0, 0, 0, 256, 0, 0, 10752, 0, 26, 26, 26, 26, 26, 26};
    Game::currentArea = 1;
    Game::currentLevelSet = 1;
    Game::currentLevel = 7;
    Game::inEditor = false;
    Map::place = 0;
    game->start();
    // Brings back the normal asset table, as the temporary one points into a folder that goes away
    // with this test.
    Assets::init();
    ASSERT_EQ(Map::map, loaded);
    ASSERT_TRUE(Map::backup);
    EXPECT_EQ(*Map::backup, loaded);
    EXPECT_TRUE(Entrance::getInstance());

    // Objects change cells while the level runs.
    Map::updateCell(Map::getCell(4, 1), 1, 0);
    Map::updateCell(Map::getCell(2, 2), 0, 0);
    Ink::add();
    // Called directly, without a countdown. It must remove the splat, restore the cells from the
    // backup and build the entrance again.
    Game::reset();
    EXPECT_TRUE(Ink::inks.empty());
    EXPECT_EQ(Map::map, loaded);
    EXPECT_TRUE(Entrance::getInstance());
    EXPECT_EQ(Map::cameraLimitLeft, 0);
}

}  // namespace
