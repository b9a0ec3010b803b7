#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "bosses/Arena_Director.h"
#include "bosses/Arena_Spawner.h"
#include "effects/ControlInstruction.h"
#include "enemies/Enemy.h"
#include "enemies/PathNode.h"
#include "enemies/ranged/BlueGhost.h"
#include "enemies/ranged/BlueGhostSpawn.h"
#include "enemies/ranged/FlyingProjectileEnemy.h"
#include "items/Chest.h"
#include "items/PlayerProfile.h"
#include "levelobjects/Door.h"
#include "levelobjects/LessonPrompt.h"
#include "levelobjects/FlyingSwingingAxe.h"
#include "player/Player.h"
#include "platform/Assets.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "support/CountingSound.h"
#include "ui/PlaceName.h"
#include "world/ClassRegistry.h"
#include "world/TownEntrance.h"
#include "world/WorldTestSupport.h"

namespace {

// What the arena scripts of these tests create: a plain object whose class
// is found by name, like every enemy.
class ArenaFake : public GameObject {};

// A class whose start fails, as one with an unreadable skeleton does.
class ArenaBroken : public GameObject {
public:
    void start() override { throw std::runtime_error("no skeleton"); }
};

// Counts the triggers it receives and keeps the last source.
class TriggerCounter : public GameObject {
public:
    int triggered = 0;
    std::shared_ptr<GameObject> source;
    void linkageTrigger(const std::shared_ptr<GameObject>& from) override {
        ++triggered;
        source = from;
    }
};

class ArenaDirectorTest : public WorldTest {
protected:
    std::shared_ptr<GameObject> player;
    std::shared_ptr<RecordingPack> shields;

    void SetUp() override {
        WorldTest::SetUp();
        // At run time, not from a static initialiser: the registry's names
        // are built from a string of another file.
        ClassRegistry::add("ArenaFake", [] { return std::make_shared<ArenaFake>(); });
        ClassRegistry::add("ArenaBroken", [] { return std::make_shared<ArenaBroken>(); });
        Map::init(30, 12);
        player = addTarget(100, 500, 3);
        Sprites::player = player;
        shields = std::make_shared<RecordingPack>();
        shields->addImage("Shield", 1, 140, 160);
        shields->addImage("BrokenShieldLeft", 2, 70, 160);
        shields->addImage("BrokenShieldRight", 3, 70, 160);
        Tilesheets::endoflevel = shields;
        Game::letterBoxTimer = 0;
        Quests::QUEST_ARENAS = 0;
        Quests::GIVE_LOCATION.clear();
    }
    void TearDown() override {
        Tilesheets::endoflevel = nullptr;
        Quests::QUEST_ARENAS = 0;
        Quests::GIVE_LOCATION.clear();
        Game::letterBoxTimer = 0;
        Game::sleep = 0;
        WorldTest::TearDown();
    }

    static std::shared_ptr<Arena_Spawner> spawnPoint(const std::string& id, Float x, Float y = 400) {
        auto point = std::make_shared<Arena_Spawner>();
        (*point->properties)["Id"] = id;
        Sprites::add(point, true, true, x, y, 0);
        return point;
    }

    // A started director whose "Script" names no shipped file, given the
    // script text instead.
    static std::shared_ptr<Arena_Director> director(const std::string& text, const std::string& script = "test") {
        auto d = std::make_shared<Arena_Director>();
        (*d->properties)["Script"] = script;
        Sprites::add(d, true, true, 0, 0, 0);
        d->XMLData = Arena_Director::parseScript(text, "test.xml");
        return d;
    }

    static void run(const std::shared_ptr<Arena_Director>& d, int updates) {
        for (int i = 0; i < updates; ++i) d->update();
    }

    // Reads the script and plays the first banner through; the next update is
    // frame 1 of round 0.
    static void throughBanner(const std::shared_ptr<Arena_Director>& d) {
        d->update();
        while (d->showShields < d->showShieldsLength) d->update();
    }

    // A real player (listed in Player::players), standing at (x, y), with
    // `hp` of `full` health.
    static std::shared_ptr<Player> hero(Float x, Float y, Float hp = 20, Float full = 20) {
        auto p = std::make_shared<Player>("player", nullptr);
        Sprites::add(p, true, true, x, y, 0);
        p->x = x;
        p->y = y;
        p->invincible = 1000000;
        p->playerProfile->totalHp = p->totalHp = full;
        p->playerProfile->hp = p->hp = hp;
        return p;
    }

