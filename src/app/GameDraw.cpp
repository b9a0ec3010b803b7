#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "ui/EndOfLevel.h"
#include "ui/HUD.h"
#include "ui/PauseMenu.h"
#include "ui/PlaceName.h"
#include "ui/ProgressBar.h"
#include "world/Exit.h"
#include "world/Map.h"
#include "world/Sprites.h"

// The level screen's drawing, for now a plain one: the solid cells as
// filled squares, the exits as markers, the players as boxes, the HUDs, the
// flash, the letterbox bars and the overlays. The textured drawing of the
// backgrounds, tile layers and object layers replaces it.
void Game::draw() {
    updateTintRed();
    Float r = _globalRed, g = _globalGreen, b = _globalBlue;
    if (resetTimer > 0) {
        _globalRed = 1;
        frameRate = resetTimer >= 36 && resetTimer <= 54 ? 2 : 1;
        Float green = _globalGreen;
        green += resetTimer >= 36 ? (0.4 - green) / 15 : (1 - green) / 20;
        _globalGreen = _globalBlue = green;
        r = 1;
        g = b = green;
    }
    auto tint = [&](std::uint32_t rgb) {
        auto channel = [](std::uint32_t v, Float m) { return static_cast<std::uint32_t>(std::fmin(v * m, 255.0)); };
        return (channel((rgb >> 16) & 0xFF, r) << 16) | (channel((rgb >> 8) & 0xFF, g) << 8) | channel(rgb & 0xFF, b);
    };

    if (Main::CANVAS) {
        auto& world = Main::CANVAS->graphics;
        world.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT, tint(0x8CC8E8));
        const Int c0 = std::max(0, Map::xToColumn(Map::cameraLeft));
        const Int r0 = std::max(0, Map::yToRow(Map::cameraTop));
        for (Int c = c0; c <= c0 + Map::SCREEN_COLUMNS + 1; ++c) {
            for (Int row = r0; row <= r0 + Map::SCREEN_ROWS + 1; ++row) {
                if (!Map::tileOnMap(c, row)) continue;
                const Int t = Map::getTile(Map::cellAt(c, row));
                if (t == 0) continue;
                const Float x = c * 80.0 - Map::cameraLeft;
                const Float y = row * 80.0 - Map::cameraTop;
                if (t == Map::TILE_LEDGE) {
                    world.fillRect(x, y, 80, 16, tint(0x8A5A2B));
                } else if (Map::waterTile(c, row)) {
                    world.fillRect(x, y, 80, 80, tint(0x2E6FBF), 0.6);
                } else if (Map::solid(c, row)) {
                    world.fillRect(x, y, 80, 80, tint(0x4E7D3A));
                    world.fillRect(x + 4, y + 4, 72, 72, tint(0x6B4A2E));
                }
            }
        }
        for (const auto& slot : Sprites::sprite) {
            auto exit = std::dynamic_pointer_cast<Exit>(slot);
            if (!exit || !exit->visible) continue;
            world.fillRect(exit->x - 8 - Map::cameraLeft, exit->y - 160 - Map::cameraTop, 16, 160, tint(0xEEEEEE));
            world.fillRect(exit->x + 8 - Map::cameraLeft, exit->y - 160 - Map::cameraTop, 70, 44, tint(0xE8C030));
        }
        for (const auto& player : Player::players) {
            if (player->state != Sprites::STATE_LEVEL_UP) player->draw(r, g, b);
        }
    }

    if (Main::HUD_CANVAS) {
        auto& hud = Main::HUD_CANVAS->graphics;
        if (screenFlashAlpha > 0) hud.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT, 0xFFFFFF, screenFlashAlpha);
        if (player1HUD && Sprites::player) player1HUD->draw(r, g, b);
        if (player2HUD) player2HUD->draw(r, g, b);
        if (letterBoxDir != 0 && !Conversation::inConversation) {
            hud.fillRect(0, -1 - letterBoxY - 120, Main::STAGE_WIDTH, 120, 0x000000);
            hud.fillRect(0, Main::STAGE_HEIGHT + 1 + letterBoxY, Main::STAGE_WIDTH, 120, 0x000000);
        }
    }
    if (endoflevel) endoflevel->draw();
    if (placeName) placeName->draw();
    if (progressBar) progressBar->draw();
    if (conversation) conversation->draw();
    if (pauseMenu) pauseMenu->draw();
}
