#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<Player>> Player::players;

namespace {
const bool registered = LevelStatics::add([] { Player::players.clear(); });

// Frames the stand-in's exit sequences take before they report completion.
constexpr Int EXIT_FRAMES = 45;
// How far below the grid a falling player asks for a restart.
constexpr Float FALL_MARGIN = 240;
constexpr Int RESTART_FRAMES = 60;
constexpr Int ACTIVATE_SWITCH_FRAMES = 92;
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
    GameObject::changeState(newState, option);
    timer = 0;
}

void Player::update() {
    activating = false;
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
            control();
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

    grounded = Sprites::onGround(this) ? 1 : 0;
    if (!jump) jumpReleased = true;
    if (jump && jumpReleased && grounded > 0) {
        vy = JUMP_SPEED;
        jumpReleased = false;
    }
    vy = std::min(vy + weight, MAX_FALL);
    Sprites::move(this);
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
