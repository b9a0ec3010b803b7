#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "levelobjects/GrapplePoint.h"
#include "levelobjects/Vine.h"
#include "levelobjects/ZipTrack.h"
#include "platform/DisplayObject.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Player>> Player::players;

namespace {
const bool registered = LevelStatics::add([] { Player::players.clear(); });

// Frames the stand-in's exit sequences take before they report completion.
constexpr Int EXIT_FRAMES = 45;
// How far below the grid a falling player asks for a restart.
constexpr Float FALL_MARGIN = 240;
constexpr Int RESTART_FRAMES = 60;
constexpr Int ACTIVATE_SWITCH_FRAMES = 92;
constexpr Float GRAPPLE_RANGE = 450;
constexpr Float ZIP_SPEED = 18;
}  // namespace

Player::Player(std::string skeleton, std::shared_ptr<Controller> controller, Int team,
               std::shared_ptr<PlayerProfile> profile)
    : skeleton(std::move(skeleton)), controller(std::move(controller)), profile(std::move(profile)) {
    this->team = team;
    width = BOX_WIDTH;
    height = BOX_HEIGHT;
    frameWidth = BOX_WIDTH;
    frameHeight = BOX_HEIGHT;
    alignment = 20;  // bottom centre: y is the feet
    layer = LAYER;
    canBeHit = true;
    // Enough to walk past a few enemies' strikes.
    hp = 100;
    weight = GRAVITY;
    state = Sprites::STATE_IDLE;
}

void Player::start() {
    GameObject::start();
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    players.push_back(self);
    Map::cameraTargets.push_back(self);
}

void Player::changeState(Int newState, bool option) {
    if (state == Sprites::STATE_ZIP_LINE && newState != Sprites::STATE_ZIP_LINE && zipTrack) {
        zipTrack->giveTarget(nullptr);
        zipTrack = nullptr;
    }
    visible = true;
    canBeHit = true;
    GameObject::changeState(newState, option);
    timer = 0;
    if (newState == Sprites::STATE_JUMPING) vy = JUMP_SPEED;
    if (newState == Sprites::STATE_ZIP_LINE) target_vx = target_vy = 0;
    if (newState == Sprites::STATE_SWING) {
        swingLength = Utils::distanceBetweenPoints(x, y - height / 2, targetX, targetY);
        swingDelay = 20;
    }
}

void Player::update() {
    activating = false;
    if (vineDelay > 0) vineDelay -= 1;
    if (swingDelay > 0 && state != Sprites::STATE_SWING) swingDelay -= 1;
    GameObject::update();
    // The box has no image, so its frame box is its collision box.
    frameWidth = BOX_WIDTH;
    frameHeight = BOX_HEIGHT;
    switch (state) {
        case Sprites::STATE_ENTER_LEVEL:
        case Sprites::STATE_ENTER_TOWN:
            // The arrival is immediate for the box.
            changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_IDLE:
        case Sprites::STATE_MOVING:
        case Sprites::STATE_JUMPING:
        case Sprites::STATE_WALL_JUMP:
            control();
            break;
        case Sprites::STATE_ZIP_LINE:
            updateZipLine();
            break;
        case Sprites::STATE_VINE:
            updateVine();
            break;
        case Sprites::STATE_SWING:
            updateSwing();
            break;
        case Sprites::STATE_ACTIVATE_SWITCH:
            vx = (targetX - x) / 5;
            vy = 0;
            Sprites::move(this);
            if (++timer >= ACTIVATE_SWITCH_FRAMES) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_LEVEL_COMPLETED:
            // Falls while easing toward the flag, then reports.
            vx = (targetX - x) / 20;
            vy = std::min(vy + weight, MAX_FALL);
            Sprites::move(this);
            if (++timer >= EXIT_FRAMES && !levelCompleted) {
                levelCompleted = true;
                visible = false;
            }
            break;
        case Sprites::STATE_LEVEL_EXIT:
            if (++timer >= EXIT_FRAMES && !levelCompleted) {
                levelCompleted = true;
                Game::completed = true;
                visible = false;
            }
            break;
        case Sprites::STATE_EXIT_TOWN:
            if (targetX != 0) x += facing * RUN_SPEED / 2;
            if (targetY != 0) z += (targetY < 0 ? -1 : 1) * RUN_SPEED / 2;
            if (++timer >= EXIT_FRAMES) levelCompleted = true;
            break;
        default:
            break;
    }
}

