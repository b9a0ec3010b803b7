/*
 * Moves a companion character who follows a route of path nodes, jumps, fights and, when standing
 * idle, works through the tutorial steps. Each update runs one handler chosen by state, then
 * upkeep common to the states, then the base update. Handlers set vx and vy and let Sprites::move
 * apply them; the collision callbacks answer by turning him, starting a jump or picking the state
 * after a landing. While chasing, playerNode is the end of the route and targetNode the next point
 * on it, and both are renewed as he goes.
 */
#include "setpieces/Tutorialfather.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Tutorialfather> Tutorialfather::_instance;

namespace {
const bool registeredTutorialfather = LevelStatics::add([] { Tutorialfather::_instance = nullptr; });
const bool speakerTutorialfather =
    NPCTalk::addSpeaker("father", [] { return std::shared_ptr<GameObject>(Tutorialfather::getInstance()); });

constexpr Float WALK_SPEED = 6;
constexpr Float PANIC_SPEED = 8;
constexpr Float JUMP_SPEED = -15;
// Frames the guide stands still before a tutorial step is looked at.
constexpr Int IDLE_SETTLE_FRAMES = 20;
constexpr Int TAUNT_WAVE_FRAME = 30;
}  // namespace

// The huge hp means that ordinary hits can't use it up, although canBeHit lets them land.
Tutorialfather::Tutorialfather() {
    type = Sprites::FATHER;
    fileName = "Enemy1";
    layer = 4;
    width = 50;
    height = 70;
    range = 80;
    hp = 999999999;
    damage = 1.0;
    canBeHit = true;
    flags = {1, 2};
    weight = 0.5;
    gap_check_vdir = 1;
    sunshineToRabbit = true;
    canBeUpThrusted = true;
    alwaysOnScreen = true;
    defaultAnimation = "idle";
}

