#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Main.h"
#include "bosses/Boss_treevale_MrB.h"
#include "bosses/TreeBossFixture.h"
#include "effects/ControlInstruction.h"
#include "graphics/BitmapFont.h"
#include "platform/DisplayObject.h"
#include "platform/Assets.h"
#include "ui/HUDTestSupport.h"
#include "ui/Menu.h"

namespace {

class RubyBoxTest : public TreeBossFixture {
protected:
    std::shared_ptr<RubyBox> addBox(Int given) {
        Quests::QUEST_TREEVALE_RUBY_BOX = given;
        auto box = std::make_shared<RubyBox>();
        Sprites::add(box, true, true, BOSS_X, FEET + 1, 0);
        return box;
    }
    static void step(const std::shared_ptr<RubyBox>& box, int n) {
        for (int i = 0; i < n; ++i) box->update();
    }
};

TEST_F(RubyBoxTest, ThreeOnArrivalThenTwoRubiesFinishTheBoxAndBringTheVillain) {
    auto spawn = addNamedNode("mrbspawn", 200, 200);
    auto player = addPlayer(BOSS_X - 100);
    Quests::CURRENT_RUBIES = 4;
    auto box = addBox(3);
    EXPECT_EQ(RubyBox::getInstance(), box);
    step(box, 20);
    EXPECT_FALSE(box->controlinstruction);  // 20 frames before the first ruby
    step(box, 1);
    ASSERT_TRUE(box->controlinstruction);
    EXPECT_EQ(box->controlinstruction->action, "A_LEFT");
    EXPECT_EQ(box->controlinstruction->y, box->y - 120);
    EXPECT_TRUE(player->disableAttack);

    player->controller->A_LEFT = true;
    player->controller->A_DOWN = true;
    step(box, 1);
    EXPECT_EQ(box->state, Sprites::STATE_ACTIVE);
    EXPECT_FALSE(player->controller->A_DOWN);
    EXPECT_TRUE(player->controller->A_LEFT);
    EXPECT_EQ(box->player, player);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 4);
    EXPECT_EQ(Quests::CURRENT_RUBIES, 3);
    EXPECT_EQ(box->rig->currentAnimation(), "rubyadd4");
    // Held down, the button is one press: no second ruby.
    step(box, 300);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 4);
    EXPECT_EQ(box->state, Sprites::STATE_IDLE);
    // Pressed again, the next goes in at once.
    player->controller->A_LEFT = false;
    step(box, 1);
    player->controller->A_LEFT = true;
    step(box, 1);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 5);
    EXPECT_EQ(Quests::CURRENT_RUBIES, 2);
    EXPECT_EQ(box->rig->currentAnimation(), "last");
    player->controller->A_LEFT = false;
    for (int i = 0; i < 400 && box->state == Sprites::STATE_OFF; ++i) step(box, 1);
    EXPECT_EQ(box->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_FALSE(player->disableAttack);
    auto villain = Boss_treevale_MrB::getInstance();
    ASSERT_TRUE(villain);
    EXPECT_EQ(villain->x, spawn->x);
    EXPECT_EQ(Quests::CURRENT_RUBIES, 2);
    frames(1);
    EXPECT_FALSE(RubyBox::getInstance());
}

