// Every place's far layers and ground strips are found in the background pack
// built for it: an image the pack's page has no room for is left out of the
// pack, and its layer is then never drawn.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Background.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/GroundLayer.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "world/Levels.h"
#include "world/Map.h"

namespace {

TEST(PlaceBackgroundsTest, EveryPlacesLayersAreInItsBackgroundPack) {
    ASSERT_TRUE(Assets::init());
    const auto savedPack = Tilesheets::background;
    const Int savedPlace = Map::place, savedTown = Map::inTown;
    std::vector<Int> places = {0, 1, 2, 3, 4};
    for (Int id : Levels::PLACES)
        if (id >= 900) places.push_back(id);
    // Places that share a folder share the pack: it is built once.
    std::map<std::vector<std::string>, std::vector<Int>> byFolder;
    for (Int place : places) byFolder[Tilesheets::folderList(Tilesheets::BACKGROUND, place)].push_back(place);
    for (const auto& [folders, sharing] : byFolder) {
        Tilesheets::createTileSheet(Tilesheets::BACKGROUND, sharing.front());
        for (Int place : sharing) {
            SCOPED_TRACE(place);
            Map::place = place;
            Map::inTown = 1;
            Background::start();
            for (const auto& layer : BackgroundLayer::backgroundlayers)
                EXPECT_NE(layer.image, -1) << "a far layer";
            for (const auto& strip : GroundLayer::groundlayers)
                EXPECT_NE(strip.image, -1) << "a ground strip";
        }
    }
    Tilesheets::background = savedPack;
    Map::place = savedPlace;
    Map::inTown = savedTown;
    Background::start();
}

}  // namespace
