#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"

namespace {

struct Box {
    double left, top, right, bottom;
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    Box joined(const Box& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Box moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// The HUD's rows as the generated overlay images and fonts make them, laid
// out at the fixed points the HUD draws them at (HUD pixels from its
// top-left corner). The HUD draws its images turned a little, so each is
// placed by its pivot: the middle of a "_centred" image, else its top-left
// corner; texts are placed by their alignment over the font's real advance
// widths and height.
class HudLayoutTest : public ::testing::Test {
protected:
    std::map<std::string, std::pair<std::string, std::filesystem::path>> overlay;  // image name -> file
    std::shared_ptr<TexturePack> glyphs = std::make_shared<TexturePack>(std::vector<std::string>{});
    std::map<std::string, std::shared_ptr<BitmapFont>> fonts;

    void SetUp() override {
        ASSERT_TRUE(Assets::init());
        for (const auto& entry : std::filesystem::directory_iterator(Files::assetRoot() + "art/overlay/")) {
            const std::string file = entry.path().filename().string();
            overlay[TexturePack::parseImageName(file).name] = {file, entry.path()};
        }
    }

    // The box of the image drawn at (x, y); for a strip of frames, the
    // largest frame.
    Box image(const std::string& name, double x, double y) {
        const auto it = overlay.find(name);
        EXPECT_NE(it, overlay.end()) << name;
        if (it == overlay.end()) return {x, y, x, y};
        int w = 0, h = 0;
        EXPECT_TRUE(Bitmap::imageSize(it->second.second.string(), w, h)) << name;
        if (TexturePack::parseImageName(it->second.first).centred) return {x - w / 2.0, y - h / 2.0, x + w / 2.0, y + h / 2.0};
        return {x, y, x + w, y + h};
    }
    Box frames(const std::string& stem, int count, double x, double y) {
        Box box = image(stem + "0001", x, y);
        for (int i = 2; i <= count; ++i) {
            const std::string digits = std::to_string(i);
            box = box.joined(image(stem + std::string(4 - digits.size(), '0') + digits, x, y));
        }
        return box;
    }
    BitmapFont& font(const std::string& name) {
        auto& made = fonts[name];
        if (!made) made = std::make_shared<BitmapFont>(name, glyphs);
        return *made;
    }
    Box text(const std::string& fontName, const std::string& text, double x, double y, Int alignment) {
        BitmapFont& f = font(fontName);
        const double w = f.getWidth(text);
        const double left = x + Gfx::alignX(alignment, static_cast<Int>(w));
        const double top = y + Gfx::alignY(alignment, f.height);
        return {left, top, left + w, top + f.height};
    }

    struct Cell {
        std::string what;
        Box box;
    };

    // One player's HUD at (0, 0). The main player's shows the hat and, in
    // a town, the rubies and diamonds; counts are the widest a player meets
    // in them (three-digit coins, two-digit ammunition and combos, a gem
    // count of one digit: its number sits 15 to 20 pixels from its gem).
    std::vector<Cell> hud(bool mainPlayer) {
        std::vector<Cell> cells;
        Box portrait = frames(mainPlayer ? "hud_headState" : "hud_headState2P", 6, 127, mainPlayer ? 128 : 108);
        if (mainPlayer) portrait = portrait.joined(frames("hud_headStateHat", 14, 127, 78));
        cells.push_back({"portrait", portrait});
        cells.push_back({"health", image("hud_heartIcon", 212, 105)
                                       .joined(image("hud_healthBar", 250, 94))
                                       .joined(image("hud_healthBarEnd", 351, 107))});
        cells.push_back({"experience", image("hud_xpIcon", 230, 150)
                                           .joined(image("hud_expBar", 250, 137))
                                           .joined(image("hud_expBarEnd", 351, 150))});
        Box item = frames("bomb", 5, 170, 183)
                       .joined(frames("potion", 5, 170, 183))
                       .joined(frames("diamondItem", 10, 170, 183))
                       .joined(image("emptyspace", 170, 183));
        item = item.joined(image("hud_hand", 175, 210))
                   .joined(image("inventory_itemNumberBg", 143, 197))
                   .joined(text("ammofont", "10", 133, 197, 40))
                   .joined(image("noAmmo", 145, 198));
        cells.push_back({"item and ammunition", item});
        cells.push_back({"coin", image("hud_coin", 231, 183)});
        cells.push_back({"coin count", text("newcoin", "999", 270, 182, -1)});
        if (mainPlayer) {
            cells.push_back({"ruby", image("rubyIcon", 230, 215)});
            cells.push_back({"ruby count", text("rubies", "9", 250, 215, 48)});
            cells.push_back({"diamond", image("diamondIcon", 280, 215)});
            cells.push_back({"diamond count", text("diamonds", "9", 295, 215, 48)});
        }
        for (int row = 0; row < 5; ++row) {
            const double y = 250 + 30 * row;
            cells.push_back({"upgrade " + std::to_string(row + 1), image("mod_0001", 230, y)});
            cells.push_back({"upgrade label " + std::to_string(row + 1), text("ammofont", "Electric: 100", 300, y, 48)});
        }
        cells.push_back({"combo", image("combo_holder", 127, 247)
                                      .joined(image("combo_barBehind", 90, 255))
                                      .joined(image("combo_barEnd", 166, 260))
                                      .joined(text("ComboText", "12", 175, 235, 40))});
        return cells;
    }

    static void expectApart(const std::vector<Cell>& cells, const std::string& where) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_FALSE(cells[i].box.meets(cells[j].box))
                    << where << ": " << cells[i].what << " " << cells[i].box << " meets " << cells[j].what << " "
                    << cells[j].box;
    }
};

TEST_F(HudLayoutTest, TheMainPlayersRowsDoNotOverlapInATown) { expectApart(hud(true), "first player"); }

// The second player's HUD sits at x 1470: its portrait is 20 pixels higher,
// and both HUDs stay whole on the 1920 by 1080 stage.
TEST_F(HudLayoutTest, BothPlayersHudsFitTheStageApart) {
    auto first = hud(true);
    auto second = hud(false);
    expectApart(second, "second player");
    for (auto& cell : second) cell.box = cell.box.moved(1470, 0);
    for (const auto* cells : {&first, &second}) {
        for (const Cell& cell : *cells) {
            EXPECT_GE(cell.box.left, 0) << cell.what;
            EXPECT_GE(cell.box.top, 0) << cell.what;
            EXPECT_LE(cell.box.right, 1920) << cell.what << " " << cell.box;
            EXPECT_LE(cell.box.bottom, 1080) << cell.what;
        }
    }
    for (const Cell& a : first)
        for (const Cell& b : second) EXPECT_FALSE(a.box.meets(b.box)) << a.what << " meets the second " << b.what;
    // The panel and frame behind the bars stay on the stage too.
    for (const char* layer : {"hud_backLayer", "hud_frontLayer"}) {
        const Box back = image(layer, 1470 + (std::string(layer) == "hud_backLayer" ? 301 : 288), 126);
        EXPECT_LE(back.right, 1920) << layer;
    }
}

// In the letterbox on a 1366 by 768 screen the stage is drawn at 0.71: the
// HUD's counters still stand at least 12 pixels tall there.
TEST_F(HudLayoutTest, CountersStayReadableInTheSmallLetterbox) {
    const double scale = 768.0 / 1080.0;
    for (const char* name : {"newcoin", "ammofont", "ComboText", "rubies", "diamonds"})
        EXPECT_GE(font(name).height * scale, 12.0) << name;
}

}  // namespace
