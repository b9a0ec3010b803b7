/*
 * Drives a minion of the pirate boss as a state machine stepped by update. It walks the path nodes
 * toward its chosen target, winds up on touching that target while grounded, strikes through an
 * Impact and walks again; knockAway puts it in a daze. Once the boss is dazed it turns to a
 * retreat, which uses the same path walking with the boss's node as goal and ends in showYolk on
 * the boss. targetNode is the node being walked to and playerNode the one nearest the current
 * goal, so in a retreat playerNode belongs to the boss's side.
 */
#include "bosses/Boss_pirate_minion.h"

#include <cmath>
#include <exception>
#include <utility>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/BossRules.h"
#include "bosses/Boss_pirate.h"
#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/Impact.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

Float distance(const GameObject& a, const GameObject& b) { return Utils::distanceBetweenPoints(a.x, a.y, b.x, b.y); }

// The next hop from `from` toward `to`: entry 1 of from's stored route to
// the node of to's name; null when there is none.
std::shared_ptr<PathNode> nextHop(const PathNode& from, const PathNode& to) {
    auto it = from.paths.find(to.name);
    // With a stored route A, B, C the hop is B. A route of a single entry leads nowhere further
    // and counts as none.
    if (it == from.paths.end() || it->second.size() < 2) return nullptr;
    return it->second[1];
}

}  // namespace

Boss_pirate_minion::Boss_pirate_minion(std::string rigName) : rigName(std::move(rigName)) {
    layer = 4;
    width = 160;
    height = 112;
    weight = 0.8;
    canBeHit = true;
}

// The rig takes shared_from_this, which cannot be used in a constructor, so it is built here. If
// that throws, the error is traced, rig stays null and the minion still enters its moving state.
void Boss_pirate_minion::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>(rigName, shared_from_this(), 1.0, "jump");
        rig->mixAllAnimations(0.1);
    } catch (const std::exception& e) {
        TRACE("Boss_pirate minion skeleton " + rigName + ": " + e.what());
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    changeState(Sprites::STATE_MOVING);
    // Every minion enters with the same hop.
    vy = JUMP_SPEED;
}

// Lets go of the shared nodes before the base class clears, so a cleared minion keeps none of them
// alive.
void Boss_pirate_minion::clear() {
    targetNode = nullptr;
    playerNode = nullptr;
    bossNode = nullptr;
    GameObject::clear();
}

bool Boss_pirate_minion::nearTargetNode() const { return targetNode && distance(*this, *targetNode) < NODE_REACH; }

bool Boss_pirate_minion::fellOut() const { return y > Main::STAGE_HEIGHT + Map::screenLockedBottom; }

// Chooses the node to walk to and the side to face. targetNode lasts from call to call and changes
// only near a node other than the goal's, so between nodes the minion holds its course; playerNode
// is looked up afresh each time because the goal moves.
void Boss_pirate_minion::followPathToPlayer(const std::shared_ptr<GameObject>& goal) {
    if (!targetNode) targetNode = PathFinder::closestNode(this);
    playerNode = goal ? PathFinder::closestNode(goal.get()) : nullptr;
    if (!targetNode) return;

    auto finder = PathFinder::getInstance();
    bool onNode = false;
    std::shared_ptr<PathNode> hop;
    if (finder && playerNode) {
        // The loop has no break: with several nodes in reach the last in the list decides the hop,
        // a null one included. The goal's own node is skipped, so a minion near that one alone
        // keeps its target.
        for (const auto& n : finder->nodes) {
            if (!n || n == playerNode) continue;
            if (distance(*this, *n) < NODE_REACH) {
                onNode = true;
                hop = nextHop(*n, *playerNode);
            }
        }
    }
    if (onNode) {
        // On a node without a hop, a distant goal sends the minion to its nearest node to pick up
        // a route again, while a close one is approached through the goal's own node.
        if (hop) {
            targetNode = hop;
        } else if (goal && distance(*this, *goal) > FAR_FROM_GOAL) {
            targetNode = PathFinder::closestNode(this);
        } else {
            targetNode = playerNode;
        }
    }
    if (!targetNode) return;

    const Float dx = targetNode->x - x;
    if (dx < 5) {
        facing = 1;
    } else if (dx > 5) {
        facing = -1;
    }
    // y grows downward, so this asks for a node higher than the minion. One 60 pixels to the side
    // and above sets off a jump; one 90 pixels off, or level, does not yet.
    if (Sprites::onGround(this) && std::abs(x - targetNode->x) < 80 && y > targetNode->y) vy = JUMP_SPEED;
}

