/*
 * Looks up a near layer's tile index and width once, at construction; a layer built while the
 * overlay pack is null keeps -1 and -2.
 */
#include "graphics/ForegroundLayer.h"

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Flags.h"

std::vector<ForegroundLayer> ForegroundLayer::foregroundlayers;
Float ForegroundLayer::xPosition = 0;

ForegroundLayer::ForegroundLayer(const std::string& imageName, Int xOffset, Int yOffset)
    : xOffset(xOffset), yOffset(yOffset) {
    if (const auto& pack = Tilesheets::overlay) {
        image = pack->getIndex(imageName);
        width = pack->getData(image, Flags::DATA_WIDTH) - 2;
    }
}