// Builds the blend times between clips. Each pair holds for one direction only: idle to caught is
// listed, caught to idle is not. A clip may head several rows, and their targets add up; the one
// pair listed twice, fall to idle2run, has the same time in both places, so row order makes no
// difference.
std::vector<Rig::Mix> Tutorialfather::crossFades() {
    struct Row {
        const char* from;
        std::vector<std::pair<const char*, Float>> to;
    };
    constexpr Float D = 0.1;
    const std::vector<std::pair<const char*, Float>> toUnderwater = {
        {"underwater", 0.2}, {"underwater_straight", 0.2}, {"underwater_idle", 0.2}};
    const std::vector<Row> rows = {
        {"underwater", {{"underwater_idle", 0.4}, {"underwater_straight", 0.2}}},
        {"underwater_idle", {{"underwater", 0.3}, {"underwater_straight", 0.2}}},
        {"underwater_straight", {{"underwater", 0.2}, {"underwater_idle", 0.2}}},
        {"dodge", {{"idle", 0.2}, {"idle2run", D}, {"run", D}, {"jump", D}, {"fall", D}}},
        {"idle", {{"levelup", D}}},
        {"levelup", {{"idle", D}}},
        {"run", {{"idle", 0.2}, {"hit_left", D}, {"hit_right", D}, {"fall", D}, {"crouch_idle", D}, {"crouch_run", D}}},
        {"fall", {{"run", D}, {"idle2run", D}}},
        {"run", toUnderwater},
        {"idle", toUnderwater},
        {"idle2run", toUnderwater},
        {"idle", {{"crouch_idle", 0.2}, {"crouch_run", 0.2}}},
        {"crouch_idle",
         {{"idle", 0.2}, {"hit_left", D}, {"hit_right", D}, {"fall", D}, {"run", D}, {"crouch_run", D},
          {"attack1", D}, {"attack3", D}, {"attack4", D}}},
        {"crouch_run",
         {{"idle", 0.2}, {"hit_left", D}, {"hit_right", D}, {"fall", D}, {"run", D}, {"crouch_idle", D},
          {"attack1", D}, {"attack3", D}, {"attack4", D}}},
        {"idle2run",
         {{"idle", 0.2}, {"hit_left", D}, {"hit_right", D}, {"fall", D}, {"crouch_idle", D}, {"crouch_run", D}}},
        {"jump", {{"idle", D}, {"fall", D}, {"idle2run", D}}},
        {"fall", {{"idle", D}, {"idle2run", D}}},
        {"idle", {{"fall", D}, {"hit_left", D}, {"hit_right", D}}},
        {"hit_left", {{"idle", D}}},
        {"hit_right", {{"idle", D}}},
        {"attack1",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"attack2", D}, {"fall", D}, {"jump", D}, {"crouch_idle", D},
          {"crouch_run", D}}},
        {"attack2",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"attack3", D}, {"fall", D}, {"jump", D}, {"crouch_idle", D},
          {"crouch_run", D}}},
        {"attack3",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"fall", D}, {"jump", D}, {"attack4", D}, {"crouch_idle", D},
          {"crouch_run", D}}},
        {"attack4",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"fall", D}, {"jump", D}, {"crouch_idle", D}, {"crouch_run", D}}},
        {"attack1air",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"fall", D}, {"jump", D}, {"attack2air", D}, {"attack4air", D},
          {"crouch_idle", D}, {"crouch_run", D}}},
        {"attack2air",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"fall", D}, {"jump", D}, {"attack3air", D}, {"attack4air", D},
          {"crouch_idle", D}, {"crouch_run", D}}},
        {"attack3air",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"fall", D}, {"jump", D}, {"attack4air", D}, {"attack1air", D},
          {"crouch_idle", D}, {"crouch_run", D}}},
        {"attack4air",
         {{"idle", D}, {"idle2run", D}, {"run", D}, {"fall", D}, {"jump", D}, {"crouch_idle", D}, {"crouch_run", D}}},
        {"jump",
         {{"wallslide", D}, {"giraffecopter_p1", D}, {"giraffecopter_p2", D}, {"crouch_idle", D}, {"crouch_run", D},
          {"underwater_bomb", D}}},
        {"underwater_bomb",
         {{"wallslide", D}, {"giraffecopter_p1", D}, {"giraffecopter_p2", D}, {"crouch_idle", D}, {"crouch_run", D},
          {"jump", D}, {"fall", D}, {"idle", D}, {"idle2run", D}, {"run", D}, {"underwater", 0.2},
          {"underwater_idle", 0.2}}},
        {"fall",
         {{"wallslide", D}, {"giraffecopter_p1", D}, {"giraffecopter_p2", D}, {"crouch_idle", D}, {"crouch_run", D},
          {"underwater_bomb", D}}},
        {"giraffecopter_p1",
         {{"jump", D}, {"fall", D}, {"giraffecopter_p2", D}, {"idle", D}, {"idle2run", D}, {"attack1air", D},
          {"attack1", D}}},
        {"giraffecopter_p2",
         {{"jump", D}, {"fall", D}, {"idle", D}, {"idle2run", D}, {"attack1air", D}, {"attack1", D}}},
        {"wallslide", {{"jump", D}, {"fall", D}, {"idle", D}, {"idle2run", D}}},
        {"pickup", {{"idle", D}, {"idle2run", D}, {"run", D}}},
        {"fall", {{"level_exit", D}}},
        {"idle", {{"wave", D}}},
        {"wave", {{"idle", D}}},
        {"idle", {{"caught", D}}},
    };
    std::vector<Rig::Mix> mixes;
    for (const auto& row : rows) {
        // Flattens the table, so a row with three targets gives three entries.
        for (const auto& [to, seconds] : row.to) mixes.push_back({row.from, to, seconds});
    }
    return mixes;
}

// ------------------------------------------------------------ lifecycle

void Tutorialfather::start() {
    GameObject::start();
    canBubble = true;
    canSplash = true;
    canSlime = true;
    enemyStart();
    _instance = std::static_pointer_cast<Tutorialfather>(shared_from_this());
    // Progress is kept in statics that outlive the guide, so it is zeroed here; otherwise a
    // restarted level would begin midway through the tutorial.
    Quests::TUTORIAL0 = 0;
    Quests::TUTORIAL_CALLBACK = 0;
    blobLinkages.clear();
    blockLinkages.clear();
}