void Boss_pirate_minion::update() {
    if (!Sprites::player) return;
    target = BossRules::chooseTarget(*this);
    if (!target) return;

    // Noted before the switch so that a minion already retreating skips the check after it.
    // Otherwise a boss still dazed would make it enter the retreat again every frame, with a new
    // exclamation mark each time.
    const Int stateAtStart = state;
    switch (state) {
        case Sprites::STATE_MOVING: updateMoving(); break;
        case Sprites::STATE_ANTICIPATION:
            vx *= 0.9;
            if (BossRules::completed(*this)) changeState(Sprites::STATE_ATTACKING);
            break;
        case Sprites::STATE_ATTACKING:
            vx *= 0.9;
            if (BossRules::completed(*this)) changeState(Sprites::STATE_MOVING);
            break;
        case Sprites::STATE_DAZED:
            if (!Sprites::onGround(this)) vy += weight;
            // Sheds a fifteenth of the speed each frame: the 15 that knockAway gives becomes 14,
            // then about 13.1.
            vx += (0 - vx) / 15;
            Sprites::move(this);
            if (BossRules::completed(*this)) changeState(Sprites::STATE_MOVING);
            break;
        case Sprites::STATE_RETREAT:
            if (updateRetreat()) return;
            break;
        default: break;
    }

    if (stateAtStart != Sprites::STATE_RETREAT) {
        auto boss = Boss_pirate::getInstance();
        if (boss && boss->state == Sprites::STATE_DAZED) changeState(Sprites::STATE_RETREAT);
        pushBack();
    }
    finishFrame();
}

void Boss_pirate_minion::updateMoving() {
    // Read once, before any jump or move of this frame. A jump begun in followPathToPlayer is
    // still treated as grounded here, and the jump animation follows on the first frame found
    // airborne.
    const bool grounded = Sprites::onGround(this);
    if (grounded) {
        followPathToPlayer(target);
        if (!targetNode) {
            // Nowhere to walk: it stands where it is.
            vx = 0;
            if (BossRules::current(*this) != "animation") BossRules::play(*this, "animation", true);
        } else if (nearTargetNode() && targetNode == playerNode) {
            // At the goal's own node it turns to the target and lets its speed fade, until the
            // collision test below starts a swing or the goal moves to another node.
            facing = target->x > x ? -1 : 1;
            BossRules::play(*this, "animation", true);
            vx *= 0.9;
        } else {
            // Facing is 1 toward the left and -1 toward the right, hence the minus sign: facing -1
            // gives +RUN_SPEED.
            vx = facing * -RUN_SPEED;
            const std::string playing = BossRules::current(*this);
            if (playing == "jump" || playing == "animation") BossRules::play(*this, "run", true);
        }
    } else {
        updateAirborne();
    }
    // A minion that meets its target in mid-air finishes the jump first; only a grounded one winds
    // up.
    if (grounded && Sprites::areColliding(this, target.get())) changeState(Sprites::STATE_ANTICIPATION);
    Sprites::move(this);
}

void Boss_pirate_minion::updateAirborne() {
    // Within 10 pixels of the node's column the sideways speed fades, so the jump tends to come
    // down there and not beyond it. Farther out it keeps the speed it took off with.
    if (targetNode && std::abs(x - targetNode->x) <= 10) vx *= 0.9;
    if (BossRules::current(*this) == "run") BossRules::play(*this, "jump", false);
    vy += weight;
}

