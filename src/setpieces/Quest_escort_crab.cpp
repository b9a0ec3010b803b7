/*
 * Walks an escorted crab along path nodes named by number, stopping at each until nothing linked
 * to it bars the way and, at some nodes, until players have been in sight long enough. Walking and
 * waiting alternate: arrival keeps the reached node in node while movePosition already names the
 * next one, and waiting and recovery from a hit both rely on that. When no node has the next
 * number, the crab vanishes once seen. Hits interrupt with a daze, and the last one ends the quest
 * through die.
 */
#include "setpieces/Quest_escort_crab.h"

#include <cmath>
#include <string>

#include "app/Game.h"
#include "bosses/BossHUD.h"
#include "effects/Anim.h"
#include "enemies/PathNode.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Door.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Quest_escort_crab> Quest_escort_crab::_instance;

namespace {
const bool registeredQuest_escort_crab = LevelStatics::add([] { Quest_escort_crab::_instance = nullptr; });
const bool speakerQuest_escort_crab = NPCTalk::addSpeaker(
    "escort_crab", [] { return std::static_pointer_cast<GameObject>(Quest_escort_crab::getInstance()); });

// The shortest turn from one angle to another, in radians.
Float turnToward(Float from, Float to) { return std::atan2(std::sin(to - from), std::cos(to - from)); }
}  // namespace

Quest_escort_crab::Quest_escort_crab() {
    fileName = "escortCrab";
    alignment = 48;
    rotation = 0.0001;
    canBeHit = true;
    canSplash = true;
    layer = 4;
    hp = 10;
}

void Quest_escort_crab::start() {
    GameObject::start();
    _instance = std::static_pointer_cast<Quest_escort_crab>(shared_from_this());
    if (Quests::QUEST_CRABLANTIS_ESCORT == 1) {
        changeState(Sprites::STATE_IDLE);
    } else {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    // This must follow changeState, which sets the scale to 1.1. Starting near zero lets
    // springScale grow the crab into view.
    xScale = yScale = 0.001;
    canBeShoved = false;
}

void Quest_escort_crab::clear() { GameObject::clear(); }

void Quest_escort_crab::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    timer = 0;
    xScale = yScale = 1.1;
    // The crab has a body size just while it waits; in other states it is zero, which also makes
    // its bubbles rise from a single column.
    if (newState == Sprites::STATE_ANTICIPATION) {
        width = 80;
        height = 240;
    } else {
        width = height = 0;
    }
    if (newState == Sprites::STATE_DAZED) shake = DAZE_FRAMES;
}

void Quest_escort_crab::springScale() {
    // The scale is pulled toward 1. From 0.001 the first step is 0.999 * 0.2 * 0.7, about 0.14,
    // and the kept speed carries later steps on.
    scaleSpeed = (scaleSpeed + (1 - xScale) * 0.2) * 0.7;
    xScale = yScale = xScale + scaleSpeed;
}

template <class Fn>
void Quest_escort_crab::forPlayersInSight(Float range, Fn fn) {
    // The loop runs over a copy, so a callback that leads to a change in the player list cannot
    // disturb it. The callback runs once for each player in sight, not once per frame.
    const auto players = Player::players;
    for (const auto& player : players) {
        const Float px = player->x;
        // Aims at the middle of the player's body, half a height above the y position.
        const Float py = player->y - std::floor(player->height / 2.0);
        if (Utils::distanceBetweenPoints(x, y, px, py) >= range) continue;
        if (!Map::canSeePoint(x, y, px, py)) continue;
        fn();
    }
}

// A linked door bars the way while it is in STATE_ON, and any other linked object does until it is
// about to be cleared. Without a node nothing bars.
bool Quest_escort_crab::barred(const PathNode* at) {
    if (!at) return false;
    for (const auto& object : at->linkages) {
        if (!object) continue;
        if (std::dynamic_pointer_cast<Door>(object)) {
            if (object->state == Sprites::STATE_ON) return true;
        } else if (object->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            return true;
        }
    }
    return false;
}

void Quest_escort_crab::update() {
    GameObject::update();
    const auto& main = Sprites::player;
    if (!main) return;
    // Waits until no other bar is in use, then runs once; madeBar is set in towns too, where no
    // bar is made.
    if (!madeBar && !Game::bossHUD) {
        // Attacks of the players' side pass the crab by.
        team = main->team;
        // Its health shows only where foes can strike it: in a town none
        // can, and a bar that never moves, beside no foe, says nothing.
        if (Map::inTown == 0) {
            Game::bossHUD = std::make_shared<BossHUD>();
            Game::bossHUD->updateBar(hp, totalHp);
        }
        madeBar = true;
    }
    switch (state) {
        case Sprites::STATE_IDLE: updateWalking(); break;
        case Sprites::STATE_ANTICIPATION: updateWaiting(); break;
        case Sprites::STATE_DAZED: updateDazed(); break;
        case Sprites::STATE_OFF: updateVanishing(); break;
        default: break;
    }
    y += 0.5 * std::cos(bounce);
    rotation += 0.01 * std::cos(bounce);
    bounce += 0.1;
    bubbles();
}

