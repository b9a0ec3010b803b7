#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/ControlInstruction.h"
#include "skeletal/runtime/Rig.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPointer.h"
#include "worldmap/MapSign.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapLocationTest : public WorldMapTest {
protected:
    using Props = std::vector<std::pair<std::string, std::string>>;

    std::shared_ptr<MapLocation> location(const Props& props, Float x = 1000, Float z = 1000) {
        auto l = std::make_shared<MapLocation>();
        for (const auto& [key, value] : props) (*l->properties)[key] = value;
        Sprites::add(l, true, true, x, 1, z + 1);  // start moves it up by 1
        return l;
    }

    static bool hasPointer() {
        for (const auto& o : Sprites::sprite) {
            if (std::dynamic_pointer_cast<MapPointer>(o)) return true;
        }
        return false;
    }
};

// -1 hides a level and padlocks a place; the places of the story's next
// step (StoryCompass) are flagged, unless hidden or padlocked, and an open
// place whose business is done, or that the story has yet to reach, is not.
TEST_F(MapLocationTest, QuestValuesHidePadlockOrFlag) {
    struct Case {
        const char* name;
        const char* map;
        std::vector<std::pair<std::string, Int>> quests;
        bool visible, locked, flagged;
    };
    // The forest's values each row sets; the rows change some of them.
    const std::vector<std::pair<std::string, Int>> start = {
        {"QUEST_TREEVALE", 0}, {"LEVEL_TREEVALE", -1}, {"LEVEL_101", -1}, {"LEVEL_102", -1},
        {"LEVEL_103", -1},     {"LEVEL_104", -1},      {"LEVEL_105", -1}, {"QUEST_TREEVALE_FARMER", 0}};
    const Case cases[] = {
        {"101", "1", {{"LEVEL_101", -1}}, false, false, false},
        {"101", "1", {{"QUEST_TREEVALE", 1}, {"LEVEL_101", 0}}, true, false, true},
        {"101", "1", {{"QUEST_TREEVALE", 2}, {"LEVEL_101", 2}}, true, false, false},  // finished
        {"treevale_boss", "922", {{"LEVEL_TREEVALE_BOSS", -1}}, false, false, false},  // a boss place is a level
        {"nowhere", "904", {}, true, false, false},                                    // no such value
        // The next step, but padlocked: nothing to call to.
        {"treevale", "901", {{"QUEST_TREEVALE", 1}, {"LEVEL_TREEVALE", -1}}, true, true, false},
        // The farmer's news and the stamp errand, once Green Acre is crossed.
        {"treevale", "901", {{"QUEST_TREEVALE", 2}, {"LEVEL_TREEVALE", 1}, {"LEVEL_101", 1}}, true, false, true},
        {"treevale", "901", {{"QUEST_TREEVALE", 2}, {"LEVEL_TREEVALE", 1}, {"LEVEL_101", 0}}, true, false, false},
        {"lighthouse",
         "903",
         {{"LEVEL_LIGHTHOUSE", 1}, {"QUEST_TREEVALE", 3}, {"LEVEL_101", 1}, {"LEVEL_102", 1}, {"LEVEL_103", 1}},
         true, false, true},
        {"lighthouse", "903", {{"LEVEL_LIGHTHOUSE", 0}, {"QUEST_TREEVALE", 1}}, true, false, false},
        // Open and never entered, but not where the story goes on.
        {"port", "905", {{"LEVEL_PORT", 0}, {"QUEST_TREEVALE", 1}}, true, false, false},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : start) Quests::setByName(key, value);
        for (const auto& [key, value] : c.quests) Quests::setByName(key, value);
        auto l = location({{"Name", c.name}, {"Map", c.map}});
        l->update();
        EXPECT_EQ(l->visible, c.visible) << c.name;
        EXPECT_EQ(l->lock != nullptr, c.locked) << c.name;
        EXPECT_EQ(hasPointer(), c.flagged) << c.name;
        EXPECT_EQ(l->rig->currentSkin(), std::string(c.name) == "treevale_boss" ? "grasslandsBoss" : "grasslands");
        if (std::string(c.map) != "1" && std::string(c.map) != "922") {
            EXPECT_EQ(l->rig->currentAnimation(), "justwhite") << c.name;
        }
        Sprites::clearAll();
    }
}

