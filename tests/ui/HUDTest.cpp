#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Controller.h"
#include "app/Game.h"
#include "items/Inventory.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "ui/EndOfLevel.h"
#include "ui/HUD.h"
#include "ui/HUDCombo.h"
#include "ui/HUDTestSupport.h"

namespace {

// Overlay images by index: the HUD's own from 1, the combo bar's from 60.
const std::pair<const char*, Int> IMAGES[] = {
    {"hud_backLayer", 1},  {"hud_whiteBar", 2},   {"hud_healthBar", 3},       {"hud_healthBarEnd", 4},
    {"hud_expBar", 5},     {"hud_expBarEnd", 6},  {"hud_expBar_white", 7},    {"hud_frontLayer", 8},
    {"hud_heartIcon", 9},  {"hud_xpIcon", 10},    {"hud_headState0001", 11},  {"hud_headState2P0001", 17},
    {"hud_headStateHat0001", 23}, {"bomb0001", 40}, {"hud_hand", 41},         {"hud_coin", 42},
    {"rubyIcon", 43},      {"diamondIcon", 44},   {"mod_0001", 45},           {"inventory_itemNumberBg", 52},
    {"noAmmo", 53},        {"combo_holder", 60},  {"combo_bar", 61},          {"combo_barBehind", 62},
    {"combo_barEnd", 63},  {"combo_bar_white", 64},
};

class HUDTest : public WorldTest {
protected:
    std::shared_ptr<GlyphRecordingPack> overlay = std::make_shared<GlyphRecordingPack>();
    std::shared_ptr<PlayerProfile> profile;
    std::shared_ptr<Player> player;

    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        for (const auto& [name, index] : IMAGES) overlay->addImage(name, index, 40, 40);
        Tilesheets::overlay = overlay;
        dropFonts();
        Conversation::inConversation = false;
        Game::endoflevel = nullptr;
        Game::letterBoxTimer = 0;
        Game::paused = false;
        PlayerProfile::xp = 10;
        PlayerProfile::targetXP = 50;
        profile = std::make_shared<PlayerProfile>();  // its items look their pictures up now
        profile->hp = 20;
        profile->totalHp = 20;
        player = makePlayer(profile);
        Sprites::player = player;
    }
    void TearDown() override {
        dropFonts();
        Tilesheets::overlay = nullptr;
        Sprites::player = nullptr;
        Map::inTown = 0;
        Quests::CURRENT_RUBIES = 0;
        Quests::DIAMONDS = 0;
        WorldTest::TearDown();
    }
    static void dropFonts() {
        HUD::font = HUD::ammoFont = HUD::comboFont = HUD::rubyFont = HUD::diamondFont = nullptr;
    }
    // A player that is not started (no skeleton), with an inventory.
    static std::shared_ptr<Player> makePlayer(const std::shared_ptr<PlayerProfile>& p) {
        auto made = std::make_shared<Player>("player", std::make_shared<Controller>(), 3, p);
        made->inventory = std::make_shared<Inventory>(p);
        return made;
    }
    static void steps(HUD& hud, int n) {
        for (int i = 0; i < n; ++i) hud.update();
    }
};

TEST_F(HUDTest, TheMainPlayersRowsComeInOrderAndEveryTextFlushesTheBatchSoFar) {
    Map::inTown = 1;
    profile->level_life = 3;
    profile->BLACKSMITH_POISON = 1;
    profile->BLACKSMITH_CRITICAL = 100;
    HUD hud(player);
    EXPECT_EQ(hud.EQUIPPED, 40);
    hud.draw();
    // Rows 1 to 15 (the flash bar while xpAlpha > 0, hat 23 + level_life),
    // no combo, coins, rubies, diamonds, the two charge rows (poison shows
    // the seventh frame, a full critical charge the first), the ammunition.
    EXPECT_EQ(overlay->batch(), "1 2 3 4 5 6 7 8 9 10 11 26 40 41 42 T|43 T|44 T|51 T|45 T|52 T|");
    const auto& head = overlay->draws[10];
    EXPECT_EQ(head.x, 127);
    EXPECT_EQ(head.y, -540 + 128);

    // A hat frame beyond the strip is clamped to its last image; no skeleton
    // counts as wearing a hat.
    profile->level_life = 40;
    overlay->forget();
    hud.draw();
    EXPECT_EQ(overlay->draws[11].index, 23 + HUD::HAT_FRAMES - 1);
}