    // The objects of class T in the table, in slot order.
    template <class T>
    static std::vector<std::shared_ptr<T>> inTable() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& o : Sprites::sprite)
            if (auto t = std::dynamic_pointer_cast<T>(o)) found.push_back(t);
        return found;
    }
};

TEST_F(ArenaDirectorTest, TheBannerCountsWhileThereIsAPlayerAndTimersRunFromTheFrameAfterIt) {
    spawnPoint("a", 500);
    auto d = director(
        "<r><e type='ArenaFake' spawn_id='a' timer='60'/><e type='ArenaFake' spawn_id='a' timer='60'/>"
        "<e type='ArenaFake' spawn_id='a' timer='120'/></r>");
    Sprites::player = nullptr;
    run(d, 400);
    EXPECT_TRUE(d->parsed);
    EXPECT_EQ(d->showShieldsLength, 260);
    EXPECT_EQ(Game::letterBoxTimer, 260);
    EXPECT_EQ(d->showShields, 0);
    EXPECT_EQ(inTable<ArenaFake>().size(), 0u);

    Sprites::player = player;
    run(d, 260);
    EXPECT_EQ(d->showShields, 260);
    // Frame of the spawning phase -> objects made by its end.
    const std::vector<std::pair<int, std::size_t>> expected = {{1, 0},  {59, 0},  {60, 1},  {61, 2},
                                                               {62, 2}, {119, 2}, {120, 3}, {200, 3}};
    int frame = 0;
    for (const auto& [at, count] : expected) {
        while (frame < at) {
            d->update();
            ++frame;
        }
        EXPECT_EQ(inTable<ArenaFake>().size(), count) << "frame " << at;
    }
    EXPECT_EQ(d->pos, 3);
    EXPECT_EQ(d->currentRound, 0);  // its objects hold it open
}

// A foe that comes alone: its entry's "rest" holds it, past its timer, until
// none of the round's objects has stood for that many frames; the frames
// before its timer count toward the rest, and an entry without one does not
// wait.
TEST_F(ArenaDirectorTest, AnEntryWithARestWaitsUntilTheRoundHasStoodClearThatLong) {
    spawnPoint("a", 500);
    auto d = director("<r><e type='ArenaFake' spawn_id='a' timer='1'/>"
                      "<e type='ArenaFake' spawn_id='a' timer='10' rest='30'/>"
                      "<e type='ArenaFake' spawn_id='a' timer='20' rest='oops'/></r>");
    throughBanner(d);
    run(d, 100);
    auto first = inTable<ArenaFake>();
    ASSERT_EQ(first.size(), 1u) << "the second waits while the first stands";
    EXPECT_EQ(d->pos, 1);

    first[0]->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    run(d, 29);
    EXPECT_EQ(d->pos, 1) << "29 frames clear are not yet its rest";
    d->update();
    EXPECT_EQ(d->pos, 2);
    auto now = inTable<ArenaFake>();
    ASSERT_EQ(now.size(), 2u);
    d->update();
    EXPECT_EQ(d->pos, 3) << "a rest that is no number waits for nothing";
    EXPECT_EQ(inTable<ArenaFake>().size(), 3u);

    // Frames before the timer count: clear from the start, a rest of 30 is
    // over by a timer of 40.
    Sprites::clearAll();
    Sprites::start();
    Sprites::player = player;
    spawnPoint("a", 500);
    auto e = director("<r><e type='ArenaFake' spawn_id='a' timer='40' rest='30'/></r>");
    throughBanner(e);
    run(e, 39);
    EXPECT_EQ(inTable<ArenaFake>().size(), 0u);
    e->update();
    EXPECT_EQ(inTable<ArenaFake>().size(), 1u);
}

TEST_F(ArenaDirectorTest, ASpawnedObjectChasesThePlayerFromTheFirstSpawnPointWithItsId) {
    auto a = spawnPoint("a", 300, 420);
    auto b = spawnPoint("b", 700, 380);
    auto b2 = spawnPoint("b", 900, 380);
    auto d = director("<r><e type='ArenaFake' spawn_id='nowhere' timer='1'/>"
                      "<e type='ArenaFake' spawn_id='b' timer='1'/></r>");
    throughBanner(d);
    run(d, 2);
    auto made = inTable<ArenaFake>();
    ASSERT_EQ(made.size(), 2u);
    const struct {
        std::shared_ptr<Arena_Spawner> point;
    } at[] = {{a}, {b}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& o = made[i];
        const auto& point = at[i].point;
        EXPECT_EQ(o->x, point->x) << i;
        EXPECT_EQ(o->y, point->y - 1) << i;  // added at the point, then started
        EXPECT_EQ(o->target, player) << i;
        EXPECT_EQ(o->state, Sprites::STATE_CHASING) << i;
        EXPECT_TRUE(o->inArena) << i;
        EXPECT_FALSE(o->reflectBombs) << i;
        ASSERT_EQ(point->linkages.size(), 1u) << i;
        EXPECT_EQ(point->linkages[0], o) << i;
    }
    EXPECT_TRUE(b2->linkages.empty());
    EXPECT_EQ(d->children.size(), 2u);
}