// The mark follows the story within one visit: the set a talk has shown,
// revealed as the map is up, takes the pointer from the town whose talk it
// was, and the town stops calling.
TEST_F(MapLocationTest, ThePointerMovesOnWhenTheStoryDoes) {
    for (const auto& [key, value] : std::vector<std::pair<std::string, Int>>{
             {"QUEST_TREEVALE", 2}, {"LEVEL_TREEVALE", 1}, {"LEVEL_101", 1}, {"LEVEL_102", -1}})
        Quests::setByName(key, value);
    auto town = location({{"Name", "treevale"}, {"Map", "901"}});
    auto road = location({{"Name", "102"}, {"Map", "2"}}, 1600, 1000);
    auto pointedAt = [] {
        std::vector<GameObject*> targets;
        for (const auto& o : Sprites::sprite) {
            auto pointer = std::dynamic_pointer_cast<MapPointer>(o);
            if (pointer && pointer->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) targets.push_back(pointer->target.get());
        }
        return targets;
    };
    frames(1);
    EXPECT_EQ(pointedAt(), std::vector<GameObject*>{town.get()});
    Quests::LEVEL_102 = 0;  // as the reveal leaves it
    road->visible = true;
    frames(2);
    EXPECT_EQ(pointedAt(), std::vector<GameObject*>{road.get()});
}

// A padlocked arena says on its sign what it waits for while a token stands
// at the padlock (the arenas open one after another); stepped off, the sign
// names the place again. An open place's sign names it with a token on it.
TEST_F(MapLocationTest, APadlockedArenaSaysOnItsSignWhatItWaitsFor) {
    Map::place = 935;
    Quests::LEVEL_MOON_ARENA = -1;
    auto arena = location({{"Name", "moon_arena"}, {"Map", "920"}, {"Location Name", "moon arena"}});
    std::shared_ptr<MapSign> sign;
    for (const auto& o : Sprites::sprite) {
        if (auto s = std::dynamic_pointer_cast<MapSign>(o); s && s->location == arena) sign = s;
    }
    ASSERT_TRUE(sign);
    auto t = walkingToken(1000, 1400);
    frames(2);
    EXPECT_EQ(sign->text, "Moon Arena");
    t->z = 1040;
    frames(2);
    EXPECT_EQ(sign->text, "Opens once the Crablantis arena is won");
    t->z = 1400;
    frames(2);
    EXPECT_EQ(sign->text, "Moon Arena");

    Sprites::clearAll();
    Quests::LEVEL_MOON_ARENA = 0;
    auto open = location({{"Name", "moon_arena"}, {"Map", "920"}, {"Location Name", "moon arena"}});
    auto u = walkingToken(1000, 1040);
    frames(2);
    for (const auto& o : Sprites::sprite) {
        if (auto s = std::dynamic_pointer_cast<MapSign>(o)) {
            EXPECT_EQ(s->text, "Moon Arena");
        }
    }
}

TEST_F(MapLocationTest, AHeldButtonWithinEightyEntersWithTheLevelSelection) {
    auto l = location({{"Area", "2"}, {"Map", "903"}, {"Level Set", "x"}, {"Name", "somewhere"},
                       {"Location Name", "the  old lighthouse"}});
    auto t = walkingToken(1000, 1081);  // 81 pixels: no prompt
    pad->A_DOWN = true;
    for (int i = 0; i < 60; ++i) l->update();
    EXPECT_EQ(Game::exitTimer, 0);
    EXPECT_FALSE(l->showInstruction);
    EXPECT_FALSE(l->playerOn);
    t->z = 1079;  // walking on with the button held: in at once
    l->update();
    EXPECT_EQ(Game::exitTimer, 50);
    EXPECT_EQ(Game::currentArea, 2);
    EXPECT_EQ(Game::currentLevel, 903);
    EXPECT_EQ(Game::currentLevelSet, 0);
    EXPECT_EQ(Game::PLACE_NAME, "The  Old Lighthouse");
    EXPECT_EQ(t->target, l);
    EXPECT_EQ(t->rig, nullptr);
    // While the countdown runs no location prompts or enters.
    Game::currentLevel = 5;
    l->update();
    EXPECT_EQ(Game::currentLevel, 5);
}

