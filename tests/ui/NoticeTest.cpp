#include "ui/Notice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "ui/Menu.h"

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
    }
    void TearDown() override {
        Notice::clear();
        Menu::normalFont = savedFont;
        Main::HUD_CANVAS = savedHud;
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
    EXPECT_EQ(bandAlphas().size(), 3u);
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

}  // namespace