// Runs along the ground as updateMoving does, then steers the last jump onto the boss's node. True
// tells update that the minion is spent and its finishFrame is to be skipped.
bool Boss_pirate_minion::updateRetreat() {
    auto boss = Boss_pirate::getInstance();
    if (!bossNode) {
        // No boss node to run to: counted as back in the boss at once.
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        if (boss) boss->showYolk();
        return true;
    }
    followPathToPlayer(bossNode);
    if (Sprites::onGround(this)) {
        if (!targetNode) {
            vx = 0;
        } else {
            vx = facing * -RUN_SPEED;
            const std::string playing = BossRules::current(*this);
            if (playing == "jump" || playing == "animation") BossRules::play(*this, "run", true);
        }
    } else {
        if (boss) {
            Float yolkX = 0;
            // Carries the node along with the boss's Yolk bone, the height written straight into
            // it and the x by way of yolkX. The path was already chosen above, so it takes the new
            // place into account a frame later.
            BossRules::bonePosition(*boss, "Yolk", yolkX, bossNode->y);
            bossNode->x = yolkX;
        }
        const bool homing = targetNode && targetNode == playerNode;
        if (homing && vy > 0) {
            vx = 0;
            // Closes a fifth of the gap each frame, so 100 pixels become 80, then 64. vx is zeroed
            // first, or the run speed would add to this and carry it past.
            x += (targetNode->x - x) / 5;
        }
        // It vanishes into the boss only while falling.
        if (homing && vy > 0 && nearTargetNode()) {
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            if (boss) boss->showYolk();
            return true;
        }
        updateAirborne();
    }
    Sprites::move(this);
    return false;
}

// Bars the way to one that moves into the minion. With the minion at 500, one at 460 moving right
// gets away -1 and a vx of -4; one standing still or already leaving is not touched.
void Boss_pirate_minion::pushBack() {
    auto b = Sprites::collideWithEnemy(this);
    if (!b || b == Sprites::nullSprite) return;
    if ((b->x < x && b->vx > 0) || (b->x > x && b->vx < 0)) {
        const Int away = x > b->x ? -1 : 1;
        // One with a wall at its back is let through instead: pushed into the
        // wall and held there, it could never get round the minion.
        if (wallBehind(*b, away)) return;
        b->dontMoveCount = 15;
        b->vx = 4 * away;
    }
}

bool Boss_pirate_minion::wallBehind(const GameObject& other, Int away) {
    // Probes just past the far edge of the other's body. Its y is at the feet, so y - 1 falls in
    // the row the body stands in and not in the floor; the row above is tested too, for a wall at
    // body height.
    const Float behindX = other.x + away * (other.width / 2.0 + WALL_MARGIN);
    const Int row = Map::yToRow(other.y - 1);
    return Map::solid(Map::xToColumn(behindX), row) || Map::solid(Map::xToColumn(behindX), row - 1);
}

void Boss_pirate_minion::knockAway(const std::shared_ptr<GameObject>& attacker) {
    changeState(Sprites::STATE_DAZED);
    // Without an attacker the two positions are equal, the comparison fails and the minion flies
    // left.
    const Float fromX = attacker ? attacker->x : x;
    vx = x > fromX ? 15 : -15;
}

