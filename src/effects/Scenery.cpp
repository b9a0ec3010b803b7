/*
 * Places a still prop from the scenery pack at a depth taken from its map cell. The constructor
 * writes default properties; `init` finds the image and records the cell; `start` applies the
 * properties, then turns the cell's flag into layer, tint and parallax factor; `update` derives
 * the offsets that `draw` adds. `init` has to come before `start`, which scales the frame size and
 * reads the cell that `init` stored.
 */
#include "effects/Scenery.h"

#include <cmath>
#include <string>

#include "app/Main.h"
#include "effects/PropertyText.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Flags.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

struct Tint {
    Float red, green, blue;
};

// The far layers' tints: places 2 and 913, places 3 and 909, the others.
Tint farTint(Int flag, Int place) {
    const bool blue = place == 2 || place == 913;
    const bool red = place == 3 || place == 909;
    if (flag == Flags::LAYER_ONE) {
        if (blue) return {0.25, 0.55, 0.67};
        if (red) return {0.9, 0.34, 0.4};
        return {0.4, 0.8, 0.8};
    }
    if (blue) return {0.45, 0.75, 0.87};
    if (red) return {1.0, 0.6, 0.6};
    return {0.6, 1.0, 1.0};
}

}  // namespace

Scenery::Scenery(Int id) {
    offSet = 0;
    type = id;
    layer = 0;
    // Type ids count from SCENERY_0, so SCENERY_0 + 7 gives "scenery_7".
    fileName = "scenery_" + std::to_string(id - Sprites::SCENERY_0);
    flags = {Flags::LAYER_ONE, Flags::LAYER_TWO, Flags::LAYER_THREE, Flags::LAYER_FOUR, Flags::LAYER_FIVE};
    if (Map::inTown) flags.push_back(Flags::LAYER_GROUND);
    editorShowBox = true;
    auto& p = *properties;
    p["Flip[b]"] = "false";
    p["X offset"] = "0";
    p["Z offset"] = "0";
    if (!Map::inTown) p["Y offset"] = "0";
    p["Scale"] = "1";
}

void Scenery::init() {
    const auto& pack = Tilesheets::scenery;
    // Without the pack or the image, `image` is -1 and both sizes are 0, and `draw` then skips the
    // prop.
    image = pack ? pack->getIndex(fileName) : -1;
    frameWidth = pack && image >= 0 ? pack->getData(image, Flags::DATA_WIDTH) : 0;
    frameHeight = pack && image >= 0 ? pack->getData(image, Flags::DATA_HEIGHT) : 0;
    c = Map::xToColumn(x);
    r = Map::yToRow(y + z - 1);
    water = nullptr;
    width = frameWidth;
    height = frameHeight;
    ho = 0;
    vo = 0;
}

void Scenery::start() {
    GameObject::start();
    const auto& p = *properties;
    if (auto flip = p.find("Flip[b]"); flip != p.end() && flip->second != "false") facing = -1;
    // The cell was fixed in `init` and is not worked out again here, so shifting a prop leaves its
    // depth flag unchanged.
    if (auto it = p.find("X offset"); it != p.end()) x += PropertyText::leadingInt(it->second);
    if (auto it = p.find("Z offset"); it != p.end()) z += PropertyText::leadingInt(it->second);
    if (auto it = p.find("Y offset"); it != p.end()) y += PropertyText::leadingInt(it->second);
    if (auto it = p.find("Scale"); it != p.end()) {
        const Float s = PropertyText::finiteFloat(it->second, 1, "Scenery: Scale");
        xScale = yScale = s;
        // The drawn frame grows; the box keeps the image's size.
        frameWidth = toInt(std::ceil(s * frameWidth));
        // Rounding up keeps a started pixel: 41 at scale 1.5 is 61.5 and becomes 62.
        frameHeight = toInt(std::ceil(s * frameHeight));
    }

    // A cell outside the map counts as flag 0, which matches no layer case and leaves `offSet` at
    // 0.
    flag = Map::tileOnMap(c, r) ? Map::getFlag(Map::cellAt(c, r)) : 0;
    // A reference, so the switch below moves z in towns and y elsewhere.
    Float& shifted = Map::inTown ? z : y;
    switch (flag) {
        case Flags::LAYER_ONE:
        case Flags::LAYER_TWO: {
            const bool far = flag == Flags::LAYER_ONE;
            layer = far ? 0 : 1;
            offSet = far ? 0.13 : 0.08;
            shifted += Main::STAGE_VCENTRE * offSet;
            const Tint tint = farTint(flag, Map::place);
            red = tint.red;
            green = tint.green;
            blue = tint.blue;
            break;
        }
        case Flags::LAYER_THREE:
        case Flags::LAYER_FOUR:
            layer = 2;
            shifted += 2;
            break;
        case Flags::LAYER_FIVE:
            layer = 5;
            shifted += 2;
            offSet = 0;
            break;
        case Flags::LAYER_GROUND:
            layer = -1;
            shifted += 2;
            break;
        default:
            break;
    }
    update();
}

void Scenery::update() {
    if (Map::isWorldMap() || (layer != 0 && layer != 1)) return;
    // The offset is zero at the stage centre and grows with the distance from it. With factor
    // 0.13, a prop 100 pixels right of the centre is drawn 13 pixels further left, so it scrolls
    // at 87% of the camera's speed.
    ho = -(x - (Main::STAGE_HCENTRE + Map::cameraLeft)) * offSet;
    vo = -(y + z - (Main::STAGE_VCENTRE + Map::cameraTop)) * offSet;
}

// The colour arguments are ignored; the tint chosen in `start` is used instead.
void Scenery::draw(Float, Float, Float) {
    if (!visible || image < 0 || !Tilesheets::scenery) return;
    Tilesheets::scenery->draw(image + frame, x + ho - Map::cameraLeft, y + z - Map::cameraTop + vo, alignment,
                              facing <= 0, alpha, rotation, xScale, yScale, red, green, blue);
}
