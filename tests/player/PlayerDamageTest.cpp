#include "PlayerTestSupport.h"
#include "app/Sounds.h"
#include "enemies/PatrollingFish.h"
#include "support/CountingSound.h"
#include "ui/HUD.h"

namespace {

using PlayerDamageTest = PlayerTest;

TEST_F(PlayerDamageTest, HitsReactByTypeAndTheProfileFollowsTheBody) {
    auto p = standing(400);
    auto enemy = addTarget(300, FLOOR);
    p->update();
    const struct {
        Int type;
        bool inWater;
        Int state;  // after the hit
        const char* animation;
    } cases[] = {
        {Sprites::ATTACK_NORMAL, false, Sprites::STATE_DAZED, "hit_left"},
        {Sprites::ATTACK_KNOCK_BACK, true, Sprites::STATE_DAZED, "hit_left"},
        {Sprites::ATTACK_NO_REACTION, false, Sprites::STATE_IDLE, "idle"},
    };
    for (const auto& c : cases) {
        p->changeState(Sprites::STATE_IDLE);
        p->rig->anim("idle", true);
        p->invincible = 0;
        p->hp = p->playerProfile->hp = 14;
        p->inWater = c.inWater;
        p->vx = 5;
        Game::tintingRed = false;
        EXPECT_FALSE(p->hit(3, c.type, enemy));
        EXPECT_EQ(p->state, c.state) << c.type;
        EXPECT_EQ(p->rig->currentAnimation(), c.animation) << "the enemy is behind";
        EXPECT_EQ(p->hp, 11);
        EXPECT_EQ(p->playerProfile->hp, 11);
        // In water the knock-back is stopped and taken as a normal hit's nudge.
        if (c.inWater) {
            EXPECT_EQ(p->vx, 2);
        }
        EXPECT_EQ(Game::tintingRed, c.type != Sprites::ATTACK_NO_REACTION) << "one player: the screen tints";
    }
    p->inWater = false;

    // Invincible, or refused by the base: nothing changes.
    p->invincible = 3;
    EXPECT_FALSE(p->hit(3, Sprites::ATTACK_NORMAL, enemy));
    p->invincible = 0;
    p->canBeHit = false;
    EXPECT_FALSE(p->hit(3, Sprites::ATTACK_NO_REACTION, enemy));
    EXPECT_EQ(p->hp, 11);
    EXPECT_EQ(p->playerProfile->hp, 11);

    // A daze ends with its animation and leaves two frames of safety.
    p->canBeHit = true;
    p->hit(1, Sprites::ATTACK_NORMAL, enemy);
    for (int i = 0; i < 60 && p->state == Sprites::STATE_DAZED; ++i) p->update();
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
    EXPECT_EQ(p->invincible, 2);
    EXPECT_TRUE(p->canBeHit);
}

// A creature touching with more than one body lands all its blows in one
// frame: a fish's head and the tail segments that follow it, 5 each. The first
// blow that makes the player react takes the rest of that frame; the daze or
// the throw it starts shields the player from its first update on.
TEST_F(PlayerDamageTest, TheFirstReactingBlowOfAFrameRefusesTheRestOfIt) {
    auto fish = addTarget(300, FLOOR);
    const struct {
        const char* name;
        Int type;
        bool inWater;
    } cases[] = {
        {"a bite", Sprites::ATTACK_NORMAL, false},
        {"a bite in water", Sprites::ATTACK_NORMAL, true},
        {"a knock-back", Sprites::ATTACK_KNOCK_BACK, false},
        {"a knock-back in water", Sprites::ATTACK_KNOCK_BACK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = standing(400);
        p->update();
        p->hp = p->playerProfile->hp = 14;
        p->inWater = c.inWater;
        EXPECT_FALSE(p->hit(5, c.type, fish));
        EXPECT_FALSE(p->hit(5, c.type, fish)) << "the tail's blow in the same frame";
        EXPECT_FALSE(p->hit(5, Sprites::ATTACK_NORMAL, fish));
        EXPECT_EQ(p->hp, 9);
        EXPECT_EQ(p->playerProfile->hp, 9);
    }
    // A blow the player does not react to leaves the frame open.
    auto p = standing(400);
    p->update();
    p->hp = p->playerProfile->hp = 14;
    p->hit(1, Sprites::ATTACK_NO_REACTION, fish);
    p->hit(1, Sprites::ATTACK_NO_REACTION, fish);
    EXPECT_EQ(p->hp, 12);
}

// A foe that stands over a knocked-down player and strikes whenever he can
// be hit (the way every blow and touch asks) lands nothing while he is down,
// and nothing in the first second after he is up: he gets the time to step
// away instead of being knocked down again as he rises, again and again.
TEST_F(PlayerDamageTest, AKnockedDownPlayerIsUpAndAwayBeforeTheNextBlowLands) {
    auto foe = addTarget(300, FLOOR);
    const struct {
        const char* name;
        Int type;
        Int stateAfter;  // once the guard is over
    } blows[] = {
        {"a swordsman's blow", Sprites::ATTACK_NORMAL, Sprites::STATE_DAZED},
        {"a big foe's blow or a crab's touch", Sprites::ATTACK_KNOCK_BACK, Sprites::STATE_THROWN_BACK},
    };
    for (const auto& blow : blows) {
        SCOPED_TRACE(blow.name);
        auto p = standing(400);
        p->update();
        p->hp = p->playerProfile->hp = 14;
        p->hit(1, Sprites::ATTACK_KNOCK_BACK, foe);
        ASSERT_EQ(p->state, Sprites::STATE_THROWN_BACK);
        auto strike = [&] {
            if (p->canBeHit) p->hit(1, blow.type, foe);
        };
        Int frames = 0;
        while ((p->state == Sprites::STATE_THROWN_BACK || p->state == Sprites::STATE_RECOVER) && frames < 300) {
            strike();
            p->update();
            ++frames;
        }
        ASSERT_EQ(p->state, Sprites::STATE_IDLE) << "up after " << frames << " frames";
        EXPECT_EQ(p->hp, 13) << "nothing landed while he was down";
        for (Int frame = 0; frame < 59; ++frame) {
            strike();
            p->update();
        }
        EXPECT_EQ(p->hp, 13) << "nothing landed in the first second up";
        EXPECT_EQ(p->state, Sprites::STATE_IDLE);
        run(p, 1);
        strike();
        EXPECT_EQ(p->hp, 12) << "then blows land again";
        EXPECT_EQ(p->state, blow.stateAfter);
    }
}

// A talk that starts while the hero is knocked about (a scene that begins as
// a blow lands, a fight's closing talk) shows him standing while he talks:
// not in the knock's tumble, nor tinted red by it.
TEST_F(PlayerDamageTest, ATalkCutsAKnockShortAndTheHeroStandsWhileHeTalks) {
    auto foe = addTarget(300, FLOOR);
    for (const bool airborne : {true, false}) {
        SCOPED_TRACE(airborne ? "caught in the air" : "getting up");
        auto p = standing(400);
        p->update();
        p->hit(1, Sprites::ATTACK_KNOCK_BACK, foe);
        ASSERT_EQ(p->state, Sprites::STATE_THROWN_BACK);
        ASSERT_TRUE(p->rig);
        run(p, 2);
        if (!airborne) {
            for (int i = 0; i < 200 && p->state == Sprites::STATE_THROWN_BACK; ++i) p->update();
            ASSERT_EQ(p->state, Sprites::STATE_RECOVER);
            EXPECT_EQ(p->rig->currentAnimation(), "getup");
        } else {
            EXPECT_EQ(p->rig->currentAnimation(), "knockback");
        }
        p->changeState(Sprites::STATE_IN_CONVERSATION, true);
        EXPECT_EQ(p->green, 1);
        EXPECT_EQ(p->blue, 1);
        EXPECT_EQ(p->rig->currentAnimation(), airborne ? "fall" : "idle");
        for (int i = 0; i < 120; ++i) {
            p->update();
            const std::string pose = p->rig->currentAnimation();
            ASSERT_TRUE(pose != "knockback" && pose != "getup") << "frame " << i << ": " << pose;
        }
        EXPECT_EQ(p->rig->currentAnimation(), "idle") << "on the floor again";
    }
}

TEST_F(PlayerDamageTest, OnePlayerDiesFullyAndOnlyOnce) {
    auto p = standing(400);
    p->hit(100, Sprites::ATTACK_NORMAL, addTarget(300, FLOOR));
    EXPECT_EQ(p->state, -2);
    EXPECT_EQ(Game::resetTimer, 60);
    EXPECT_EQ(Game::gameDeaths, 1);
    EXPECT_EQ(p->giraffe->state, -2);
    EXPECT_EQ(p->rock->state, -2);
    EXPECT_FALSE(Map::cameraTargetsContains(p.get()));
    p->die();
    EXPECT_EQ(Game::gameDeaths, 1) << "no second death";
    EXPECT_EQ(p->playerProfile->hp, 0);
}

// One player falling below the bottom of the screen dies fully, with the
// falling sound, on the first frame its feet pass the line, and the level
// restarts 60 frames later.
TEST_F(PlayerDamageTest, FallingOutOfTheLevelIsAFullDeath) {
    auto falling = std::make_shared<CountingSound>();
    Sounds::falling = falling;
    setTile(5, 10, 0);  // a pit under x 400 to 480
    auto p = standing(440);
    const Float line = Main::STAGE_HEIGHT + Map::screenLockedBottom;
    int frames = 0;
    Float before = p->y + p->z;
    while (p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && frames < 600) {
        before = p->y + p->z;
        p->update();
        ++frames;
    }
    ASSERT_EQ(p->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_LE(before, line) << "alive while above the line";
    EXPECT_GT(p->y + p->z, line);
    EXPECT_EQ(falling->plays, 1);
    EXPECT_EQ(Game::resetTimer, 60);
    EXPECT_EQ(Game::gameDeaths, 1);
    EXPECT_FALSE(Map::cameraTargetsContains(p.get()));
    Sounds::falling = nullptr;
}

TEST_F(PlayerDamageTest, ADownedPartnerWaitsAndRejoinsOnTheGround) {
    Game::TWO_PLAYERS = true;
    auto one = standing(400);
    auto two = standing(600);
    one->update();
    two->update();
    ASSERT_EQ(two->otherPlayer, one);
    two->die();
    EXPECT_EQ(two->state, Sprites::STATE_WAIT_TO_RESPAWN);
    EXPECT_EQ(two->respawnTimer, 300);
    EXPECT_FALSE(two->visible);
    EXPECT_EQ(Game::resetTimer, 0);
    run(two, 300);
    EXPECT_EQ(two->state, Sprites::STATE_WAIT_TO_RESPAWN);

    // The partner in the air: the waiting player keeps waiting at its side.
    one->y = 300;
    two->update();
    EXPECT_EQ(two->state, Sprites::STATE_WAIT_TO_RESPAWN);
    EXPECT_EQ(two->x, one->x);
    one->y = FLOOR - 0.5;
    two->playerProfile->hp = 2;
    two->update();
    EXPECT_EQ(two->state, Sprites::STATE_ENTER_LEVEL);
    EXPECT_EQ(two->playerProfile->hp, two->playerProfile->totalHp);
    EXPECT_EQ(two->hp, 14);

    // Both down: the second death is a full one.
    two->die();
    one->die();
    EXPECT_EQ(one->state, -2);
    EXPECT_EQ(Game::resetTimer, 60);
    two->update();
    EXPECT_EQ(two->state, -2) << "a waiting player whose partner is gone dies fully";
    Game::TWO_PLAYERS = false;
}

TEST_F(PlayerDamageTest, AnEatenPlayerLosesHealthEveryFrame) {
    auto p = standing(400);
    auto eater = addTarget(700, FLOOR, Sprites::TEAM_ENEMIES, 10, 100, 100);
    p->target = eater;
    p->changeState(Sprites::STATE_EATEN);
    EXPECT_FALSE(p->visible);
    run(p, 10);
    EXPECT_NEAR(p->hp, 14 - 0.01, 1e-9);
    EXPECT_NEAR(p->playerProfile->hp, p->hp, 1e-12);
    EXPECT_EQ(p->x, 700);
}

// A swimmer stung by a jellyfish gets what a player hit on land gets: the
// hit's sound, the health drop on the HUD, and the sparks of the blow drawn in
// front of the player and of the water (a player is drawn by no layer pass,
// so sparks in its own layer were never drawn).
TEST_F(PlayerDamageTest, AHitInWaterShowsAsOnLand) {
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water ? "in water" : "on land");
        Sprites::clearAll();
        Sprites::start();
        for (Int c = 0; c < 40; ++c)
            for (Int r = 0; r < 10; ++r) setTile(c, r, water ? Map::TILE_WATER : 0);
        auto sound = std::make_shared<CountingSound>();
        Sounds::hit0 = Sounds::hit1 = Sounds::hit2 = Sounds::hit3 = sound;
        auto p = standing(400);
        p->hud = std::make_shared<HUD>(p);
        if (water) p->y = 500;
        run(p, 30);
        ASSERT_EQ(p->state, water ? Sprites::STATE_SWIMMING : Sprites::STATE_IDLE);
        auto fish = std::make_shared<PatrollingFish>();
        Sprites::add(fish, true, true, p->x + 10, p->y - (water ? 0 : 20), 1);
        const Float health = p->hud->healthScale, hp = p->hp;
        fish->update();
        EXPECT_LT(p->hp, hp);
        EXPECT_EQ(sound->plays, 1);
        EXPECT_LT(p->hud->healthScale, health);
        int sparks = 0;
        for (const auto& o : Sprites::sprite) {
            if (!o || o->fileName != "white_square") continue;
            ++sparks;
            EXPECT_EQ(o->layer, 5) << "drawn after the players and the water's surface";
        }
        EXPECT_EQ(sparks, 6);
        Sounds::hit0 = Sounds::hit1 = Sounds::hit2 = Sounds::hit3 = nullptr;
    }
}

}  // namespace