// The flying kinds have no chasing state: the arena sets each on the
// nearest player for good in its own way of moving, and they come at the
// player across the arena however far it stands.
TEST_F(ArenaDirectorTest, AFlyingFoeComesAfterTheNearestPlayerInItsOwnFlight) {
    auto hero = std::make_shared<Player>("player", nullptr);
    Sprites::add(hero, true, true, 1900, 800, 0);
    hero->invincible = 1000000;
    spawnPoint("high", 300, 300);
    auto d = director("<r><e type='FlyingSwingingAxe' spawn_id='high' timer='1'/>"
                      "<e type='FlyingProjectileEnemy' spawn_id='high' timer='1'/></r>");
    throughBanner(d);
    run(d, 2);
    const std::vector<std::shared_ptr<GameObject>> flying = {inTable<FlyingSwingingAxe>().at(0),
                                                             inTable<FlyingProjectileEnemy>().at(0)};
    for (const auto& o : flying) {
        EXPECT_EQ(o->state, Sprites::STATE_MOVING) << o->fileName;
        EXPECT_EQ(o->target, hero) << o->fileName;
        EXPECT_TRUE(o->inArena) << o->fileName;
    }
    EXPECT_EQ(d->children.size(), 2u);
    const Float startX[] = {flying[0]->x, flying[1]->x};
    for (int i = 0; i < 120; ++i)
        for (const auto& o : flying) o->update();
    for (std::size_t i = 0; i < flying.size(); ++i)
        EXPECT_GT(flying[i]->x, startX[i] + 100) << flying[i]->fileName << " hangs where it came in";
    Player::players.clear();
}

TEST_F(ArenaDirectorTest, EntriesThatCannotBeMadeAreTracedSkippedAndHoldNoRoundOpen) {
    const struct {
        const char* label;
        const char* type;
        bool withSpawnPoint;
        bool fillTable;
        const char* trace;
    } cases[] = {
        {"unknown class", "NoSuchThing", true, false, "no class com.brackwell.tinderhop.sprites.NoSuchThing"},
        {"absent type", nullptr, true, false, "no class com.brackwell.tinderhop.sprites.null"},
        {"no spawn point", "ArenaFake", false, false, "the level has no spawn point"},
        {"full table", "ArenaFake", true, true, "the object table is full"},
        {"failing start", "ArenaBroken", true, false, "no skeleton"},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        traces.clear();
        Sprites::player = player;
        if (c.withSpawnPoint) spawnPoint("a", 500);
        const std::string type = c.type ? std::string(" type='") + c.type + "'" : "";
        auto d = director("<r><e" + type + " spawn_id='a' timer='1'/></r><r/>");
        throughBanner(d);
        if (c.fillTable)
            while (Sprites::add(std::make_shared<GameObject>(), true)) {
            }
        d->update();
        EXPECT_TRUE(traced(c.trace)) << c.label;
        EXPECT_EQ(d->pos, 1) << c.label;
        EXPECT_TRUE(d->children.empty()) << c.label;
        EXPECT_EQ(inTable<ArenaFake>().size(), 0u) << c.label;
        EXPECT_EQ(inTable<ArenaBroken>().size(), 0u) << c.label;
        d->update();
        EXPECT_EQ(d->currentRound, 1) << c.label;
    }
}

