// The screens a player meets, drawn through the software renderer (the
// renderer of every machine without a graphics driver, and of the headless
// platform) at fixed frames: the title, the world map, a side-view level with
// its backgrounds, its pause menu, a level-up panel and the results panel.
// Each picture is whole (no block of the stage left the clear colour where
// the screen draws) and, run twice with the same seed, the same to the last
// pixel: a renderer that samples outside an image, or draws from memory it
// does not own, shows heap bytes that differ from run to run.
//
// The CTest entry runs the case twice: the first run writes each picture's
// block hashes to LANTERN_PICTURES_OUT, the second compares its own with
// that file (LANTERN_PICTURES_SAME_AS). With LANTERN_PICTURES_DUMP set to a
// folder, each picture is written there as a PNG file for a look.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/KeyCodes.h"
#include "platform/OffscreenTarget.h"
#include "platform/PngFile.h"
#include "platform/SdlRenderBackend.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "ui/EndOfLevel.h"

namespace play_picture_check_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr int WIDTH = 1920, HEIGHT = 1080;
// The stage in blocks of 120 by 120 pixels, 16 across and 9 down.
constexpr int BLOCK = 120;
constexpr int COLUMNS = WIDTH / BLOCK, ROWS = HEIGHT / BLOCK;
// The off-screen output's clear colour: a magenta no screen draws. A pixel
// nothing was drawn on shows it, or a shade of it where a grey was
// multiplied onto it or black blended over it (the title's vignette, the
// pause menu's darkening).
constexpr std::uint32_t CLEAR = 0xFF00FF;

bool bare(std::uint32_t rgb) {
    const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return g == 0 && r == b && r > 0;
}

// Slot 0 as the tutorial leaves it: the player on the world map beside the
// forest, whose first level set is open.
const std::string BESIDE_THE_FOREST =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,"
    "MAP_LOCATION_X,5700,MAP_LOCATION_Y,1180,PLAYER_GOLD,0,PLAYER_HP,14,PLAYER_HP_TOTAL,14,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,0,PLAYER_LEVEL_ROCK,0,";

// Map `n` of 1-1 is up with its player standing in it.
bool onMap(Int n) {
    Float x = 0, y = 0;
    return PlayDriver::inLevel() && Game::currentArea == 1 && Game::currentLevelSet == 1 &&
           Game::currentLevel == n && PlayDriver::playerPosition(x, y);
}

// One picture: a hash of each block's pixels, row by row.
using Blocks = std::vector<std::uint64_t>;

std::string describe(int block) {
    const int column = block % COLUMNS, row = block / COLUMNS;
    return "(" + std::to_string(column * BLOCK) + ", " + std::to_string(row * BLOCK) + ")";
}

class PictureCheck : public PlayTest {
protected:
    std::map<std::string, Blocks> pictures;
    std::vector<std::string> order;
    // The software output, kept from picture to picture as a window's is:
    // its textures are made when first drawn and brought up to date as the
    // pages fill.
    OffscreenTarget target{WIDTH, HEIGHT};