// The old tree's location leads to the tree until its fall is kept; felled
// with the escape still to end (a game left during the escape), it leads
// into the escape; once the escape has ended, to the tree again.
TEST_F(MapLocationTest, TheFelledOldTreeLeadsIntoTheEscapeUntilTheEscapeHasEnded) {
    const struct {
        Int felled, escaped, place;
    } cases[] = {{0, 0, 922}, {1, 0, 933}, {1, 1, 922}};
    for (const auto& c : cases) {
        Quests::LEVEL_TREEVALE_BOSS = c.felled;
        Quests::QUEST_PIRATE_ESCAPE = c.escaped;
        Game::exitTimer = 0;
        auto l = location({{"Name", "treevale_boss"}, {"Map", "922"}});
        auto t = walkingToken(1000, 1081);
        pad->A_DOWN = true;
        for (int i = 0; i < 60; ++i) l->update();
        t->z = 1079;  // walking on with the button held
        l->update();
        EXPECT_EQ(Game::exitTimer, 50) << c.felled << c.escaped;
        EXPECT_EQ(Game::currentLevel, c.place) << c.felled << c.escaped;
        pad->A_DOWN = false;
        Sprites::clearAll();
    }
}

// Two tokens are tested in list order every frame: the prompt and the
// location's animation end as the second token's test leaves them, and
// either player's button enters.
TEST_F(MapLocationTest, WithTwoTokensTheSecondOneTestedDecidesThePromptAndEitherEnters) {
    Game::TWO_PLAYERS = true;
    auto pad2 = std::make_shared<Controller>();
    Controls::controllers[1] = pad2;
    auto l = location({{"Area", "2"}, {"Map", "1"}, {"Name", "somewhere"}});  // a level: no marker of its own
    auto first = walkingToken(1000, 1300);
    ASSERT_EQ(MapPlayer::mapplayers.size(), 2u);
    auto second = MapPlayer::mapplayers[1];
    second->timer = first->timer;  // appeared with the first
    for (int i = 0; i < 60; ++i) l->update();
    ASSERT_FALSE(l->playerOn);

    second->z = 1040;  // only the second stands on it
    l->update();
    EXPECT_TRUE(l->showInstruction);
    EXPECT_EQ(l->rig->currentAnimation(), "idleover");
    EXPECT_EQ(countInTable<ControlInstruction>(), 1);

    first->z = 1040;  // now only the first: the second, tested last, is away
    second->z = 1300;
    l->update();
    EXPECT_FALSE(l->showInstruction);
    EXPECT_EQ(l->rig->currentAnimation(), "animation");
    EXPECT_EQ(countInTable<ControlInstruction>(), 1) << "made by the first's test, then told to close";

    first->z = 1300;  // the second player's button, on it, enters
    second->z = 1040;
    pad2->A_DOWN = true;
    l->update();
    EXPECT_EQ(Game::exitTimer, 50);
    EXPECT_EQ(Game::currentLevel, 1);
    EXPECT_EQ(second->target, l);
    EXPECT_NE(first->target, l);
    Game::TWO_PLAYERS = false;
}