void Boss_pirate_minion::changeState(Int newState, bool flag) {
    GameObject::changeState(newState, flag);
    switch (newState) {
        case Sprites::STATE_MOVING: BossRules::play(*this, "run", true); break;
        case Sprites::STATE_ANTICIPATION:
            if (target) facing = target->x > x ? -1 : 1;
            BossRules::play(*this, "anticipation", false);
            // The warning over its head before every swing, the first one
            // included: the wind-up alone was missed.
            exclaim();
            break;
        case Sprites::STATE_ATTACKING: {
            // The callbacks hold the minion weakly: should it be gone when the Impact reports a
            // hit, lock gives null and nothing happens. A shared pointer in them would keep it
            // alive as long as the Impact.
            std::weak_ptr<GameObject> weak = weak_from_this();
            auto onHit = [weak](const std::shared_ptr<GameObject>& struck) {
                if (auto self = std::dynamic_pointer_cast<Boss_pirate_minion>(weak.lock())) self->impact(struck);
            };
            auto onKill = [weak](const std::shared_ptr<GameObject>& struck) {
                if (auto self = std::dynamic_pointer_cast<Boss_pirate_minion>(weak.lock())) self->impactKill(struck);
            };
            // The blow is placed 40 pixels ahead of the minion: facing -1, to the right, gives x +
            // 40.
            Sprites::add(std::make_shared<Impact>(Impact::Params{.origin = shared_from_this(),
                                                                 .team = team,
                                                                 .power = 1,
                                                                 .attackType = Sprites::ATTACK_KNOCK_BACK,
                                                                 .width = 160,
                                                                 .height = 80,
                                                                 .facing = facing,
                                                                 .timer = 1,
                                                                 .hitCallBack = onHit,
                                                                 .killCallBack = onKill}),
                         true, false, x - 40 * facing, y, z);
            BossRules::play(*this, "attack", false);
            break;
        }
        case Sprites::STATE_DAZED: BossRules::play(*this, "hit", false); break;
        case Sprites::STATE_RETREAT:
            BossRules::play(*this, "run", true);
            bossNode = BossRules::namedNode("boss", "Boss_pirate minion");
            // A blow during the retreat could turn it into a daze and hold up the yolk's return.
            // Nothing in this class sets the flag back.
            canBeHit = false;
            exclaim();
            break;
        default: break;
    }
}

// The mark starts at the same height that yDist then keeps above the target: with a height of 112,
// both come to 142 pixels above the feet.
void Boss_pirate_minion::exclaim() {
    Sprites::add(std::make_shared<PopUpParticle>(PopUpParticle::Params{
                     .image = "exclamation_mark", .target = shared_from_this(), .yDist = -30 - height}),
                 true, true, x, y - height - 30, z);
}

void Boss_pirate_minion::impactKill(const std::shared_ptr<GameObject>&) {}

void Boss_pirate_minion::impact(const std::shared_ptr<GameObject>& struck) {
    if (!struck) return;
    Game::shakeScreen(4, 0.1);
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "hitSplash0001",
                                                     .facing = facing,
                                                     .rotation = 0.01,
                                                     .layer = 5,
                                                     .frames = 9,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 2}),
                 true, true, struck->x, y - height / 2.0, struck->z);
    // Subtracting two random shares of a half size scatters the chips around the middle of the
    // body, denser toward the centre. For 160 by 112 that is up to 80 pixels to either side and 56
    // above or below mid-height.
    const Float halfW = std::floor(width / 2.0);
    const Float halfH = std::floor(height / 2.0);
    for (int i = 0; i < 6; ++i) {
        const Float spin = Utils::randomFloat(0, Utils::DEGREES_360);
        const Float r1 = Utils::randomFloat(0, 1), r2 = Utils::randomFloat(0, 1);
        const Float r3 = Utils::randomFloat(0, 1), r4 = Utils::randomFloat(0, 1);
        auto chip = Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "white_square",
                                                                     .fade = 0.02,
                                                                     .rotation = spin,
                                                                     .layer = layer,
                                                                     .weight = 0.5,
                                                                     .alignment = 48,
                                                                     .scaleIn = true,
                                                                     .scale = 25}),
                                 true, true, x + halfW * r1 - halfW * r2, y - halfH + halfH * r3 - halfH * r4, z);
        // A chip the full table refused is skipped.
        if (!chip) continue;
        // The chips fly away from the one struck, back over the minion's own side.
        const Float side = x > struck->x ? 1 : -1;
        chip->vx = side * (4 + Utils::randomInt(5));
        chip->vy = -6 - Utils::randomInt(5);
    }
}
