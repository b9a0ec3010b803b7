#include "PlayerTestSupport.h"
#include "effects/PopUpParticle.h"
#include "items/Inventory.h"
#include "ui/HUD.h"

#include <cmath>

namespace {

using PlayerDrawTest = PlayerTest;

// Remembers the screen point of its last draw.
class RecordingInventory : public Inventory {
public:
    using Inventory::Inventory;
    Float drawnX = 0, drawnY = 0;
    void draw(Float x, Float y) override {
        drawnX = x;
        drawnY = y;
        Inventory::draw(x, y);
    }
};

std::shared_ptr<RecordingInventory> recordInventory(Player& p) {
    auto recorder = std::make_shared<RecordingInventory>(p.playerProfile);
    p.inventory = recorder;
    return recorder;
}

TEST_F(PlayerDrawTest, GiraffeHeadsEaseInTwoStepsPerFrame) {
    const struct {
        Int state;
        bool town;
        Float after10;
    } cases[] = {{Sprites::STATE_SWING, false, 1 - 0.99 * std::pow(0.8, 20)},
                 {Sprites::STATE_GIRAFFECOPTER, false, 1 - 0.99 * std::pow(0.9, 20)},
                 {Sprites::STATE_GIRAFFECOPTER, true, 1.4 - 1.39 * std::pow(0.9, 20)}};
    for (const auto& c : cases) {
        Map::inTown = c.town ? 1 : 0;
        auto p = standing(400);
        p->targetX = 600;
        p->targetY = 500;
        p->changeState(c.state);
        EXPECT_EQ(p->giraffeHeadScale, 0.01);
        for (int i = 0; i < 10; ++i) p->draw();
        EXPECT_NEAR(p->giraffeHeadScale, c.after10, 1e-9) << c.state << " " << c.town;
    }
    Map::inTown = 0;
}

// At a fifth of the health or less the HUD's heart beats every 40 frames;
// nothing rises over the player's head, where a heart looked like a pickup.
TEST_F(PlayerDrawTest, TheLowHealthWarningBeatsTheHudsHeartEvery40Frames) {
    auto p = standing(400);
    p->hud = std::make_shared<HUD>(p);
    auto& heart = p->hud->heartScale;
    p->playerProfile->hp = 0.2 * p->playerProfile->totalHp;  // exactly a fifth counts
    for (int i = 0; i < 39; ++i) p->draw();
    EXPECT_EQ(heart, 1);
    p->draw();
    EXPECT_EQ(heart, 1.8) << "the 40th frame";
    EXPECT_EQ(p->heartWarningCounter, 0);
    // A damage kick under way is not cut short.
    heart = 3;
    for (int i = 0; i < 40; ++i) p->draw();
    EXPECT_EQ(heart, 3);
    // Healthier part-way: the counter waits where it is.
    heart = 1;
    for (int i = 0; i < 10; ++i) p->draw();
    p->playerProfile->hp = p->playerProfile->totalHp;
    for (int i = 0; i < 100; ++i) p->draw();
    EXPECT_EQ(p->heartWarningCounter, 10);
    EXPECT_EQ(heart, 1);
    p->playerProfile->hp = 1;
    for (int i = 0; i < 30; ++i) p->draw();
    EXPECT_EQ(heart, 1.8);
    EXPECT_EQ(countInTable<PopUpParticle>(), 0);
    // An invisible player draws nothing and counts nothing; without a HUD
    // the count runs on harmlessly.
    p->visible = false;
    pack->draws.clear();
    for (int i = 0; i < 200; ++i) p->draw();
    EXPECT_TRUE(pack->draws.empty());
    EXPECT_EQ(p->heartWarningCounter, 0);
    p->visible = true;
    p->hud = nullptr;
    for (int i = 0; i < 80; ++i) p->draw();
    EXPECT_EQ(countInTable<PopUpParticle>(), 0);
}

TEST_F(PlayerDrawTest, ASecondPanelSideBySideIsLifted) {
    const struct {
        Float secondX;
        bool firstOpen;
        Float lift;
    } cases[] = {{600, true, 300}, {639, true, 300}, {640, true, 0}, {600, false, 0}};
    for (const auto& c : cases) {
        auto one = standing(400);
        auto two = standing(c.secondX);
        Sprites::player = one;
        auto firstPanel = recordInventory(*one);
        auto secondPanel = recordInventory(*two);
        if (c.firstOpen) one->changeState(Sprites::STATE_INVENTORY);
        two->changeState(Sprites::STATE_INVENTORY);
        one->draw();
        two->draw();
        EXPECT_DOUBLE_EQ(secondPanel->drawnY, two->y + two->z - 75 - 150 - c.lift) << c.secondX;
        if (c.firstOpen) {
            EXPECT_DOUBLE_EQ(firstPanel->drawnY, one->y + one->z - 75 - 150) << "never moves";
        }
        // The jump button closes the panel.
        two->controller->A_DOWN = true;
        two->update();
        EXPECT_EQ(two->state, Sprites::STATE_IDLE);
        Sprites::clearAll();
        Sprites::start();
    }
}

}  // namespace
