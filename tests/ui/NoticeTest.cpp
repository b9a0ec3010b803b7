#include "ui/Notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "graphics/Gfx.h"
#include "graphics/Tilesheets.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/Transition.h"

namespace {

// The notice over a fresh HUD canvas, with a real font on a pack of its own.
class NoticeTest : public ::testing::Test {
protected:
    std::shared_ptr<BitmapFont> savedFont = Menu::normalFont;
    std::shared_ptr<DisplayObject> savedHud = Main::HUD_CANVAS;

    void SetUp() override {
        ASSERT_TRUE(Assets::init());
        Menu::normalFont =
            std::make_shared<BitmapFont>("NormalText", std::make_shared<TexturePack>(std::vector<std::string>{}));
        Main::HUD_CANVAS = std::make_shared<DisplayObject>();
        Notice::clear();
        Menu::reset();
        Transition::dir = Transition::NONE;
        Tilesheets::prerendering = false;
    }
    void TearDown() override {
        Notice::clear();
        Menu::reset();
        Menu::normalFont = savedFont;
        Main::HUD_CANVAS = savedHud;
    }

    struct Box {
        double left, top, right, bottom;
        bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    };
    // The bands drawn, as boxes.
    std::vector<Box> bands() {
        Main::HUD_CANVAS->graphics.clear();
        Notice::draw();
        std::vector<Box> boxes;
        for (const auto& command : Main::HUD_CANVAS->graphics.commands()) {
            if (command.texture || command.vertices.empty()) continue;
            Box box{1e9, 1e9, -1e9, -1e9};
            for (const auto& v : command.vertices) {
                box = {std::min<double>(box.left, v.x), std::min<double>(box.top, v.y),
                       std::max<double>(box.right, v.x), std::max<double>(box.bottom, v.y)};
            }
            boxes.push_back(box);
        }
        return boxes;
    }
    // A text entry as a menu places it, and the box its text covers: the
    // font's full line height, centred on it.
    Box entry(const std::string& text, Int y) {
        auto button = Menu::addButton(-1, [](const Button::Params&) {}, {}, Main::STAGE_HCENTRE, y, Gfx::CENTRED, text);
        const double half = button->width / 2.0;
        const double line = Menu::normalFont->height / 2.0;
        return {Main::STAGE_HCENTRE - half, y - line, Main::STAGE_HCENTRE + half, y + line};
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& line : Notice::lines) out.push_back(line.text);
        return out;
    }
    // The bands drawn, bottom to top, as their alphas.
    std::vector<double> bandAlphas() {
        Main::HUD_CANVAS->graphics.clear();
        Notice::draw();
        std::vector<double> alphas;
        // The bands are the untextured commands; the glyphs are textured.
        for (const auto& command : Main::HUD_CANVAS->graphics.commands()) {
            if (!command.texture && !command.vertices.empty()) alphas.push_back(command.vertices[0].a);
        }
        return alphas;
    }
};

