#include "PlayerTestSupport.h"
#include "effects/Anim.h"
#include "enemies/Pouncer.h"
#include "enemies/WallCrab.h"
#include "player/ElectricPulse.h"
#include "player/TurtleRocket.h"
#include "world/Impact.h"

namespace {

class PlayerCombatTest : public PlayerTest {
protected:
    std::shared_ptr<Player> p;

    void SetUp() override {
        PlayerTest::SetUp();
        p = standing(400);
        p->update();
        Game::sleep = 0;
    }

    void TearDown() override {
        PlayerProfile::BLACKSMITH_CRITICAL_CHANCE = 20;
        p = nullptr;
        PlayerTest::TearDown();
    }

    // One swing: the button pressed with its flag released.
    void swing() {
        p->attackReleased = true;
        p->controller->A_LEFT = true;
        ASSERT_TRUE(p->canAttack());
        p->controller->A_LEFT = false;
    }

    std::vector<std::shared_ptr<Impact>> impacts() const {
        std::vector<std::shared_ptr<Impact>> list;
        for (const auto& o : Sprites::sprite)
            if (auto i = std::dynamic_pointer_cast<Impact>(o)) list.push_back(i);
        return list;
    }
};

TEST_F(PlayerCombatTest, TheFinishingBlowNeedsAKillAndATotalOtherThanOne) {
    const struct {
        Float hp, totalHp;
        const char* animation;
        Int length;
    } cases[] = {{1, 1, "attack1", 14}, {1, 5, "attack4", 26}, {5, 5, "attack1", 14}, {0.5, 2, "attack4", 26}};
    for (const auto& c : cases) {
        auto target = addTarget(450, FLOOR, Sprites::TEAM_ENEMIES, c.hp);
        target->totalHp = c.totalHp;
        p->combo = 1;
        p->prevAttackOnGround = true;
        swing();
        EXPECT_EQ(p->rig->currentAnimation(), c.animation) << c.hp << "/" << c.totalHp;
        EXPECT_EQ(p->attackLength, c.length);
        target->state = -2;  // out of the next case's reach
        p->changeState(Sprites::STATE_IDLE);
    }
}

TEST_F(PlayerCombatTest, CombosWrapByTarget) {
    // In the air, no target: two swings alternate.
    p->y = 500;
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        swing();
        seen.push_back(p->rig->currentAnimation());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"attack1air", "attack2air", "attack1air", "attack2air"}));

    // With a target that survives the air combo runs to its third swing.
    auto target = addTarget(450, 500, Sprites::TEAM_ENEMIES, 50);
    p->combo = 1;
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        swing();
        seen.push_back(p->rig->currentAnimation());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"attack1air", "attack2air", "attack3air", "attack1air"}));

    // On the ground the third swing with up held on a launchable target
    // throws it up.
    p->y = FLOOR;
    target->y = FLOOR;
    target->canBeUpThrusted = true;
    p->combo = 1;
    p->prevAttackOnGround = true;
    swing();
    swing();
    p->controller->D_UP = true;
    swing();
    EXPECT_EQ(p->rig->currentAnimation(), "attacklaunch");
    EXPECT_EQ(p->vy, -12);
    EXPECT_EQ(p->combo, 1);
}

TEST_F(PlayerCombatTest, SwingsStrikeAtTheirFramesAndSpendCharges) {
    p->playerProfile->BLACKSMITH_POISON = 5;
    p->playerProfile->BLACKSMITH_FIRE = 1;
    swing();
    ASSERT_EQ(p->attackLength, 14);
    run(p, 5);
    EXPECT_TRUE(impacts().empty());
    p->update();
    auto list = impacts();
    ASSERT_EQ(list.size(), 1u) << "one impact on frame 6";
    EXPECT_EQ(list[0]->height, 85);
    EXPECT_EQ(list[0]->posionDamage, PlayerProfile::BLACKSMITH_POISON_DURATION);
    EXPECT_EQ(list[0]->fireDamage, PlayerProfile::BLACKSMITH_FIRE_DURATION);
    EXPECT_EQ(list[0]->x, 400 + 56);
    EXPECT_EQ(p->playerProfile->BLACKSMITH_POISON, 4);
    EXPECT_EQ(p->playerProfile->BLACKSMITH_FIRE, 0);
    run(p, 8);
    EXPECT_EQ(p->state, Sprites::STATE_IDLE) << "14 frames";

    // A critical finishing blow strikes on frame 14, 200 pixels tall, with the
    // critical damage added.
    for (const auto& i : impacts()) i->state = -2;
    Sprites::update();
    auto target = addTarget(450, FLOOR, Sprites::TEAM_ENEMIES, 50);
    p->playerProfile->BLACKSMITH_CRITICAL = 3;
    PlayerProfile::BLACKSMITH_CRITICAL_CHANCE = 100;
    swing();
    EXPECT_TRUE(p->criticalStrike);
    EXPECT_EQ(p->attackLength, 26);
    run(p, 13);
    EXPECT_TRUE(impacts().empty());
    p->update();
    list = impacts();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->height, 200);
    EXPECT_DOUBLE_EQ(list[0]->y, p->y + 40);
    EXPECT_EQ(list[0]->power, 1 + PlayerProfile::BLACKSMITH_CRITICAL_DAMAGE);
    EXPECT_EQ(p->playerProfile->BLACKSMITH_CRITICAL, 2);
    EXPECT_GT(Game::screenFlashAlpha, 0);
}

