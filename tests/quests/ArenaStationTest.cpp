#include <gtest/gtest.h>

#include <memory>

#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "items/PlayerProfile.h"
#include "quests/Blacksmith.h"
#include "quests/DialogueTestSupport.h"
#include "quests/Diamondexchange.h"
#include "skeletal/runtime/Rig.h"
#include "world/Utils.h"

namespace {

// The Treevale arena with the main player at x 0, z 500.
class ArenaStationTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        Map::place = 904;
        Map::inTown = 1;
        addPlayer(0, 0, 500);
    }
    void TearDown() override {
        Map::inTown = 0;
        DialogueTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> station(Float x, Float z) {
        auto made = std::make_shared<T>();
        Sprites::add(made, true, true, x, 0, z);
        return made;
    }
};

TEST(BlacksmithPriceTest, PricesRoundUpInDoubleAndTheGaugeFollowsThePrice) {
    const struct {
        Int charge, price;
    } prices[] = {{40, 150}, {99, 3}, {0, 250}, {70, 76}, {100, 0}};
    for (const auto& c : prices) EXPECT_EQ(Blacksmith::price(250, c.charge, 100), c.price) << c.charge;
    const struct {
        Int price, digit;
    } gauge[] = {{250, 1}, {201, 1}, {200, 2}, {151, 2}, {150, 3}, {101, 3},
                 {100, 4}, {51, 4},  {50, 5},  {1, 5},    {0, 6}};
    for (const auto& c : gauge) EXPECT_EQ(Blacksmith::gaugeDigit(c.price, 250), c.digit) << c.price;
}

TEST_F(ArenaStationTest, TheBlacksmithServesWithinReachAndRefillsAfterARelease) {
    auto smith = station<Blacksmith>(159, 500);
    EXPECT_EQ(smith->abilityName, "Critical hits");
    auto& profile = *player->playerProfile;
    profile.coins = 300;
    profile.BLACKSMITH_CRITICAL = 70;
    Controls::controllers[0]->A_LEFT = true;  // held while walking up
    smith->update();
    ASSERT_EQ(smith->state, Sprites::STATE_ON);
    EXPECT_FALSE(smith->disableUI);
    smith->update();
    EXPECT_EQ(smith->cost, 76);
    EXPECT_EQ(smith->ui->getSlotAttachment("ui/blacksmithTimeLevel0001"), "ui/blacksmithTimeLevel0004");
    EXPECT_EQ(profile.coins, 300);  // nothing bought before a release
    Controls::controllers[0]->A_LEFT = false;
    smith->update();
    Controls::controllers[0]->A_LEFT = true;
    smith->update();
    EXPECT_EQ(profile.BLACKSMITH_CRITICAL, 100);
    EXPECT_EQ(profile.coins, 224);
    EXPECT_EQ(countInTable<Anim>(), 5);
    smith->update();
    EXPECT_EQ(smith->cost, 0);  // "MAX"
    EXPECT_EQ(smith->ui->getSlotAttachment("ui/blacksmithTimeLevel0001"), "ui/blacksmithTimeLevel0006");

    // At exactly 160 the served player stays; beyond, the station idles.
    player->x = smith->x + 160;
    smith->update();
    EXPECT_EQ(smith->state, Sprites::STATE_ON);
    player->x = smith->x + 161;
    smith->update();
    EXPECT_EQ(smith->state, Sprites::STATE_IDLE);
    player->x = smith->x - 160;
    smith->update();
    EXPECT_EQ(smith->state, Sprites::STATE_IDLE);  // not served from exactly 160
}

// The blacksmith buys on its own key, not the one that talks and confirms:
// while the served player can pay for a refill, that key is shown beside the
// price; a full charge, too few coins or a player who walks away sends it
// away, and a refill bought takes it away with the offer.
TEST_F(ArenaStationTest, TheBlacksmithShowsItsBuyingKeyWhileARefillCanBePaid) {
    const auto prompts = [] {
        std::vector<std::shared_ptr<ControlInstruction>> shown;
        for (const auto& object : Sprites::sprite) {
            auto prompt = std::dynamic_pointer_cast<ControlInstruction>(object);
            if (prompt && prompt->state != Sprites::STATE_OFF &&
                prompt->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
                shown.push_back(prompt);
        }
        return shown;
    };
    auto& profile = *player->playerProfile;
    const struct {
        const char* what;
        Int coins, charge;
        bool shown;
    } cases[] = {
        {"a refill that can be paid", 300, 70, true},
        {"too few coins", 10, 70, false},
        {"the charge full", 300, 100, false},
    };
    Float at = 0;
    for (const auto& c : cases) {
        // Each case at a station of its own, the player walked up to it.
        at += 1000;
        player->x = at;
        profile.coins = c.coins;
        profile.BLACKSMITH_CRITICAL = c.charge;
        auto smith = station<Blacksmith>(at + 100, 500);
        for (int i = 0; i < 3; ++i) smith->update();
        ASSERT_EQ(smith->state, Sprites::STATE_ON) << c.what;
        auto shown = prompts();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown) {
            EXPECT_EQ(shown[0]->action, "A_LEFT") << c.what;
            // Beside the price, where the box shows it.
            const auto price = smith->ui->getBonePosition("cost");
            ASSERT_TRUE(price);
            EXPECT_NEAR(shown[0]->y + shown[0]->z - Map::cameraTop, price->y, 1e-6);
            EXPECT_GT(shown[0]->x - Map::cameraLeft, price->x);
        }
        player->x = at + 1000 - 200;  // away, toward the next
        smith->update();
        EXPECT_EQ(smith->state, Sprites::STATE_IDLE) << c.what;
        EXPECT_EQ(prompts().size(), 0u) << c.what << ": walked away from";
    }

    // Back at a station that can sell, and bought: gone with the offer.
    at += 1000;
    profile.coins = 300;
    profile.BLACKSMITH_CRITICAL = 0;
    auto smith = station<Blacksmith>(at + 100, 500);
    player->x = at;
    smith->update();
    smith->update();
    ASSERT_EQ(prompts().size(), 1u);
    Controls::controllers[0]->A_LEFT = true;
    smith->update();
    EXPECT_EQ(player->playerProfile->BLACKSMITH_CRITICAL, 100);
    smith->update();
    EXPECT_EQ(prompts().size(), 0u);
}