void Player::updateZipLine() {
    if (!target) {
        changeState(Sprites::STATE_JUMPING);
        return;
    }
    aim = Utils::angleBetweenPoints(x, y - zipDistance, target->x, target->y);
    target_vx += (ZIP_SPEED - target_vx) / 5;
    target_vy += (ZIP_SPEED - target_vy) / 5;
    vx = -std::cos(aim) * target_vx;
    vy = -std::sin(aim) * target_vy;
    Sprites::move(this);
    const bool jump = controller && controller->A_DOWN;
    if (!jump) jumpReleased = true;
    if (Utils::distanceBetweenPoints(x, y - zipDistance, target->x, target->y) < 40 || (jump && jumpReleased)) {
        jumpReleased = !jump;
        changeState(Sprites::STATE_JUMPING);
    } else if (Sprites::onGround(this)) {
        changeState(Sprites::STATE_IDLE);
    }
}

void Player::updateVine() {
    if (!vine) {
        changeState(Sprites::STATE_JUMPING);
        return;
    }
    x = vine->x + std::cos(vine->angle) * vine->dist;
    y = vine->y + std::sin(vine->angle) * vine->dist + height / 2;
    vx = vy = 0;
    const bool jump = controller && controller->A_DOWN;
    if (!jump) jumpReleased = true;
    if (!jump || !jumpReleased) return;
    vineDelay = 30;
    vine->dist = 280;
    jumpReleased = false;
    const bool swingingRight = vine->target && vine->target->x > vine->prevPosition.x;
    const Float angle = swingingRight ? Utils::DEGREES_315 : Utils::DEGREES_225;
    changeState(Sprites::STATE_WALL_JUMP);
    vx = std::cos(angle) * 20;
    vy = std::sin(angle) * 20;
    vine = nullptr;
}

void Player::canGrapple() {
    if (swingDelay > 0) return;
    closestGrapple = nullptr;
    for (const auto& point : GrapplePoint::grapplePoints) {
        bool chosen = false;
        for (const auto& p : players) chosen = chosen || (p && p->closestGrapple == point);
        if (point && !chosen) point->state = Sprites::STATE_OFF;
    }
    Float range = GRAPPLE_RANGE;
    const Float cy = y - height / 2;
    for (const auto& point : GrapplePoint::grapplePoints) {
        if (!point || !point->visible) continue;
        if (facing == 1 ? point->x <= x : point->x >= x) continue;
        const Float d = Utils::distanceBetweenPoints(x, cy, point->x, point->y);
        if (d >= range || !Map::canSeePoint(x, cy, point->x, point->y)) continue;
        closestGrapple = point;
        range = d;
    }
    if (!closestGrapple) return;
    closestGrapple->state = Sprites::STATE_ON;
    if (state != Sprites::STATE_SWING && grounded < 1 && activating) {
        targetX = closestGrapple->x;
        targetY = closestGrapple->y;
        changeState(Sprites::STATE_SWING);
    }
}

void Player::updateSwing() {
    // A pendulum on a rope of fixed length from the point to the middle of
    // the box; the arrows pump it, the jump lets go.
    Float dir = 0;
    bool jump = false;
    if (controller) {
        if (controller->D_LEFT || controller->LEFT_ANALOG.x < -0.3) dir -= 1;
        if (controller->D_RIGHT || controller->LEFT_ANALOG.x > 0.3) dir += 1;
        jump = controller->A_DOWN;
    }
    if (dir != 0) facing = dir > 0 ? 1 : -1;
    vx += dir * 0.3;
    vy = std::min(vy + weight, MAX_FALL);
    Float nx = x + vx, ny = y - height / 2 + vy;
    const Float d = Utils::distanceBetweenPoints(nx, ny, targetX, targetY);
    if (d > swingLength && d > 0) {
        nx = targetX + (nx - targetX) * swingLength / d;
        ny = targetY + (ny - targetY) * swingLength / d;
    }
    vx = nx - x;
    vy = ny - (y - height / 2);
    Sprites::move(this);
    if (!jump) jumpReleased = true;
    if ((jump && jumpReleased) || Sprites::onGround(this)) {
        jumpReleased = !jump;
        const Float keepVx = vx;
        changeState(jump ? Sprites::STATE_JUMPING : Sprites::STATE_IDLE);
        vx = keepVx;
        swingDelay = 20;
    }
}

