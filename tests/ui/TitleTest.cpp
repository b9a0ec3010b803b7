#include "ui/Title.h"

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "platform/Bitmap.h"
#include "platform/KeyCodes.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/TrackEntry.h"

namespace {

class TitleTest : public ShellFixture {};

TEST_F(TitleTest, EscapeEndsTheProcessWithStatusZero) {
    Title title;
    EXPECT_FALSE(title.keyDown(KeyCodes::ESCAPE));
    EXPECT_TRUE(window->exits.empty());

    EXPECT_TRUE(title.keyUp(KeyCodes::ESCAPE));
    EXPECT_EQ(window->exits, std::vector<int>{0});
}

TEST_F(TitleTest, TheCommonHotKeysStillWork) {
    Title title;
    title.keyUp(70);
    EXPECT_TRUE(window->fullscreen);
    EXPECT_TRUE(window->exits.empty());
}

TEST_F(TitleTest, EnteredFromAPlaceItRebuildsTheMenuPacks) {
    Map::place = 4;
    auto title = std::make_shared<Title>();
    Main::app = title;
    title->start();
    EXPECT_EQ(Map::place, -1);
    EXPECT_TRUE(Tilesheets::prerendering);
    EXPECT_EQ(Tilesheets::toPreRender, (std::vector<Int>{0, 1}));
    EXPECT_EQ(Tilesheets::prerenderPlace, -1);
}

TEST_F(TitleTest, AtTheMenuPlaceItBuildsNothing) {
    auto title = std::make_shared<Title>();
    Main::app = title;
    title->start();
    EXPECT_FALSE(Tilesheets::prerendering);
}

TEST_F(TitleTest, ItsFiveSkeletonsAnimateOnTheWorldCanvasBackToFront) {
    auto title = std::make_shared<Title>();
    Main::app = title;
    title->start();
    const std::vector<std::shared_ptr<Rig>> backToFront = {title->rig_background, title->rig_enemies,
                                                           title->rig_player, title->rig_foreground, title->rig_logo};
    std::vector<std::shared_ptr<Bitmap>> pages;
    for (const auto& rig : backToFront) {
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->currentAnimation(), "animation");
        // Root at the stage's bottom-left corner: (0, -1080) with y up.
        EXPECT_EQ(rig->root_->y, -1080);
        EXPECT_EQ(rig->stateData->animationToMixTime.at("animation:animation"), 0.2);
        EXPECT_NEAR(rig->state->getCurrent(0)->time, 2 * 0.016, 1e-12);
        pages.push_back(rig->atlas->pages[0]->rendererObject);
    }

    title->update();
    EXPECT_NEAR(title->rig_logo->state->getCurrent(0)->time, 3 * 0.016, 1e-12);
    title->draw();
    const auto& commands = Main::CANVAS->graphics.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().texture, pages.front());
    EXPECT_EQ(commands.back().texture, pages.back());
    // Drawn upright: the logo's panel lies in the upper half of the stage.
    EXPECT_LT(commands.back().vertices[0].y, 540);

    title->clear();
    EXPECT_EQ(title->rig_logo, nullptr);
    for (const auto& page : pages) EXPECT_TRUE(page->disposed());
}

}  // namespace