TEST_F(ArenaStationTest, TheStallsSideFlipsWithThePlayerAndItsPointerEases) {
    auto stall = station<Diamondexchange>(100, 500);
    stall->update();
    ASSERT_EQ(stall->state, Sprites::STATE_ON);
    EXPECT_TRUE(stall->buySide());
    EXPECT_EQ(stall->ui->currentAnimation(), "inalt");
    for (int i = 0; i < 200 && stall->ui->currentAnimation() != "animationalt"; ++i) stall->update();
    EXPECT_EQ(stall->ui->currentAnimation(), "animationalt");
    const Float r = stall->ui->getRotation("bone9");
    stall->update();
    EXPECT_NEAR(stall->ui->getRotation("bone9"), r + (Utils::DEGREES_90 - r) / 6, 1e-9);

    player->x = 100;  // level with the stall: the sell side
    stall->fontAlpha = 1;
    stall->update();
    EXPECT_FALSE(stall->buySide());
    EXPECT_EQ(stall->ui->currentAnimation(), "animation");
    EXPECT_LT(stall->fontAlpha, 0.2);
    const Float s = stall->ui->getRotation("bone9");
    stall->update();
    EXPECT_NEAR(stall->ui->getRotation("bone9"), s - s / 6, 1e-9);
}

TEST_F(ArenaStationTest, TheLaterPlayerInReachIsServed) {
    auto second = std::make_shared<Player>("player2", Controls::controllers[1]);
    Sprites::add(second, true, true, 50, 1, 501);
    second->x = 50;
    second->z = 500;
    auto smith = station<Blacksmith>(20, 500);
    smith->update();
    EXPECT_EQ(smith->player, second);
}

// An install that lacks a station's keeper or box skeleton: the arena still
// loads, the station stands inert (no box, nobody served, nothing sold) and
// the trace names the skeleton missing.
TEST_F(ArenaStationTest, AStationWithoutItsKeeperOrBoxStandsInertAndSaysWhatIsMissing) {
    const struct {
        const char* skeleton;
        bool smith;
    } cases[] = {{"blacksmith", true}, {"blacksmithui", true}, {"diamondseller", false}, {"diamondui", false}};
    auto& profile = *player->playerProfile;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skeleton);
        withoutSkeleton(c.skeleton);
        traces.clear();
        profile.coins = 300;
        profile.BLACKSMITH_CRITICAL = 0;
        std::shared_ptr<ArenaStation> made;
        if (c.smith) {
            made = station<Blacksmith>(100, 500);
        } else {
            made = station<Diamondexchange>(100, 500);
        }
        // Walked up, then the buying key pressed after a release.
        for (bool held : {false, true, false, true}) {
            Controls::controllers[0]->A_LEFT = held;
            made->update();
        }
        made->draw();
        EXPECT_NE(made->state, Sprites::STATE_ON);
        EXPECT_FALSE(made->ui);
        EXPECT_TRUE(made->disableUI);
        EXPECT_EQ(profile.coins, 300);
        EXPECT_EQ(profile.BLACKSMITH_CRITICAL, 0);
        EXPECT_EQ(countInTable<ControlInstruction>(), 0);
        int named = 0;
        for (const auto& line : traces) {
            named += line.find("\"" + std::string(c.skeleton) + "\"") != std::string::npos &&
                     line.find("stands inert") != std::string::npos;
        }
        EXPECT_EQ(named, 1);
        Sprites::clear(made->index);
        ASSERT_TRUE(Assets::init());
    }
}

TEST_F(ArenaStationTest, TheBoxFollowsTheFaceAndStaysStillWithoutOne) {
    auto smith = station<Blacksmith>(1000, 900);
    smith->update();
    const auto face = smith->rig->getBonePosition("Face");
    ASSERT_TRUE(face);
    const auto box = smith->ui->getBonePosition("root");
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->x, face->x, 1e-6);
    EXPECT_NEAR(box->y, face->y - 200, 1e-6);
    // A keeper skeleton without the bone: the box keeps its place.
    smith->rig = std::make_shared<Rig>("shopbox", smith, 1.0, "animation");
    smith->x += 300;
    smith->update();
    const auto kept = smith->ui->getBonePosition("root");
    ASSERT_TRUE(kept);
    EXPECT_NEAR(kept->x, box->x, 1e-6);
    EXPECT_NEAR(kept->y, box->y, 1e-6);
}

}  // namespace