// A token standing on a location when the map starts (back from the place,
// or a game continued there) is shown the prompt as soon as it appears, and
// a fresh press enters without a step off; the button held from the screen
// before does not, nor anything while the token has yet to appear. A
// padlocked place only shakes.
TEST_F(MapLocationTest, StartingOnItPromptsAtOnceAndAFreshPressEntersAndAPadlockOnlyShakes) {
    auto l = location({{"Name", "somewhere"}});
    auto t = walkingToken(1000, 1040);
    t->timer = 0;  // not yet appeared
    pad->A_DOWN = true;
    l->update();
    EXPECT_TRUE(l->playerOn);
    EXPECT_FALSE(l->showInstruction);
    pad->A_DOWN = false;
    l->update();
    pad->A_DOWN = true;
    l->update();
    EXPECT_EQ(Game::exitTimer, 0) << "a press while the token has yet to appear";

    t->timer = MapPlayer::APPEAR_FRAME + 1;
    l->update();
    EXPECT_TRUE(l->showInstruction);
    EXPECT_EQ(countInTable<ControlInstruction>(), 1);
    EXPECT_EQ(l->rig->currentAnimation(), "idleover");
    for (int i = 0; i < 70; ++i) l->update();
    EXPECT_TRUE(l->playerOn);
    EXPECT_EQ(Game::exitTimer, 0) << "the button held since";
    pad->A_DOWN = false;
    l->update();
    EXPECT_EQ(Game::exitTimer, 0);
    pad->A_DOWN = true;
    l->update();
    EXPECT_TRUE(l->playerOn);
    EXPECT_EQ(Game::exitTimer, 50);
    EXPECT_EQ(t->target, l);

    Game::exitTimer = 0;
    Quests::setByName("LEVEL_TREEVALE", -1);
    auto locked = location({{"Name", "treevale"}, {"Map", "901"}}, 2000, 1000);
    t->x = 2000;
    t->z = 1200;
    for (int i = 0; i < 60; ++i) locked->update();
    t->z = 1040;
    locked->update();
    EXPECT_EQ(Game::exitTimer, 0);
    EXPECT_FALSE(locked->showInstruction);
    EXPECT_GT(locked->shake, 4.8);
    EXPECT_LE(std::abs(locked->ho), 5);
}

// Only the first reveal after the map is built waits 180 frames; the
// unlock counts on-screen frames only; then 120 frames on the location.
TEST_F(MapLocationTest, QueuedNamesAreRevealedInTurn) {
    Quests::setByName("LEVEL_101", -1);
    Quests::setByName("LEVEL_102", -1);
    auto first = location({{"Name", "101"}}, 500, 500);
    auto second = location({{"Name", "102"}}, 900, 500);
    auto t = walkingToken(3000, 2500);
    Quests::GIVE_LOCATION = {"101", "102"};
    for (int i = 0; i < 180; ++i) first->update();
    EXPECT_EQ(first->state, Sprites::STATE_IDLE);
    first->update();
    EXPECT_EQ(first->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(Map::cameraTargets, (std::vector<std::shared_ptr<GameObject>>{first}));
    Map::cameraLeft = 5000;  // off screen: the unlock waits
    for (int i = 0; i < 100; ++i) first->update();
    EXPECT_EQ(first->state, Sprites::STATE_ACTIVE);
    Map::cameraLeft = 0;
    for (int i = 0; i < 60; ++i) first->update();
    EXPECT_EQ(first->state, Sprites::STATE_ACTIVE);
    first->update();
    EXPECT_EQ(first->state, Sprites::STATE_ON);
    EXPECT_TRUE(first->visible);
    for (int i = 0; i < 121; ++i) first->update();
    EXPECT_EQ(first->state, Sprites::STATE_IDLE);
    EXPECT_EQ(Quests::get("LEVEL_101"), 0);
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"102"}));
    EXPECT_EQ(Map::cameraTargets, (std::vector<std::shared_ptr<GameObject>>{t}));
    second->update();
    EXPECT_EQ(second->state, Sprites::STATE_ACTIVE) << "the shared wait has already run";
}

