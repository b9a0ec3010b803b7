/*
 * Drives GameObject through hits, status effects, water, slime, pickups, clearing and drawing, one
 * behaviour at a time. Objects enter the sprite table through Sprites::add, which resolves image
 * and cell, and are then hit, updated or drawn directly, so a test decides exactly how many
 * updates pass. Probe records the calls the base class makes on itself. Side effects are read back
 * from the table: countInTable counts particles and pickups, and Sprites::prevSprite is the sprite
 * added last. Positions are chosen around tiles of 80 pixels.
 */
#include "WorldTestSupport.h"
#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "effects/Water.h"
#include "items/Exp.h"
#include "items/PlayerProfile.h"
#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "skeletal/runtime/Rig.h"

namespace {

// Counts the lifecycle calls the base class makes on itself.
class Probe : public GameObject {
public:
    std::vector<Int> states;
    int deaths = 0;
    int waterEntries = 0;
    int waterExits = 0;
    // The request is recorded before the base class acts on it, so a change to the state the
    // object is already in shows up in states as well.
    void changeState(Int s, bool option) override {
        states.push_back(s);
        GameObject::changeState(s, option);
    }
    void die() override {
        ++deaths;
        GameObject::die();
    }
    void enterWater() override {
        ++waterEntries;
        GameObject::enterWater();
    }
    // Unlike the other overrides this one does not call the base class, so whatever a test sees
    // reset on leaving the water was reset by the caller.
    void exitWater() override { ++waterExits; }
};

class GameObjectTest : public WorldTest {
protected:
    // The object is added without being started, so y stays exactly as given, while started
    // pickups and particles end up 1 lower in value. hp is set before the add because the add
    // copies it to totalHp.
    std::shared_ptr<Probe> probe(Float x, Float y, Float hp = 3) {
        auto p = std::make_shared<Probe>();
        p->canBeHit = true;
        p->hp = hp;
        p->width = 40;
        p->height = 60;
        Sprites::add(p, true, false, x, y, 0);
        return p;
    }
    // A real skeleton (the first player's placeholder) following the owner.
    static std::shared_ptr<Rig> rigFor(const std::shared_ptr<GameObject>& owner) {
        Assets::init();
        return std::make_shared<Rig>("player", owner, 1.0, "idle");
    }
    std::shared_ptr<Probe> attacker(Float x, Float y) {
        auto a = probe(x, y, 10);
        a->team = 3;
        return a;
    }
};

TEST_F(GameObjectTest, InitResolvesTheImageAndGridPosition) {
    pack->addImage("shadow", 7, 30, 10);
    pack->addImage("blob0001", 12, 64, 48);
    auto o = std::make_shared<GameObject>();
    o->fileName = "blob0001";
    o->hp = 4;
    Sprites::add(o, true, false, 170, 161, 0);
    EXPECT_EQ(o->image, 12);
    EXPECT_EQ(o->IMAGE_SHADOW, 7);
    EXPECT_EQ(o->frameWidth, 64);
    EXPECT_EQ(o->frameHeight, 48);
    // x 170 lies in column 2. For the row, 161 + 0 - 1 = 160 is the first pixel of row 2; an
    // object at y 160 would still belong to row 1, the tile above the edge it stands on.
    EXPECT_EQ(o->c, 2);
    EXPECT_EQ(o->r, 2);  // row of y + z - 1
    EXPECT_EQ(o->totalHp, 4);
}

TEST_F(GameObjectTest, KnockBackByAttackType) {
    // Floor under everything at row 5 (y 400).
    for (Int c = 0; c < 20; ++c) setTile(c, 5, 1);
    struct Case {
        const char* name;
        Int attackType;
        Float targetY;  // 399 stands on the floor, 200 is in the air
        Int direction;
        Float vx, vy;
        Int dontMove;
        Int state;
        bool flash;
    } cases[] = {
        {"normal, grounded", 0, 399, 0, -2, -5, 10, 0, true},
        {"normal, airborne", 0, 200, 0, -1.5, -5, 10, 0, true},
        {"knock-back away", 2, 399, 0, -6, -12, 30, 33, true},
        {"knock-back with a direction", 2, 399, 1, 6, -12, 30, 33, true},
        {"no reaction", 3, 399, 0, 0, 0, 0, 0, true},
        {"unknown type", 9, 399, 0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Starts from an empty table, so the six particles are counted for each case alone.
        Sprites::start();
        auto target = probe(300, c.targetY);
        auto by = attacker(340, 399);
        // hit returns whether the blow killed: 3 - 1 leaves 2 hp, so it is false in every case.
        EXPECT_FALSE(target->hit(1, c.attackType, by, c.direction)) << c.name;
        EXPECT_DOUBLE_EQ(target->hp, 2) << c.name;
        EXPECT_DOUBLE_EQ(target->vx, c.vx) << c.name;
        EXPECT_DOUBLE_EQ(target->vy, c.vy) << c.name;
        EXPECT_EQ(target->dontMoveCount, c.dontMove) << c.name;
        EXPECT_EQ(target->state, c.state) << c.name;
        EXPECT_EQ(target->green == 0 && target->blue == 0, c.flash) << c.name;
        // Particles for every type but "no reaction".
        EXPECT_EQ(countInTable<Anim>(), c.attackType == 3 ? 0 : 6) << c.name;
    }
}

TEST_F(GameObjectTest, NormalHitInTheAirBouncesAnAirborneAttacker) {
    // Both are in the air. The recoil goes to the attacker, whose vy of -5 lifts it again.
    auto target = probe(300, 200);
    auto by = attacker(340, 200);
    target->hit(1, Sprites::ATTACK_NORMAL, by);
    EXPECT_DOUBLE_EQ(by->vy, -5);
}

TEST_F(GameObjectTest, TheAttackerNamedByTheLastAddIsKeptThroughTheHitsParticles) {
    auto target = probe(300, 200);
    attacker(340, 200);
    // A second pointer to the attacker, needed to check it once prevSprite names something else.
    auto by = std::dynamic_pointer_cast<Probe>(Sprites::prevSprite);
    ASSERT_TRUE(by);
    // The hit's particles are added after the call began: prevSprite moves on.
    target->hit(1, Sprites::ATTACK_NORMAL, Sprites::prevSprite);
    // Had hit read its attacker through prevSprite after adding particles, it would have bounced a
    // particle and left this vy alone.
    EXPECT_NE(Sprites::prevSprite, by);
    EXPECT_DOUBLE_EQ(by->vy, -5);
    EXPECT_DOUBLE_EQ(target->vx, -1.5);
}

TEST_F(GameObjectTest, UpThrustSlamsInTheAirAndLaunchesOnTheGround) {
    for (Int c = 0; c < 20; ++c) setTile(c, 5, 1);
    // Both in the air, the target already thrown back: slammed down.
    auto target = probe(300, 200);
    target->canBeUpThrusted = true;
    target->state = Sprites::STATE_THROWN_BACK;
    // The attacker is to the right here, so the target is pushed by -1; the one in the second half
    // is to the left, so that push is +1.
    auto by = attacker(340, 150);
    target->hit(1, Sprites::ATTACK_UP_THRUST, by);
    EXPECT_DOUBLE_EQ(target->vy, 12);
    EXPECT_DOUBLE_EQ(target->vx, -1);
    EXPECT_EQ(by->state, Sprites::STATE_JUMPING);
    EXPECT_DOUBLE_EQ(Game::screenShake, 4);
    EXPECT_EQ(target->state, Sprites::STATE_THROWN_BACK);

    // On the ground: launched to the attacker's height.
    auto grounded = probe(300, 399);
    grounded->canBeUpThrusted = true;
    grounded->state = Sprites::STATE_THROWN_BACK;
    auto by2 = attacker(280, 350);
    grounded->hit(1, Sprites::ATTACK_UP_THRUST, by2);
    EXPECT_DOUBLE_EQ(grounded->vy, -13);
    EXPECT_DOUBLE_EQ(grounded->vx, 1);
    EXPECT_DOUBLE_EQ(grounded->y, 350);
    // The state was already STATE_THROWN_BACK before the hit, so state alone would prove nothing;
    // the recorded call shows that it was entered again.
    EXPECT_EQ(grounded->states.back(), Sprites::STATE_THROWN_BACK);
}

TEST_F(GameObjectTest, KillsAndIgnoredHits) {
    auto tough = probe(300, 300, 100);
    // Damage of -1 kills outright whatever hp is left, and hp ends at 0, not at 101. A null
    // attacker is allowed for this attack type.
    EXPECT_TRUE(tough->hit(-1, 0, nullptr));
    EXPECT_EQ(tough->hp, 0);
    EXPECT_EQ(tough->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);

    auto exact = probe(300, 300, 2);
    EXPECT_TRUE(exact->hit(2, 0, nullptr));
    EXPECT_EQ(exact->deaths, 1);
    // The death smoke, scaled up.
    auto smoke = std::dynamic_pointer_cast<Anim>(Sprites::prevSprite);
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->fileName, "deathSmoke0001");
    EXPECT_EQ(smoke->xScale, 1.5);
    EXPECT_EQ(smoke->frames, 28);

    auto shielded = probe(300, 300);
    // invincible is a countdown: at 1 it blocks this hit, the update takes it to 0, and the same
    // hit then kills.
    shielded->invincible = 1;
    EXPECT_FALSE(shielded->hit(5, 0, nullptr));
    EXPECT_EQ(shielded->hp, 3);
    shielded->update();
    EXPECT_TRUE(shielded->hit(5, 0, nullptr));

    auto inert = probe(300, 300);
    inert->canBeHit = false;
    EXPECT_FALSE(inert->hit(5, 0, nullptr));
    EXPECT_EQ(inert->hp, 3);
}

TEST_F(GameObjectTest, AnObjectThatHasDiedDoesNotDieAgain) {
    auto target = probe(300, 300, 1);
    EXPECT_TRUE(target->hit(1, 0, nullptr));
    // Only the killing hit returns true. Later ones are ignored, even the outright kill of -1, so
    // a caller that rewards a true result does so once.
    EXPECT_FALSE(target->hit(1, 0, nullptr));
    EXPECT_FALSE(target->hit(-1, 0, nullptr));
    EXPECT_EQ(target->deaths, 1);
}

TEST_F(GameObjectTest, RedFlashEasesBackInTwentyUpdates) {
    auto target = probe(300, 300);
    auto by = attacker(340, 300);
    target->hit(1, Sprites::ATTACK_KNOCK_BACK, by);
    EXPECT_EQ(target->red, 1);
    EXPECT_EQ(target->green, 0);
    // After 19 updates green is still short of 1; the twentieth completes it. The final comparison
    // tolerates the rounding of repeated steps.
    for (int i = 0; i < 19; ++i) target->update();
    EXPECT_LT(target->green, 1);
    target->update();
    EXPECT_DOUBLE_EQ(target->green, 1);
    EXPECT_DOUBLE_EQ(target->blue, 1);
}

TEST_F(GameObjectTest, PoisonTicksEverySixtyFrames) {
    auto target = probe(300, 300, 10);
    // A tick costs 2 hp and comes when the counter stands at a multiple of 60 before it is
    // lowered. So 120 ticks on the first update and 60 on the 61st, giving 8, 8 and 6; at 0 there
    // is no tick.
    target->poison = 120;
    std::vector<Float> hpAfter;
    for (int i = 0; i < 120; ++i) {
        target->update();
        if (i == 0 || i == 59 || i == 60) hpAfter.push_back(target->hp);
    }
    EXPECT_EQ(hpAfter, (std::vector<Float>{8, 8, 6}));
    EXPECT_EQ(target->poison, 0);
    EXPECT_EQ(countInTable<PopUpParticle>(), 2);
    target->update();
    EXPECT_EQ(target->hp, 6);

    // A tick on an invincible object leaves the green tint.
    auto shielded = probe(300, 300, 10);
    shielded->poison = 60;
    shielded->invincible = 5;
    shielded->update();
    EXPECT_EQ(shielded->hp, 10);
    EXPECT_EQ(shielded->red, 0);
    EXPECT_EQ(shielded->green, 1);

    // A lethal tick ends the update before the counters run.
    auto weak = probe(300, 300, 2);
    weak->poison = 60;
    weak->invincible = 0;
    weak->update();
    EXPECT_EQ(weak->deaths, 1);
    // The counters normally drop by 1 in an update. Poison still at 60 and invincible still at 0
    // show that the update stopped at the death.
    EXPECT_EQ(weak->poison, 60);
    EXPECT_EQ(weak->invincible, 0);
}

TEST_F(GameObjectTest, FireBurnsEveryThirtyFramesWithAFlameEachFrame) {
    // Set here so that each tick costs exactly 1 hp.
    PlayerProfile::BLACKSMITH_FIRE_DAMAGE = 1;
    auto target = probe(300, 300, 10);
    target->onFire = 60;
    for (int i = 0; i < 59; ++i) target->update();
    EXPECT_EQ(target->hp, 8);  // ticks at 60 and 30
    EXPECT_EQ(target->onFire, 1);
    // One flame for each counter value from 60 down to 2, which makes 59; the two damage ticks add
    // no Anim of their own.
    EXPECT_EQ(countInTable<Anim>(), 59);
    target->update();  // below 2: no flame, no damage
    EXPECT_EQ(countInTable<Anim>(), 59);
    EXPECT_EQ(target->onFire, 0);
}

TEST_F(GameObjectTest, CountersRunDownWithoutFloor) {
    auto o = probe(300, 300);
    o->update();
    o->update();
    // The counters are not held at 0, so comparing one with zero for inequality does not tell
    // whether it is still running.
    EXPECT_EQ(o->dontMoveCount, -2);
    EXPECT_EQ(o->invincible, -2);
    EXPECT_EQ(o->electric, -2);
    EXPECT_EQ(o->onFire, -2);
}

TEST_F(GameObjectTest, SpawnXPDropsPickupsOutsideTowns) {
    auto o = probe(300, 300);
    o->numXP = 3;
    // In a town the call does nothing at all: the kill is not counted either.
    Map::inTown = 1;
    o->spawnXP();
    EXPECT_EQ(countInTable<Exp>(), 0);
    EXPECT_EQ(Game::gameKills, 0);
    Map::inTown = 0;
    o->spawnXP();
    EXPECT_EQ(countInTable<Exp>(), 3);
    EXPECT_EQ(Game::gameKills, 1);
    EXPECT_DOUBLE_EQ(Sprites::prevSprite->y, 300 - 30 - 1);  // started: y lowered by 1
}

// Half of an odd height is not rounded where the object places its smoke and
// pickups or finds the middle of its box.
TEST_F(GameObjectTest, OddHeightsAreHalvedExactly) {
    auto centred = probe(300, 300, 1);
    centred->height = 75;
    // With this alignment the smoke goes half a height below y: 300 + 37.5. Halving in whole
    // numbers would give 337.
    centred->alignment = 48;
    EXPECT_TRUE(centred->hit(1, 0, nullptr));
    ASSERT_TRUE(std::dynamic_pointer_cast<Anim>(Sprites::prevSprite));
    EXPECT_DOUBLE_EQ(Sprites::prevSprite->y, 337.5);

    auto standing = probe(300, 300);
    standing->height = 75;
    standing->numXP = 1;
    standing->spawnXP();
    EXPECT_DOUBLE_EQ(Sprites::prevSprite->y, 300 - 37.5 - 1);  // started: y lowered by 1

    // The middle of the box, y - 37.5 = 79.8, lies in row 0, above the water.
    Map::TILE_WATER = 90;
    setTile(3, 1, 90);
    // Rounding the half down to 37 would put the middle at 80.3, inside the water tile of row 1.
    // At y 118 the exact middle is 80.5, so the object is then rightly in the water.
    auto wader = probe(300, 117.3);
    wader->height = 75;
    wader->canSplash = true;
    wader->update();
    EXPECT_FALSE(wader->inWater);
    wader->y = 118;
    wader->update();
    EXPECT_TRUE(wader->inWater);
}

TEST_F(GameObjectTest, WaterEntryAndExit) {
    Map::TILE_WATER = 90;
    for (Int c = 0; c < 20; ++c) setTile(c, 5, 90);
    // Water tiles alone decide inWater; this object is what the swimmer's water pointer should
    // find. It is started, so 481 becomes 480 and its box covers the tile row from 400 to 480.
    auto surface = std::make_shared<Water>();
    surface->width = 800;
    surface->height = 80;
    Sprites::add(surface, true, true, 400, 481, 0);
    surface->z = 0;

    // The middle of the box is 430 - 30 = 400, the first pixel of the water row. Entering halves
    // both speeds, and staying in does not count as a second entry.
    auto swimmer = probe(300, 430);
    swimmer->canSplash = true;
    swimmer->vx = 4;
    swimmer->vy = 6;
    swimmer->update();
    EXPECT_TRUE(swimmer->inWater);
    EXPECT_EQ(swimmer->water, surface);
    EXPECT_EQ(swimmer->waterEntries, 1);
    EXPECT_DOUBLE_EQ(swimmer->vx, 2);
    EXPECT_DOUBLE_EQ(swimmer->vy, 3);
    swimmer->update();
    EXPECT_EQ(swimmer->waterEntries, 1);

    swimmer->y = 300;
    swimmer->update();
    EXPECT_FALSE(swimmer->inWater);
    EXPECT_EQ(swimmer->water, nullptr);
    EXPECT_EQ(swimmer->waterExits, 1);
}

TEST_F(GameObjectTest, BubblesRiseEverySixtyFramesUnderWater) {
    // Row 3 spans 240 to 319, and the middle of the diver's box, 290 - 30 = 260, lies in it.
    for (Int c = 0; c < 20; ++c) setTile(c, 3, Map::TILE_WATER);
    auto diver = probe(300, 290);
    diver->canBubble = true;
    // Bubbles come on updates 60 and 120, so 119 updates have made just one.
    for (int i = 0; i < 119; ++i) diver->update();
    EXPECT_EQ(countInTable<Anim>(), 1);
    diver->update();
    EXPECT_EQ(countInTable<Anim>(), 2);
    auto bubble = std::dynamic_pointer_cast<Anim>(Sprites::prevSprite);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->fileName, "Bubble");
    EXPECT_EQ(bubble->layer, diver->layer + 1);
    EXPECT_DOUBLE_EQ(bubble->y, 290 - 60 - 1);  // started: y lowered by 1
}

