/*
 * Sweeps a beam until it meets a player, then raises an alarm that triggers what is wired to the
 * camera and keeps it aimed at Sprites::player. probeBeam makes the switch through changeState,
 * which also swaps the frame and the light that draw shows. Nothing in update leads back to off;
 * that takes a changeState call from elsewhere.
 */
#include "levelobjects/Camera.h"

#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Camera::Camera() {
    type = Sprites::CAMERA;
    fileName = "camera0001";
    layer = 5;
    alignment = 48;
    rotation = 0.01;
    flags = {8, 7, 5, 6};
    (*properties)["Rotation Speed"] = "0.01";
    (*properties)["Red light[b]"] = "true";
}

void Camera::start() {
    GameObject::start();
    state = Sprites::STATE_OFF;
    const auto& pack = Tilesheets::game;
    // Without a texture pack the index is -1, which draw takes as no light.
    IMAGE_LIGHT = pack ? pack->getIndex("camera_light") : -1;
    // A stored map without the key keeps the constructor's red light.
    const std::string* red = Linkage::property(*this, "Red light[b]");
    const bool redLight = !red || *red == "true";
    IMAGE_LIGHT_ACTIVE = pack ? pack->getIndex(redLight ? "camera_light_active" : "camera_light_good") : -1;
    lightimage = IMAGE_LIGHT;
    y -= 40;
    // Without the key the constructor's speed holds.
    rotationSpeed = Traversal::floatProperty(*this, "Rotation Speed", 0.01);
    // The cell's flag picks the middle of the sweep. The two angles that point left also flip
    // yScale, as updateAlarmed does, so the picture is not upside down.
    switch (Traversal::cellFlag(*this)) {
        case 8:
            defaultRotation = rotation = Utils::DEGREES_45;
            break;
        case 7:
            defaultRotation = rotation = Utils::DEGREES_135;
            yScale = -1;
            break;
        case 6:
            defaultRotation = rotation = -Utils::DEGREES_45;
            break;
        case 5:
            defaultRotation = rotation = -Utils::DEGREES_135;
            yScale = -1;
            break;
        default: break;
    }
}

void Camera::changeState(Int newState, bool option) {
    // The base sets the state first, so the objects fired below find the camera already on.
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_OFF) {
        frame = 0;
        lightimage = IMAGE_LIGHT;
    } else if (newState == Sprites::STATE_ON) {
        frame = 1;
        lightimage = IMAGE_LIGHT_ACTIVE;
        auto self = shared_from_this();
        Linkage::fire(*this, self);
    }
}

void Camera::update() {
    if (!Sprites::player) return;
    if (state == Sprites::STATE_ON) {
        updateAlarmed();
    } else if (state == Sprites::STATE_OFF) {
        // Swings 45 degrees to each side: a middle of 45 sweeps from 0 to 90. At 0.01 an update, a
        // full swing takes about 628 updates.
        rotation = std::cos(cos) * Utils::DEGREES_45 + defaultRotation;
        cos += rotationSpeed;
        // The sweep goes on off screen, but the beam is only probed on screen.
        if (Sprites::onScreen(this) == Sprites::ON_SCREEN && probeBeam()) return;
    }
    if (rotation == 0) rotation = 0.01;
}

void Camera::updateAlarmed() {
    const auto& p = Sprites::player;
    // Aims from the camera at the middle of the player's height.
    rotation = Utils::angleBetweenPoints(p->x, p->y - p->height / 2, x, y);
    yScale = rotation < -Utils::DEGREES_90 || rotation > Utils::DEGREES_90 ? -1 : 1;
}

bool Camera::probeBeam() {
    // The beam begins 30 out from the camera and is tested every 10, so the first probe lies at
    // 40. A sprite that is not a player does not end the search.
    targetPoint = {x + std::cos(rotation) * 30, y + std::sin(rotation) * 30};
    step_x = std::cos(rotation) * 10;
    step_y = std::sin(rotation) * 10;
    for (Int i = 0; i < PROBES; ++i) {
        targetPoint.x += step_x;
        targetPoint.y += step_y;
        auto first = Sprites::pointCollideWithSprite(targetPoint.x, targetPoint.y, -999);
        for (const auto& p : Player::players) {
            if (p && first == p && p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
                changeState(Sprites::STATE_ON);
                return true;
            }
        }
    }
    return false;
}

void Camera::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (visible && pack && lightimage >= 0) {
        // Drawn before the base call, so the light lies beneath the camera, 30 out along the same
        // direction the probes follow.
        pack->draw(lightimage, x + facing * ho + std::cos(rotation) * 30 - Map::cameraLeft,
                   y + vo + std::sin(rotation) * 30 - Map::cameraTop, 40, facing <= 0, alpha,
                   rotation + Utils::DEGREES_90, xScale, 1, red, green, blue);
    }
    GameObject::draw(r, g, b);
}
