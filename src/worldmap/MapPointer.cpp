#include "worldmap/MapPointer.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "world/Utils.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapSign.h"

namespace {
constexpr Int WAIT_FRAMES = 60;
constexpr Float EDGE = 25;
constexpr Float PULL = 40;
// From the arrow's middle to the far end of its exclamation mark (drawn 10
// pixels on; turned by a hair, it hangs from its top corner, 70 pixels tall
// at up to 1.2 times), and a gap.
constexpr Float MARK_REACH = 10 + 70 * 1.2 + 4;
}  // namespace

MapPointer::MapPointer(std::shared_ptr<GameObject> location) {
    target = std::move(location);
    alignment = 48;
    rotation = 0.001;
    alwaysOnScreen = true;
}

void MapPointer::start() {
    GameObject::start();
    image = Tilesheets::overlay ? Tilesheets::overlay->getIndex("MapPointer") : -1;
    IMAGE_EXCLAMATION_MARK = Tilesheets::game ? Tilesheets::game->getIndex("exclamation_mark") : -1;
    xScale = yScale = 5;
}

void MapPointer::update() {
    timer += 1;
    if (timer <= WAIT_FRAMES || !target) return;
    yScale += (1 - yScale) / 7;
    xScale = yScale;
    const GameObject& location = *target;
    x = location.x - Map::cameraLeft;
    y = location.y + location.z - Map::cameraTop + 40;
    const Float boardX = x, boardY = y - 40 + MapSign::BELOW;
    const bool shown = x >= EDGE && x <= Main::STAGE_WIDTH - EDGE && y >= EDGE && y <= Main::STAGE_HEIGHT - EDGE;
    x = std::clamp<Float>(x, EDGE, Main::STAGE_WIDTH - EDGE);
    y = std::clamp<Float>(y, EDGE, Main::STAGE_HEIGHT - EDGE);
    bounceExclamationMark += 0.15;
    if (MapPlayer::mapplayers.empty() || !MapPlayer::mapplayers.front()) return;
    const MapPlayer& p = *MapPlayer::mapplayers.front();
    const Float d = Utils::distanceBetweenPoints(location.x, location.y + location.z + 80, p.x, p.z);
    alpha = std::clamp<Float>((d - 300) / 400, 0, 1);
    Float a = std::atan2((location.y + location.z) - p.z, location.x - p.x) + Utils::DEGREES_90;
    if (a == 0) a = 0.001;
    rotation = a;
    x -= std::cos(a - Utils::DEGREES_90) * PULL;
    y -= std::sin(a - Utils::DEGREES_90) * PULL;
    // Over a location on the screen, pulled toward a token below it, the
    // arrow and its mark would lie across the name board under the pad:
    // they stay above the board, so its name reads.
    if (shown && std::abs(x - boardX) < MapSign::MOST_HALF_WIDTH + MARK_REACH)
        y = std::min(y, boardY - MapSign::HALF_HEIGHT - MARK_REACH);
}

void MapPointer::draw(Float, Float, Float) {
    if (Game::paused || timer < WAIT_FRAMES + 1) return;
    if (Tilesheets::overlay && image >= 0) {
        Tilesheets::overlay->draw(image, x, y, 48, false, alpha, rotation, xScale, yScale);
        Tilesheets::overlay->drawTileData(Main::HUD_CANVAS);
    }
    // The shift stays in x and y until the next update recomputes them.
    x -= std::cos(rotation - Utils::DEGREES_90) * 10;
    y -= std::sin(rotation - Utils::DEGREES_90) * 10;
    if (Tilesheets::game && IMAGE_EXCLAMATION_MARK >= 0) {
        const Float c = std::cos(bounceExclamationMark);
        // The arrow fades as the token nears; the mark stays over the place
        // while its business waits, so a token standing by still sees it.
        Tilesheets::game->draw(IMAGE_EXCLAMATION_MARK, x, y + 0.1 * c, 48, false, 1, 0.001, 1.5 + 0.3 * c,
                               1 - 0.2 * c);
        Tilesheets::game->drawTileData(Main::HUD_CANVAS);
    }
}
