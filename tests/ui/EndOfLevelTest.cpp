/*
 * Steps an end-of-level panel frame by frame against a recording image pack and checks what it
 * counts, draws and changes in the global game state. The fixture loads the finished level's
 * totals, the player and the controllers into globals, which a panel reads as it updates. Since
 * each update is one frame, the expectations are tied to exact update counts. Drawing is checked
 * through two records: tiles and flush sizes in the pack, and fill commands on the HUD canvas.
 * Each panel is cleared before its test ends, because sparks, font and canvas are shared between
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "effects/FireWorkBurst.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "ui/EndOfLevel.h"
#include "ui/HUDTestSupport.h"

namespace {

class EndOfLevelTest : public WorldTest {
protected:
    // Installed as the results tilesheet, so tests can read back tile order, flush sizes and glyph
    // counts.
    std::shared_ptr<GlyphRecordingPack> results = std::make_shared<GlyphRecordingPack>();
    std::shared_ptr<PlayerProfile> profile = std::make_shared<PlayerProfile>();

    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        const char* names[] = {"lanternTxt", "completeTxt", "itemScore0001", "itemDeaths", "itemKills", "itemTime",
                               "linedivider", "Shine", "behindOverlay", "mark0001", "cupcakeCounter",
                               "firework0001"};
        Int index = 1;
        // Indices run from 1 in list order, so every picture has a distinct number by which a
        // recorded draw can be recognised.
        for (const char* name : names) results->addImage(name, index++, 40, 40);
        Tilesheets::endoflevel = results;
        // The font is static and outlives a panel. Starting from null makes the first panel put
        // its glyphs into this test's own pack.
        EndOfLevel::font = nullptr;
        auto player = std::make_shared<Player>("player", std::make_shared<Controller>(), 3, profile);
        Sprites::player = player;
        // Every slot is emptied first because the panel looks at the A button of all controllers;
        // one left held elsewhere would block the press. The player gets a separate controller, so
        // tests press through this array.
        for (auto& c : Controls::controllers) c = nullptr;
        Controls::controllers[0] = std::make_shared<Controller>();
        Game::exitTimer = 0;
        Game::currentArea = 1;
        Game::currentLevel = 3;
        // Milliseconds: 125'400 counts as 125 whole seconds, and the remaining 400 never show.
        Game::gameTimer = 125'400;
        Game::gameKills = 120;
        Game::gameDeaths = 0;
        FireWorkParticle::fireworkparticles.clear();
    }
    void TearDown() override {
        EndOfLevel::font = nullptr;
        Tilesheets::endoflevel = nullptr;
        Sprites::player = nullptr;
        for (auto& c : Controls::controllers) c = nullptr;
        Game::exitTimer = 0;
        FireWorkParticle::fireworkparticles.clear();
        WorldTest::TearDown();
    }
    // A fresh panel stepped n times stands at frame n, so later calls pass differences: 75 - 56
    // moves it from frame 56 to frame 75.
    static void steps(EndOfLevel& panel, int n) {
        for (int i = 0; i < n; ++i) panel.update();
    }
};

TEST_F(EndOfLevelTest, TheFrameTableSkeletonColumnsCountsAndMark) {
    profile->level_life = 3;
    EndOfLevel panel;
    steps(panel, 54);
    EXPECT_EQ(panel.rig, nullptr);
    EXPECT_FALSE(panel.rigVisible);
    panel.update();  // 55: made after its update step, so first shown at 56
    ASSERT_NE(panel.rig, nullptr);
    EXPECT_FALSE(panel.rigVisible);
    // Hat pictures are numbered from 1 while levels start at 0, so level 3 wears hat0004.
    EXPECT_EQ(panel.rig->getSlotAttachment("hat"), "hat0004");
    EXPECT_EQ(panel.rig->getSlotAttachment("weapon"), "weapon0001");
    EXPECT_EQ(panel.rig->currentAnimation(), "endOfLevelIntro");
    panel.update();
    EXPECT_TRUE(panel.rigVisible);

    steps(panel, 75 - 56);
    EXPECT_EQ(panel.item1oy, -150);
    panel.update();  // 76: the time column falls in
    EXPECT_EQ(panel.item1oy, -149);

    steps(panel, 125 - 76);
    EXPECT_EQ(panel.gameTime, 0);
    panel.update();  // 126: a thirtieth of 125 seconds, rounded up
    // 125 / 30 is about 4.17, rounded up to 5 seconds a frame, hence 5000 after the first counting
    // frame.
    EXPECT_EQ(panel.gameTime, 5000);

    steps(panel, 140 - 126);
    EXPECT_EQ(panel.gameKills, "");
    std::vector<std::string> kills;
    // With 120 kills, 102 remain at 18, so the step is still three and gives 21. Then 99 remain,
    // the step drops to two and the eighth value is 23.
    for (int i = 0; i < 8; ++i) {
        panel.update();
        kills.push_back(panel.gameKills);
    }
    // Three a frame while more than 100 remain, then two.
    EXPECT_EQ(kills, (std::vector<std::string>{"3", "6", "9", "12", "15", "18", "21", "23"}));

    while (panel.killsRank == 0 && panel.timer < 400) panel.update();
    // The loop before this stops at frame 400 at the latest, so a count that never finishes shows
    // up here as a failed expectation instead of a hang.
    EXPECT_EQ(panel.gameKills, "120");
    EXPECT_EQ(panel.killsRank, 2);
    EXPECT_EQ(panel.timeRank, 1);
    EXPECT_EQ(panel.gameTime, 125'000);  // whole seconds
    EXPECT_EQ(panel.deathsRank, 3);      // no deaths: finished at once at 156
    EXPECT_EQ(panel.countedStats, 3);
    // Kills are the last column to finish, so this frame is the start of the wait for the mark.
    const Int finished = panel.timer;

    // The mark comes 120 frames after the third column finished.
    while (panel.rankTimer >= 0) {
        // The mark keeps its starting scale of 4 for the whole wait and begins to shrink only on
        // the frame that ends it.
        EXPECT_EQ(panel.rankScale, 4);
        panel.update();
    }
    EXPECT_EQ(panel.timer - finished, 120);
    EXPECT_LT(panel.rankScale, 4);
    panel.draw();
    EXPECT_EQ(panel.rig->currentAnimation(), "goodScore");
    panel.clear();
}

TEST_F(EndOfLevelTest, ShortLevelsFinishTheirColumnsAtOnceAndLevelsBeyondTheArtShowTheLastHat) {
    // One millisecond short of a second, so the time column has nothing to count and is ranked on
    // its first frame, 126.
    Game::gameTimer = 999;
    Game::gameKills = 0;
    profile->level_life = 40;
    Sprites::player = nullptr;  // no player: level 0
    EndOfLevel panel;
    steps(panel, 126);
    EXPECT_EQ(panel.timeRank, 1);
    EXPECT_EQ(panel.gameTime, 0);
    // Frame 141 is the first frame of the kills column; zero kills must still show as "0" rather
    // than stay blank.
    steps(panel, 15);
    EXPECT_EQ(panel.gameKills, "0");
    EXPECT_EQ(panel.killsRank, 2);
    EXPECT_EQ(panel.rig->getSlotAttachment("hat"), "hat0001");
    panel.clear();

    auto player = std::make_shared<Player>("player", std::make_shared<Controller>(), 3, profile);
    Sprites::player = player;
    EndOfLevel second;
    steps(second, 55);
    // Level 40 would ask for hat0041, so the number is held at the last hat, 15.
    EXPECT_EQ(second.rig->getSlotAttachment("hat"), "hat0015");
    second.clear();
}

TEST_F(EndOfLevelTest, ThePressNeedsEveryAReleasedAndLeadsToTheAreasWorldMap) {
    const struct {
        Int area;
        Int place;
    } cases[] = {{1, 900}, {3, 900}, {4, 934}, {5, 935}};
    for (const auto& c : cases) {
        Game::currentArea = c.area;
        // The previous case left 60 here, and a running exit countdown makes the panel ignore
        // presses.
        Game::exitTimer = 0;
        // Areas 1 and 3 both lead to 900, so without this reset the second of them could pass on
        // the value left by the first.
        Game::currentLevel = 3;
        Controls::controllers[1] = std::make_shared<Controller>();
        Controls::controllers[0]->A_DOWN = true;  // held since before the panel
        EndOfLevel panel;
        panel.update();
        EXPECT_EQ(Game::exitTimer, 0);
        Controls::controllers[1]->A_DOWN = true;
        Controls::controllers[0]->A_DOWN = false;
        panel.update();  // one A still held: still no release seen
        EXPECT_EQ(Game::exitTimer, 0);
        Controls::controllers[1]->A_DOWN = false;
        // With both buttons up on this frame the release is finally seen, and the next press
        // counts.
        panel.update();
        Controls::controllers[1]->A_DOWN = true;
        panel.update();  // frame 4 leaves: the counts need not finish
        EXPECT_EQ(Game::currentLevel, c.place) << "area " << c.area;
        EXPECT_EQ(Game::exitTimer, 60);
        EXPECT_EQ(panel.completed, 2);
        Controls::controllers[1]->A_DOWN = false;
        panel.update();
        Controls::controllers[1]->A_DOWN = true;
        panel.update();
        EXPECT_EQ(panel.completed, 2);  // ignored while the exit counts down
        Controls::controllers[1] = nullptr;
        Controls::controllers[0]->A_DOWN = false;
        panel.clear();
    }
}

TEST_F(EndOfLevelTest, SparksOffStageGoOnePerFrameAndTheFontOutlivesThePanel) {
    EndOfLevel panel;
    // Three sparks below the stage and one on it: the list must go 4, 3, 2, 1 over three updates,
    // and a fourth update must leave the last one alone.
    for (int i = 0; i < 3; ++i) {
        FireWorkParticle::fireworkparticles.push_back(std::make_shared<FireWorkParticle>(0, 2000, 0, 0));
    }
    FireWorkParticle::fireworkparticles.push_back(std::make_shared<FireWorkParticle>(0, 0, 0, 0));
    panel.update();
    EXPECT_EQ(FireWorkParticle::fireworkparticles.size(), 3u);
    panel.update();
    panel.update();
    ASSERT_EQ(FireWorkParticle::fireworkparticles.size(), 1u);
    panel.update();
    EXPECT_EQ(FireWorkParticle::fireworkparticles.size(), 1u);

    const auto font = EndOfLevel::font;
    const int glyphs = results->glyphs;
    ASSERT_NE(font, nullptr);
    panel.clear();
    EXPECT_TRUE(FireWorkParticle::fireworkparticles.empty());
    EXPECT_EQ(panel.rig, nullptr);
    EndOfLevel second;
    EXPECT_EQ(EndOfLevel::font, font);
    EXPECT_EQ(results->glyphs, glyphs);  // no glyphs added twice to the pack
    // Creating the sheet again has to drop the font, since its glyphs were registered in the pack
    // being replaced.
    Tilesheets::createTileSheet(Tilesheets::ENDOFLEVEL, 1);
    EXPECT_EQ(EndOfLevel::font, nullptr);
}

// The backdrop is the picture's one colour filled over the stage at the
// panel's fading alpha times the picture's own, on the HUD canvas before the
// panel's first flush (tiles queued before the panel are flushed ahead of
// it): no picture scaled over the stage and turned, which the software
// renderer cannot draw whole.
TEST_F(EndOfLevelTest, TheBackdropFireworksAndShineAreFlushedBeneathTheRest) {
    results->frameBitmap = std::make_shared<Bitmap>(6, 4, 0);
    // The colour fills only the inside and leaves a transparent border one pixel wide, so a colour
    // taken from the picture's edge would fail. It has alpha 0xB0 and blue 0x10, which is 16 /
    // 255.
    results->frameBitmap->fillRect({1, 1, 4, 2}, 0xB0000010);
    EndOfLevel panel;
    steps(panel, 80);
    // Forgetting the recorded tiles and clearing the canvas leave just this one draw to inspect,
    // so index 0 in either record belongs to the panel.
    results->forget();
    Main::HUD_CANVAS->graphics.clear();
    panel.draw();
    // queued before | shine | title, subtitle, time plate, icon, clock digits...
    ASSERT_GE(results->flushSizes.size(), 3u);
    // Nothing was queued before the panel, so its opening flush is empty, yet it still happens and
    // is recorded as 0.
    EXPECT_EQ(results->flushSizes[0], 0);
    EXPECT_EQ(results->flushSizes[1], 1);
    EXPECT_EQ(results->draws[0].index, panel.IMAGE_SHINE);
    EXPECT_EQ(results->draws[1].index, panel.IMAGE_TITLE);
    EXPECT_EQ(results->draws[2].index, panel.IMAGE_SUBTITLE);
    EXPECT_EQ(results->draws[3].index, panel.IMAGE_ITEM);
    // The plate fades in as it falls: an offset of -150 gives alpha 0, -149 gives 1 / 150 and 0
    // gives full alpha.
    EXPECT_DOUBLE_EQ(results->draws[3].alpha, (panel.item1oy + 150) / 150);
    for (const auto& d : results->draws) EXPECT_NE(d.index, panel.IMAGE_BG);

    // The first command of the canvas (the skeleton's follow).
    const auto& commands = Main::HUD_CANVAS->graphics.commands();
    ASSERT_GE(commands.size(), 1u);
    const DrawCommand& fill = commands[0];
    // No texture marks a plain colour fill, as opposed to a picture stretched over the stage.
    EXPECT_EQ(fill.texture, nullptr);
    ASSERT_EQ(fill.vertices.size(), 4u);
    // The corners may come in any order, so their bounding box is gathered and compared with the
    // stage.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Vertex& v : fill.vertices) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
        EXPECT_FLOAT_EQ(v.r, 0);
        EXPECT_FLOAT_EQ(v.g, 0);
        EXPECT_FLOAT_EQ(v.b, 16.0f / 255);
        EXPECT_NEAR(v.a, panel.bgAlpha * 0xB0 / 255.0, 1e-6);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, Main::STAGE_WIDTH);
    EXPECT_EQ(bottom, Main::STAGE_HEIGHT);
    Main::HUD_CANVAS->graphics.clear();
    panel.clear();
}

// Without the picture nothing stands for the backdrop.
TEST_F(EndOfLevelTest, AResultsPackWithoutTheBackdropPictureFillsNothing) {
    // Removing the name from the index makes the lookup fail while the other pictures stay
    // available.
    results->indices.erase("behindOverlay");
    EndOfLevel panel;
    steps(panel, 120);
    Main::HUD_CANVAS->graphics.clear();
    panel.draw();
    // The skeleton may still add textured commands, so the test looks for untextured fills instead
    // of expecting an empty canvas.
    for (const auto& command : Main::HUD_CANVAS->graphics.commands()) EXPECT_NE(command.texture, nullptr);
    Main::HUD_CANVAS->graphics.clear();
    panel.clear();
}

}  // namespace
