// Every image of the folders a place's packs are built from finds room on
// the pack's page. An image that does not fit is left out: objects that look
// it up find no index, and one counted from there draws whatever images the
// page starts with (a pad's button in the middle of a fight).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "world/Levels.h"

namespace {

TEST(PlacePacksTest, EveryImageOfAPlacesPacksFitsOnItsPage) {
    ASSERT_TRUE(Assets::init());
    std::vector<Int> places = {-1, 0, 1, 2, 3, 4};
    for (Int id : Levels::PLACES)
        if (id >= 900) places.push_back(id);
    // Places that share their folders share the check.
    std::map<std::vector<std::string>, std::set<Int>> byFolders;
    for (Int type : {Tilesheets::GAME, Tilesheets::OVERLAY, Tilesheets::BACKGROUND, Tilesheets::TITLE, Tilesheets::MENU,
                     Tilesheets::SCENERY, Tilesheets::LEVELUP, Tilesheets::WORLDMAP}) {
        for (Int place : places) {
            auto folders = Tilesheets::folderList(type, place);
            if (!folders.empty()) byFolders[folders].insert(place);
        }
    }
    // The results pack takes the decorations of the area being played.
    const Int savedArea = Game::currentArea;
    for (Int area = 1; area <= 5; ++area) {
        Game::currentArea = area;
        byFolders[Tilesheets::folderList(Tilesheets::ENDOFLEVEL, 0)].insert(area);
    }
    Game::currentArea = savedArea;
    for (const auto& [folders, sharing] : byFolders) {
        const auto leftOut = TexturePack::imagesLeftOut(folders);
        EXPECT_TRUE(leftOut.empty()) << leftOut.size() << " images of the pack of place " << *sharing.begin()
                                     << " have no room, the first " << leftOut.front();
    }
}

}  // namespace