void Quest_escort_crab::updateWalking() {
    node = PathNode::getNodeByName(std::to_string(movePosition));
    if (!node) {
        // The end of the route: gone once a player can see it.
        forPlayersInSight(END_RANGE, [this] {
            changeState(Sprites::STATE_OFF);
            if (Game::bossHUD && !Game::bossHUD->close) Game::bossHUD->end();
        });
        return;
    }
    springScale();
    const Float a = Utils::angleBetweenPoints(x, y, node->x, node->y);
    // Turns a tenth of the remaining way each frame, by the shorter side, so the crab swings round
    // smoothly at a bend.
    rotation += turnToward(rotation, a) / 10;
    // The angle points from the node back to the crab, so the negative speed moves it toward the
    // node. Heading right therefore gives an angle near pi, which would show the picture upside
    // down without the flip below.
    vx = std::cos(a) * -SPEED;
    vy = std::sin(a) * -SPEED;
    if (!Conversation::inConversation) facing = 1;
    // Mirrored vertically while heading right, so that it stays upright.
    if (vx < 0) yFacing = 1;
    else if (vx > 0) yFacing = -1;
    x += vx;
    y += vy;
    if (Utils::distanceBetweenPoints(x, y, node->x, node->y) < ARRIVE) {
        // node is not changed on arrival, so the waiting state still checks the links of the node
        // just reached.
        changeState(Sprites::STATE_ANTICIPATION);
        movePosition += 1;
    }
}

void Quest_escort_crab::updateWaiting() {
    vx *= 0.3;
    vy *= 0.3;
    x += vx;
    y += vy;
    springScale();
    const bool isBarred = barred(node.get());
    // The index is already one ahead here, so these are the stops after nodes 0, 2 and 16, where
    // the crab turns level.
    if (movePosition == 1 || movePosition == 3 || movePosition == 17) {
        if (!Conversation::inConversation) facing = 1;
        rotation += turnToward(rotation, 0.001) / 7;
    }
    // A barred frame adds nothing to the wait, but counts gathered earlier are kept.
    if (isBarred) return;
    if (!node) node = PathNode::getNodeByName(std::to_string(movePosition));
    if (node && node->wallJump) {
        forPlayersInSight(WAIT_RANGE, [this] {
            // Two players in sight add two counts in one frame. The change comes on the count
            // numbered WAIT_COUNTS, and the state test keeps a second player from triggering it
            // again in that frame.
            const Int before = timer;
            timer += 1;
            if (before > WAIT_COUNTS - 2 && state == Sprites::STATE_ANTICIPATION) changeState(Sprites::STATE_IDLE);
        });
    } else {
        changeState(Sprites::STATE_IDLE);
    }
}

void Quest_escort_crab::updateDazed() {
    // shake serves as both the countdown and the width of the jitter, so the trembling fades out
    // as the daze ends.
    vo = Utils::randomFloat(-shake, shake);
    ho = Utils::randomFloat(-shake, shake);
    const Int before = shake;
    shake -= 1;
    if (before > 1) return;
    ho = vo = 0;
    // A crab hit between nodes goes straight back to walking. One hit at a node waits again if a
    // linked object remains, and updateWaiting then decides whether that object really bars the
    // way.
    if (!node || Utils::distanceBetweenPoints(x, y, node->x, node->y) > ARRIVE) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    bool linkedAlive = false;
    for (const auto& object : node->linkages) {
        if (object && object->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) linkedAlive = true;
    }
    changeState(linkedAlive ? Sprites::STATE_ANTICIPATION : Sprites::STATE_IDLE);
}

void Quest_escort_crab::updateVanishing() {
    if (Conversation::inConversation) return;
    // shrinkSpeed falls by 0.05 each frame, so the crab shrinks faster and faster. A conversation
    // holds this back until it is over.
    yScale += shrinkSpeed;
    xScale = yScale;
    shrinkSpeed -= 0.05;
    if (yScale < 0.1) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void Quest_escort_crab::bubbles() {
    if (inWater) return;
    animTick += 1;
    if (animTick % 12 != 0) return;
    // While waiting, with a width of 80, the bubbles spread about 27 px to either side.
    const Float bx = x + Utils::randomFloat(-width / 3.0, width / 3.0);
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "JellyBombParticle",
                                                     .fade = 0.1,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = layer - 1,
                                                     .weight = 0.2,
                                                     .frames = 0,
                                                     .vx = 0,
                                                     .vy = 0,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 1,
                                                     .endCount = 30}),
                 true, true, bx, y + 80.0 / 3, z);
}

// Each hit costs one point whatever its arguments say, so ten hits use up the starting health.
// True is returned just for the hit that kills.
bool Quest_escort_crab::hit(Float, Int, std::shared_ptr<GameObject>, Int) {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;  // already gone this frame
    // Holding the bar in a local pointer keeps it valid through die, so it can still be ended
    // afterwards.
    const auto bar = Game::bossHUD;
    if (bar) bar->doShake();
    hp -= 1;
    if (hp > 0) {
        // The bar shows one less than the health left.
        if (bar) bar->updateBar(hp - 1, totalHp);
        changeState(Sprites::STATE_DAZED);
        return false;
    }
    if (bar) bar->updateBar(0, totalHp);
    die();
    if (bar) bar->end();
    return true;
}

void Quest_escort_crab::die() {
    // Since start keeps the crab just at quest value 1, a crab started after this is marked for
    // clearing.
    Quests::QUEST_CRABLANTIS_ESCORT = 2;
    GameObject::die();
}

void Quest_escort_crab::draw(Float r, Float g, Float b) {
    if (!visible) return;
    // A tint other than 1 is stored in the object's own colour, while 1 leaves the stored colour
    // as it is.
    if (r != 1) red = r;
    if (g != 1) green = g;
    if (b != 1) blue = b;
    const auto& pack = Tilesheets::game;
    if (!pack || image < 0) return;
    pack->draw(image + frame, facing * ho + x - Map::cameraLeft, y - Map::cameraTop + vo + z, alignment, facing <= 0,
               alpha, rotation, xScale, yScale * yFacing, red, green, blue);
}
