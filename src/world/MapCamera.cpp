#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "quests/Conversation.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// Stage pixels kept between a kept object and the side edges, and between
// its figure and the talk's bars.
constexpr Float KEEP_MARGIN = 40;
// How far above its feet a standing figure's head reaches, in world pixels.
constexpr Float FIGURE_HEIGHT = 200;

// Moves the aim (camX, camY) by the least that shows each object of
// cameraKeepInView whole on the zoomed stage: a margin in from either side,
// its feet above the bottom letterbox bar and a standing figure's height
// above them below the top bar. An object that cannot be shown together
// with those before it in the list is left out.
void keepInView(Float zoom) {
    constexpr Float none = std::numeric_limits<Float>::infinity();
    Float leftMost = -none, leftLeast = none, topMost = -none, topLeast = none;
    const Float halfWidth = (Main::STAGE_HCENTRE - KEEP_MARGIN) / zoom;
    const Float halfHeight = (Main::STAGE_VCENTRE - Conversation::BAR_HEIGHT - KEEP_MARGIN) / zoom;
    for (const auto& object : Map::cameraKeepInView) {
        if (!object) continue;
        const Float feet = Map::inTown == 1 ? object->y + object->z : object->y;
        const Float lo = std::max(leftMost, object->x - Main::STAGE_HCENTRE - halfWidth);
        const Float hi = std::min(leftLeast, object->x - Main::STAGE_HCENTRE + halfWidth);
        const Float top = std::max(topMost, feet - Main::STAGE_VCENTRE - halfHeight);
        const Float bottom = std::min(topLeast, feet - Main::STAGE_VCENTRE - FIGURE_HEIGHT + halfHeight);
        if (lo > hi || top > bottom) continue;
        leftMost = lo, leftLeast = hi, topMost = top, topLeast = bottom;
    }
    Map::camX = std::clamp(Map::camX, leftMost, leftLeast);
    Map::camY = std::clamp(Map::camY, topMost, topLeast);
}

}  // namespace

void Map::resetCamera() {
    cameraLeft = cameraTop = 0;
    cameraLimitLeft = cameraLimitRight = cameraLimitY = 0;
    screenLockedTop = screenLockedBottom = screenLockedLeft = screenLockedRight = -1;
    scale = {1, 1};
    camX = camY = 0;
    constrainLeft = constrainTop = 0;
    camera_vx = camera_vy = target_camera_vx = target_camera_vy = 0;
    cameraStart();
}

void Map::cameraStart() {
    cameraTargets.clear();
    cameraKeepInView.clear();
}