TEST_F(ArenaDirectorTest, ChestsAndTriggersHoldNoRoundOpenAndAnEmptyRoundEndsAfterItsBanner) {
    spawnPoint("a", 500);
    auto node = std::make_shared<PathNode>();
    (*node->properties)["name"] = "gate";
    Sprites::add(node, true, true, 200, 200, 0);
    auto counter = std::make_shared<TriggerCounter>();
    auto otherNode = std::make_shared<PathNode>();
    node->linkages = {otherNode, counter};
    auto d = director("<r><e type='Chest' spawn_id='a' timer='1' skin=''/><e type='TRIGGER' spawn_id='gate'/>"
                      "<e type='trigger' spawn_id='no node'/></r><r/><r/>");
    throughBanner(d);
    d->update();
    auto chests = inTable<Chest>();
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0]->xScale, 0.01);
    EXPECT_EQ(chests[0]->yScale, 0.01);
    EXPECT_TRUE(chests[0]->inArena);
    EXPECT_NE(chests[0]->state, Sprites::STATE_CHASING);
    EXPECT_TRUE(Arena_Spawner::arena_spawners[0]->linkages.empty());
    EXPECT_TRUE(d->children.empty());

    d->update();
    EXPECT_EQ(counter->triggered, 1);
    EXPECT_EQ(counter->source, nullptr);
    EXPECT_EQ(otherNode->alpha, 1);  // path nodes among the links are passed over
    d->update();  // the trigger naming no node does nothing
    EXPECT_EQ(counter->triggered, 1);
    EXPECT_EQ(d->currentRound, 0);

    Game::sleep = 0;
    d->update();  // every entry done, nothing left: the next round
    EXPECT_EQ(d->currentRound, 1);
    EXPECT_EQ(d->showShields, 0);
    EXPECT_EQ(Game::sleep, 3);
    EXPECT_DOUBLE_EQ(Game::screenFlashAlpha, 0.8);

    // Round 1 has no entry: it ends on the first frame after its banner.
    while (d->showShields < d->showShieldsLength) d->update();
    EXPECT_EQ(d->currentRound, 1);
    d->update();
    EXPECT_EQ(d->currentRound, 2);
    EXPECT_FALSE(d->end);
    while (d->showShields < d->showShieldsLength) d->update();
    d->update();
    EXPECT_TRUE(d->end);  // after the last round
    EXPECT_EQ(d->timer, 0);
}