void Tutorialfather::enemyStart() {
    try {
        rig = std::make_shared<Rig>("playerdad", shared_from_this(),
                                    Map::inTown != 0 ? SKELETON_SCALE_TOWN : SKELETON_SCALE_LEVEL, "idle");
        // The mixes and the frame size both come after the rig is built, so a failed load leaves
        // the frame size as it was.
        rig->setMix(crossFades());
        frameHeight = rig->getHeight();
        frameWidth = rig->getWidth();
    } catch (const std::exception& e) {
        // Without its skeleton the guide still walks the tutorial, unseen.
        TRACE(std::string("Tutorialfather skeleton: ") + e.what());
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    // The flag of the map cell he was placed on picks his first direction: 2 is right, 1 is left,
    // and other values leave facing as it is.
    const Int cellFlag = Map::getFlag(Map::cellAt(c, r));
    if (cellFlag == 2) facing = 1;
    else if (cellFlag == 1) facing = -1;
}

// Brings in a guide who was placed hidden. update does nothing while he is invisible, so this is
// what sets him going. Triggering a visible guide has no effect.
void Tutorialfather::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (visible) return;
    visible = true;
    canBeHit = true;
}

void Tutorialfather::clear() {
    targetNode = nullptr;
    playerNode = nullptr;
    // Must run before target is dropped, because the slots are reached through it.
    releaseTargetSlots();
    target = nullptr;
    controlinstruction = nullptr;
    blobLinkages.clear();
    blockLinkages.clear();
    Map::removeFromCameraTargets(this);
    GameObject::clear();
}

// Gives up the places beside the target that fighters claim. Only slots holding this guide are
// emptied, so another fighter's claim stays.
void Tutorialfather::releaseTargetSlots() {
    if (!target) return;
    if (target->attacker_left.get() == this) target->attacker_left = nullptr;
    if (target->attacker_right.get() == this) target->attacker_right = nullptr;
}

// ------------------------------------------------------------ states

void Tutorialfather::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    enemyChangeState(newState, option);
}

void Tutorialfather::enemyChangeState(Int newState, bool) {
    xScale = yScale = 1.0;
    switch (newState) {
        case Sprites::STATE_IDLE:
            timer = 0;
            break;
        case Sprites::STATE_JUMPING:
            // The speed is set even in mid-air, which is how a wall jump gets a fresh push. With a
            // weight of 0.5 the rise slows from 14.5 to nothing in about 29 updates, some 217
            // units in all. Smoke appears only when he leaves the ground.
            vy = JUMP_SPEED;
            Audio::playSwipeSound();
            if (onGround()) {
                auto smoke = std::make_shared<Anim>(Anim::Params{
                    .image = "landingSmoke0001", .facing = facing, .layer = 4, .frames = 20, .scale = 1, .frameRate = 2});
                if (Sprites::add(smoke, true, false, x, y + 10, z)) smoke->xScale = smoke->yScale = 2.0;
            }
            break;
        case Sprites::STATE_ATTACKING:
            startAttack();
            break;
        case Sprites::STATE_ANTICIPATION:
            // Entry sets where each state's timer begins: idle and taunt start at zero and count
            // up, while this one, dazed and recover start from a preset number.
            timer = 30;
            play("attack1", false);
            break;
        case Sprites::STATE_AWAIT_COMBAT:
            target_vx = 0;
            break;
        case Sprites::STATE_DAZED:
            timer = 20;
            play("hit_right", false);
            break;
        case Sprites::STATE_RECOVER:
            timer = 30;
            break;
        case Sprites::STATE_TAUNT:
            timer = 0;
            break;
        case Sprites::STATE_TAUNT_ANGRY:
        case Sprites::STATE_CAPTURED:
            play("caught", true);
            break;
        default:
            break;
    }
}

