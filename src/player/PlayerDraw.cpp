// Drawing the player: its giraffe, the giraffe heads of the grapple, copter
// and swimming states, the shadow in towns, the skeleton, and the low-health
// warning (a beat of the HUD's heart).
#include <algorithm>
#include <cmath>

#include "effects/SimpleDrawTriangle.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Inventory.h"
#include "items/PlayerProfile.h"
#include "player/Giraffe.h"
#include "player/Player.h"
#include "ui/HUD.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// A badly hurt player's HUD heart beats every this many frames, to this
// scale: the warning stays on the health it is about. (A heart rising over
// the player's head looked like a pickup to jump into.)
constexpr Int HEART_FRAMES = 40;
constexpr Float HEART_BEAT_SCALE = 1.8;
}  // namespace

void Player::draw(Float r, Float g, Float b) {
    if (!visible) return;
    if (giraffe) giraffe->draw(r, g, b);
    const auto& pack = Tilesheets::game;
    if (state == Sprites::STATE_SWING) {
        if (stretchNeck) stretchNeck->draw(r, g, b);
        const Float s1 = giraffeHeadScale + (1 - giraffeHeadScale) / 5;
        const Float s2 = s1 + (1 - s1) / 5;
        if (pack) {
            Float rot = Utils::angleBetweenPoints(x, y, targetX, targetY - 10);
            if (facing == 1) rot += Utils::DEGREES_180;
            pack->draw(IMAGE_GIRAFFE_HEAD_BITE, targetX - Map::cameraLeft, targetY - 15 - Map::cameraTop, 48,
                       facing == 1, alpha, rot, s1, s2, red, green, blue);
        }
        giraffeHeadScale = s2;
    } else if (state == Sprites::STATE_GIRAFFECOPTER) {
        const Float lift = Map::inTown != 0 ? 50 : 10;
        const Float goal = Map::inTown != 0 ? 1.4 : 1.0;
        const Float s1 = giraffeHeadScale + (goal - giraffeHeadScale) / 10;
        const Float s2 = s1 + (goal - s1) / 10;
        if (pack) {
            pack->draw(IMAGE_GIRAFFE_HEAD_COPTER + copterFrame, x + facing * 10 - Map::cameraLeft,
                       y + z - std::floor(height / 2.0) - lift - Map::cameraTop, 48, facing == 1, alpha, 0.001, s1,
                       s2, red, green, blue);
        }
        giraffeHeadScale = s2;
    } else if (state == Sprites::STATE_SWIMMING && pack) {
        const Float a = rotation + Utils::DEGREES_90;
        pack->draw(IMAGE_GIRAFFE_HEAD_SWIM + copterFrame, x - 20 * yFacing * std::cos(a) - Map::cameraLeft,
                   y - 10 * yFacing * std::sin(a) + z - Map::cameraTop, 20, false, alpha, rotation - Utils::DEGREES_90,
                   -yFacing * giraffeHeadScale, giraffeHeadScale, red, green, blue);
    }
    if (Map::inTown == 1 && pack) {
        pack->draw(IMAGE_SHADOW, x + facing * ho - Map::cameraLeft, z - Map::cameraTop + vo, 48, facing <= 0, alpha,
                   0.01, 1, 1);
    }
    GameObject::draw();
    if (state == Sprites::STATE_INVENTORY) {
        // Two panels side by side: the second player's goes higher.
        const auto& first = Sprites::player;
        const bool lift = first && first.get() != this && first->state == Sprites::STATE_INVENTORY &&
                          std::abs(first->x - x) < 240;
        if (inventory)
            inventory->draw(x - Map::cameraLeft, y + z - height - 150 - (lift ? 300 : 0) - Map::cameraTop);
        return;
    }

    if (playerProfile->hp <= 0.2 * playerProfile->totalHp) {
        if (++heartWarningCounter % HEART_FRAMES == 0) {
            heartWarningCounter = 0;
            // A damage kick under way is not cut short.
            if (hud) hud->heartScale = std::max(hud->heartScale, HEART_BEAT_SCALE);
        }
    }
}
