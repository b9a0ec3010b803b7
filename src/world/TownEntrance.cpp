#include "world/TownEntrance.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Main.h"
#include "app/Controller.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "ui/HUD.h"
#include "ui/Menu.h"
#include "ui/Button.h"
#include "world/Entrance.h"
#include "world/LevelEdge.h"
#include "world/Map.h"
#include "world/Sprites.h"

TownEntrance::TownEntrance() {
    type = Sprites::TOWN_ENTRANCE;
    fileName = "TownEntrance";
    layer = 5;
    width = 90;
    height = 20;
    state = Sprites::STATE_ON;
    alignment = 48;
    rotation = 0.0001;
    flags = {2, 1, 3, 4};
    (*properties)["Destination"] = "900";
    (*properties)["Destination Entrance"] = "left";
}

Int TownEntrance::sideByName(const std::string& name) {
    if (name == "right") return right;
    if (name == "up") return up;
    if (name == "down") return down;
    return left;
}

void TownEntrance::start() {
    GameObject::start();
    switch (Map::getFlag(Map::cellAt(c, r))) {
        case 2: townDir = right; break;
        case 3: townDir = up; break;
        case 4: townDir = down; break;
        default: townDir = left; break;
    }
    if (townDir == Game::townEnterLocation) LevelEdge::centreCamera(*this);
    changeState(Sprites::STATE_IDLE);
    visible = false;
}

void TownEntrance::update() {
    if (townDir == Game::townEnterLocation && timer++ >= 19) arrive();
    if (Conversation::inConversation) return;
    switch (state) {
        case Sprites::STATE_ACTIVE:
            if (player && player->levelCompleted) {
                nextLevel();
            } else if (Map::inTown != 0 && (!player || player->state != Sprites::STATE_EXIT_TOWN)) {
                // A talk that began as the player walked out (a picked-up
                // item's words, a character calling) took the player out of
                // the walk: the edge waits for the next one, or it would
                // keep the town shut for good.
                player = nullptr;
                changeState(Sprites::STATE_IDLE);
            }
            break;
        case Sprites::STATE_IDLE:
            if (Map::inTown == 0) {
                if (auto p = LevelEdge::finishLevelAt(*this)) {
                    changeState(Sprites::STATE_ACTIVE);
                    player = p;
                }
            } else {
                triggerTown();
            }
            break;
        default: break;
    }
}

void TownEntrance::arrive() {
    const Int n = Game::NUM_PLAYERS;
    std::shared_ptr<Player> p = Entrance::admitPlayer(x + 40, y, z + n);
    if (!p) return;
    if (n == 0) {
        Sprites::player = p;
        Game::player1HUD = std::make_shared<HUD>(p);
        p->hud = Game::player1HUD;
    } else {
        Game::TWO_PLAYERS = true;
        Float shift = townDir == left ? 80 : -80;
        p->x += shift;
        p->z += shift;
        Game::player2HUD = std::make_shared<HUD>(p);
        Game::player2HUD->x = Main::STAGE_WIDTH - 450;
        p->hud = Game::player2HUD;
        if (auto button = Menu::getButton("p2")) button->string = "";
    }
    // Through the top edge a player arrives below the edge's line: on it, it
    // would count as walking out again as soon as it could move.
    if (townDir == up) p->z = std::max(p->z, z) + 80;
    p->facing = townDir == left ? 1 : -1;
    p->changeState(Sprites::STATE_ENTER_TOWN);
    Game::NUM_PLAYERS += 1;
}

void TownEntrance::triggerTown() {
    // A copy: a player that leaves takes itself off the list.
    for (const auto& p : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (!p || p->state == Sprites::STATE_ENTER_TOWN || p->state == Sprites::STATE_EXIT_TOWN || p->levelCompleted)
            continue;
        // Past the line and still pushing toward the edge: a player who
        // only drifts over it as a walk eases off stays in town.
        const Controller* pad = p->controller.get();
        bool pushLeft = pad && (pad->D_LEFT || pad->LEFT_ANALOG.x < -0.3);
        bool pushRight = pad && (pad->D_RIGHT || pad->LEFT_ANALOG.x > 0.3);
        bool pushUp = pad && (pad->D_UP || pad->LEFT_ANALOG.y < -0.3);
        bool pushDown = pad && (pad->D_DOWN || pad->LEFT_ANALOG.y > 0.3);
        bool past = false;
        switch (townDir) {
            case left: past = p->x < x + 40 && pushLeft; break;
            case right: past = p->x > x + 40 && pushRight; break;
            case up: past = z > p->z && pushUp; break;
            default: past = p->z > z && pushDown; break;
        }
        if (!past) continue;
        if (townDir == left || townDir == right) {
            changeState(Sprites::STATE_ACTIVE);
            p->targetX = townDir == left ? x - 300 : x + 300;
            p->targetY = 0;
            p->changeState(Sprites::STATE_EXIT_TOWN);
        } else {
            p->changeState(Sprites::STATE_EXIT_TOWN);
            changeState(Sprites::STATE_ACTIVE);
            p->targetX = 0;
            p->targetY = townDir == up ? y - 300 : y + 300;
        }
        player = p;
        return;
    }
}

namespace {
// Place ids from here on are fixed places (towns, the tutorial, arenas, the
// world maps); below it they number the levels of a set.
constexpr Int FIRST_FIXED_PLACE = 900;
}  // namespace

void TownEntrance::nextLevel() {
    TRACE(">>>>>>>>>>>>>>>>>>>>>>>>>>>>> NEXT LEVEL");
    if (Game::exitTimer != 0) return;
    TRACE(">>>>>>>>>>>>>>>>>>>>>>>>>>>>> EXIT TIMER ZERO");
    Game::currentLevel = LevelEdge::destination(*this);
    // The world map sets the level set when a location is entered; a town
    // reached without it (from a fixed place such as the tutorial) still
    // holds the fixed place's set, and a numbered level from there is one of
    // the forest's first level set.
    if (Game::currentLevel < FIRST_FIXED_PLACE && Game::currentLevelSet >= FIRST_FIXED_PLACE) {
        Game::currentArea = 1;
        Game::currentLevelSet = 1;
    }
    auto it = properties ? properties->find("Destination Entrance") : Map::Properties::iterator{};
    Game::townEnterLocation = properties && it != properties->end() ? sideByName(it->second) : left;
    Game::exitTimer = 10;
}

void TownEntrance::clear() {
    player = nullptr;
    GameObject::clear();
}
