#include "bosses/Boss_wastelands.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/BossHUD.h"
#include "bosses/Boss_wastelands_mrb.h"
#include "bosses/Boss_wastelands_pounder.h"
#include "bosses/Boss_wastelands_toxicball.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::shared_ptr<Boss_wastelands> Boss_wastelands::_instance;

namespace {
const bool registeredBoss_wastelands = LevelStatics::add([] { Boss_wastelands::_instance = nullptr; });

// The players, copied: a killed player may leave the list while it is walked.
std::vector<std::shared_ptr<Player>> playersNow() { return Player::players; }
}  // namespace

Boss_wastelands::Boss_wastelands() {
    fileName = "deathfly-normal_00";
    layer = 5;
    width = 720;
    height = 200;
    canBeHit = true;
    hp = 7;
    alwaysOnScreen = true;
    numXP = 0;
    team = Sprites::TEAM_KILL_ALL;
}

std::shared_ptr<Boss_wastelands> Boss_wastelands::getInstance() { return _instance; }

void Boss_wastelands::activate() {
    timer = 60;
    activated = true;
}

void Boss_wastelands::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>("wastelandboss", shared_from_this(), 1.0, "chase");
        rig->mixAllAnimations(0.2);
    } catch (const std::exception& e) {
        // Without its skeleton the boss still fights, unseen.
        TRACE(std::string("Boss_wastelands skeleton: ") + e.what());
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    changeState(Sprites::STATE_OFF);
    _instance = std::static_pointer_cast<Boss_wastelands>(shared_from_this());
    visible = false;
    vo = -320;
    if (Quests::LEVEL_UBER_BOSS > 0) {
        // Won before: no villain scene, the boss comes after 60 frames.
        activated = true;
        changeState(Sprites::STATE_OFF);
    } else {
        activated = false;
        changeState(Sprites::STATE_OFF);
        Sprites::add(std::make_shared<Boss_wastelands_mrb>(), true, true, x + 880, y - 160, z);
    }
}

void Boss_wastelands::play(const std::string& animation, bool loop) {
    if (rig) rig->anim(animation, loop);
}

void Boss_wastelands::changeState(Int newState, bool option) {
    timer = 0;
    canBeHit = false;
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_MOVING: play("chase", true); break;
        case Sprites::STATE_ON:
            Game::flashScreen(2, 0.05, 0.7);
            Game::letterBox(185);
            play("taunt", false);
            break;
        case Sprites::STATE_COMBAT_MODE: play("taunt", false); break;
        case Sprites::STATE_DAZED:
            play("hit", false);
            if (rig) rig->addAnim("stuck_escape", false);
            break;
        case Sprites::STATE_ATTACK_1: play("chomp", true); break;
        case Sprites::STATE_ATTACK_2: play("bombspawn", false); break;
        case Sprites::STATE_ATTACK_3: play("laser", false); break;
        case Sprites::STATE_VULNERABLE:
            Game::flashScreen(2, 0.05, 0.7);
            Game::shakeScreen(7, 0.1);
            play("stuck", true);
            canBeHit = true;
            break;
        case Sprites::STATE_DEFEATED:
            play("death", false);
            Map::cameraTargets = {shared_from_this()};
            break;
        default: break;
    }
}

std::shared_ptr<PathNode> Boss_wastelands::node(const std::string& nodeName) {
    auto found = PathNode::getNodeByName(nodeName);
    if (!found && missingTraced.insert(nodeName).second) {
        TRACE("Boss_wastelands: the level has no path node \"" + nodeName + "\"");
    }
    return found;
}

void Boss_wastelands::pushPlayersBack() const {
    for (const auto& player : Player::players) {
        if (player && player->x < x - 320) player->x = x - 320;
    }
}

// ------------------------------------------------------------ frame

void Boss_wastelands::update() {
    GameObject::update();
    switch (state) {
        case Sprites::STATE_OFF: updateWaiting(); break;
        case Sprites::STATE_ON: updateEntrance(); break;
        case Sprites::STATE_MOVING: updateChase(); break;
        case Sprites::STATE_ATTACK_1: updateChomp(); break;
        case Sprites::STATE_VULNERABLE: y += (CHASE_GROUND - y) / 3; break;  // stuck until hit
        case Sprites::STATE_DAZED: updateDazed(); break;
        case Sprites::STATE_COMBAT_MODE: updateFinalPhase(); break;
        case Sprites::STATE_ATTACK_2: updateFists(); break;
        case Sprites::STATE_ATTACK_3: updateToxicBall(); break;
        case Sprites::STATE_DEFEATED: updateDefeated(); break;
        default: break;
    }
}

// Hidden, trailing the main player, until activated.
void Boss_wastelands::updateWaiting() {
    if (Sprites::player) {
        x = Sprites::player->x - 500;
        y = CHASE_GROUND;
    }
    if (!activated) return;
    if (timer++ >= 60) changeState(Sprites::STATE_ON);
}

void Boss_wastelands::updateEntrance() {
    // The camera frames the waking beast, and the players with it: a player
    // who runs on while it roars stays on screen (the camera keeps its
    // targets in view) instead of running off the edge of a screen that
    // follows the beast alone.
    Map::cameraTargets = {shared_from_this()};
    Map::cameraTargets.insert(Map::cameraTargets.end(), Player::players.begin(), Player::players.end());
    const Int t = timer++;
    if (t == 1) visible = true;
    if (t == 30) Game::setCamScale(1.1, 2, -160);
    if (t < ENTRANCE_FRAMES) return;
    Game::bossHUD = std::make_shared<BossHUD>();
    Game::bossHUD->updateBar(hp, totalHp);
    changeState(Sprites::STATE_MOVING);
    Map::cameraTargets.assign(Player::players.begin(), Player::players.end());
    Game::resetCamScale();
}