TEST_F(GameObjectTest, SlimeSetsFriction) {
    auto o = probe(300, 399);
    o->canSlime = true;
    o->update();
    EXPECT_EQ(o->friction, 1);
    // y 399 is just above row 5. Only column 3, up to x 319, is slime, and even five steps of 3
    // from x 300 would stay over it. The five updates leave a single particle, not one each.
    setTile(3, 5, Map::TILE_SLIME);
    o->vx = 3;
    for (int i = 0; i < 5; ++i) o->update();
    EXPECT_EQ(o->friction, 0.1);
    EXPECT_EQ(countInTable<Anim>(), 1);
}

TEST_F(GameObjectTest, LinkageTriggerTogglesAlpha) {
    auto o = probe(300, 300);
    o->linkageTrigger(o);
    EXPECT_EQ(o->alpha, 0.5);
    o->linkageTrigger(o);
    EXPECT_EQ(o->alpha, 1);
}

TEST_F(GameObjectTest, ClearReleasesAttackerSlotsAndReferences) {
    auto target = probe(300, 300);
    auto enemy = probe(350, 300);
    // The two refer to each other. clear has to free the slot the enemy holds on its target and
    // also drop its own references, but must leave the right slot, held by another object, alone.
    enemy->target = target;
    target->attacker_left = enemy;
    target->attacker_right = probe(250, 300);
    enemy->rig = rigFor(enemy);
    enemy->linkages.push_back(target);
    enemy->clear();
    EXPECT_EQ(target->attacker_left, nullptr);
    EXPECT_NE(target->attacker_right, nullptr);
    EXPECT_EQ(enemy->target, nullptr);
    EXPECT_EQ(enemy->rig, nullptr);
    EXPECT_TRUE(enemy->linkages.empty());
}