    // The frame as it stands, drawn from `root` (the stage, or one layer of
    // it). Fails for every block of the stage that holds mostly the clear
    // colour.
    void shoot(const std::string& name, const DisplayObject* root = nullptr) {
        play.drawn();
        ASSERT_TRUE(target.valid());
        target.backend()->setBackground(CLEAR);
        target.render(root ? *root : *Main::stageRef);
        Blocks blocks(static_cast<std::size_t>(COLUMNS * ROWS), 14695981039346656037ull);
        std::vector<int> bareCount(blocks.size(), 0);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::uint32_t pixel = target.pixel(x, y) & 0xFFFFFFu;
                const std::size_t block = static_cast<std::size_t>((y / BLOCK) * COLUMNS + x / BLOCK);
                blocks[block] = (blocks[block] ^ pixel) * 1099511628211ull;
                bareCount[block] += bare(pixel);
            }
        }
        if (const char* folder = std::getenv("LANTERN_PICTURES_DUMP")) {
            Bitmap picture(WIDTH, HEIGHT);
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x) picture.setPixel(x, y, target.pixel(x, y) | 0xFF000000u);
            std::string error;
            EXPECT_TRUE(PngFile::write(picture, std::string(folder) + "/" + name + ".png", error)) << error;
        }
        std::string bareBlocks;
        for (std::size_t i = 0; i < bareCount.size(); ++i) {
            if (bareCount[i] * 2 > BLOCK * BLOCK) bareBlocks += " " + describe(static_cast<int>(i));
        }
        EXPECT_TRUE(bareBlocks.empty())
            << name << ": blocks of " << BLOCK << " pixels left bare at" << bareBlocks;
        pictures[name] = blocks;
        order.push_back(name);
    }

    // The pictures' hashes to the file named by LANTERN_PICTURES_OUT, and
    // compared with those of the file named by LANTERN_PICTURES_SAME_AS.
    void keepOrCompare() {
        if (const char* out = std::getenv("LANTERN_PICTURES_OUT")) {
            std::ofstream file(out);
            for (const auto& name : order) {
                file << name;
                for (std::uint64_t hash : pictures[name]) file << ' ' << hash;
                file << '\n';
            }
            ASSERT_TRUE(file.good()) << "cannot write " << out;
        }
        const char* earlier = std::getenv("LANTERN_PICTURES_SAME_AS");
        if (!earlier) return;
        std::ifstream file(earlier);
        ASSERT_TRUE(file.good()) << "cannot read " << earlier;
        std::map<std::string, Blocks> before;
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream in(line);
            std::string name;
            in >> name;
            std::uint64_t hash = 0;
            while (in >> hash) before[name].push_back(hash);
        }
        for (const auto& name : order) {
            ASSERT_TRUE(before.count(name)) << "the earlier run took no picture " << name;
            const Blocks& mine = pictures[name];
            const Blocks& theirs = before[name];
            ASSERT_EQ(mine.size(), theirs.size()) << name;
            std::string differing;
            for (std::size_t i = 0; i < mine.size(); ++i) {
                if (mine[i] != theirs[i]) differing += " " + describe(static_cast<int>(i));
            }
            EXPECT_TRUE(differing.empty())
                << name << " differs from the earlier run's in the blocks at" << differing;
        }
    }
};

}  // namespace

TEST_F(PictureCheck, TheScreensDrawWholeAndAlikeInTwoRuns) {
    play.writeUserFile("saves/save0.xml", BESIDE_THE_FOREST);
    startAtTitle();
    play.frames(30);
    shoot("title");

    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map"));
    play.frames(30);
    shoot("worldmap");

    Float x = 0, z = 0;
    ASSERT_TRUE(PlayDriver::mapLocation("101", x, z));
    ASSERT_TRUE(play.walkMapTokenTo(x, z, 60, 20 * SECONDS, "the forest"));
    play.press('X');
    ASSERT_TRUE(play.until([] { return onMap(1); }, 20 * SECONDS, "map 1 of 1-1"));
    // The opening bars and the place's name gone.
    play.frames(150);
    shoot("level");

    play.press('P');
    ASSERT_TRUE(play.until([] { return Game::pauseMenu != nullptr; }, 10, "the pause menu"));
    play.frames(30);
    shoot("pause");
    play.press('P');
    ASSERT_TRUE(play.until([] { return !Game::pauseMenu && !Game::paused; }, 10, "the pause menu to close"));

    // The level-up key fills the experience bar: the player levels up.
    play.press(KeyCodes::F1 + 5);
    ASSERT_TRUE(play.until([] { return Game::levelup != nullptr; }, 10 * SECONDS, "the level-up panel"));
    play.frames(40);
    shoot("levelup");
    for (Int answers = 0; Game::levelup && answers < 200; ++answers) PlayerSteps::answerLevelUp(play);
    ASSERT_EQ(Game::levelup, nullptr) << "the level-up panel stayed up";

    // Each map skipped; the skip of map 5 takes its ruby.
    for (Int n = 1; n <= 4; ++n) {
        play.frames(30);
        play.press('4');
        ASSERT_TRUE(play.until([n] { return onMap(n + 1); }, 20 * SECONDS, "map " + std::to_string(n + 1)));
    }
    play.frames(30);
    play.press('4');
    ASSERT_TRUE(play.until([] { return Game::endoflevel != nullptr; }, 20 * SECONDS, "the results panel"));
    // The title at its largest, turning; then the backdrop full and the
    // columns in, before the time counts: the level's time is taken from
    // the clock, so it differs from run to run.
    ASSERT_TRUE(
        play.until([] { return Game::endoflevel && Game::endoflevel->timer >= EndOfLevel::TITLE_FRAME + 3; },
                   60, "the results' title"));
    shoot("results-title");
    ASSERT_TRUE(play.until(
        [] { return Game::endoflevel && Game::endoflevel->timer >= EndOfLevel::TIME_COUNT_FRAME - 6; }, 120,
        "the results"));
    shoot("results");
    // The panel alone covers the stage: its backdrop is drawn everywhere.
    shoot("results-panel", Main::HUD_CANVAS.get());

    keepOrCompare();
}

}  // namespace play_picture_check_test
