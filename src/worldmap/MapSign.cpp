#include "worldmap/MapSign.h"

#include <algorithm>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapRig.h"

std::shared_ptr<BitmapFont> MapSign::font;

MapSign::MapSign(std::shared_ptr<MapLocation> location) : location(std::move(location)) {
    fileName = "MapSign";
    // Drawn over the depth band, so that no follower, flag or padlock
    // standing in front of the board hides the name on it.
    layer = 5;
    alignment = 48;
    rotation = 0.001;
}

void MapSign::start() {
    GameObject::start();
    image = Tilesheets::game ? Tilesheets::game->getIndex("MapSign") : -1;
    if (location && location->properties) {
        auto it = location->properties->find("Location Name");
        if (it != location->properties->end()) placeName = MapLocation::capitalise(it->second);
    }
    text = placeName;
    visible = location && location->visible;
    // The box Sprites::onScreen tests: the board, centred on the sign.
    if (auto f = boardFont()) {
        frameWidth = toInt(boardWidthFor(f->getWidth(text)));
        frameHeight = f->height + toInt(MARGIN);
    }
}

std::shared_ptr<BitmapFont> MapSign::boardFont() {
    // Without its font the board stands without its words.
    return BitmapFont::loadOnce(font, fontFailed, "conversationfont", Tilesheets::overlay, "MapSign");
}

Float MapSign::boardWidthFor(Float textWidth) {
    return std::max(textWidth + 2 * MARGIN, textWidth / 0.8);
}

void MapSign::update() {
    visible = location && location->visible;
    if (location) {
        // At a padlock the board says what the place waits for.
        const std::string reason = location->lock ? MapLocation::lockReason(location->name) : std::string();
        const bool tokenAt =
            std::any_of(MapPlayer::mapplayers.begin(), MapPlayer::mapplayers.end(), [this](const auto& token) {
                return token && MapRig::distance(*location, *token) < MapLocation::STAND_ON;
            });
        text = !reason.empty() && tokenAt ? reason : placeName;
    }
    GameObject::update();
}

void MapSign::draw(Float, Float, Float) {
    if (!visible || text.empty()) return;
    const Float sx = x - Map::cameraLeft;
    const Float sy = y + z - Map::cameraTop;
    auto f = boardFont();
    const auto& pack = Tilesheets::game;
    if (pack && image >= 0) {
        // The board stretches sideways to the name's width.
        const Float boardWidth = std::max(1, pack->getData(image, 2));
        const Float wanted = boardWidthFor(f ? f->getWidth(text) : 0);
        pack->draw(image, sx, sy, 48, false, alpha, rotation, std::max(1.0, wanted / boardWidth), 1);
        // On the world canvas now, so the name lies over it.
        pack->drawTileData();
    }
    if (!f) return;
    // Tiles that other objects left waiting in the font's pack belong on
    // the HUD; the name alone goes on the world canvas.
    if (f->tilesheet && !f->tilesheet->tileData.empty()) f->tilesheet->drawTileData(Main::HUD_CANVAS);
    f->draw(text, sx, sy, 48, alpha, 0, 1, 1, 1, 1, 1, -1, -1, Main::CANVAS);
}

void MapSign::clear() {
    location = nullptr;
    GameObject::clear();
}
