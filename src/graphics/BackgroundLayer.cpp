/*
 * Resolves a far layer's image name to a tile index and width once, at construction; a layer built
 * while the background pack is null keeps -1 and -2.
 */
#include "graphics/BackgroundLayer.h"

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Flags.h"

std::vector<BackgroundLayer> BackgroundLayer::backgroundlayers;

BackgroundLayer::BackgroundLayer(const std::string& imageName, Float parallax, Int xOffset, Int yOffset, Int yAnchor,
                                 Int parallaxY)
    : parallax(-parallax), xOffset(xOffset), yOffset(yOffset), yAnchor(yAnchor), parallaxY(parallaxY) {
    if (const auto& pack = Tilesheets::background) {
        image = pack->getIndex(imageName);
        width = pack->getData(image, Flags::DATA_WIDTH) - 2;
    }
}