TEST_F(PlayerCombatTest, HitAndKillCallbacksSpendPerkCharges) {
    auto target = addTarget(450, FLOOR, Sprites::TEAM_ENEMIES, 50);
    p->playerProfile->BLACKSMITH_ELECTRIC = 2;
    p->playerProfile->BLACKSMITH_TURTLE = 1;
    p->sleep(target);
    EXPECT_EQ(Game::sleep, 2);
    EXPECT_EQ(countInTable<ElectricPulse>(), 1);
    EXPECT_EQ(countInTable<TurtleRocket>(), 1);
    EXPECT_EQ(p->playerProfile->BLACKSMITH_ELECTRIC, 1);
    EXPECT_EQ(p->playerProfile->BLACKSMITH_TURTLE, 0);

    // An invincible target gets the shake but no hit-stop and no perks.
    Game::sleep = 0;
    Game::screenShake = 0;
    target->invincible = 5;
    p->sleep(target);
    EXPECT_EQ(Game::sleep, 0);
    EXPECT_GT(Game::screenShake, 0);
    EXPECT_EQ(p->playerProfile->BLACKSMITH_ELECTRIC, 1);

    // A kill spends charges whatever the target, and drops its experience.
    // It is marked by a puff at the foe that fades within a few frames; the
    // screen is not washed pale.
    Game::gameKills = 0;
    Game::screenFlashAlpha = 0;
    p->kill(target);
    EXPECT_EQ(Game::sleep, 3);
    EXPECT_EQ(p->playerProfile->BLACKSMITH_ELECTRIC, 0);
    EXPECT_EQ(Game::gameKills, 1);
    EXPECT_EQ(Game::screenFlashAlpha, 0);
    std::shared_ptr<Anim> puff;
    for (const auto& o : Sprites::sprite)
        if (auto a = std::dynamic_pointer_cast<Anim>(o); a && a->fileName == "WhiteImpact") puff = a;
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->x, target->x);
    EXPECT_LT(puff->y, target->y);
    EXPECT_GT(puff->y, target->y - target->height);
    Int frames = 0;
    while (puff->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && frames < 60) {
        puff->update();
        ++frames;
    }
    EXPECT_LE(frames, 12) << "the puff lingers";
}

TEST_F(PlayerCombatTest, TheRockIsThrownOnAFreshPressWhileCarried) {
    p->controller->A_RIGHT = true;
    p->canAltAttack();
    EXPECT_EQ(p->rock->state, Sprites::STATE_MOVING);
    EXPECT_EQ(p->rock->vx, 30);
    EXPECT_EQ(p->vx, -4) << "recoil";
    EXPECT_FALSE(p->altAttackReleased);
    p->rock->changeState(Sprites::STATE_IDLE);
    p->canAltAttack();
    EXPECT_EQ(p->rock->state, Sprites::STATE_IDLE) << "the button must be let go";
    p->altAttackReleased = true;
    p->controller->D_UP = true;
    p->canAltAttack();
    EXPECT_EQ(p->rock->vy, -30) << "thrown up";
    p->disableRock = true;
    p->rock->changeState(Sprites::STATE_IDLE);
    p->altAttackReleased = true;
    p->canAltAttack();
    EXPECT_EQ(p->rock->state, Sprites::STATE_IDLE);
}

// The wall crab and the pouncer cannot be hurt; a swing that meets one clanks
// off it in sparks (and leaves it as it was; the pouncer squashes for a
// moment), so the player sees the blow land and why the foe does not fall. A
// swing that misses throws none.
TEST_F(PlayerCombatTest, ASwingThatMeetsAnIndestructibleFoeClanksOffIt) {
    const struct {
        const char* name;
        bool pouncer;
        Float foeX;
        Int sparks;
    } cases[] = {
        {"a crab within the sword's reach", false, 460, WallCrab::SPARKS},
        {"a crab behind the player", false, 300, 0},
        {"a crab out of reach ahead", false, 700, 0},
        {"a pouncer within the sword's reach", true, 470, Pouncer::SPARKS},
        {"a pouncer behind the player", true, 300, 0},
        {"a pouncer out of reach ahead", true, 700, 0},
    };
    auto sparks = [] {
        Int n = 0;
        for (const auto& o : Sprites::sprite) {
            auto spark = std::dynamic_pointer_cast<Anim>(o);
            n += spark && spark->fileName == "explosionStar0001" && spark->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
        }
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameObject> foe;
        if (c.pouncer) {
            auto pouncer = std::make_shared<Pouncer>();
            Sprites::add(pouncer, true, false, c.foeX, FLOOR - 1, 1);
            pouncer->start();
            foe = pouncer;
        } else {
            // On the floor: the tile below its cell is solid.
            auto crab = std::make_shared<WallCrab>();
            Sprites::add(crab, true, false, c.foeX, FLOOR - 1, 1);
            crab->start();
            ASSERT_EQ(crab->rotation, WallCrab::FLOOR);
            foe = crab;
        }
        const Float hp = foe->hp;
        const Int foeState = foe->state;
        const Float foeX = foe->x, foeY = foe->y;
        p->changeState(Sprites::STATE_IDLE);
        p->facing = 1;
        swing();
        run(p, 8);
        EXPECT_EQ(sparks(), c.sparks);
        EXPECT_EQ(foe->hp, hp);
        EXPECT_EQ(foe->state, foeState);
        EXPECT_EQ(foe->x, foeX);
        EXPECT_EQ(foe->y, foeY);
        if (c.pouncer) {
            // Squashed by the blow, or left at rest by a miss.
            if (c.sparks > 0) {
                EXPECT_EQ(foe->xScale, Pouncer::CLANK_X_SCALE);
                EXPECT_EQ(foe->yScale, Pouncer::CLANK_Y_SCALE);
            } else {
                EXPECT_EQ(foe->xScale, 1);
                EXPECT_EQ(foe->yScale, 1);
            }
        }
        for (const auto& o : Sprites::sprite)
            if (o && (o == foe || std::dynamic_pointer_cast<Anim>(o))) o->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

}  // namespace

