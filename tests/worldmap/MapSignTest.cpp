#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "platform/DisplayObject.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapSign.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

// Locations on the small world map, with the name board's picture in the
// game pack and its font on a pack of its own.
class MapSignTest : public WorldMapTest {
protected:
    static constexpr Int BOARD = 7;

    void SetUp() override {
        WorldMapTest::SetUp();
        pack->addImage("MapSign", BOARD, 100, 44);
        MapSign::font = std::make_shared<BitmapFont>(
            "conversationfont", std::make_shared<TexturePack>(std::vector<std::string>{}));
        Main::CANVAS = std::make_shared<DisplayObject>();
    }
    void TearDown() override {
        MapSign::font = nullptr;
        WorldMapTest::TearDown();
    }

    std::shared_ptr<MapLocation> location(const std::vector<std::pair<std::string, std::string>>& props) {
        auto l = std::make_shared<MapLocation>();
        for (const auto& [key, value] : props) (*l->properties)[key] = value;
        Sprites::add(l, true, true, 1000, 1, 1001);
        return l;
    }

    static std::shared_ptr<MapSign> sign() {
        std::shared_ptr<MapSign> found;
        for (const auto& o : Sprites::sprite) {
            if (auto s = std::dynamic_pointer_cast<MapSign>(o)) {
                EXPECT_FALSE(found) << "one sign per location";
                found = s;
            }
        }
        return found;
    }

    // The board drawn this frame, if any, and how many commands the world
    // canvas holds after the draw.
    std::pair<const RecordingPack::Draw*, std::size_t> drawn(MapSign& s) {
        pack->draws.clear();
        Main::CANVAS->graphics.clear();
        s.draw();
        const RecordingPack::Draw* board = nullptr;
        for (const auto& d : pack->draws)
            if (d.index == BOARD) board = &d;
        return {board, Main::CANVAS->graphics.commands().size()};
    }
};

// A location names itself on a board just below its pad (whose rim lies 80
// pixels out), its display name word-capitalised as the banner has it, the
// board stretched to the name and the name written over it.
TEST_F(MapSignTest, ALocationPutsUpItsNameOnABoardBelowItsPad) {
    Map::cameraLeft = 200;
    Map::cameraTop = 300;
    auto l = location({{"Name", "port"}, {"Map", "905"}, {"Location Name", "port o'potty"}});
    auto s = sign();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->location, l);
    EXPECT_EQ(s->text, "Port O'potty");
    EXPECT_EQ(s->x, l->x);
    EXPECT_GT(s->z - l->z, MapLocation::STAND_ON);
    s->update();
    auto [board, commands] = drawn(*s);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->x, s->x - 200);
    EXPECT_EQ(board->y, s->y + s->z - 300);
    EXPECT_EQ(board->alignment, 48);
    EXPECT_GE(board->scaleX * 100, MapSign::font->getWidth("Port O'potty"));
    ASSERT_FALSE(pack->flushTargets.empty());
    EXPECT_EQ(pack->flushTargets.back(), nullptr) << "the board goes onto the world canvas first";
    EXPECT_EQ(commands, 1u) << "then the name, over it";
}

// A hidden level hides its name too, until it is revealed.
TEST_F(MapSignTest, TheBoardShowsOnlyWhileItsLocationIsVisible) {
    Quests::setByName("LEVEL_102", Int{-1});
    auto l = location({{"Name", "102"}, {"Map", "2"}, {"Location Name", "green acre two"}});
    auto s = sign();
    ASSERT_TRUE(s);
    s->update();
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(drawn(*s), (std::pair<const RecordingPack::Draw*, std::size_t>{nullptr, 0}));
    l->visible = true;  // revealed
    s->update();
    EXPECT_TRUE(s->visible);
    EXPECT_TRUE(drawn(*s).first);
}

// The board's rounded ends stretch with it: a long text (a padlock's reason)
// keeps to the straight middle, four fifths of the board, and a short name
// keeps its margin either side.
TEST_F(MapSignTest, ALongTextStaysClearOfTheBoardsRoundedEnds) {
    location({{"Name", "crablantis_arena"}, {"Map", "933"}, {"Location Name", "crablantis arena"}});
    auto s = sign();
    ASSERT_TRUE(s);
    s->update();
    for (const std::string text : {"Opens once the Ubertown arena is won", "Port"}) {
        s->text = text;
        auto [board, commands] = drawn(*s);
        ASSERT_TRUE(board) << text;
        const Float width = MapSign::font->getWidth(text);
        EXPECT_GE(board->scaleX * 100 * 0.8, width - 0.5) << text;
        EXPECT_GE(board->scaleX * 100, width + 2 * MapSign::MARGIN - 0.5) << text;
    }
}

}  // namespace