TEST_F(HUDTest, TheSecondPlayersHudHasNoHatRubiesOrDiamondsAndAPortraitTwentyHigher) {
    Map::inTown = 1;
    auto second = makePlayer(std::make_shared<PlayerProfile>());
    second->disableBomb = true;
    HUD hud(second);
    hud.x = 1470;
    hud.respawnText(-1);
    hud.draw();
    // Without items in use neither the item nor its ammunition is drawn; the
    // waiting text follows the coins.
    EXPECT_EQ(overlay->batch(), "1 2 3 4 5 6 7 8 9 10 17 42 T|T|");
    EXPECT_EQ(overlay->draws[10].y, -540 + 108);
    EXPECT_EQ(overlay->draws[10].x, 1470 + 127);
}

TEST_F(HUDTest, TheHudHidesForConversationsResultsTheMainLevelUpAndLetterboxes) {
    struct Case {
        const char* what;
        bool conversation = false;
        bool results = false;
        Int mainState = Sprites::STATE_IDLE;
        Int letterBox = 0;
        bool hidden = false;
    };
    const Case cases[] = {
        {"nothing"},
        {"conversation", true, false, Sprites::STATE_IDLE, 0, true},
        {"results", false, true, Sprites::STATE_IDLE, 0, true},
        {"main level-up", false, false, Sprites::STATE_LEVEL_UP, 0, true},
        {"letterbox 2", false, false, Sprites::STATE_IDLE, 2, true},
        {"letterbox 1", false, false, Sprites::STATE_IDLE, 1, false},
    };
    auto second = makePlayer(std::make_shared<PlayerProfile>());
    second->state = Sprites::STATE_LEVEL_UP;  // a second player's level-up hides nothing
    for (const auto& c : cases) {
        Conversation::inConversation = c.conversation;
        Game::endoflevel = c.results ? std::make_shared<EndOfLevel>() : nullptr;
        player->state = c.mainState;
        Game::letterBoxTimer = c.letterBox;
        HUD hud(second);
        hud.y = 0;
        hud.update();
        EXPECT_DOUBLE_EQ(hud.y, c.hidden ? -230.0 / 7 : 0) << c.what;
    }
    Conversation::inConversation = false;
    Game::endoflevel = nullptr;
}

TEST_F(HUDTest, DamageSetsThePortraitFrameAndBarsAndNoTotalGivesZero) {
    struct Case {
        Float hp, totalHp;
        Int type;
        Int headFrame;
        Float healthScale;
    };
    const Case cases[] = {
        {20, 20, -1, 0, 1}, {19, 20, -1, 1, 0.95}, {16, 20, -1, 1, 0.8}, {0, 20, -1, 5, 0},
        {40, 20, 1, 0, 2},  {5, 0, -1, 5, 0},      {5, -3, 1, 5, 0},
    };
    for (const auto& c : cases) {
        profile->hp = c.hp;
        profile->totalHp = c.totalHp;
        HUD hud(player);
        hud.damageUpdate(c.type);
        EXPECT_EQ(hud.headFrame, c.headFrame) << c.hp << "/" << c.totalHp;
        EXPECT_DOUBLE_EQ(hud.healthScale, c.healthScale) << c.hp << "/" << c.totalHp;
        EXPECT_EQ(hud.heartScale, 3);
        EXPECT_EQ(hud.barAlpha, c.type == 1 ? 0.1 : 1);
        EXPECT_EQ(hud.headColor, c.type == -1 ? 0.3 : 1);
        EXPECT_EQ(hud.headShakeCount, c.type == -1 ? 10 : 0);
    }
    // The white bar trails by a fifteenth a step; experience never shows
    // more than full, and a target of 0 shows none.
    profile->hp = 10;
    profile->totalHp = 20;
    HUD hud(player);
    hud.damageUpdate();
    hud.update();
    EXPECT_DOUBLE_EQ(hud.healthWhiteScale, 1 + (0.5 - 1) / 15);
    PlayerProfile::xp = 500;
    steps(hud, 200);
    EXPECT_EQ(hud.xpScale, 1);
    PlayerProfile::targetXP = 0;
    HUD empty(player);
    EXPECT_EQ(empty.xpScale, 0);
    steps(empty, 3);
    EXPECT_FALSE(std::isnan(empty.xpScale));
    EXPECT_LE(empty.xpScale, 0);
}