// Over the box, on the world canvas, the count reads at a glance against
// the sky and the tree: on a dark plate, five gems (those the box holds
// bright, the others faint) and the menus' font's "3/5"; each ruby given
// moves it on.
TEST_F(RubyBoxTest, ItShowsHowManyRubiesItHoldsOfTheFiveOnAPlateOverIt) {
    ASSERT_TRUE(Assets::init());
    auto glyphs = std::make_shared<GlyphRecordingPack>();
    const auto savedFont = Menu::normalFont;
    Menu::normalFont = std::make_shared<BitmapFont>("NormalText", glyphs);
    std::map<Int, char> characters;
    for (const auto& [code, index] : Menu::normalFont->imageDictionary) characters[index] = static_cast<char>(code);
    constexpr Int RUBY = 77;
    pack->addImage("ruby", RUBY, 60, 60);
    Map::cameraLeft = 100;
    Map::cameraTop = 40;
    auto player = addPlayer(BOSS_X - 100);
    Quests::CURRENT_RUBIES = 1;
    auto box = addBox(3);
    std::vector<Float> gems;
    auto shown = [&] {
        glyphs->forget();
        pack->draws.clear();
        Main::CANVAS->graphics.clear();
        box->draw();
        gems.clear();
        for (const auto& d : pack->draws)
            if (d.index == RUBY) gems.push_back(d.alpha);
        std::string text;
        for (const auto& d : glyphs->draws) text += characters.count(d.index) ? characters[d.index] : '?';
        return text;
    };
    EXPECT_EQ(shown(), "3/5");
    EXPECT_EQ(gems, (std::vector<Float>{1, 1, 1, RubyBox::MISSING_GEM_ALPHA, RubyBox::MISSING_GEM_ALPHA}));
    ASSERT_FALSE(glyphs->draws.empty());
    ASSERT_EQ(glyphs->flushTargets.size(), 1u);
    EXPECT_EQ(glyphs->flushTargets.front(), Main::CANVAS.get());

    // The plate lies under the gems and the count, over the box and clear
    // of the prompt 120 pixels above its feet.
    Float left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const auto& command : Main::CANVAS->graphics.commands()) {
        if (command.texture) continue;
        for (const auto& v : command.vertices) {
            left = std::min<Float>(left, v.x), right = std::max<Float>(right, v.x);
            top = std::min<Float>(top, v.y), bottom = std::max<Float>(bottom, v.y);
        }
    }
    ASSERT_LT(left, right) << "no plate";
    const Float screenX = box->x - Map::cameraLeft, feet = box->y - Map::cameraTop;
    EXPECT_LT(bottom, feet - 150);
    EXPECT_LT(left, screenX);
    EXPECT_GT(right, screenX);
    for (const auto& d : pack->draws) {
        if (d.index != RUBY) continue;
        EXPECT_GT(d.x, left);
        EXPECT_LT(d.x, right);
        EXPECT_GT(d.y, top);
        EXPECT_LT(d.y, bottom);
    }
    for (const auto& d : glyphs->draws) {
        EXPECT_GT(d.x, left);
        EXPECT_LT(d.x, right);
        EXPECT_GT(d.y, top - 40);
        EXPECT_LT(d.y, bottom);
    }

    step(box, RubyBox::READY_FRAMES + 1);
    player->controller->A_LEFT = true;
    step(box, 1);
    ASSERT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 4);
    EXPECT_EQ(shown(), "4/5");
    EXPECT_EQ(gems, (std::vector<Float>{1, 1, 1, 1, RubyBox::MISSING_GEM_ALPHA}));
    Menu::normalFont = savedFont;
}

TEST_F(RubyBoxTest, WithoutRubiesNobodyIsStoppedAndTwoPlayersOnOneFrameGiveTwo) {
    auto first = addPlayer(BOSS_X - 100);
    auto second = addPlayer(BOSS_X + 100);
    auto box = addBox(0);
    first->controller->A_LEFT = second->controller->A_LEFT = true;
    step(box, 40);
    EXPECT_FALSE(box->controlinstruction);
    EXPECT_FALSE(first->disableAttack);
    EXPECT_EQ(box->state, Sprites::STATE_IDLE);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 0);

    // Presses made without a ruby to give are not kept for later.
    Quests::CURRENT_RUBIES = 2;
    step(box, 1);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 0);
    first->controller->A_LEFT = second->controller->A_LEFT = false;
    step(box, 1);
    first->controller->A_LEFT = second->controller->A_LEFT = true;
    step(box, 1);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 2);
    EXPECT_EQ(Quests::CURRENT_RUBIES, 0);
    EXPECT_EQ(box->player, second);
    EXPECT_EQ(box->rig->currentAnimation(), "rubyadd2");
    // A player who walks off gets the attack back while the ruby goes in.
    second->x = BOSS_X + 300;
    step(box, 1);
    EXPECT_FALSE(second->disableAttack);
    EXPECT_TRUE(first->disableAttack);
    // Clearing the box gives every attack back and forgets the box.
    Sprites::clear(box->index);
    EXPECT_FALSE(RubyBox::getInstance());
    EXPECT_FALSE(first->disableAttack);
}