void Boss_wastelands::updateChase() {
    // Without a main player there is nobody to chase or to aim at.
    if (!Sprites::player) return;
    x += 5;
    y += ((Sprites::player->y - 240) - y) / 50;
    y = std::min(CHASE_GROUND, y);

    for (const auto& player : Player::players) {
        if (player && player->x < x + 100) {
            changeState(Sprites::STATE_ATTACK_1);
            return;
        }
    }

    auto block = node(std::to_string(roadBlocks));
    if (!block) return;
    if (x > block->x) {
        roadBlocks += 1;
        block = node(std::to_string(roadBlocks));
        if (!block) return;
    }
    lockCameraAt(*block, roadBlocks);
    if (std::abs(x - block->x) < 50) changeState(Sprites::STATE_VULNERABLE);
}

void Boss_wastelands::lockCameraAt(const PathNode& block, Int roadBlock) {
    const Int lock = toInt(std::ceil(block.x));
    Map::screenLockedRight = roadBlock == 1 ? lock - Main::STAGE_HCENTRE : lock;
}

void Boss_wastelands::updateChomp() {
    y = std::min(y, CHASE_GROUND);
    const Int t = timer++;
    if (t == CHOMP_BITE) {
        for (const auto& player : playersNow()) {
            if (player && player->x < x + 200) player->die();
        }
    }
    if (t >= CHOMP_FRAMES) changeState(Sprites::STATE_MOVING);
}

void Boss_wastelands::updateDazed() {
    // The blow sends the beast on to the next road block: the camera's lock
    // moves on with it at once, so a player who runs ahead while it shakes
    // off the blow keeps the road ahead on screen instead of meeting the edge
    // of the last block's screen. The stand keeps the fourth block's lock.
    if (roadBlocks <= 4) {
        if (auto block = node(std::to_string(roadBlocks))) lockCameraAt(*block, roadBlocks);
    }
    if (timer++ < DAZED_FRAMES) return;
    changeState(roadBlocks > 4 ? Sprites::STATE_COMBAT_MODE : Sprites::STATE_MOVING);
}

void Boss_wastelands::updateFinalPhase() {
    y += (FINAL_GROUND - y) / 50;
    pushPlayersBack();
    // A level without node "5" has the boss attack where it stands.
    auto spot = node("5");
    if (spot && spot->x > x) {
        if (rig && rig->currentAnimation() != "chase") play("chase", true);
        x += 5;
        if (x >= spot->x) {
            Map::cameraTargets.push_back(shared_from_this());
            play("taunt", true);
        }
        return;
    }
    if (timer++ < ATTACK_PAUSE) return;
    changeState(attackType == 0 ? Sprites::STATE_ATTACK_2 : Sprites::STATE_ATTACK_3);
    attackType = attackType <= 0 ? attackType + 1 : 0;
}

void Boss_wastelands::updateFists() {
    pushPlayersBack();
    const Int t = timer++;
    if (t == 30 || t == 60 || t == 90 || t == 120) {
        Sprites::add(std::make_shared<Boss_wastelands_pounder>(), true, true, x, y, z);
    }
    if (t >= FISTS_FRAMES) changeState(Sprites::STATE_COMBAT_MODE);
}

void Boss_wastelands::updateToxicBall() {
    const Int t = timer;
    if (t == BALL_SPIT) {
        Game::shakeScreen(6, 0.1);
        // The ball leaves from the head; without that bone, from the top of the skeleton.
        Float bx = x, by = y + vo;
        std::optional<FloatPoint> head;
        if (rig) head = rig->getBonePosition("Head");
        if (head) {
            bx = head->x + Map::cameraLeft;
            by = head->y + Map::cameraTop;
        }
        Sprites::add(std::make_shared<Boss_wastelands_toxicball>(), true, true, bx, by, z);
    }
    pushPlayersBack();
    timer += 1;
    if (t >= BALL_FRAMES) changeState(Sprites::STATE_COMBAT_MODE);
}

void Boss_wastelands::updateDefeated() {
    const Int t = timer++;
    if (timer == BAR_END) {
        Map::removeFromCameraTargets(this);
        if (Game::bossHUD) Game::bossHUD->end();
    }
    if (t < RISE_FROM) return;
    y -= 10;
    if (y >= -500) return;
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    Quests::LEVEL_UBER_BOSS = 1;
    Game::currentLevel = NEXT_PLACE;
    Game::exitTimer = 10;
}

// ------------------------------------------------------------ hits

bool Boss_wastelands::hit(Float, Int, std::shared_ptr<GameObject>, Int) {
    if (state != Sprites::STATE_VULNERABLE) return false;
    Game::flashScreen(1, 0.01, 0.8);
    Game::shakeScreen(4, 0.1);
    if (Game::bossHUD) Game::bossHUD->doShake();
    changeState(Sprites::STATE_DAZED);
    roadBlocks += 1;
    Game::flashScreen(2, 0.05, 0.7);
    hp -= 1;  // a blow costs one whatever its damage
    if (hp > 0) {
        if (Game::bossHUD) Game::bossHUD->updateBar(hp, totalHp);
        return false;
    }
    if (Game::bossHUD) Game::bossHUD->updateBar(0, totalHp);
    changeState(Sprites::STATE_DEFEATED);
    return true;
}