TEST_F(GameObjectTest, DrawUsesTheTileImageAndTint) {
    pack->addImage("box0001", 20, 40, 40);
    auto o = std::make_shared<GameObject>();
    o->fileName = "box0001";
    Sprites::add(o, true, false, 500, 300, 10);
    Map::cameraLeft = 100;
    Map::cameraTop = 50;
    // The frame is added to the first image: 20 + 2 = 22. The horizontal offset is mirrored with
    // facing, so ho 5 counts as -5, while vo and the depth of 10 are added to y as they are.
    o->frame = 2;
    o->ho = 5;
    o->vo = -3;
    o->facing = -1;
    o->draw(1, 0.5, 1);
    ASSERT_EQ(pack->draws.size(), 1u);
    const auto& d = pack->draws[0];
    EXPECT_EQ(d.index, 22);
    EXPECT_DOUBLE_EQ(d.x, 500 - 5 - 100);
    EXPECT_DOUBLE_EQ(d.y, 300 - 50 - 3 + 10);
    EXPECT_TRUE(d.flip);
    EXPECT_EQ(d.alignment, 20);
    EXPECT_EQ(d.green, 0.5);
    // The tint passed to draw is also stored in the object.
    EXPECT_EQ(o->red, 1);
    EXPECT_EQ(o->green, 0.5);

    o->visible = false;
    o->draw();
    EXPECT_EQ(pack->draws.size(), 1u);
}

