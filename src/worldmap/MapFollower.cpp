#include "worldmap/MapFollower.h"

#include <cmath>
#include <exception>

#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"

MapFollower::MapFollower(std::shared_ptr<GameObject> target, std::string skeleton, std::string idleAnimation,
                         std::string moveAnimation, std::string /*skin*/, Float scale, Int dir, Int /*hideLength*/,
                         Float /*startChase*/, Float /*endChase*/)
    : skeleton(std::move(skeleton)),
      idleAnimation(std::move(idleAnimation)),
      moveAnimation(std::move(moveAnimation)),
      scale(scale) {
    this->target = std::move(target);
    facing = dir;
    layer = 3;
}

void MapFollower::start() {
    GameObject::start();
    if (target) distance = std::abs(x - target->x);
    try {
        rig = std::make_shared<Rig>(skeleton, shared_from_this(), scale, idleAnimation);
    } catch (const std::exception& e) {
        TRACE(std::string("MapFollower: ") + e.what());
        rig = nullptr;
    }
}

void MapFollower::update() {
    GameObject::update();
    if (!target) return;
    const Float goalX = target->x - target->facing * distance;
    const Float dx = goalX - x;
    x += dx / 10;
    y += (target->y - y) / 10;
    z += (target->z - z) / 10;
    if (std::abs(dx) > 1) facing = dx > 0 ? 1 : -1;
    if (rig) rig->anim(std::abs(dx) > 20 ? moveAnimation : idleAnimation, true);
}