// A name queued for another world map (an arena won here opens one on the
// Crablantis map) neither blocks this map's reveals nor its camera: this map
// reveals its own names in queue order, and the others keep theirs.
TEST_F(MapLocationTest, NamesForAnotherMapWaitTheirTurnWithoutBlockingThisMapsReveals) {
    Quests::setByName("LEVEL_101", -1);
    Quests::setByName("LEVEL_102", -1);
    Quests::setByName("LEVEL_LIGHTHOUSE", 1);
    Quests::setByName("QUEST_TREEVALE", 1);
    Quests::setByName("QUEST_LIGHTHOUSE_FOX", 1);
    auto first = location({{"Name", "101"}}, 500, 500);
    auto second = location({{"Name", "102"}}, 900, 500);
    auto open = location({{"Name", "lighthouse"}, {"Map", "903"}}, 3000, 2700);
    auto t = walkingToken(3000, 2500);
    Quests::GIVE_LOCATION = {"CRABLANTIS_ARENA", "102", "MOON_ARENA", "101"};
    auto reveal = [&](const std::shared_ptr<MapLocation>& l) {
        for (int i = 0; i < 600 && l->state == Sprites::STATE_IDLE; ++i) frames(1);
        ASSERT_EQ(l->state, Sprites::STATE_ACTIVE) << l->name;
        for (int i = 0; i < 400 && l->state != Sprites::STATE_IDLE; ++i) frames(1);
        EXPECT_EQ(l->state, Sprites::STATE_IDLE) << l->name;
        EXPECT_EQ(Quests::get("LEVEL_" + l->name), 0) << l->name;
    };
    Map::cameraTargets.clear();
    reveal(second);
    EXPECT_EQ(first->state, Sprites::STATE_IDLE) << "101 waits behind 102";
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"CRABLANTIS_ARENA", "MOON_ARENA", "101"}));
    reveal(first);
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"CRABLANTIS_ARENA", "MOON_ARENA"}));

    // Only other maps' names left: a token walking up to an open location
    // brings it into the camera again.
    EXPECT_FALSE(MapLocation::pendingReveal());
    t->z = 2600;
    frames(1);
    EXPECT_TRUE(open->onCam);
}

TEST_F(MapLocationTest, NamesAreCapitalisedWordByWord) {
    EXPECT_EQ(MapLocation::capitalise("green acre"), "Green Acre");
    EXPECT_EQ(MapLocation::capitalise("the  lighthouse"), "The  Lighthouse");
    EXPECT_EQ(MapLocation::capitalise(" x mAP"), " X MAP");
    EXPECT_EQ(MapLocation::capitalise(""), "");
}

// The token slides on a little after the keys are let go. Stopped with its
// feet on a pad, it always ends where the pad answers it, with the prompt
// up; stopped off the pad it stays off.
TEST_F(MapLocationTest, ATokenThatStopsOnAPadsRimStepsOnAndGetsThePrompt) {
    struct Case {
        Float releaseAt;  // the token's x as the key is let go, walking left
        bool onThePad;
    };
    for (const Case c : {Case{1160, false}, Case{1095, true}, Case{1000, true}, Case{930, true}, Case{915, true},
                         Case{880, false}}) {
        SCOPED_TRACE(c.releaseAt);
        auto l = location({{"Name", "somewhere"}, {"Map", "903"}}, 1000, 1000);
        auto t = walkingToken(1300, 1000);
        pad->D_LEFT = true;
        for (int i = 0; i < 400 && t->x > c.releaseAt; ++i) frames(1);
        pad->D_LEFT = false;
        frames(90);
        const Float d = std::hypot(t->x - l->x, t->z - l->z);
        EXPECT_EQ(d < MapLocation::STAND_ON, c.onThePad) << "stopped " << d << " from the location";
        EXPECT_EQ(l->showInstruction, c.onThePad);
        l->clear();
        t->clear();
        Sprites::clearAll();
    }
}

// A token standing anywhere on a pad, behind its middle too, is drawn over
// the pad's post and flag; one behind the pad is drawn under them.
TEST_F(MapLocationTest, ATokenOnThePadIsDrawnOverItsFlag) {
    auto l = location({{"Name", "somewhere"}, {"Map", "903"}}, 1000, 1000);
    auto t = walkingToken(1000, 1000);
    for (const Float dz : {-79.0, -40.0, -1.0, 0.0, 30.0, 79.0}) {
        t->z = l->z + dz;
        EXPECT_LT(Game::sortByZ(l, t), 0) << "a token " << dz << " from the middle is drawn after the pad";
    }
    t->z = l->z - MapLocation::STAND_ON - 20;
    EXPECT_GT(Game::sortByZ(l, t), 0) << "behind the pad, under its flag";
}

}  // namespace