void Tutorialfather::update() {
    if (!visible) return;
    // A state may clear the guide (a fall out of the level): keep it alive
    // for the rest of the frame.
    auto self = shared_from_this();
    setUpPlayers();

    // A handler returns true when it has just changed state and the rest of the frame must be
    // skipped, the base update included. The new state then gets its first full update next time.
    bool ended = false;
    switch (state) {
        case Sprites::STATE_JUMPING: ended = updateJumping(); break;
        case Sprites::STATE_ATTACKING: updateAttacking(); break;
        case Sprites::STATE_CHASING: ended = updateChasing(); break;
        case Sprites::STATE_COMBAT_MODE: ended = updateCombatMode(); break;
        case Sprites::STATE_ANTICIPATION: updateAnticipation(); break;
        case Sprites::STATE_DAZED: updateDazed(); break;
        case Sprites::STATE_THROWN_BACK: updateThrownBack(); break;
        case Sprites::STATE_RECOVER: updateRecover(); break;
        case Sprites::STATE_PANIC: updatePanic(); break;
        case Sprites::STATE_TAUNT: updateTaunt(); break;
        case Sprites::STATE_TAUNT_ANGRY:
        case Sprites::STATE_CAPTURED: break;
        default: updateIdle(); break;
    }
    if (ended || state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;

    keepPromptOverPlayer();
    // A grabbed guide hangs in the air, so without this test the jump and fall clips would replace
    // the caught one.
    if (state != Sprites::STATE_TAUNT_ANGRY) airborneAnimation();
    fightHealthRule();
    emitHealingParticles();
    tidyLinkedLists();
    refillItem();
    GameObject::update();
    // Tested after all movement of the frame: he dies once y plus z is below the camera's lower
    // limit.
    if (Map::cameraLimitY < y + z) die();
}

// y grows downward, so a higher point has a smaller y. REST_GAP adds slack, letting a point
// slightly below his own y still count as level.
bool Tutorialfather::levelOrHigher(Float pointY) const { return y + REST_GAP >= pointY; }

bool Tutorialfather::onGround() const { return Sprites::onGround(this, 1); }

// Moves vx a fifteenth of the way to the wanted speed, scaled by friction. At speed 6 with both
// factors at 1, a standing start gives 0.4, then about 0.77. Turning round only flips the goal, so
// he slows down before going the other way.
void Tutorialfather::walkEasing(Float speed) {
    target_vx = facing * speed * moveSpeed;
    vx += (target_vx - vx) / 15 * friction;
}

// Stops adding at the limit but doesn't cut vy back, so the last step may pass it by less than one
// weight.
void Tutorialfather::gravity() {
    if (vy < MAX_FALL_SPEED) vy += weight;
}

void Tutorialfather::play(const std::string& animation, bool loop) {
    if (rig && rig->hasAnimation(animation)) rig->anim(animation, loop);
}

void Tutorialfather::queue(const std::string& animation, bool loop) {
    if (rig && rig->hasAnimation(animation)) rig->addAnim(animation, loop);
}

// Without a rig this is empty and matches no clip name. Callers then ask for a clip on each
// update, which play ignores.
std::string Tutorialfather::currentAnimation() const { return rig ? rig->currentAnimation() : ""; }

// Picks the clip for a guide off the ground. The name checks matter because this runs on every
// airborne update and would otherwise start the jump or fall clip afresh each time. A running jump
// clip is left alone on the way down, since fall is already queued behind it.
void Tutorialfather::airborneAnimation() {
    if (onGround()) return;
    const std::string current = currentAnimation();
    if (vy <= 0) {
        if (current != "jump") {
            play("jump", false);
            queue("fall", true);
        }
        return;
    }
    // Looks four rows below his own, row 14 when he is in row 10, so that the dive pose begins
    // before he reaches the water.
    if (Map::waterTile(Map::xToColumn(x), Map::yToRow(y) + 4) && vy > 3) {
        play("underwater_bomb", false);
    } else if (current != "jump" && current != "fall" && current != "underwater_bomb") {
        play("fall", false);
    }
}

// Routes are stored in the starting node under the destination's name. Index 1 is the next stop,
// so a route of three nodes gives the middle one. No destination, no route or a route of fewer
// than two nodes gives null.
std::shared_ptr<PathNode> Tutorialfather::nextOnRoute(const PathNode& from, const PathNode* destination) {
    if (!destination) return nullptr;
    auto route = from.paths.find(destination->name);
    if (route == from.paths.end() || route->second.size() < 2) return nullptr;
    return route->second[1];
}

// Chooses targetNode and walks toward it; false means there was no node to walk to and vx is
// unchanged.
bool Tutorialfather::steerAlongPath() {
    if (auto finder = PathFinder::getInstance()) {
        const Float reach = std::abs(NODE_REACH_FACTOR * width);
        for (const auto& n : finder->nodes) {
            // The player's node is left out so that it stays the goal once he gets there.
            if (!n || n == playerNode) continue;
            // Being close to a node moves the goal on to the one after it. If several nodes are in
            // reach the last in the list decides, and one without a route clears the goal, leaving
            // the choice to the fallback below.
            if (Utils::distanceBetweenPoints(x, y, n->x, n->y) < reach) targetNode = nextOnRoute(*n, playerNode.get());
        }
    }
    // With no goal he heads for the player's node if the target is near enough, otherwise for the
    // node closest to himself, to get back onto the network.
    if (!targetNode) {
        const bool near = target && Utils::distanceBetweenPoints(x, y, target->x, target->y) <= DIRECT_WALK_DISTANCE;
        targetNode = near ? playerNode : PathFinder::closestNode(this);
    }
    if (!targetNode) return false;
    targetNode->alpha = 0.5;
    const Float dx = targetNode->x - x;
    if (dx < 5) facing = -1;
    else if (dx > 5) facing = 1;
    walkEasing(WALK_SPEED);
    return true;
}

void Tutorialfather::walkStraightAt(const GameObject& o) {
    const Float dx = o.x - x;
    if (dx < 5) facing = -1;
    else if (dx > 5) facing = 1;
    walkEasing(WALK_SPEED);
}

// Too far on either axis is enough: with 480 and 240, a target 481 across at the same height
// breaks it. He then leaves the camera and frees his fighting place but keeps both target and
// state, so the chase itself goes on.
void Tutorialfather::leash(Float across, Float upDown) {
    if (!target) return;
    if (std::abs(x - target->x) > across || std::abs(y - target->y) > upDown) {
        Map::removeFromCameraTargets(this);
        releaseTargetSlots();
    }
}

bool Tutorialfather::updateChasing() {
    if (!targetNode) targetNode = PathFinder::closestNode(this);
    const auto& player = Sprites::player;
    // The main player moves, so the end of the route is looked up afresh on each update. For other
    // targets playerNode keeps its last value.
    if (target && target == player) playerNode = PathFinder::closestNode(player.get());
    if (targetNode && steerAlongPath()) {
        if (onGround()) {
            if (std::abs(vx) <= 0.5) {
                play("idle", true);
            } else if (currentAnimation() == "idle") {
                // Setting off from idle plays the short change-over clip with run queued behind
                // it. While that clip plays no branch applies, so it isn't cut off.
                play("idle2run", false);
                queue("run", true);
            } else if (currentAnimation() != "idle2run") {
                play("run", true);
            }
        }
        gravity();
        // Jumps only from the ground, with the node less than 80 to the side and above him.
        // Returning here skips this frame's move, so the jump starts from the spot where it was
        // decided.
        if (onGround() && std::abs(x - targetNode->x) < 80 && targetNode->y < y) {
            changeState(Sprites::STATE_JUMPING);
            return true;
        }
        if (target && target == player) {
            if (std::abs(x - player->x) < 240 && std::abs(y - player->y) < 80) {
                // Only a guide who already holds one of the player's two attacker slots may fight;
                // the others wait their turn.
                const bool fighting = player->attacker_left.get() == this || player->attacker_right.get() == this;
                changeState(fighting ? Sprites::STATE_COMBAT_MODE : Sprites::STATE_AWAIT_COMBAT);
            }
        } else if (target && std::abs(x - target->x) < width && std::abs(y - target->y) < 80) {
            changeState(Sprites::STATE_IDLE);
        }
    }
    leash(480, 240);
    // No collision is reported as the nullSprite object, so that is what the result is compared
    // with.
    if (Sprites::collideWithEnemy(this, true) != Sprites::nullSprite) {
        prevState = state;
        changeState(Sprites::STATE_ATTACKING);
    }
    Sprites::move(this);
    return false;
}

bool Tutorialfather::updateJumping() {
    // In the air he steers until he is within 10 units of the node's column, then sheds a tenth of
    // his speed per update, 6 to 5.4 to 4.86, so as to drop onto it instead of flying past.
    if (!targetNode || std::abs(x - targetNode->x) > 10) walkEasing(WALK_SPEED);
    else vx *= 0.9;
    leash(480, 160);
    gravity();
    Sprites::move(this);
    // At a wall-jump node he takes the next stop, turns to it and jumps again if it is higher. If
    // it is not, he falls on toward it in the same jump.
    if (targetNode && targetNode->wallJump && std::abs(x - targetNode->x) < 80 && std::abs(y - targetNode->y) < 30) {
        auto smoke = std::make_shared<Anim>(Anim::Params{
            .image = "wallJumpSmoke0001", .facing = facing, .layer = 5, .frames = 26, .scale = 1, .frameRate = 2});
        if (Sprites::add(smoke, true, false, x, y, z)) smoke->xScale = smoke->yScale = 1.5;
        // At the end of the route the guide keeps aiming at the last node.
        if (auto next = nextOnRoute(*targetNode, playerNode.get())) targetNode = next;
        facing = x <= targetNode->x ? 1 : -1;
        if (targetNode->y < y) {
            changeState(Sprites::STATE_JUMPING);
            return true;
        }
    }
    return false;
}

void Tutorialfather::updateIdle() {
    vx *= 0.9;
    if (onGround() && currentAnimation() != "idle") play("idle", true);
    const Int before = timer;
    timer += 1;
    // The count is tested before it is raised, so the first step runs on the 21st idle update and
    // then on each one after. Entering idle again zeroes the timer and brings back the pause.
    if (before >= IDLE_SETTLE_FRAMES && Sprites::player) {
        facing = x > Sprites::player->x ? -1 : 1;
        runStep();
    }
    gravity();
    Sprites::move(this);
}

void Tutorialfather::updatePanic() {
    walkEasing(PANIC_SPEED);
    gravity();
    Sprites::move(this);
    // A one in a hundred chance per update, so he turns about once in 100 updates on top of
    // turning at walls.
    if (Utils::randomFloat(0, 1) < 0.01) facing = -facing;
}

// The equality makes him wave once per taunt. No walking, gravity or move is applied here, so he
// stays where he was when the taunt began.
void Tutorialfather::updateTaunt() {
    timer += 1;
    if (timer == TAUNT_WAVE_FRAME) {
        play("wave", false);
        queue("idle", true);
    }
}

// ------------------------------------------------------------ collisions

void Tutorialfather::horizontalCollision(Int direction, bool keepMoving) {
    // While he is being knocked back even the base class's wall response is skipped.
    if (state == Sprites::STATE_THROWN_BACK) return;
    GameObject::horizontalCollision(direction, keepMoving);
    switch (state) {
        case Sprites::STATE_PATROLLING:
        case Sprites::STATE_PANIC:
            if (onGround() && !platform) {
                // Stopping first makes walkEasing build up speed from zero in the new direction
                // instead of pressing on into the wall.
                vx = 0;
                facing = -facing;
            }
            break;
        case Sprites::STATE_CHASING:
            // With a path finder only the node's height matters, and without a node he doesn't
            // jump. The target's height is used only when there is no path finder at all.
            if (PathFinder::pathfinder) {
                if (targetNode && levelOrHigher(targetNode->y)) changeState(Sprites::STATE_JUMPING);
            } else if (target && levelOrHigher(target->y)) {
                changeState(Sprites::STATE_JUMPING);
            }
            break;
        case Sprites::STATE_COMBAT_MODE:
            // The direction test limits the jump to a wall he is facing, so backing into one
            // doesn't set it off.
            if (target && levelOrHigher(target->y) && facing == direction) changeState(Sprites::STATE_JUMPING);
            break;
        default:
            break;
    }
}

void Tutorialfather::verticalCollision(Int direction) {
    // Must read vy before the base class handles the collision, which may change it. The
    // constructor sets canBeUpThrusted, so the screen shakes only if that has been switched off
    // since.
    if (vy > 1 && !canBeUpThrusted) Game::shakeScreen(4, 0.1);
    GameObject::verticalCollision(direction);
    // Only a landing counts: a direction below 1, such as a bumped ceiling, leaves the jump
    // running. After landing he goes back to the fight he jumped from, else on with the chase,
    // else to idle and out of the camera's targets.
    if (direction < 1 || state != Sprites::STATE_JUMPING) return;
    if (prevState == Sprites::STATE_COMBAT_MODE) {
        changeState(Sprites::STATE_COMBAT_MODE);
    } else if (target) {
        changeState(Sprites::STATE_CHASING);
    } else {
        Map::removeFromCameraTargets(this);
        changeState(Sprites::STATE_IDLE);
    }
}
