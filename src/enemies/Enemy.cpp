/*
 * Drives a walking enemy as a state machine: each frame one handler runs for the current state,
 * then bumping, the base update and the dodge prompt follow. Patrol or idle leads to a chase, then
 * to fighting or waiting near the target, with a wind-up before each strike. State changes go
 * through changeState, whose entry actions load the timer that the handlers count down. Fighting
 * needs one of two places kept on the target, attacker_left and attacker_right, which enemies
 * compete for. Giving up a place must go together with leaving the camera's target list.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "effects/PopUpParticle.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "skeletal/runtime/Rig.h"
#include "world/Impact.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

// White stars thrown from a braced foe's body by a blow.
constexpr Int BRACED_STARS = 5;

// A big kind's wind-up goes on through a blow (it neither staggers nor plays
// its hit): the blow is shown landing on its body in white stars.
void showBraced(const GameObject& foe) {
    for (Int i = 0; i < BRACED_STARS; ++i) {
        const Float spin = Utils::randomFloat(0, Utils::DEGREES_360);
        auto star = std::make_shared<Anim>(
            Anim::star(spin, foe.layer + 1, 0.08, 0.5, Utils::randomFloat(-8, 8), -6 - Utils::randomFloat(0, 6)));
        // When the star cannot be added, the write to it below is skipped and the next one is
        // tried.
        if (!Sprites::add(star, true, false, foe.x, foe.y - foe.height / 2.0, foe.z)) continue;
        star->end = true;
    }
}

// Works on a lower-case copy, so "True" and "TRUE" count while "1" or "yes" do not. The unsigned
// char parameter matters, because std::tolower is undefined for negative values other than EOF.
bool isTrue(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return lower == "true";
}

// The four skins that follow the plain "Deer".
constexpr Int DEER_SKINS = 5;
// These counts are loaded into timer on entering a state. The wind-up and strike handlers test
// timer-- < 1, so 30 lets 30 calls pass and acts on the 31st; daze and recovery test timer-- < 2,
// so 20 acts on the 20th.
constexpr Int WIND_UP_FRAMES = 30;
constexpr Int BIG_WIND_UP_FRAMES = 60;
constexpr Int STRIKE_FRAMES = 30;
constexpr Int DAZE_FRAMES = 20;
constexpr Int BIG_DAZE_FRAMES = 15;
constexpr Int RECOVER_FRAMES = 30;
// Upward speeds are negative, since y grows downward. At a weight of 0.5, gravity needs 30 frames
// to bring -15 to 0.
constexpr Float JUMP_SPEED = -15;
constexpr Float BIG_JUMP_SPEED = -22;
constexpr Float PROMPT_MADE_ABOVE = 120;
constexpr Float PROMPT_KEPT_ABOVE = 200;
// Frames of the big kinds' wind-up left when its dodge prompt lights up.
// Shown from the wind-up's start, the prompt waits dimmed: a dodge pressed
// then, by a quick hand with the arrow toward the foe, is over and the
// player walked back into the blow before it lands. Lit now, a dodge pressed
// after a person's reaction (10 to 25 frames) is still under way when the
// blow lands, or well begun.
constexpr Int PROMPT_LIT_LEFT = Player::DODGE_FRAMES + 5;

// The plain enemy's row of the kinds' table.
constexpr Enemy::Kind PLAIN{Sprites::ENEMY1, "Enemy1", "smallEnemy",
                            Enemy::Skin::RandomDeer, "", 50, 75, 9, 3, 0.5, 1.0, 80, true, true};

}  // namespace

// Besides its longer wind-up and higher jump, the big set's last field turns on the grunt, the
// dodge prompt, the floor mark and the screen shake in entryActions and draw.
const Enemy::Moves Enemy::SMALL_MOVES{WIND_UP_FRAMES, DAZE_FRAMES, Sprites::ATTACK_NORMAL, JUMP_SPEED, false};
const Enemy::Moves Enemy::BIG_MOVES{BIG_WIND_UP_FRAMES, BIG_DAZE_FRAMES, Sprites::ATTACK_KNOCK_BACK, BIG_JUMP_SPEED,
                                    true};

Enemy::Enemy() {
    becomes(PLAIN);
    layer = 4;
    canBeHit = true;
    canPanic = true;
    sunshineToRabbit = true;
    gap_check_vdir = 1;
    flags = {1, 2};
    (*properties)["patrolling[b]"] = "true";
    (*properties)["visible[b]"] = "true";
}

// The delegated constructor fills in the plain row first, so the kind's values must be written
// after it to win.
Enemy::Enemy(const Kind& kind) : Enemy() { becomes(kind); }

// Copies plain values only. The skeleton and skin wait for startAs, because the rig needs
// shared_from_this, which cannot be used while the object is still being constructed.
void Enemy::becomes(const Kind& kind) {
    type = kind.type;
    fileName = kind.image;
    width = kind.width;
    height = kind.height;
    hp = kind.hp;
    damage = kind.damage;
    weight = kind.weight;
    moveSpeed = kind.moveSpeed;
    range = kind.range;
    breakAnticipation = kind.breakAnticipation;
    canBeUpThrusted = kind.canBeUpThrusted;
}

// ------------------------------------------------------------------ set-up

void Enemy::start() {
    GameObject::start();
    canBubble = true;
    canSplash = true;
    canSlime = true;
    enemyStart();
    // Written after enemyStart, so these sizes replace whatever the set-up before them left.
    frameWidth = 240;
    frameHeight = 320;
}

void Enemy::enemyStart() { startAs(PLAIN); }

void Enemy::startAs(const Kind& kind) {
    try {
        rig = std::make_shared<Rig>(kind.skeleton, shared_from_this(), 1.0, "animation");
        if (kind.skin == Skin::RandomDeer) {
            // A draw giving n = 1 picks "Deer" and n = 3 picks "Deer3"; "Deer1" is never asked
            // for.
            const Int n = Utils::randomInt(DEER_SKINS) + 1;
            rig->changeSkin(n == 1 ? "Deer" : "Deer" + std::to_string(n));
        } else if (kind.skin == Skin::Fixed) {
            rig->changeSkin(kind.skinName);
        }
        rig->mixAllAnimations(0.2, {"anticipation"});
    } catch (const std::exception& e) {
        // A broken skeleton leaves the enemy without a look; it still plays.
        TRACE(std::string("enemy skeleton ") + kind.skeleton + ": " + e.what());
        // If the skin or mixing call threw, rig is already set and has to be cleared before it is
        // dropped. From then on play() returns early on the null rig.
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    if (auto patrolling = property("patrolling[b]"); patrolling && isTrue(*patrolling))
        state = Sprites::STATE_PATROLLING;
    // Only a property that is present and not true hides the enemy; a missing one leaves it shown.
    // While hidden it skips update entirely, until linkageTrigger reveals it in the state chosen
    // here.
    if (auto shown = property("visible[b]"); shown && !isTrue(*shown)) {
        canBeHit = false;
        visible = false;
    }
    // The map cell the enemy starts on sets its facing: 2 means right, 1 means left, and another
    // flag leaves it as it was.
    const Int flag = Map::getFlag(Map::cellAt(c, r));
    if (flag == 2) facing = 1;
    else if (flag == 1) facing = -1;
}

std::optional<std::string> Enemy::property(const std::string& key) const {
    if (!properties) return std::nullopt;
    auto it = properties->find(key);
    if (it == properties->end()) return std::nullopt;
    return it->second;
}

bool Enemy::patrols() const {
    auto patrolling = property("patrolling[b]");
    return patrolling && isTrue(*patrolling);
}

void Enemy::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // Only the first trigger has an effect. Later ones must not switch canBeHit back on for an
    // enemy that is already in play.
    if (visible) return;
    visible = true;
    canBeHit = true;
}

// ------------------------------------------------------------- the frame

void Enemy::update() {
    if (!visible) return;
    // Holds a reference for the whole frame, so the object outlives a handler or base call that
    // drops the last other one.
    auto self = shared_from_this();
    // False means the handler has ended this frame early, usually after a state change. Bumping,
    // the base update, the prompt's move and the fall check are then left for the next frame.
    if (!updateState()) return;
    bump();
    GameObject::update();
    if (controlinstruction) {
        controlinstruction->x = x;
        controlinstruction->y = y - PROMPT_KEPT_ABOVE;
        if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
    }
    if (y + z > Map::cameraLimitY) die();
}

// Handlers without a result let the frame go on. The default branch takes the idle state as well
// as states that have no handler of their own.
bool Enemy::updateState() {
    switch (state) {
        case Sprites::STATE_PATROLLING: updatePatrolling(); return true;
        case Sprites::STATE_CHASING: return updateChasing();
        case Sprites::STATE_COMBAT_MODE: return updateCombatMode();
        case Sprites::STATE_ANTICIPATION: updateAnticipation(); return true;
        case Sprites::STATE_ATTACKING: updateAttacking(); return true;
        case Sprites::STATE_AWAIT_COMBAT: return updateAwaitCombat();
        case Sprites::STATE_DAZED: updateDazed(); return true;
        case Sprites::STATE_THROWN_BACK: updateThrownBack(); return true;
        case Sprites::STATE_RECOVER: updateRecover(); return true;
        case Sprites::STATE_PANIC: updatePanic(); return true;
        case Sprites::STATE_JUMPING: updateJumping(); return true;
        case Sprites::STATE_LOST: updateLost(); return true;
        default: return updateIdle();
    }
}

void Enemy::bump() {
    auto o = Sprites::collideWithEnemy(this);
    if (!o || o == Sprites::nullSprite) return;
    // Only an object moving toward this enemy is pushed back: with x at 100, one at 80 with vx 2
    // gets vx -4. The dontMoveCount of 15 keeps a fighting enemy from walking or winding up at
    // once, which would cancel the push.
    if (o->canBeShoved && ((o->x < x && o->vx > 0) || (o->x > x && o->vx < 0))) {
        o->dontMoveCount = 15;
        o->vx = o->x < x ? -4 : 4;
    }
    // The current target only has to be usable, as left there by the last sighting; the object
    // bumped into is what becomes the new target.
    if ((state == Sprites::STATE_PATROLLING || state == Sprites::STATE_IDLE) && usableTarget()) notice(o);
}

// ------------------------------------------------------------ the states

bool Enemy::updateIdle() {
    gravity();
    step();
    if (sighting(SIGHT_IDLE)) {
        notice(target);
        return false;
    }
    return true;
}

void Enemy::updatePatrolling() {
    target_vx = facing * 2 * moveSpeed;
    walkingEase();
    play(std::abs(vx) / friction > 0.1 ? "walking" : "animation");
    gravity();
    step();
    // Unlike the idle handler, this one lets the rest of the frame run after noticing a target.
    if (sighting(SIGHT_PATROLLING)) notice(target);
}

bool Enemy::updateChasing() {
    if (PathFinder::pathfinder) return updateChasingAlongPath();

    auto t = Sprites::getTarget(this, CHASE_SEARCH_RANGE);
    // When nothing is found in range the old target is kept, so the enemy goes on chasing until
    // the out-of-sight count runs out.
    if (t && t != Sprites::nullSprite) newTarget(t);
    if (!canSeeTarget()) {
        if (target) faceTarget(0.8);
        // The count has to be unbroken, as a single frame of sight sets it back to 0. The target
        // is dropped before the state changes, so the lost state finds none and shows the plain
        // question mark.
        if (outOfSightTimer++ > OUT_OF_SIGHT_FRAMES) {
            outOfSightTimer = 0;
            timer = 0;
            newTarget(nullptr);
            changeState(Sprites::STATE_LOST);
            return false;
        }
    } else {
        outOfSightTimer = 0;
        faceTarget(0.3);
    }
    target_vx = facing * 3 * moveSpeed;
    walkingEase();
    if (std::abs(vx) <= 0.5) play("animation");
    else if (target && Utils::distanceBetweenPoints(x, y, target->x, target->y) <= 400) play("walking");
    else play("running");
    gravity();
    // Near the target, the enemy fights if it already holds a place beside it and otherwise waits
    // for one.
    if (target && std::abs(x - target->x) < 240 && std::abs(y - target->y) < 80) {
        changeState(holdsSlot() ? Sprites::STATE_COMBAT_MODE : Sprites::STATE_AWAIT_COMBAT);
        return false;
    }
    // This has to precede the distance test below, which reads target without a null check.
    if (!usableTarget()) {
        giveUp();
        return false;
    }
    // Places are claimed only close by but kept until 480 across or 240 up or down, so small moves
    // of the target do not make an enemy lose its place.
    if (std::abs(x - target->x) > 480 || std::abs(y - target->y) > 240) releaseSlots(true);
    step();
    return true;
}

bool Enemy::updateChasingAlongPath() {
    const auto finder = PathFinder::getInstance();
    // The walk goes from node to node toward the one nearest the player. The current goal is kept
    // between frames, and the player's node is looked up afresh each time.
    if (!targetNode) targetNode = PathFinder::closestNode(this);
    playerNode = PathFinder::closestNode(Sprites::player.get());
    if (targetNode && playerNode) {
        for (const auto& node : finder->nodes) {
            if (node == playerNode) continue;
            if (Utils::distanceBetweenPoints(x, y, node->x, node->y) >= std::abs(0.7 * width)) continue;
            // Standing within 0.7 of its width of a node, the enemy takes the second entry of that
            // node's route to the player's node. A route A, B, C read at A gives B; a missing
            // route or one with a single entry gives null, which is settled below.
            auto route = node->paths.find(playerNode->name);
            targetNode = route != node->paths.end() && route->second.size() >= 2 ? route->second[1] : nullptr;
        }
        if (!targetNode) {
            // With no next node, an enemy more than 320 from its target heads for its own nearest
            // node, and a closer one goes straight to the player's.
            const bool far = target && Utils::distanceBetweenPoints(x, y, target->x, target->y) > 320;
            targetNode = far ? PathFinder::closestNode(this) : playerNode;
        }
    }
    if (targetNode && playerNode) {
        const Float d = Utils::distanceBetweenPoints(targetNode->x, targetNode->y, x, y);
        const bool playerAwayFromNodes =
            target && Utils::distanceBetweenPoints(playerNode->x, playerNode->y, target->x, target->y) > 200;
        // The enemy stops within 30 of its node when that is the player's node, or when the target
        // is over 200 away from the player's node and so cannot be reached by following nodes
        // further.
        if (d < 30 && (targetNode == playerNode || playerAwayFromNodes)) {
            if (target) facing = target->x > x ? 1 : -1;
            play("animation-extra1");
            vx *= 0.9;
        } else {
            targetNode->alpha = 0.5;
            const Float e = targetNode->x - x;
            if (e < 5) facing = -1;
            else if (e > 5) facing = 1;
            target_vx = facing * 3 * moveSpeed;
            walkingEase();
            if (std::abs(vx) <= 0.5) play("animation");
            else if (target && Utils::distanceBetweenPoints(x, y, target->x, target->y) <= 400) play("walking");
            else play("running");
        }
        gravity();
        // A node above, less than 80 to the side, is reached by jumping, and only from the ground.
        if (Sprites::onGround(this) && std::abs(x - targetNode->x) < 80 && targetNode->y < y) {
            changeState(Sprites::STATE_JUMPING);
            return false;
        }
    }
    if (target && std::abs(x - target->x) < 240 && std::abs(y - target->y) < 80)
        changeState(holdsSlot() ? Sprites::STATE_COMBAT_MODE : Sprites::STATE_AWAIT_COMBAT);
    if (target && (std::abs(x - target->x) > 480 || std::abs(y - target->y) > 240)) releaseSlots(true);
    step();
    return true;
}

bool Enemy::updateCombatMode() {
    auto t = Sprites::getTarget(this, CHASE_SEARCH_RANGE);
    if (t && t != Sprites::nullSprite && t != target) newTarget(t);
    if (target) {
        auto self = shared_from_this();
        const Float d = target->x - x;
        faceTarget(0.7);
        // Crossing the line at 0.7 of the width moves the enemy's claim to the other side, but
        // only if that place is empty, so it never pushes another enemy out. For a width of 50 the
        // switch comes at d = 35.
        if (d < 0.7 * width && target->attacker_left == self && !target->attacker_right) {
            target->attacker_left = nullptr;
            target->attacker_right = self;
        } else if (d > 0.7 * width && target->attacker_right == self && !target->attacker_left) {
            target->attacker_right = nullptr;
            target->attacker_left = self;
        }

        // Each draw sets both a direction and how long to keep it: 1 advances for 35 frames, 0
        // stands for 20, -1 backs off for 30. The timer left by a finished strike is below 2, so a
        // new direction is drawn at once.
        if (timer-- < 2) {
            switch (Utils::randomInt(5)) {
                case 1:
                case 2: moveDirection = 1; timer = 35; break;
                case 3: moveDirection = 0; timer = 20; break;
                case 0: moveDirection = -1; timer = 30; break;
                default: break;  // drawn again next frame
            }
        }

        if (std::abs(target->x - x) <= range) {
            // For a target with alignment 48, half its height is added to y before comparing: a
            // height of 80 at y 100 is compared as 140.
            const Int h = target->alignment == 48 ? target->height / 2 : 0;
            // The random draw comes after the height test and is made anew each frame, so enemies
            // in reach do not all wind up together.
            if (std::abs(target->y + h - y) < 80 && Utils::randomInt(5) == 0 && dontMoveCount < 1) {
                facing = x <= target->x ? 1 : -1;
                changeState(Sprites::STATE_ANTICIPATION);
                return false;
            }
        }

        const Float speed = moveDirection == 1 ? 5.0 : 1.5;
        target_vx = facing * moveDirection * speed * moveSpeed;
        // target_vx was already worked out above, so the turn to backing off takes effect from the
        // next frame.
        if ((moveDirection == 0 || moveDirection == 1) && std::abs(target->x - x) < 80) moveDirection = -1;
        if (dontMoveCount < 1) walkingEase();
        else vx = friction * 0.9 * vx;
        playBySpeed("animation");
        gravity();
        step();

        if (target && (std::abs(x - target->x) > 400 || std::abs(y - target->y) > 80))
            changeState(Sprites::STATE_CHASING);
        // The place may have been taken by a nearer enemy in claimSlot. Running after the distance
        // test, this makes waiting win over chasing when both apply.
        if (!holdsSlot()) {
            leaveCamera();
            changeState(Sprites::STATE_AWAIT_COMBAT);
        }
    }
    if (!usableTarget() || !target->canBeHit) {
        // With a path finder the enemy keeps its target and waits; without one it forgets the
        // target and goes back to patrol or idle.
        if (PathFinder::pathfinder) {
            releaseSlots(false);
            changeState(Sprites::STATE_AWAIT_COMBAT);
        } else {
            giveUp();
        }
        leaveCamera();
    }
    return true;
}

void Enemy::updateAnticipation() {
    // Closes a tenth of the gap to 0.5 each frame, from 1 to 0.95 and then 0.905. The next state
    // change sets it back to 1.
    yScale += (0.5 - yScale) / 10;
    gravity();
    target_vx = 0;
    walkingEase();
    step();
    // An equality test on a countdown holds for one frame, so the prompt is lit once per wind-up.
    if (controlinstruction && timer == PROMPT_LIT_LEFT) controlinstruction->lightUp();
    if (timer-- < 1) changeState(Sprites::STATE_ATTACKING);
}

void Enemy::updateAttacking() {
    // The blow itself was made on entering this state, so the handler only waits out the strike's
    // frames.
    if (timer-- < 1) changeState(Sprites::STATE_COMBAT_MODE);
    gravity();
    step();
}

bool Enemy::updateAwaitCombat() {
    // A successful claim has already switched to combat, so the rest of the waiting frame is
    // skipped.
    if (claimSlot()) return false;
    walkingEase();
    playBySpeed("animation-extra1");
    gravity();
    step();
    if (target) faceTarget(0.7);
    if (!usableTarget()) {
        if (PathFinder::pathfinder) changeState(Sprites::STATE_CHASING);
        else giveUp();
        leaveCamera();
    }
    return true;
}

void Enemy::updateDazed() {
    vx = friction * 0.9 * vx;
    // With vy held at 0 and no gravity added here, an enemy hit in the air hangs there while
    // dazed.
    vy = 0;
    if (timer-- < 2) {
        // A target still in range is answered with a new wind-up at once. Otherwise the enemy
        // chases, or panics if it is burning.
        if (target && std::abs(target->x - x) <= range) {
            facing = target->x < x ? -1 : 1;
            changeState(Sprites::STATE_ANTICIPATION);
        } else {
            changeState(onFire < 1 ? Sprites::STATE_CHASING : Sprites::STATE_PANIC);
        }
    }
    step();
}

void Enemy::updateThrownBack() {
    gravity();
    step();
    if (Sprites::onGround(this)) changeState(Sprites::STATE_RECOVER);
}

void Enemy::updateRecover() {
    gravity();
    vx = friction * 0.8 * vx;
    step();
    if (timer-- < 2) changeState(Sprites::STATE_CHASING);
}

void Enemy::updatePanic() {
    target_vx = facing * 8 * moveSpeed;
    walkingEase();
    gravity();
    step();
    // A one in a hundred chance per frame turns it round about once every 100 frames, on top of
    // the turns at walls and edges.
    if (Utils::randomFloat(0, 1) < 0.01) facing = -facing;
    if (onFire == 1) changeState(Sprites::STATE_PATROLLING);
}

void Enemy::updateJumping() {
    // Without a path node it keeps driving forward; with one it brakes within 10 of it, so as to
    // come down on it. The state ends in verticalCollision, on landing.
    if (!targetNode || std::abs(x - targetNode->x) > 10) {
        target_vx = facing * 3 * moveSpeed;
        walkingEase();
    } else {
        vx *= 0.9;
    }
    if (target && (std::abs(x - target->x) > 480 || std::abs(y - target->y) > 160)) releaseSlots(true);
    gravity();
    step();
}

void Enemy::updateLost() {
    // The timer starts at 0 on entry, so the mark pops up on the second frame. For the first 21
    // calls the enemy only stands; it then looks around and gives up once timer has reached 120.
    if (timer == 1) {
        if (!target) {
            popUp("question_mark");
        } else {
            releaseSlots(false);
            // A target is still held when a wall or gap ended the chase; the angry mark is for one
            // that can be seen but not reached.
            popUp(canSeeTarget() ? "question_mark_angry" : "question_mark");
        }
        leaveCamera();
        outOfSightTimer = 0;
    }
    if (Sprites::onGround(this)) play("animation");
    gravity();
    vx *= 0.9;
    step(false);
    if (timer < 21) {
        ++timer;
        return;
    }
    if (sighting(SIGHT_LOST, true)) notice(target);
    if (timer++ > 119) {
        // In an arena the enemy never settles back to patrolling but picks a target again and
        // resumes the chase.
        if (!inArena) {
            changeState(Sprites::STATE_PATROLLING);
        } else {
            newTarget(Sprites::getTarget(this));
            changeState(Sprites::STATE_CHASING);
        }
    }
}

// ---------------------------------------------------- state entry actions

void Enemy::changeState(Int newState, bool extra) {
    if (newState == Sprites::STATE_LOST) {
        timer = 0;
        outOfSightTimer = 0;
    } else if (newState == Sprites::STATE_PANIC) {
        releaseSlots(false);
        leaveCamera();
    }
    // The base change runs before the entry actions, so the timer, scales and animation they set
    // are the ones that last.
    GameObject::changeState(newState, extra);
    enemyChangeState(newState, extra);
}

void Enemy::enemyChangeState(Int newState, bool) { entryActions(newState, SMALL_MOVES, damage); }

// The strike's power comes from the caller here, whereas the small kinds use their own damage.
void Enemy::bigEnemyChangeState(Int newState, Float power) { entryActions(newState, BIG_MOVES, power); }

void Enemy::entryActions(Int newState, const Moves& moves, Float power) {
    // Undoes the wind-up's squash whichever state comes next.
    xScale = 1;
    yScale = 1;
    if (newState == Sprites::STATE_ANTICIPATION) {
        if (target) facing = x <= target->x ? 1 : -1;
        timer = moves.windUp;
        play("anticipation", false);
        heavyWindUp = moves.big;
        // A person hears the heavy blow coming as well as seeing it.
        if (moves.big) Audio::playSound(Sounds::grunt3);
        // A prompt still popping out from the last wind-up is left to go.
        if (controlinstruction && controlinstruction->state == Sprites::STATE_OFF) controlinstruction = nullptr;
        if (moves.big && !controlinstruction) {
            controlinstruction = std::make_shared<ControlInstruction>("LEFT_SHOULDER", true);
            controlinstruction->waiting = true;
            controlinstruction->waitCaption = "wait";
            Sprites::add(controlinstruction, true, false, x, y - PROMPT_MADE_ABOVE, z);
        }
        // Returning here keeps the prompt just made from being switched off by the lines below.
        return;
    }
    // The wind-up's prompt goes with the wind-up.
    if (controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED &&
        controlinstruction->state != Sprites::STATE_OFF)
        controlinstruction->changeState(Sprites::STATE_OFF);
    switch (newState) {
        case Sprites::STATE_AWAIT_COMBAT: target_vx = 0; break;
        case Sprites::STATE_DAZED:
            timer = moves.daze;
            play("hit", false, true);
            break;
        case Sprites::STATE_RECOVER: timer = RECOVER_FRAMES; break;
        case Sprites::STATE_PANIC: play("panic"); break;
        case Sprites::STATE_ATTACKING:
            Audio::playSwipeSound();
            timer = STRIKE_FRAMES;
            // The impact is added on entry, not in the handler, so each strike makes just one.
            strike(moves.attackType, power);
            play("attack", false);
            if (moves.big) Game::shakeScreen(4, 0.1);
            break;
        case Sprites::STATE_JUMPING:
            vy = moves.jumpSpeed;
            play("jump", false, true);
            Audio::playSwipeSound();
            break;
        default: break;
    }
}

// heavyWindUp stays set after the wind-up is over, so the state has to be tested as well.
bool Enemy::strikeMarked() const { return heavyWindUp && state == Sprites::STATE_ANTICIPATION && visible; }

void Enemy::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (strikeMarked() && pack && IMAGE_SHADOW >= 0) {
        // The strike's box reaches from the centre line to `range` ahead:
        // the mark covers that floor, blinking faster over the wind-up's
        // second half, as a bomb marks its blast.
        const Float sx = x + (range / 2) * facing - Map::cameraLeft;
        const Float sy = y - Map::cameraTop + z;
        FloorMark::drawWarning(*this, sx, sy, range, timer, BIG_WIND_UP_FRAMES);
    }
    // Drawn after the mark, so that the enemy appears on top of it.
    GameObject::draw(r, g, b);
}

void Enemy::strike(Int attackType, Float power) {
    auto impact = std::make_shared<Impact>(Impact::Params{.origin = shared_from_this(),
                                                          .team = team,
                                                          .power = power,
                                                          .attackType = attackType,
                                                          .width = range,
                                                          .height = height,
                                                          .facing = facing,
                                                          .timer = 1});
    // With x 100, range 80 and facing 1 the centre is 140 and the box covers 100 to 180. draw()
    // works out the same centre for its floor mark, so the two must change together.
    Sprites::add(impact, true, false, x + (range / 2) * facing, y, z);
}

// ------------------------------------------------- hits, alerts and death

bool Enemy::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int direction) {
    // A corpse takes no hits: a daze would bring it back to life.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    (void)direction;
    // A kind without breakAnticipation cannot be dazed out of its wind-up. enemyHit has to run
    // before the daze, because it reads the state to tell whether the enemy was still unaware.
    if (invincible < 1 && (breakAnticipation || state != Sprites::STATE_ANTICIPATION)) {
        enemyHit(damageTaken, attackType, attacker);
        changeState(Sprites::STATE_DAZED);
    } else if (invincible < 1 && canBeHit && attackType != Sprites::ATTACK_KNOCK_BACK &&
               attackType != Sprites::ATTACK_NO_REACTION) {
        showBraced(*this);
    }
    return GameObject::hit(damageTaken, attackType, attacker);
}

void Enemy::enemyHit(Float damageTaken, Int, const std::shared_ptr<GameObject>&) {
    // A blow that would kill raises no alarm: with hp 3, a damage of 3 returns here.
    if (hp - damageTaken <= 0) return;
    if (state != Sprites::STATE_PATROLLING && state != Sprites::STATE_IDLE) return;
    popUp("exclamation_mark");
    newTarget(Sprites::getTarget(this));
    changeState(Sprites::STATE_CHASING);
    alertOthers();
}

void Enemy::alertOthers() {
    // Iterates over a copy, so the list may change while the others are alerted.
    const auto linked = linkages;
    for (const auto& link : linked) {
        if (!link || link->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (auto enemy = std::dynamic_pointer_cast<Enemy>(link)) enemy->alert(target);
    }
}

// Does not pass the alarm on, unlike notice(), so enemies linked to each other cannot alert one
// another in an endless loop.
void Enemy::alert(const std::shared_ptr<GameObject>& t) {
    if (state != Sprites::STATE_PATROLLING && state != Sprites::STATE_IDLE) return;
    popUp("exclamation_mark");
    newTarget(t);
    changeState(Sprites::STATE_CHASING);
}

void Enemy::die() {
    // Dying twice would fire the linkages twice.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    auto self = shared_from_this();
    GameObject::die();
    // The place is freed before the links fire, so an enemy they reveal can find it empty.
    releaseSlots(false);
    const auto linked = linkages;
    for (const auto& link : linked)
        if (link) link->linkageTrigger(nullptr);
    if (controlinstruction) {
        // The state is written directly, so the prompt goes at once and does not play its way out.
        controlinstruction->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        controlinstruction = nullptr;
    }
    leaveCamera();
    enemyDie();
}

void Enemy::enemyDie() { burst(1); }

void Enemy::burst(Float scale) {
    for (Int i = 1; i <= 8; ++i) {
        auto particle = std::make_shared<Anim>(Anim::Params{.image = "playerParticles000" + std::to_string(i),
                                                            .fade = 0.02,
                                                            .facing = 1,
                                                            .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                            .alpha = 1,
                                                            .layer = layer,
                                                            .weight = 0.8});
        if (!Sprites::add(particle, true, false, x, y, z)) continue;
        particle->vx = Utils::randomInt(5) - Utils::randomInt(5);
        particle->vy = -10 - Utils::randomInt(10);
        // A scale of 1 leaves the particles' own scale untouched.
        if (scale != 1) {
            particle->xScale = scale;
            particle->yScale = scale;
        }
    }
}

void Enemy::clear() {
    targetNode = nullptr;
    playerNode = nullptr;
    releaseSlots(false);
    // A place held on a player that is no longer the target goes too: the
    // others would wait for it until the level ends.
    for (const auto& player : Player::players)
        if (player) releaseSlotsOn(*player);
    // Cleared only after releaseSlots, which finds the held places through target.
    target = nullptr;
    leaveCamera();
    if (controlinstruction) {
        controlinstruction->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        controlinstruction = nullptr;
    }
    GameObject::clear();
}

// ------------------------------------------------ walls, edges, landings

void Enemy::horizontalCollision(Int direction, bool gap) {
    // A thrown enemy ignores walls and edges altogether, base handling included, until it lands.
    if (state == Sprites::STATE_THROWN_BACK) return;
    GameObject::horizontalCollision(direction, gap);
    switch (state) {
        case Sprites::STATE_PATROLLING:
        case Sprites::STATE_PANIC:
            // Patrolling and panicking enemies turn round only on firm ground; in the air or on a
            // platform they keep their direction.
            if (Sprites::onGround(this) && !platform) {
                vx = -vx;
                facing = -facing;
            }
            break;
        case Sprites::STATE_CHASING:
            if (PathFinder::pathfinder) {
                // Without a node to walk to there is nothing to jump toward.
                if (!targetNode || !playerNode) break;
                // Already above the node, the enemy has no need to jump.
                if (y < targetNode->y) break;
                changeState(Sprites::STATE_JUMPING);
            } else {
                wallInChase(gap);
            }
            break;
        case Sprites::STATE_COMBAT_MODE: wallInCombat(direction, gap); break;
        default: break;
    }
}

// Columns count in the facing direction and rows count downward. Facing -1 from column 10,
// solidAhead(2, -1) reads column 8, one row up.
bool Enemy::solidAhead(Int columns, Int rows) const {
    return Map::solid(Map::xToColumn(x) + columns * facing, Map::yToRow(y) + rows);
}

void Enemy::wallInChase(bool gap) {
    if (!target) return;
    // Since y grows downward, lower is true when the target is below this enemy.
    const bool lower = y < target->y;
    const Float d = std::abs(target->x - x);
    const bool ahead = (facing == -1 && target->x < x) || (facing == 1 && target->x > x);
    if (!gap) {
        if (lower) return;
        // A wall still solid two rows up in the next column is too high to jump, so the chase
        // ends; a lower one is jumped.
        changeState(solidAhead(1, -2) ? Sprites::STATE_LOST : Sprites::STATE_JUMPING);
        return;
    }
    if (!lower) {
        // The gap is jumped when there is a ledge to land on, solid with a free cell above it:
        // three columns ahead and one row down, or two columns ahead on the same row.
        if ((solidAhead(3, 1) && !solidAhead(3, 0)) || (solidAhead(2, 0) && !solidAhead(2, -1))) {
            changeState(Sprites::STATE_JUMPING);
        } else if (!solidAhead(1, 2) && !solidAhead(1, 3)) {
            // No floor two or three rows down means a deep drop. It ends the chase only when the
            // target lies beyond it, not behind the enemy.
            if (ahead) changeState(Sprites::STATE_LOST);
        } else {
            changeState(Sprites::STATE_JUMPING);
        }
        return;
    }
    // For a target below, closer than 160 does nothing, 160 to 240 jumps, and beyond 240 the enemy
    // never jumps but is lost if the next two columns show no floor within three rows.
    if (!Sprites::onGround(this) || d < 160) return;
    if (d > 240) {
        bool floorBelow = false;
        for (Int j = 1; j <= 3; ++j) floorBelow = floorBelow || solidAhead(1, j) || solidAhead(2, j);
        if (!floorBelow) changeState(Sprites::STATE_LOST);
        return;
    }
    changeState(Sprites::STATE_JUMPING);
}

void Enemy::wallInCombat(Int direction, bool gap) {
    if (!target) return;
    const bool lower = y < target->y;
    const Float d = std::abs(target->x - x);
    const bool ahead = (facing == -1 && target->x < x) || (facing == 1 && target->x > x);
    if (!gap) {
        // In combat the enemy also backs away, so a wall behind it is ignored.
        if (lower || facing != direction) return;
        if (!solidAhead(1, -2)) {
            changeState(Sprites::STATE_JUMPING);
        } else {
            // In an arena the enemy stays in combat, and the zeroed timer makes the next combat
            // frame draw a new direction.
            timer = 0;
            if (!inArena) changeState(Sprites::STATE_LOST);
        }
        return;
    }
    if (lower || facing != direction) {
        if (d < 160) return;
        // In an arena the floor is not checked, so a distance beyond 240 leads to the jump below
        // as well.
        if (d > 240 && !inArena) {
            bool floorBelow = false;
            for (Int j = 1; j <= 3; ++j) floorBelow = floorBelow || solidAhead(1, j) || solidAhead(2, j);
            if (!floorBelow) changeState(Sprites::STATE_LOST);
            return;
        }
        changeState(Sprites::STATE_JUMPING);
        return;
    }
    if ((solidAhead(3, 1) && !solidAhead(3, 0)) || (solidAhead(2, 0) && !solidAhead(2, -1))) {
        changeState(Sprites::STATE_JUMPING);
    } else if (!solidAhead(1, 2) && !solidAhead(1, 3)) {
        if (!inArena && ahead) changeState(Sprites::STATE_LOST);
    } else {
        changeState(Sprites::STATE_JUMPING);
    }
}

void Enemy::verticalCollision(Int direction) {
    // The floor on vy keeps the light contact of merely standing from shaking the screen; only a
    // real fall of a kind that cannot be upthrust does.
    if (vy > 1 && !canBeUpThrusted && Sprites::onScreen(this) == Sprites::ON_SCREEN) Game::shakeScreen(4, 0.1);
    GameObject::verticalCollision(direction);
    // Hitting a ceiling has a direction that is not positive and leaves the jump running.
    if (direction > 0 && state == Sprites::STATE_JUMPING) {
        if (!target) {
            leaveCamera();
            changeState(Sprites::STATE_PATROLLING);
        } else {
            changeState(Sprites::STATE_CHASING);
        }
    }
}

// ------------------------------------------------------- shared rules

bool Enemy::usableTarget() const {
    // nullSprite is a real object, so a null check alone would let it through as a target.
    return target && target != Sprites::nullSprite && target->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

bool Enemy::canSeeTarget() const {
    // The line of sight runs from the top of this enemy to the middle of the target.
    return target && Map::canSeePoint(x, y - height, target->x, target->y - target->height / 2);
}

bool Enemy::sighting(Float sightRange, bool lost) {
    // The target is replaced even when the sighting then fails; bump() relies on that while the
    // enemy is still unaware.
    newTarget(Sprites::getTarget(this));
    if (!target || target == Sprites::nullSprite || Conversation::inConversation) return false;
    if (lost && !Map::solid(Map::xToColumn(x) + facing, Map::yToRow(y) - 1)) return false;
    if (!(std::abs(x - target->x) < sightRange)) return false;
    // The target has to be on the side the enemy faces, so one at exactly the same x is not seen.
    if (!((x < target->x && facing == 1) || (target->x < x && facing == -1))) return false;
    if (!(std::abs(y - target->y) < SIGHT_HEIGHT)) return false;
    return canSeeTarget();
}

// The target is set before the others are alerted, because alertOthers hands them this enemy's own
// target.
void Enemy::notice(const std::shared_ptr<GameObject>& t) {
    popUp("exclamation_mark");
    newTarget(t);
    changeState(Sprites::STATE_CHASING);
    alertOthers();
}

void Enemy::popUp(const std::string& imageName) {
    auto particle = std::make_shared<PopUpParticle>(
        PopUpParticle::Params{.image = imageName, .target = shared_from_this(), .yDist = -height - 30});
    Sprites::add(particle, true, false, x, y - height - 30, z);
}

void Enemy::faceTarget(Float k) {
    // Reads target unchecked, so callers make sure there is one.
    const Float d = target->x - x;
    if (d < k * width) facing = -1;
    else if (d > k * width) facing = 1;
}

// Covers a fifteenth of the gap per frame, scaled by friction: from 0 toward 3 with friction 1, vx
// goes to 0.2 and then about 0.39.
void Enemy::walkingEase() { vx = vx + (target_vx - vx) / 15 * friction; }

void Enemy::gravity() {
    // The limit is tested before adding, so vy can end up past it by less than one weight.
    if (vy < MAX_FALL_SPEED) vy += weight;
}

void Enemy::step(bool platformCheck) { Sprites::move(this, platformCheck ? 1 : 0); }

bool Enemy::holdsSlot() const {
    return target && (target->attacker_left.get() == this || target->attacker_right.get() == this);
}

void Enemy::newTarget(const std::shared_ptr<GameObject>& t) {
    // A place held beside the old target is given up at once, so that the
    // enemies waiting there can fight.
    if (t != target) releaseSlots(true);
    target = t;
}

bool Enemy::releaseSlotsOn(GameObject& holder) const {
    bool freed = false;
    // Compares against this enemy first, so a place now held by another is never emptied.
    if (holder.attacker_left.get() == this) {
        holder.attacker_left = nullptr;
        freed = true;
    }
    if (holder.attacker_right.get() == this) {
        holder.attacker_right = nullptr;
        freed = true;
    }
    return freed;
}

void Enemy::releaseSlots(bool camera) {
    // Leaves the camera only if a place was really freed. Callers here that pass false follow up
    // with their own leaveCamera.
    if (target && releaseSlotsOn(*target) && camera) leaveCamera();
}

bool Enemy::claimSlot() {
    if (!target) return false;
    // slot points into this object, so the local reference keeps it alive even if target changes
    // during the state change below.
    const auto t = target;
    std::shared_ptr<GameObject>* slot = nullptr;
    // The side is chosen by position, so an enemy at exactly the target's x gets no place this
    // frame.
    if (x < t->x && t->canBeHit) slot = &t->attacker_left;
    else if (x > t->x && t->canBeHit) slot = &t->attacker_right;
    if (!slot) return false;
    auto self = shared_from_this();
    if (*slot && *slot != self) {
        const auto holder = *slot;
        // Only a holder strictly farther from the target gives the place up;
        // it is not told and finds out in its own next fighting frame.
        if (!(std::abs(holder->x - t->x) > std::abs(x - t->x))) return false;
        // The ousted holder leaves the camera list here, while it still believes it is fighting.
        Map::removeFromCameraTargets(holder.get());
    }
    *slot = self;
    if (dynamic_cast<Player*>(t.get())) Map::cameraTargets.push_back(self);
    changeState(Sprites::STATE_COMBAT_MODE);
    return true;
}

void Enemy::leaveCamera() { Map::removeFromCameraTargets(this); }

void Enemy::giveUp() {
    // Clearing the target through newTarget also frees the place and the camera entry before the
    // state changes.
    newTarget(nullptr);
    changeState(patrols() ? Sprites::STATE_PATROLLING : Sprites::STATE_IDLE);
}

void Enemy::play(const std::string& animation, bool loop, bool restart) {
    // An animation the skeleton lacks is ignored and the current one keeps playing.
    if (!rig || !rig->hasAnimation(animation)) return;
    rig->anim(animation, loop, restart);
}

void Enemy::playBySpeed(const std::string& still) {
    if (std::abs(vx) <= 0.5) play(still);
    else if (std::abs(vx) / friction <= 2) play("walking");
    else play("running");
}