// A ruby takes 110 frames going in and the box 20 more to be ready: presses
// made meanwhile are kept, and every press gives exactly one ruby while the
// player has one and the box lacks one; the presses beyond either are not.
TEST_F(RubyBoxTest, EveryPressGivesOneRubyThoughTheyComeFasterThanTheBoxTakesThem) {
    struct Case {
        const char* what;
        Int given, carried, presses, expected;
    };
    const Case cases[] = {
        {"four presses 1.2 s apart", 0, 5, 4, 4},
        {"six presses, five rubies carried", 0, 5, 6, 5},
        {"four presses, the box lacks two", 3, 5, 4, 5},
        {"three presses, one ruby carried", 0, 1, 3, 1},
    };
    for (const Case& c : cases) {
        auto player = addPlayer(BOSS_X - 100);
        Quests::CURRENT_RUBIES = c.carried;
        auto box = addBox(c.given);
        for (Int press = 0; press < c.presses; ++press) {
            player->controller->A_LEFT = true;
            step(box, 6);
            player->controller->A_LEFT = false;
            step(box, 72 - 6);
        }
        step(box, 1000);
        EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, c.expected) << c.what;
        EXPECT_EQ(Quests::CURRENT_RUBIES, c.carried - (c.expected - c.given)) << c.what;
        Sprites::clearAll();
    }
}

// The last ruby closes the box: a second player pressing on the same frame
// keeps his ruby, and the quest value stops at five.
TEST_F(RubyBoxTest, NoRubyGoesInAfterTheLastOneInTheSameFrame) {
    auto first = addPlayer(BOSS_X - 100);
    auto second = addPlayer(BOSS_X + 100);
    Quests::CURRENT_RUBIES = 2;
    auto box = addBox(4);
    first->controller->A_LEFT = second->controller->A_LEFT = true;
    step(box, 21);
    EXPECT_EQ(box->state, Sprites::STATE_OFF);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 5);
    EXPECT_EQ(Quests::CURRENT_RUBIES, 1);
    EXPECT_EQ(box->player, first);
    EXPECT_EQ(box->rig->currentAnimation(), "last");
    // Without the node "mrbspawn" the villain comes from the box itself.
    for (int i = 0; i < 400 && box->state == Sprites::STATE_OFF; ++i) step(box, 1);
    auto villain = Boss_treevale_MrB::getInstance();
    ASSERT_TRUE(villain);
    EXPECT_EQ(villain->x, box->x);
    EXPECT_TRUE(traced("\"mrbspawn\""));
}

TEST_F(RubyBoxTest, AMainPlayerBeyond480TakesOffAndTheGameGoesToTheWorldMap) {
    auto player = addPlayer(BOSS_X - 480);
    auto box = addBox(0);
    step(box, 5);
    EXPECT_NE(player->state, Sprites::STATE_LEVEL_EXIT);  // exactly 480 is not beyond
    player->x = BOSS_X - 481;
    step(box, 1);
    EXPECT_EQ(player->state, Sprites::STATE_LEVEL_EXIT);
    EXPECT_EQ(player->rig->currentAnimation(), "takeoff");
    step(box, 10);
    EXPECT_EQ(Game::exitTimer, 0);
    player->levelCompleted = true;
    step(box, 1);
    EXPECT_EQ(Game::currentLevel, 900);
    EXPECT_EQ(Game::exitTimer, 30);
    Game::exitTimer = 29;
    step(box, 1);
    EXPECT_EQ(Game::exitTimer, 29);  // one exit only
}

}  // namespace