// Lines stack, the newest lowest, each band clear of the others with the
// real menu font (whose glyph cells are far taller than the old spacing
// allowed for).
TEST_F(NoticeTest, LinesStackRepeatsStartAgainAndTheOldestMakesWay) {
    Notice::show("one");
    Notice::show("two");
    for (int i = 0; i < 100; ++i) Notice::update();
    Notice::show("one");
    EXPECT_EQ(texts(), (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(Notice::lines.back().timer, Notice::SHOW_FRAMES);
    Notice::show("three");
    Notice::show("four");
    EXPECT_EQ(texts(), (std::vector<std::string>{"one", "three", "four"}));
    const auto drawn = bands();
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_LT(drawn[i].bottom, drawn[i - 1].top) << "band " << i << " overlaps the one below it";
    }
}

TEST_F(NoticeTest, ALineStaysItsTimeFadesAtTheEndAndWaitsForTheFont) {
    Menu::normalFont = nullptr;
    Notice::show("Your progress could not be saved: No space left on device.");
    for (int i = 0; i < 2 * Notice::SHOW_FRAMES; ++i) Notice::update();
    ASSERT_EQ(Notice::lines.size(), 1u) << "raised before the font was there, it must still be seen";
    EXPECT_TRUE(bandAlphas().empty());

    SetUp();
    Notice::show("Your progress could not be saved: No space left on device.");
    for (int i = 0; i < Notice::SHOW_FRAMES - Notice::FADE_FRAMES; ++i) Notice::update();
    auto alphas = bandAlphas();
    ASSERT_EQ(alphas.size(), 1u);
    const double full = alphas[0];
    EXPECT_GT(full, 0);
    // Glyphs as well as the band.
    EXPECT_GT(Main::HUD_CANVAS->graphics.commands().size(), 1u);
    for (int i = 0; i < Notice::FADE_FRAMES / 2; ++i) Notice::update();
    EXPECT_NEAR(bandAlphas().at(0), full / 2, 1e-6);
    for (int i = 0; i < Notice::FADE_FRAMES / 2; ++i) Notice::update();
    EXPECT_TRUE(Notice::lines.empty());
    EXPECT_TRUE(bandAlphas().empty());
}

// While a transition's strip or a pre-rendering hides the screen, a line
// keeps its time: it is there for the player once the screen shows again.
TEST_F(NoticeTest, TimeRunsOnlyWhileAScreenIsShown) {
    Notice::show("Your progress could not be saved: Read-only file system.");
    for (Int dir : {Transition::IN, Transition::OUT}) {
        Transition::dir = dir;
        for (int i = 0; i < 2 * Notice::SHOW_FRAMES; ++i) Notice::update();
    }
    Transition::dir = Transition::NONE;
    Tilesheets::prerendering = true;
    for (int i = 0; i < 2 * Notice::SHOW_FRAMES; ++i) Notice::update();
    ASSERT_EQ(Notice::lines.size(), 1u);
    EXPECT_EQ(Notice::lines[0].timer, Notice::SHOW_FRAMES);
    Tilesheets::prerendering = false;
    Notice::update();
    EXPECT_EQ(Notice::lines[0].timer, Notice::SHOW_FRAMES - 1);
}

// A line wider than the stage is wrapped, never cut: between words, or
// inside a word only where one word alone is wider. Every character is
// drawn, across the stage's width, and the bands stay clear of each other.
TEST_F(NoticeTest, ALineWiderThanTheStageIsWrappedNotCut) {
    const std::string sentence =
        "Your save could not be used (cut short) nor set aside: the file name is too long, so the unusable save "
        "stays where it is and nothing is written over it until it can be set aside.";
    const std::string word(200, 'W');
    for (const std::string& text : {sentence, word}) {
        SCOPED_TRACE(text);
        ASSERT_GT(Menu::normalFont->getWidth(text), Main::STAGE_WIDTH) << "the case needs a line wider than the stage";
        Notice::clear();
        Notice::show(text);
        Notice::show("one more");
        const auto drawn = bands();
        ASSERT_EQ(drawn.size(), 2u);
        std::size_t glyphs = 0;
        std::size_t rows = 0;
        for (const auto& command : Main::HUD_CANVAS->graphics.commands()) {
            if (!command.texture) continue;
            for (const auto& v : command.vertices) {
                EXPECT_GE(v.x, 0);
                EXPECT_LE(v.x, Main::STAGE_WIDTH);
            }
            glyphs += command.vertices.size() / 4;
            ++rows;
        }
        const auto letters =
            static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
        const std::size_t shortLine = 7;  // "one more" without its space
        EXPECT_GE(glyphs, letters + shortLine) << "characters were left out";
        EXPECT_GE(rows, 3u) << "the long line was not wrapped";
        EXPECT_LT(drawn[1].bottom, drawn[0].top);
    }
}

// The lines sit near the foot of the stage, and move off any menu entry
// there: the title's Continue and New Game, or its question with its
// answers, stay readable under one line or three.
TEST_F(NoticeTest, LinesCoverNoMenuEntry) {
    const std::vector<std::string> texts = {"Your progress could not be saved: No space left on device.",
                                            "Your file config.xml was not read (a link).", "three"};
    auto check = [&](const std::vector<Box>& entries, std::size_t count) {
        Notice::clear();
        for (std::size_t i = 0; i < count; ++i) Notice::show(texts[i]);
        const auto drawn = bands();
        ASSERT_EQ(drawn.size(), count);
        for (const Box& band : drawn) {
            EXPECT_GE(band.top, 0);
            EXPECT_LE(band.bottom, Main::STAGE_HEIGHT);
            for (const Box& e : entries) EXPECT_FALSE(band.overlaps(e)) << count << " lines, band at " << band.top;
        }
    };
    // No menu: the usual place, low on the stage.
    check({}, 1);
    EXPECT_GT(bands()[0].top, Main::STAGE_HEIGHT / 2);

    const Box cont = entry("Continue", Main::STAGE_HEIGHT - 150);
    const Box newGame = entry("New Game", Main::STAGE_HEIGHT - 90);
    for (std::size_t count : {1u, 3u}) check({cont, newGame}, count);

    Menu::addLayer();
    const Box question = entry("Begin a new game? The saved game will be lost.", Main::STAGE_HEIGHT - 220);
    const Box no = entry("No, keep it", Main::STAGE_HEIGHT - 150);
    const Box yes = entry("Yes, begin anew", Main::STAGE_HEIGHT - 90);
    for (std::size_t count : {1u, 3u}) check({question, no, yes}, count);
    // The covered layer's entries are not shown: only the top layer counts.
    EXPECT_GT(bands()[0].top, Main::STAGE_HEIGHT / 2) << "the lines went further than they had to";
}

}  // namespace
