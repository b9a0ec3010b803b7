/*
 * Holds the steps that entrances, exits and town edges share: facing by the cell's flag, the scale
 * spring, the spark, reading a numeric property, finishing a level on touch and placing the
 * camera. The functions keep no state of their own; they change the object handed in, or the
 * shared state of Map and Game that the next frames work from. A town edge's way out goes through
 * destination(), which relies on wholeNumber() to tell a real number from a missing one.
 */
#include "world/LevelEdge.h"

#include <cstdlib>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "world/Utils.h"
#include "world/Flags.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"

namespace LevelEdge {

Int faceByCellFlag(GameObject& object, bool widenCameraInTowns) {
    Int flag = Map::getFlag(Map::cellAt(object.c, object.r));
    bool widen = Map::inTown == 0 || widenCameraInTowns;
    if (flag == Flags::RIGHT) {
        object.facing = 1;
        // The limit is moved from where it stands, not set, so each call widens it by another 240:
        // call this once per object and level.
        if (widen) Map::cameraLimitRight += 240;
    } else if (flag == Flags::LEFT) {
        object.facing = -1;
        if (widen) Map::cameraLimitLeft -= 240;
    }
    return flag;
}

void spring(Float& scale, Float& speed, Float damping, bool snap) {
    // From scale 0.1 at rest with damping 0.9, the speed becomes (0 + 0.9 * 0.1) * 0.9 = 0.081 and
    // the scale 0.181.
    speed = (speed + (1 - scale) * 0.1) * damping;
    scale += speed;
    // The snap leaves the speed alone, so a scale that crosses 1 quickly swings on past it; it
    // stays at 1 once a step is smaller than 0.01.
    if (snap && scale > 0.99 && scale < 1.01) scale = 1;
}

std::shared_ptr<Anim> riseParticle(const std::string& image, Int layer, Float fade, Float baseSpeed) {
    return std::make_shared<Anim>(Anim::Params{.image = image,
                                               .fade = fade,
                                               .facing = 1,
                                               .rotation = 0.01,
                                               .alpha = 1,
                                               .layer = layer,
                                               .weight = 0,
                                               .frames = 0,
                                               .vy = baseSpeed - Utils::randomFloat(0, 1),
                                               .alignment = 48,
                                               .scaleIn = true,
                                               .scale = 0.1});
}

Int wholeNumber(const GameObject& object, const std::string& key, Int fallback, bool* found) {
    if (found) *found = false;
    if (!object.properties) return fallback;
    auto it = object.properties->find(key);
    if (it == object.properties->end()) return fallback;
    const char* text = it->second.c_str();
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The whole text has to be the number: "12" passes, while an empty text, "12a" and "12 " give
    // the fallback.
    if (end == text || *end != '\0') return fallback;
    if (found) *found = true;
    return toInt(static_cast<Float>(value));
}

Int destination(const GameObject& edge) {
    // The flag is needed because 0 is also a number a property can hold; the returned value alone
    // could not tell it from the fallback.
    bool found = false;
    Int place = wholeNumber(edge, "Destination", 0, &found);
    if (found) return place;
    TRACE("no numeric Destination on the edge at column " + std::to_string(edge.c) + ", row " +
          std::to_string(edge.r) + ": going to the world map");
    return 900;
}

std::shared_ptr<Player> finishLevelAt(const GameObject& edge) {
    for (const auto& p : Player::players) {
        // A player already leaving, through this edge or through a ruby
        // exit (STATE_LEVEL_EXIT), leaves by that one: a level ends through
        // one exit.
        if (!p || p->state == Sprites::STATE_LEVEL_COMPLETED || p->state == Sprites::STATE_LEVEL_EXIT ||
            p->levelCompleted)
            continue;
        if (!Sprites::areColliding(p.get(), &edge)) continue;
        Audio::playSound(Sounds::levelexit);
        p->changeState(Sprites::STATE_LEVEL_COMPLETED);
        p->targetX = edge.x;
        // One player per call: a second one touching the edge in the same update is found by a
        // later call, when the first is passed over as leaving.
        return p;
    }
    return nullptr;
}

void centreCamera(const GameObject& object) {
    Map::cameraTop = object.y - Main::STAGE_VCENTRE;
    Map::cameraLeft = object.x - Main::STAGE_HCENTRE;
    // A lock of -1 stands for no lock on that side and is skipped below.
    const Int top = Map::lockOnGrid(Map::screenLockedTop, false);
    const Int left = Map::lockOnGrid(Map::screenLockedLeft, true);
    const Int bottom = Map::lockOnGrid(Map::screenLockedBottom, false);
    const Int right = Map::lockOnGrid(Map::screenLockedRight, true);
    if (top != -1 && Map::cameraTop < top) Map::cameraTop = top;
    if (left != -1 && Map::cameraLeft < left) Map::cameraLeft = left;
    // Bottom and right come after top and left, so they win where the locks leave less room than
    // the camera needs: with top 100 and bottom 50 the camera ends at 50.
    if (bottom != -1 && Map::cameraTop > bottom) Map::cameraTop = bottom;
    if (right != -1 && Map::cameraLeft > right) Map::cameraLeft = right;
    // The frame the players are kept in starts here too: until the camera
    // has a target again it would still be the last place's, and the first
    // player out would be pushed into that frame.
    Map::camX = Map::constrainLeft = Map::cameraLeft;
    Map::camY = Map::constrainTop = Map::cameraTop;
}

void headForLighthouse() {
    Game::beginRun();
    Game::currentLevelSet = AFTER_TUTORIAL_PLACE;
    Game::currentLevel = AFTER_TUTORIAL_PLACE;
    Game::currentArea = 1;
    Game::townEnterLocation = TownEntrance::left;
}

}  // namespace LevelEdge