TEST_F(HUDTest, AComboCountsDownStandsStillWhileRedAndFliesOut) {
    HUD hud(player);
    hud.updateCombo(1);
    hud.updateCombo(1);
    EXPECT_EQ(hud.comboCount, 120);
    EXPECT_EQ(hud.combo->string, "2");
    EXPECT_EQ(hud.combo->targetX, 0);
    steps(hud, 10);
    EXPECT_EQ(hud.comboCount, 110);

    // Hurt: the count drops to 1 and stands still while the bar is red.
    hud.endCombo();
    EXPECT_EQ(hud.comboCount, 1);
    steps(hud, 6);
    EXPECT_EQ(hud.comboCount, 1);
    hud.update();  // the seventh step counts the last frame
    EXPECT_EQ(hud.comboCount, 0);
    EXPECT_EQ(hud.comboHits, 0);
    EXPECT_EQ(hud.combo->targetX, -500);

    // endCombo without a running combo only tints; a hit in the red pause
    // restarts the count and keeps adding.
    HUD other(player);
    other.endCombo();
    EXPECT_EQ(other.comboCount, 0);
    EXPECT_EQ(other.combo->color, 0.1);
    other.updateCombo(3);
    other.endCombo();
    other.update();
    other.updateCombo(1);
    EXPECT_EQ(other.comboCount, 120);
    EXPECT_EQ(other.combo->string, "4");
}

TEST_F(HUDTest, TheComboBarParksFliesOutAndDrawsNothingWhenFaint) {
    HUDCombo parked;
    parked.targetX = parked.x = -500;
    parked.update(0);
    EXPECT_EQ(parked.x, -500);
    EXPECT_EQ(parked.speed, -2);
    parked.update(0);
    EXPECT_EQ(parked.x, -502);
    EXPECT_EQ(parked.speed, 0);
    parked.draw(0, 0);
    EXPECT_TRUE(overlay->draws.empty());

    // From x 0 with speed 15: 64 pixels right over 8 frames, past -500 on the 32nd.
    HUDCombo flying;
    flying.alpha = 1;
    flying.targetX = -500;
    flying.speed = 15;
    Float furthest = 0;
    int frames = 0;
    while (flying.x >= -500 && frames < 100) {
        flying.update(0);
        furthest = std::max(furthest, flying.x);
        ++frames;
    }
    EXPECT_EQ(furthest, 64);
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(flying.alpha, 0);

    HUDCombo shown;
    shown.alpha = 0.5;
    shown.barScale = 0;
    shown.color = 0.4;
    shown.draw(10, 20);
    ASSERT_GE(overlay->draws.size(), 5u);
    EXPECT_EQ(overlay->draws[0].index, 62);
    EXPECT_EQ(overlay->draws[2].index, 63);
    EXPECT_EQ(overlay->draws[2].x, 10 + 91);
    EXPECT_EQ(overlay->draws[1].scaleX, 0);
    EXPECT_EQ(overlay->draws[4].green, 0.4);
}

TEST_F(HUDTest, FlashesShakesAndTheRespawnSlide) {
    HUD hud(player);
    hud.expUpdate();
    steps(hud, 9);
    EXPECT_EQ(hud.xpAlpha, 1);
    hud.update();
    EXPECT_DOUBLE_EQ(hud.xpAlpha, 0.9);
    steps(hud, 9);
    EXPECT_LE(hud.xpAlpha, 1e-12);

    hud.respawnText(200);
    EXPECT_EQ(hud.respawnX, -100);
    hud.update();
    hud.respawnText(198);  // a later call of the same countdown does not restart the slide
    EXPECT_DOUBLE_EQ(hud.respawnX, -80);
    hud.respawnText(0);
    hud.respawnText(-1);
    EXPECT_EQ(hud.respawnX, -100);

    hud.shakeItem();
    hud.update();
    EXPECT_NE(hud.itemShake.x, 0);
    steps(hud, 30);
    EXPECT_EQ(hud.itemShake.x, 0);
    EXPECT_EQ(hud.itemShakeCount, 0);

    hud.itemUpdate(7);
    EXPECT_EQ(hud.EQUIPPED, 7);
    EXPECT_EQ(hud.itemScale, 0.1);
    hud.coinUpdate(-50);
    EXPECT_EQ(hud.coinScale, 1.2);
}

}  // namespace