void Map::updateCamera(Float targetScale, Int easing, Int yOffset, bool useLocks) {
    if (cameraTargets.empty()) return;
    const Float W = Main::STAGE_WIDTH;
    const Float H = Main::STAGE_HEIGHT;

    // The framing box: the levelling-up player alone, or every target.
    Float left = 0, right = 0, top = 0, bottom = 0;
    const auto& player = Sprites::player;
    if (player && player->state == Sprites::STATE_LEVEL_UP) {
        left = right = player->x;
        top = bottom = player->y;
    } else {
        bool first = true;
        for (const auto& target : cameraTargets) {
            if (!target) continue;
            Float ty = inTown == 1 ? target->y + target->z : target->y;
            if (first) {
                left = right = target->x;
                top = bottom = ty;
                first = false;
                continue;
            }
            left = std::min<Float>(left, target->x);
            right = std::max<Float>(right, target->x);
            top = std::min(top, ty);
            bottom = std::max(bottom, ty);
        }
    }

    // Zoom; the root layer follows at a fortieth per frame.
    Float s = scale.x;
    const Float wanted = targetScale == -1 ? 1.0 : targetScale;
    s = s + (wanted - s) / (easing == 0 ? 1 : easing);
    scale = FloatPoint{s, s};
    if (Main::PARENT) {
        Float layerScale = Main::PARENT->scaleY + (std::min(scale.x, scale.y) - Main::PARENT->scaleX) / 40;
        Main::PARENT->scaleY = layerScale;
        Main::PARENT->scaleX = layerScale;
    }

    // The framed point sits at 0.6 of the stage's height.
    camX = (left + right) / 2 - Main::STAGE_HCENTRE;
    camY = (top + bottom) / 2 - 1.2 * Main::STAGE_VCENTRE;

    // A talk's speakers and players stay in sight, as far as they fit.
    if (!cameraKeepInView.empty()) {
        const Float shown = Main::PARENT ? Main::PARENT->scaleX : s;
        keepInView(std::max(s, shown));
    }

    // Zoomed margins of the locks, which hold on this grid.
    const Float m = (s * W - W) / 3;
    const Float n = (s * H - H) / 3;
    const Int lockedTop = lockOnGrid(screenLockedTop, false);
    const Int lockedBottom = lockOnGrid(screenLockedBottom, false);
    const Int lockedLeft = lockOnGrid(screenLockedLeft, true);
    const Int lockedRight = lockOnGrid(screenLockedRight, true);
    if (useLocks) {
        if (lockedLeft != -1) camX = std::max(camX, lockedLeft - m);
        if (lockedRight != -1) camX = std::min(camX, lockedRight + m);
        if (lockedTop != -1) camY = std::max(camY, lockedTop - n);
        if (lockedBottom != -1) {
            cameraLimitY = H + lockedBottom;
            camY = std::min(camY, lockedBottom + n);
        }
    }
    camY += yOffset;

    constrainLeft = camX;
    constrainTop = cameraTop;
    cameraLeft += (camX - cameraLeft) / 25;
    cameraTop += (camY - cameraTop) / 25;

    // Look-ahead with the right sticks, for one player outside dialogue.
    if (!Game::TWO_PLAYERS && !Conversation::inConversation) {
        for (const auto& controller : Controls::controllers) {
            if (!controller) continue;
            cameraLeft += controller->RIGHT_ANALOG.x * 5;
            cameraTop += controller->RIGHT_ANALOG.y * 5;
        }
    }

    // The top edge stays between the vertical locks every frame, also when
    // they are -1: a level that scrolls vertically gives both.
    cameraTop = std::min(cameraTop, lockedBottom + n);
    cameraTop = std::max(cameraTop, static_cast<Float>(lockedTop));

    if (useLocks) {
        if (lockedLeft != -1) cameraLeft = std::max(cameraLeft, lockedLeft - m);
        if (lockedRight != -1) cameraLeft = std::min(cameraLeft, lockedRight + m);
    }
}

bool Map::cameraTargetsContains(const GameObject* object) {
    return std::any_of(cameraTargets.begin(), cameraTargets.end(),
                       [object](const auto& target) { return target.get() == object; });
}

void Map::removeFromCameraTargets(const GameObject* object) {
    cameraTargets.erase(std::remove_if(cameraTargets.begin(), cameraTargets.end(),
                                       [object](const auto& target) { return target.get() == object; }),
                        cameraTargets.end());
}

void Map::snapCameraToSprite(const GameObject* object, Int dx, Int dy) {
    if (!object) return;
    cameraLeft = camX = object->x - Main::STAGE_HCENTRE + dx;
    camY = object->y - Main::STAGE_VCENTRE;
    cameraTop = object->y - Main::STAGE_VCENTRE + dy;
    if (cameraLeft < 0) cameraLeft = 0;
    if (cameraLeft > cameraLimitRight - Main::STAGE_WIDTH) cameraLeft = cameraLimitRight - Main::STAGE_WIDTH;
    if (cameraTop > cameraLimitY - Main::STAGE_HEIGHT) cameraTop = cameraLimitY - Main::STAGE_HEIGHT;
}

void Map::followCameraOnSprite(const GameObject* object) {
    if (!object) return;
    if (std::abs(cameraLeft + Main::STAGE_HCENTRE - object->x) > 100) camX = object->x - Main::STAGE_HCENTRE;
    cameraLeft += (camX - cameraLeft) / 15;
    if (std::abs(cameraTop + Main::STAGE_VCENTRE - object->y) > 200) camY = object->y - Main::STAGE_VCENTRE;
    cameraTop += (camY - cameraTop) / 20;
    cameraLeft = std::max(cameraLeft, 0.0);
    cameraLeft = std::min(cameraLeft, cameraLimitRight - Main::STAGE_WIDTH);
    cameraTop = std::max(cameraTop, 0.0);
    cameraTop = std::min(cameraTop, cameraLimitY - Main::STAGE_HEIGHT);
}

void Map::focusCameraOnSprite(const GameObject* object) {
    if (!object) return;
    cameraLeft = object->x - Main::STAGE_HCENTRE;
    cameraTop = object->y - Main::STAGE_VCENTRE;
}