// The last round won is said and heard at once; the closing step opens the
// door with a sound, and words over the doorway name it, the key toward it
// beside them, until a player has gone through.
TEST_F(ArenaDirectorTest, TheWinIsSaidAndHeardAndTheOpenedDoorNamedUntilAPlayerGoesThrough) {
    Assets::init();
    auto won = std::make_shared<CountingSound>();
    auto opened = std::make_shared<CountingSound>();
    Sounds::levelcomplete = won;
    Sounds::turnswitch = opened;
    auto door = std::make_shared<Door>();
    Sprites::add(door, true, true, 24 * 80 + 40, 11 * 80, 0);
    ASSERT_EQ(door->state, Sprites::STATE_ON);
    auto p = hero(600, 880);
    auto d = director("<r/>");
    d->linkages = {door};
    throughBanner(d);
    d->update();
    ASSERT_TRUE(d->end);
    ASSERT_NE(Game::placeName, nullptr);
    EXPECT_EQ(Game::placeName->string, "VICTORY!");
    EXPECT_EQ(won->plays, 1);
    EXPECT_EQ(opened->plays, 0);
    EXPECT_TRUE(inTable<LessonPrompt>().empty()) << "no words before the door opens";

    run(d, Arena_Director::CLOSING_FRAMES);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    EXPECT_EQ(opened->plays, 1);
    EXPECT_EQ(won->plays, 1);
    auto words = inTable<LessonPrompt>();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->x, door->x);
    EXPECT_LT(words[0]->y, door->y + door->height / 2) << "over the doorway's floor";
    // Seen from the far side of the arena.
    words[0]->update();
    EXPECT_EQ(words[0]->caption(), "The door is open");
    ASSERT_NE(words[0]->controlinstruction, nullptr);
    EXPECT_EQ(words[0]->controlinstruction->action, "D_RIGHT");

    run(d, 30);
    EXPECT_NE(words[0]->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << "the words wait for the players";
    p->x = door->x + 60;
    d->update();
    EXPECT_EQ(words[0]->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(d->doorWords, nullptr);
    EXPECT_EQ(opened->plays, 1);
    Sounds::levelcomplete = nullptr;
    Sounds::turnswitch = nullptr;
}

// A blue ghost's blob outlives its ghost and is none of the round's foes: the
// win pops it, or it drops on the winners through the closing scene.
TEST_F(ArenaDirectorTest, TheWinPopsTheBlobsOfFallenGhosts) {
    auto p = hero(600, 880);
    auto blob = std::make_shared<BlueGhostSpawn>(2, 0, 0);
    ASSERT_TRUE(Sprites::add(blob, true, true, 600, 600, 0));
    ASSERT_GT(blob->hp, 0);
    auto d = director("<r/>");
    throughBanner(d);
    EXPECT_GT(blob->hp, 0) << "a blob is left alone while a round runs";
    d->update();
    ASSERT_TRUE(d->end);
    EXPECT_LE(blob->hp, 0);
}

// An arena whose links hold no door opens nothing to name, in silence.
TEST_F(ArenaDirectorTest, WithoutADoorAmongTheLinksNoWordsAreShown) {
    Assets::init();
    auto opened = std::make_shared<CountingSound>();
    Sounds::turnswitch = opened;
    hero(600, 880);
    auto counter = std::make_shared<TriggerCounter>();
    auto d = director("<r/>");
    d->linkages = {counter};
    throughBanner(d);
    run(d, 1 + Arena_Director::CLOSING_FRAMES);
    EXPECT_EQ(counter->triggered, 1);
    EXPECT_TRUE(inTable<LessonPrompt>().empty());
    EXPECT_EQ(opened->plays, 0);
    Sounds::turnswitch = nullptr;
}

TEST_F(ArenaDirectorTest, PruningSkipsTheShiftedObjectAndTheRoundEndsOnALaterCheck) {
    spawnPoint("a", 500);
    auto d = director("<r><e type='ArenaFake' spawn_id='a'/><e type='ArenaFake' spawn_id='a'/>"
                      "<e type='ArenaFake' spawn_id='a'/></r><r/>");
    throughBanner(d);
    run(d, 4);  // three frames make them, the fourth prunes nothing
    ASSERT_EQ(d->children.size(), 3u);
    auto first = d->children[0], second = d->children[1], third = d->children[2];
    first->state = second->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    // Frame -> objects still listed after it.
    const std::vector<std::vector<std::shared_ptr<GameObject>>> after = {{second, third}, {third}};
    for (std::size_t i = 0; i < after.size(); ++i) {
        d->update();
        EXPECT_EQ(d->children, after[i]) << i;
    }
    third->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    d->update();
    EXPECT_TRUE(d->children.empty());
    EXPECT_EQ(d->currentRound, 0);  // emptied by the pass, not yet checked
    d->update();
    EXPECT_EQ(d->currentRound, 1);
}

TEST_F(ArenaDirectorTest, TheClosingStepRaisesTheArenaProgressOnceFromItsValueAnnouncesTheNextArenaAndFiresTheLinks) {
    const struct {
        const char* script;
        Int before;
        Int after;
        const char* location;  // nullptr: none queued
    } cases[] = {
        {"treevale", 1, 2, "PORT_ARENA"},     {"pirate", 2, 3, "UBER_ARENA"},
        {"wastelands", 3, 4, "CRABLANTIS_ARENA"}, {"cralantis", 4, 5, "MOON_ARENA"},
        {"treevale", 2, 2, nullptr},          {"Treevale", 1, 1, nullptr},
        {"crablantis", 4, 4, nullptr},        {"", 1, 1, nullptr},
    };
    // The shipped arena scripts are out of reach, whichever test read the
    // manifest before: a missing script reads as no rounds.
    Assets::setEntries({});
    for (const auto& c : cases) {
        traces.clear();
        Quests::QUEST_ARENAS = c.before;
        Quests::GIVE_LOCATION.clear();
        Quests::SHOW_LOCATION_MAP = 0;
        auto d = std::make_shared<Arena_Director>();
        (*d->properties)["Script"] = c.script;
        Sprites::add(d, true, true, 0, 0, 0);
        const std::string file = std::string("scripts/arena/") + (*c.script ? c.script : "Treevale") + ".xml";
        EXPECT_TRUE(traced("arena script not found: " + file)) << c.script;
        auto counter = std::make_shared<TriggerCounter>();
        d->linkages = {counter};
        run(d, 90);
        EXPECT_TRUE(d->end);
        EXPECT_EQ(counter->triggered, 0) << c.script;
        EXPECT_EQ(Quests::QUEST_ARENAS, c.before) << c.script;
        d->update();
        EXPECT_EQ(counter->triggered, 1) << c.script;
        EXPECT_EQ(counter->source, d) << c.script;
        EXPECT_EQ(Quests::QUEST_ARENAS, c.after) << c.script;
        EXPECT_EQ(Quests::GIVE_LOCATION,
                  c.location ? std::vector<std::string>{c.location} : std::vector<std::string>{})
            << c.script;
        EXPECT_EQ(Quests::SHOW_LOCATION_MAP, c.location ? 1 : 0) << "the new-location banner; " << c.script;
        run(d, 200);
        EXPECT_EQ(counter->triggered, 1) << c.script;
        EXPECT_EQ(Quests::GIVE_LOCATION.size(), c.location ? 1u : 0u) << c.script;
        d->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    Assets::init();
}

TEST_F(ArenaDirectorTest, TheBannerDrawsTheShieldsOnTheHudAndBreaksTheWonRound) {
    auto d = director("<r/><r/>");
    run(d, 30);
    d->draw();
    EXPECT_TRUE(shields->draws.empty());
    EXPECT_EQ(shields->flushes, 0);
    d->update();  // the 31st banner frame: shield 0 arrives
    d->draw();
    ASSERT_EQ(shields->draws.size(), 1u);
    auto s = shields->draws[0];
    EXPECT_EQ(s.index, 1);
    EXPECT_EQ(s.x, Main::STAGE_HCENTRE - 100);  // two shields 200 apart about the centre
    EXPECT_DOUBLE_EQ(s.y, 21);                   // (300 - 0) x 0.1 x 0.7
    EXPECT_EQ(s.alignment, 48);
    EXPECT_EQ(s.rotation, 0.0001);
    EXPECT_EQ(s.scaleX, 1);
    EXPECT_EQ(shields->flushes, 1);
    EXPECT_EQ(shields->flushTargets[0], Main::HUD_CANVAS.get());

    // Round 0 has no entries: round 1's banner starts after round 0's.
    while (d->currentRound == 0) d->update();
    Game::sleep = 0;
    run(d, 89);
    EXPECT_EQ(Game::sleep, 0);
    d->update();  // banner frame 90: the won shield breaks
    EXPECT_EQ(Game::sleep, 3);
    d->update();
    shields->draws.clear();
    d->draw();
    ASSERT_EQ(shields->draws.size(), 3u);
    const auto& left = shields->draws[0];
    const auto& right = shields->draws[1];
    EXPECT_EQ(left.index, 2);
    EXPECT_EQ(right.index, 3);
    const Float X = Main::STAGE_HCENTRE - 100;
    EXPECT_DOUBLE_EQ(X - left.x, right.x - X);
    EXPECT_GT(right.x - X, 30);  // the halves part from 30 toward 50
    EXPECT_EQ(left.rotation, 0.001);
    EXPECT_EQ(shields->draws[2].index, 1);  // the running round's shield is whole
    // Scales carry over from round 0 (where shield 1 sprang toward 0.9) until
    // frame 141.
    EXPECT_LT(shields->draws[2].scaleX, 1);
}

// A round's "heal" gives each standing player that share of full health
// back as the round's banner begins, up to full; a round without one (or
// with a text that is no whole number) gives nothing; a fallen player gets
// nothing.
TEST_F(ArenaDirectorTest, ARoundsHealIsGivenBackAsItsBannerBegins) {
    const struct {
        const char* attribute;
        Float before;
        Float after;
    } cases[] = {
        {"heal='50'", 4, 14}, {"heal='50'", 15, 20}, {"heal='200'", 1, 20},
        {"", 4, 4},           {"heal='some'", 4, 4}, {"heal='-30'", 4, 4},
    };
    for (const auto& c : cases) {
        Player::players.clear();
        auto p = hero(900, 500, 20, 20);
        auto fallen = hero(1200, 500, 0, 20);
        auto d = director("<r/><r " + std::string(c.attribute) + "/>");
        d->update();
        EXPECT_EQ(p->hp, 20) << c.attribute << ": the first round gives nothing of the second's";
        p->hp = p->playerProfile->hp = c.before;
        while (d->currentRound == 0) d->update();
        EXPECT_EQ(p->hp, c.after) << c.attribute << " from " << c.before;
        EXPECT_EQ(p->playerProfile->hp, c.after) << c.attribute << ": the bag's health reads it too";
        EXPECT_EQ(p->healingParticles > 0, c.after > c.before) << c.attribute << ": the healing shows";
        EXPECT_EQ(fallen->hp, 0) << c.attribute;
        d->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        for (const auto& o : {std::static_pointer_cast<GameObject>(p), std::static_pointer_cast<GameObject>(fallen)})
            o->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    Player::players.clear();
}

// A foe never comes in on a player: due at a spawn point a player stands at
// (across or up), it comes in at the point whose nearest player is
// farthest; a chest comes where the script says all the same.
TEST_F(ArenaDirectorTest, AFoeDueWhereAPlayerStandsComesInAtThePointFarthestFromThePlayers) {
    auto left = spawnPoint("left", 300, 880);
    auto middle = spawnPoint("middle", 1000, 560);
    auto right = spawnPoint("right", 1700, 880);
    const struct {
        Float playerX, playerY;
        const char* id;
        std::shared_ptr<Arena_Spawner> expected;
    } cases[] = {
        {400, 880, "left", right},      // beside it: the far side
        {1650, 880, "right", left},     // the same on the other side
        {1000, 880, "middle", left},    // under the high point: the sides tie, the first is taken
        {1500, 880, "middle", middle},  // well off it
        {800, 880, "left", left},       // clear of it
    };
    for (const auto& c : cases) {
        Player::players.clear();
        auto p = hero(c.playerX, c.playerY);
        auto d = director(std::string("<r><e type='ArenaFake' spawn_id='") + c.id + "' timer='1'/>" +
                          "<e type='Chest' spawn_id='" + c.id + "' timer='1'/></r>");
        throughBanner(d);
        run(d, 2);
        auto made = inTable<ArenaFake>();
        ASSERT_EQ(made.size(), 1u) << c.id;
        EXPECT_EQ(made[0]->x, c.expected->x) << c.id << " with the player at " << c.playerX << ", " << c.playerY;
        auto chests = inTable<Chest>();
        ASSERT_EQ(chests.size(), 1u);
        EXPECT_EQ(chests[0]->x, d->getSpawnPoint(c.id)->x) << "the chest moved";
        for (const auto& o : std::vector<std::shared_ptr<GameObject>>{d, p, made[0], chests[0]})
            Sprites::clear(o->index);
    }
    Player::players.clear();
}

// The blue ghost knows no chasing state: brought in, it notices the player
// at once, comes down to the floor and teleports about where it came in.
TEST_F(ArenaDirectorTest, ABlueGhostBroughtInNoticesThePlayerAndComesDownToTheFloor) {
    Assets::init();
    for (Int c = 0; c < Map::columns; ++c) setTile(c, 11, 1);
    const Float limit = Map::cameraLimitY;
    Map::cameraLimitY = 100000;
    auto p = hero(1500, 800);
    Sprites::player = p;
    spawnPoint("high", 1000, 480);
    auto d = director("<r><e type='BlueGhost' spawn_id='high' timer='1'/></r>");
    throughBanner(d);
    run(d, 2);
    auto ghosts = inTable<BlueGhost>();
    ASSERT_EQ(ghosts.size(), 1u);
    auto ghost = ghosts[0];
    EXPECT_EQ(ghost->target, p);
    EXPECT_EQ(ghost->state, Sprites::STATE_DAZED);
    EXPECT_TRUE(ghost->inArena);
    bool teleported = false;
    for (int i = 0; i < 200 && !teleported; ++i) {
        ghost->update();
        teleported = ghost->state == Sprites::STATE_MOVING || ghost->state == Sprites::STATE_COMBAT_MODE;
    }
    EXPECT_TRUE(teleported) << "the ghost hangs where it came in, state " << ghost->state;
    EXPECT_GT(ghost->y, 480) << "the ghost hangs where it came in";
    Map::cameraLimitY = limit;
    Player::players.clear();
}

// The banner names the round in words under its shields while they stand.
TEST_F(ArenaDirectorTest, TheBannerNamesTheRoundInWords) {
    auto d = director("<r/><r/><r/>");
    EXPECT_EQ(d->roundLabel(), "");
    d->update();
    EXPECT_EQ(d->roundLabel(), "Round 1/3");
    while (d->currentRound == 0) d->update();
    EXPECT_EQ(d->roundLabel(), "Round 2/3");
}

// The skin of a spawned enemy: a skin its skeleton has is put on and makes
// it reflect bombs; an empty one leaves it alone; an absent attribute
// ("null") or an unknown name is traced, and the enemy comes all the same.
TEST_F(ArenaDirectorTest, ASkinIsPutOnOnlyWhenTheSkeletonHasIt) {
    Assets::init();
    const struct {
        const char* attribute;  // nullptr: absent
        bool reflects;
        const char* skin;  // nullptr: the enemy's own choice
        const char* trace;
    } cases[] = {
        {"skin='Deer3'", true, "Deer3", nullptr},
        {"skin=''", false, nullptr, nullptr},
        {nullptr, false, nullptr, "has no skin null"},
        {"skin='Nope'", false, nullptr, "has no skin Nope"},
    };
    spawnPoint("a", 500);
    for (const auto& c : cases) {
        traces.clear();
        const std::string attribute = c.attribute ? c.attribute : "";
        auto d = director("<r><e type='Enemy' spawn_id='a' timer='1' " + attribute + "/></r>");
        throughBanner(d);
        d->update();
        ASSERT_EQ(d->children.size(), 1u) << attribute;
        auto enemy = std::dynamic_pointer_cast<Enemy>(d->children[0]);
        ASSERT_TRUE(enemy && enemy->rig) << attribute;
        EXPECT_EQ(enemy->reflectBombs, c.reflects) << attribute;
        if (c.skin) {
            EXPECT_EQ(enemy->rig->currentSkin(), c.skin) << attribute;
        }
        if (c.trace) {
            EXPECT_TRUE(traced(c.trace)) << attribute;
        }
        EXPECT_EQ(enemy->state, Sprites::STATE_CHASING) << attribute;
        d->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        enemy->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

// A fallen player would start the arena again behind its shut door, the
// round that beat it ahead: the director calls the restart off, a banner
// names the lost round, and the players leave by the level's town edge for
// the side its destination names. No entry of the round comes meanwhile.
TEST_F(ArenaDirectorTest, WhenEveryPlayerFallsTheRoundIsLostAndThePlayersLeaveByTheTownEdge) {
    Assets::init();
    spawnPoint("a", 500);
    auto edge = std::make_shared<TownEntrance>();
    (*edge->properties)["Destination"] = "904";
    (*edge->properties)["Destination Entrance"] = "up";
    Sprites::add(edge, true, true, 2000, 880, 0);
    auto d = director("<r><e type='ArenaFake' spawn_id='a' timer='1'/><e type='ArenaFake' spawn_id='a' timer='30'/></r>"
                      "<r><e type='ArenaFake' spawn_id='a' timer='1'/></r>");
    throughBanner(d);
    run(d, 2);
    ASSERT_EQ(inTable<ArenaFake>().size(), 1u);
    Game::exitTimer = 0;
    Game::currentLevel = 928;

    // The player's death starts the level's restart countdown.
    Game::resetTimer = 59;
    d->update();
    EXPECT_TRUE(d->lost);
    EXPECT_EQ(Game::resetTimer, 0) << "the arena would start again";
    ASSERT_NE(Game::placeName, nullptr);
    EXPECT_EQ(Game::placeName->string, "ROUND 1 LOST");

    run(d, Arena_Director::LOST_FRAMES - 1);
    EXPECT_EQ(Game::exitTimer, 0) << "the banner is read before the arena is left";
    d->update();
    EXPECT_EQ(Game::currentLevel, 904);
    EXPECT_EQ(Game::townEnterLocation, TownEntrance::up);
    EXPECT_GT(Game::exitTimer, 0);
    EXPECT_EQ(inTable<ArenaFake>().size(), 1u) << "the round went on after it was lost";
    EXPECT_EQ(Game::resetTimer, 0);
}

// The shipped Treevale script: three rounds of enemies that can all be made,
// skinned and unskinned, with a trigger and a chest.
TEST_F(ArenaDirectorTest, TheShippedTreevaleScriptReadsAsThreeRoundsOfKnownClasses) {
    Assets::init();
    auto d = std::make_shared<Arena_Director>();
    (*d->properties)["Script"] = "treevale";
    Sprites::add(d, true, true, 0, 0, 0);
    ASSERT_NE(d->XMLData, nullptr);
    d->parseXML();
    ASSERT_EQ(d->rounds.size(), 3u);
    int triggers = 0, chests = 0, skinned = 0, plain = 0;
    for (const auto& round : d->rounds) {
        EXPECT_FALSE(round.empty());
        for (const auto& entry : round) {
            if (entry.isTrigger) {
                ++triggers;
                continue;
            }
            EXPECT_TRUE(ClassRegistry::canCreate(*entry.classType)) << *entry.classType;
            if (*entry.classType == ClassRegistry::PACKAGE + "Chest") ++chests;
            else if (entry.skin->empty() || *entry.skin == "null") ++plain;
            else ++skinned;
        }
    }
    EXPECT_GE(triggers, 1);
    EXPECT_GE(chests, 1);
    EXPECT_GE(skinned, 1);
    EXPECT_GE(plain, 1);
    // Round one's swordsmen come one at a time: each after the first waits
    // for the one before it to fall.
    const auto& first = d->rounds.front();
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_GT(first[i].rest, 0) << "swordsman " << i + 1;
}

}  // namespace