TEST_F(GameObjectTest, ASkeletonIsDrawnOverTheTilesFlushedBeforeIt) {
    pack->addImage("box0001", 20, 40, 40);
    auto tile = std::make_shared<GameObject>();
    tile->fileName = "box0001";
    Sprites::add(tile, true, false, 500, 300, 0);
    auto rigged = std::make_shared<GameObject>();
    rigged->fileName = "box0001";
    rigged->rig = rigFor(rigged);
    Sprites::add(rigged, true, false, 600, 300, 0);

    // Clears earlier commands, so that what is found below comes from the skeleton.
    Main::CANVAS->graphics.clear();
    tile->draw();
    rigged->draw();
    EXPECT_FALSE(Main::CANVAS->graphics.commands().empty());  // the skeleton's triangles
    // Tiles are collected and drawn on a flush, but the skeleton goes straight to the canvas.
    // Without flushing first, a tile drawn earlier would end up on top of it.
    EXPECT_EQ(pack->flushes, 1);
    EXPECT_EQ(pack->tilesAtLastFlush, 1);
    EXPECT_EQ(pack->draws.size(), 1u);  // the rigged object drew no tile

    // With its rig disabled the object falls back to its tile image.
    rigged->rig->disabled = true;
    rigged->draw();
    EXPECT_EQ(pack->draws.size(), 2u);
}

TEST_F(GameObjectTest, TownShadowIsDrawnAtTheGroundPosition) {
    pack->addImage("shadow", 3, 30, 10);
    pack->addImage("box0001", 20, 40, 40);
    Map::inTown = 1;
    auto o = std::make_shared<GameObject>();
    o->fileName = "box0001";
    o->hasShadow = true;
    // In a town y is the height and z the depth on the ground. The shadow ignores the height and
    // lies at 700, while the box is drawn at -40 + 700 = 660, after the shadow and so over it.
    Sprites::add(o, true, false, 500, -40, 700);
    o->draw();
    ASSERT_EQ(pack->draws.size(), 2u);
    EXPECT_EQ(pack->draws[0].index, 3);
    EXPECT_DOUBLE_EQ(pack->draws[0].y, 700);
    EXPECT_EQ(pack->draws[0].alignment, 48);
    EXPECT_DOUBLE_EQ(pack->draws[1].y, 660);
    Map::inTown = 0;
}

}  // namespace
