/*
 * Takes a ground strip's tile index, width and height from the background pack at construction;
 * while that pack is null they stay at -1, -2 and -2.
 */
#include "graphics/GroundLayer.h"

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Flags.h"

std::vector<GroundLayer> GroundLayer::groundlayers;

GroundLayer::GroundLayer(const std::string& imageName, Int xLoop, Int yLoop, Int xOffset, Int yOffset)
    : xLoop(xLoop), yLoop(yLoop), xOffset(xOffset), yOffset(yOffset) {
    if (const auto& pack = Tilesheets::background) {
        image = pack->getIndex(imageName);
        width = pack->getData(image, Flags::DATA_WIDTH) - 2;
        height = pack->getData(image, Flags::DATA_HEIGHT) - 2;
    }
}
