/*
 * Runs the arrival of the players at a level or town entrance. start() reads the placed
 * properties, joins the camera targets and takes facing and camera limits from the flag of its map
 * cell; update() counts the timer down and, once it is zero, calls createPlayer() each update.
 * That asks admitPlayer() for the next player, numbered by Game::NUM_PLAYERS, and then sets up
 * HUD, position and state. The object has to go on updating after the first player has come, since
 * a second one joins by the same path.
 */
#include "world/Entrance.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Button.h"
#include "ui/HUD.h"
#include "ui/Menu.h"
#include "world/LevelEdge.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Entrance> Entrance::_instance;

namespace {

// Without this reset the static pointer would keep the last entrance alive after its level is
// gone.
const bool registeredEntrance = LevelStatics::add([] { Entrance::_instance = nullptr; });

const char* const START_CAMERA = "Start camera on me[b]";
const char* const Y_OFFSET = "Y offset";
constexpr Int TUTORIAL = 921;

// The spring that brings a squashed well back to its size.
void spring(Float& scale, Float& speed) {
    // From scale 0.8 at speed 0, the first step gives speed (0 + 0.2 * 0.1) * 0.9 = 0.018 and
    // scale 0.818. The snap to 1 below leaves the speed alone, so a fast pass through 1 swings on,
    // and rest comes once the speed is under 0.01.
    speed = (speed + (1 - scale) * 0.1) * 0.9;
    scale += speed;
    if (scale > 0.99 && scale < 1.01) scale = 1;
}

// First level of a set, the tutorial and the fixed places: the players
// arrive without the well.
bool quietArrival() { return Game::currentLevel == 1 || Map::place == TUTORIAL || Game::currentLevel >= 900; }

std::optional<Int> wholeNumber(const std::string& text) {
    std::size_t used = 0;
    try {
        long long value = std::stoll(text, &used);
        // "12" uses both characters and passes; "12px" stops after two of four and is refused.
        // Empty text or a number out of range throws in stoll and ends in the catch.
        if (used != text.size()) return std::nullopt;
        return toInt(static_cast<Float>(value));
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

Entrance::Entrance() {
    type = Sprites::ENTRANCE;
    fileName = "entranceWell";
    layer = 3;
    width = 60;
    height = 60;
    state = Sprites::STATE_ON;
    flags = {2, 1};
    (*properties)[START_CAMERA] = "false";
    if (Map::inTown == 0) (*properties)[Y_OFFSET] = "0";
}

std::shared_ptr<Entrance> Entrance::getInstance() { return _instance; }

void Entrance::start() {
    _instance = std::static_pointer_cast<Entrance>(shared_from_this());
    if (auto it = properties->find(Y_OFFSET); it != properties->end()) {
        if (auto offset = wholeNumber(it->second)) y += *offset;
    }
    if (Map::inTown == 1 || quietArrival()) visible = false;

    Map::cameraTargets.push_back(shared_from_this());
    if (auto it = properties->find(START_CAMERA); it != properties->end() && it->second != "false") {
        // Any value but "false" counts as set. The camera is then centred once, and the well is no
        // longer one of its targets.
        Map::removeFromCameraTargets(this);
        LevelEdge::centreCamera(*this);
    }

    GameObject::start();

    const Int flag = Map::getFlag(Map::cellAt(c, r));
    if (flag == 2) {
        facing = 1;
        // Widens the camera's range by 240 on the side the first player will face. Flags other
        // than 1 and 2 leave facing and limits as they were.
        if (Map::inTown == 0) Map::cameraLimitRight += 240;
    } else if (flag == 1) {
        facing = -1;
        if (Map::inTown == 0) Map::cameraLimitLeft -= 240;
    }
    IMAGE_DESTROYED = Tilesheets::game ? Tilesheets::game->getIndex("entranceWellDestroyed") : -1;
    timer = COUNTDOWN;
}

void Entrance::update() {
    spring(xScale, xScaleSpeed);
    spring(yScale, yScaleSpeed);

    if (Sprites::onScreen(this) == Sprites::ON_SCREEN && timer > 0) {
        // The squash covers the last 29 counts, 29 down to 1, and works against the spring above.
        // Off screen the timer stands still, while a visible well still gives off particles.
        if (timer <= 29) {
            xScale += 0.005;
            yScale -= 0.01;
            ho = Utils::randomFloat(-2, 2);
        }
        timer -= 1;
    }
    if (timer > 0) {
        animTick += 1;
        if (animTick % 2 == 0 && visible) {
            auto particle = std::make_shared<Anim>(Anim::Params{.image = "TorquoiseParticle",
                                                                .fade = 0.01,
                                                                .facing = 1,
                                                                .rotation = 0.01,
                                                                .alpha = 1,
                                                                .layer = layer + 1,
                                                                .weight = 0,
                                                                .frames = 0,
                                                                .vx = 0,
                                                                .vy = -1 - Utils::randomFloat(0, 1),
                                                                .alignment = 48,
                                                                .scaleIn = true,
                                                                .scale = 0.1});
            Sprites::add(particle, true, true, x + Utils::randomFloat(-80, 80), y - 52 * yScale, z);
        }
        return;
    }
    // Reached in the same update that takes the timer from 1 to 0, and in each later one.
    createPlayer();
}

std::shared_ptr<Player> Entrance::admitPlayer(Float px, Float py, Float pz) {
    const Int n = Game::NUM_PLAYERS;
    const Int m = Controls::NUM_CONTROLLERS;
    // With no controller at all the first player may still come; the second needs a count of at
    // least two, which also covers the index 1 used below.
    if (n >= 2 || !(n < m || (n == 0 && m == 0))) return nullptr;
    if (n == 1 && !Game::TWO_PLAYERS) {
        const auto& pad = Controls::controllers[1];
        const bool joinPressed = (pad && (pad->START || pad->MENU)) || (Controls::keyboard2 && Controls::keyboard2->START);
        if (!joinPressed) return nullptr;
        if (Player::players.empty() || Player::players[0]->grounded <= 0) return nullptr;
        Game::pauseReleased = false;
    }
    if (!Main::player1) {
        Main::player1 = std::make_shared<PlayerProfile>();
        Main::player2 = std::make_shared<PlayerProfile>();
    }

    auto player = std::make_shared<Player>(n == 0 ? "player" : "player2", Controls::controllers[static_cast<std::size_t>(n)],
                                           3, n == 0 ? Main::player1 : Main::player2);
    // Null leaves NUM_PLAYERS as it was, so a later update can try for the same player again.
    if (!Sprites::add(player, true, true, px, py, pz)) return nullptr;  // the table has traced that it is full
    return player;
}

void Entrance::createPlayer() {
    const Int n = Game::NUM_PLAYERS;
    auto player = admitPlayer(x, y, z + n);
    if (!player) return;

    if (n == 0) {
        Map::removeFromCameraTargets(this);
        Sprites::player = player;
        Game::player1HUD = std::make_shared<HUD>(player);
        player->hud = Game::player1HUD;
        player->facing = facing;
    } else {
        Game::TWO_PLAYERS = true;
        if (!Player::players.empty()) {
            // Replaces the well's position, since the first player may have moved away from it by
            // now.
            player->x = Player::players[0]->x - 80;
            player->y = Player::players[0]->y;
        }
        Game::player2HUD = std::make_shared<HUD>(player);
        Game::player2HUD->x = Main::STAGE_WIDTH - 450;
        player->hud = Game::player2HUD;
        if (auto button = Menu::getButton("p2")) button->string = "";
    }

    if (Map::inTown != 0) {
        player->changeState(Sprites::STATE_ENTER_TOWN);
    } else {
        player->changeState(Sprites::STATE_ENTER_LEVEL);
        if (n == 0 && quietArrival() && player->rig) player->rig->anim("world_enter", false, false, 0);
    }
    // start() hides the well for quiet arrivals, so those get no burst.
    if (n == 0 && visible) burst();
    // The next call goes by this count to choose the player, so it is raised only after one was
    // really added.
    Game::NUM_PLAYERS += 1;
}

void Entrance::burst() {
    Audio::playSound(Sounds::explosion);
    for (int k = 1; k <= 19; ++k) {
        // The leading zero keeps the number four digits long: k = 7 ends in 0007, k = 12 in 0012.
        std::string image = "entranceWellParticles00" + std::string(k < 10 ? "0" : "") + std::to_string(k);
        auto piece = std::make_shared<Anim>(Anim::Params{.image = image,
                                                         .fade = 0.002,
                                                         .facing = 1,
                                                         .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                         .alpha = 1,
                                                         .layer = layer,
                                                         .weight = 0.8});
        const Float px = x + Utils::randomFloat(-std::ceil(frameWidth / 2.0), std::floor(frameWidth / 2.0));
        const Float py = y - Utils::randomFloat(0.4 * frameHeight, 0.7 * frameHeight);
        if (!Sprites::add(piece, true, false, px, py, z)) continue;
        // Two draws in a fixed order (the operands of - are unsequenced).
        const Int right = Utils::randomInt(5);
        piece->vx = right - Utils::randomInt(5);
        piece->vy = -10 - Utils::randomInt(10);
    }
    // The well is left narrow and tall here, and spring() brings both scales back to 1 over the
    // next updates.
    xScale = 0.8;
    yScale = 1.2;
    vo = 0;
    ho = 0;
    image = IMAGE_DESTROYED;
}
