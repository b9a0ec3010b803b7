#include "ui/Title.h"

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "platform/KeyCodes.h"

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

}  // namespace
