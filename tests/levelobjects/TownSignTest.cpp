// The town signs: what a sign's name says, and the signs the shipped towns
// put up by their ways out and by their arenas' circles.
#include "levelobjects/TownSign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/ArenaEntrance.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "skeletal/runtime/Rig.h"
#include "world/ShippedLevels.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"

namespace {

using Way = TownSign::Way;

TEST(TownSignTest, ANameGivesTheWayByItsFirstWordAndTheWordsAfterIt) {
    struct Case {
        const char* name;
        Way way;
        const char* words;
    };
    for (const Case& c : std::vector<Case>{
             {"left World map", Way::Left, "World map"},
             {"right World map", Way::Right, "World map"},
             {"up Shop", Way::Up, "Shop"},
             {"down Arena", Way::Down, "Arena"},
             // Any case, and blanks around the words, read the same.
             {"  RIGHT   Port O'Potty  ", Way::Right, "Port O'Potty"},
             {"Up\tShop", Way::Up, "Shop"},
             // A way alone: an arrow with no words.
             {"left", Way::Left, ""},
             // No way word first: the words as they are, no arrow.
             {"Shop", Way::None, "Shop"},
             {"leftover words", Way::None, "leftover words"},
             {"World map left", Way::None, "World map left"},
             {"", Way::None, ""},
             {"   ", Way::None, ""},
         }) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        const auto reading = TownSign::read(c.name);
        EXPECT_EQ(reading.way, c.way);
        EXPECT_EQ(reading.words, c.words);
    }
}

// Every way out of every town has a sign a few steps from it, pointing that
// way, that says "World map" where the way leads to a world map and names
// the place it leads to otherwise; its board shows the arrow of its way. A
// shop's one way out is the way the players came in, and its counter fills
// the room: shops have none.
TEST(TownSignTest, EveryWayOutOfATownHasASignSayingWhereItLeads) {
    ASSERT_TRUE(Assets::init());
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    // How far from its edge's entrance a sign may stand: six columns
    // sideways (a left edge's sign stands clear of the heads-up display),
    // four rows up or down.
    constexpr Float NEAR_X = 6 * 80, NEAR_Z = 4 * 80;
    int towns = 0;
    for (Int place = 901; place <= 920; ++place) {
        if (place == 902 || place == 906 || place == 910 || place == 914 || place == 918) continue;
        shipped::Level level;
        if (!shipped::read(shipped::place(place), level) || level.inTown != 1) continue;
        SCOPED_TRACE("place " + std::to_string(place));
        shipped::questScenesWaiting();
        Random::seed(3);
        auto game = shipped::start(shipped::place(place), shipped::arrivalSide(level));
        ASSERT_TRUE(Levels::lastError.empty()) << Levels::lastError;
        shipped::frames(*game, 5);
        ++towns;
        std::vector<std::shared_ptr<TownEntrance>> ways;
        std::vector<std::shared_ptr<TownSign>> signs;
        for (const auto& o : Sprites::sprite) {
            if (!o || o->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            if (auto way = std::dynamic_pointer_cast<TownEntrance>(o)) ways.push_back(way);
            if (auto sign = std::dynamic_pointer_cast<TownSign>(o)) signs.push_back(sign);
        }
        ASSERT_FALSE(ways.empty());
        for (const auto& way : ways) {
            const Way wanted = way->townDir == TownEntrance::left    ? Way::Left
                               : way->townDir == TownEntrance::right ? Way::Right
                               : way->townDir == TownEntrance::up    ? Way::Up
                                                                     : Way::Down;
            const std::string destination = way->properties ? (*way->properties)["Destination"] : "";
            SCOPED_TRACE("the way " + std::to_string(way->townDir) + " to " + destination);
            std::shared_ptr<TownSign> found;
            for (const auto& sign : signs) {
                if (sign->way == wanted && std::abs(sign->x - way->x) <= NEAR_X && std::abs(sign->z - way->z) <= NEAR_Z)
                    found = sign;
            }
            ASSERT_TRUE(found) << "no sign by it";
            const bool toAMap = destination == "900" || destination == "934" || destination == "935";
            if (toAMap) {
                EXPECT_EQ(found->words, "World map");
            } else {
                EXPECT_FALSE(found->words.empty());
                EXPECT_NE(found->words, "World map");
            }
            ASSERT_TRUE(found->rig) << "the sign's skeleton";
            const std::string start = found->rig->getSlotAttachment("arrowstart");
            const std::string end = found->rig->getSlotAttachment("arrowend");
            switch (wanted) {
                case Way::Left: EXPECT_EQ(start, "arrowleft"); break;
                case Way::Up: EXPECT_EQ(start, "arrowup"); break;
                case Way::Down: EXPECT_EQ(start, "arrowdown"); break;
                default: EXPECT_EQ(start, "null"); break;
            }
            EXPECT_EQ(end, wanted == Way::Right ? "endright" : "null");
        }
        Game::clearAll();
    }
    // The towns and their arena towns (917 shares 916's).
    EXPECT_EQ(towns, 15);
}

// A ring on the floor reads as scenery: every arena town names its arena
// on a board beside the circle, its arrow pointing at it, whether the
// circle is there yet or not.
TEST(TownSignTest, EveryArenaTownNamesItsArenaBesideTheCircle) {
    ASSERT_TRUE(Assets::init());
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    for (Int place : {904, 908, 912, 916, 920}) {
        SCOPED_TRACE("place " + std::to_string(place));
        shipped::Level level;
        ASSERT_TRUE(shipped::read(shipped::place(place), level));
        shipped::questScenesWaiting();
        Random::seed(3);
        auto game = shipped::start(shipped::place(place), shipped::arrivalSide(level));
        ASSERT_TRUE(Levels::lastError.empty()) << Levels::lastError;
        shipped::frames(*game, 5);
        std::shared_ptr<ArenaEntrance> circle;
        std::vector<std::shared_ptr<TownSign>> named;
        for (const auto& o : Sprites::sprite) {
            if (!o || o->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            if (auto c = std::dynamic_pointer_cast<ArenaEntrance>(o)) circle = c;
            if (auto sign = std::dynamic_pointer_cast<TownSign>(o); sign && sign->words == "Arena") named.push_back(sign);
        }
        ASSERT_TRUE(circle);
        ASSERT_EQ(named.size(), 1u);
        const auto& sign = named.front();
        // Beside the ring's right edge, on its row, pointing back at it.
        EXPECT_EQ(sign->way, Way::Left);
        EXPECT_GT(sign->x - circle->x, ArenaEntrance::DRAWN_HALF_WIDTH);
        EXPECT_LE(sign->x - circle->x, 4 * 80);
        EXPECT_LE(std::abs(sign->z - circle->z), 40);
        ASSERT_TRUE(sign->rig);
        EXPECT_EQ(sign->rig->getSlotAttachment("arrowstart"), "arrowleft");
        Game::clearAll();
    }
}

}  // namespace
