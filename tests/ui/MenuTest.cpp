#include "ui/Menu.h"

#include <gtest/gtest.h>

#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"

namespace {

TEST(MenuFonts, InitCreatesTheThreeFontsIntoTheMenuPackAndReloadsOnRequest) {
    Assets::init();
    Menu::normalFont = Menu::placenameFont = Menu::controlFont = nullptr;
    Tilesheets::createTileSheet(Tilesheets::MENU, -1);
    Menu::init();
    ASSERT_TRUE(Menu::normalFont && Menu::placenameFont && Menu::controlFont);
    EXPECT_EQ(Menu::normalFont->tilesheet, Tilesheets::menu);
    EXPECT_GE(Tilesheets::menu->getIndex("NormalText0"), 0);
    EXPECT_GE(Tilesheets::menu->getIndex("placeName0"), 0);
    EXPECT_GE(Tilesheets::menu->getIndex("control0"), 0);

    auto normal = Menu::normalFont;
    Menu::init();
    EXPECT_EQ(Menu::normalFont, normal);
    Menu::init(true);
    EXPECT_NE(Menu::normalFont, normal);

    Menu::normalFont = Menu::placenameFont = Menu::controlFont = nullptr;
    Tilesheets::menu = nullptr;
}

}  // namespace