void Player::walkTopDown() {
    Float dirX = 0, dirZ = 0;
    if (controller) {
        if (controller->D_LEFT || controller->LEFT_ANALOG.x < -0.3) dirX -= 1;
        if (controller->D_RIGHT || controller->LEFT_ANALOG.x > 0.3) dirX += 1;
        if (controller->D_UP || controller->LEFT_ANALOG.y < -0.3) dirZ -= 1;
        if (controller->D_DOWN || controller->LEFT_ANALOG.y > 0.3) dirZ += 1;
    }
    if (dirX != 0) facing = dirX > 0 ? 1 : -1;
    vx += (dirX * RUN_SPEED - vx) / 4;
    vz += (dirZ * RUN_SPEED - vz) / 4;
    if (std::abs(vx) < 0.05) vx = 0;
    if (std::abs(vz) < 0.05) vz = 0;
    // The town floor has no tiles to stand on: the box walks on the ground
    // plane, kept inside the grid, and never falls.
    x = std::clamp(x + vx, 0.0, static_cast<Float>(Map::width));
    z = std::clamp(z + vz, 80.0, static_cast<Float>(std::max(Map::height, 80)));
    y = 0;
    vy = 0;
    grounded = 1;
    state = vx != 0 || vz != 0 ? Sprites::STATE_MOVING : Sprites::STATE_IDLE;
}

void Player::control() {
    if (Map::inTown != 0) {
        walkTopDown();
        return;
    }
    Float dir = 0;
    bool jump = false;
    if (controller) {
        if (controller->D_LEFT || controller->LEFT_ANALOG.x < -0.3) dir -= 1;
        if (controller->D_RIGHT || controller->LEFT_ANALOG.x > 0.3) dir += 1;
        jump = controller->A_DOWN;
        const bool activate = controller->D_UP || controller->RIGHT_SHOULDER;
        activating = activate && activateReleased;
        activateReleased = !activate;
    }
    if (dir != 0) facing = dir > 0 ? 1 : -1;
    vx += (dir * RUN_SPEED - vx) / 4;
    if (std::abs(vx) < 0.05) vx = 0;

    canGrapple();
    if (state == Sprites::STATE_SWING) return;
    grounded = Sprites::onGround(this) ? 1 : 0;
    if (!jump) jumpReleased = true;
    if (jump && jumpReleased && grounded > 0) {
        vy = JUMP_SPEED;
        jumpReleased = false;
    }
    vy = std::min(vy + weight, MAX_FALL);
    Sprites::move(this, 1);
    grounded = Sprites::onGround(this) && vy >= 0 ? 1 : 0;
    state = grounded > 0 ? (vx != 0 ? Sprites::STATE_MOVING : Sprites::STATE_IDLE) : Sprites::STATE_JUMPING;

    // A fall out of the level restarts it.
    if (!fellOut && y > Map::height + FALL_MARGIN) {
        fellOut = true;
        Game::gameDeaths += 1;
        Game::resetTimer = RESTART_FRAMES;
    }
}

void Player::clear() {
    players.erase(std::remove_if(players.begin(), players.end(), [this](const auto& p) { return p.get() == this; }),
                  players.end());
    Map::removeFromCameraTargets(this);
    controller = nullptr;
    hud = nullptr;
    GameObject::clear();
}

void Player::draw(Float r, Float g, Float b) {
    if (!visible || !Main::CANVAS) return;
    const Float left = x - width / 2.0 - Map::cameraLeft;
    // In towns the feet stand at the depth z on the ground plane.
    const Float top = y + (Map::inTown != 0 ? z : 0) - height - Map::cameraTop;
    auto shade = [&](std::uint32_t rgb) {
        auto channel = [](std::uint32_t v, Float m) {
            return static_cast<std::uint32_t>(std::clamp(v * m, 0.0, 255.0));
        };
        return (channel((rgb >> 16) & 0xFF, r) << 16) | (channel((rgb >> 8) & 0xFF, g) << 8) | channel(rgb & 0xFF, b);
    };
    const bool second = skeleton == "player2";
    auto& graphics = Main::CANVAS->graphics;
    graphics.fillRect(left, top, width, height, shade(0x202020));
    graphics.fillRect(left + 4, top + 4, width - 8, height - 8, shade(second ? 0x3A7BD5 : 0xE0602A));
    // The eye shows which way the box faces.
    graphics.fillRect(x + facing * 10 - 5 - Map::cameraLeft, top + 20, 10, 10, shade(0xFFFFFF));
}
