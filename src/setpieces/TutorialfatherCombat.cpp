// The guide's fighting: combat mode against the linked blobs, the attack
// with its combo and hit boxes, the wind-up, the reactions to hits, the hit
// and kill callbacks and its death.
#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "setpieces/Tutorialfather.h"
#include "world/Impact.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Fights the linked blobs on the guide's behalf and plays out what blows do to him. Combat mode
// picks the nearest blob, walks up to it and switches to the attacking state on contact;
// startAttack then chooses an animation and a length, and updateAttacking counts timer up to that
// length and places the hit boxes through blow. prevState names the state an attack returns to, so
// it is set before the attack begins. A hit leads through the dazed state to a wind-up and a new
// attack, or back to chasing.
constexpr Int SHORT_ATTACK = 14;
constexpr Int STRONG_ATTACK = 26;
constexpr Float BLOW_PUSH = 4;
// A target this tough, or with exactly one point of health, takes the combo
// instead of the strong attack.
constexpr Float STURDY_HP = 999;

// The second test reads totalHp, not the health left, so a blob worn down to its last point of
// several is not sturdy. Exactly 999 hp is not sturdy either; 1000 is.
bool sturdy(const GameObject& o) { return o.hp > STURDY_HP || o.totalHp == 1; }
}  // namespace

// ------------------------------------------------------------ combat mode

bool Tutorialfather::updateCombatMode() {
    // tidyLinkedLists takes cleared blobs out of this list, so an empty one means the fight is
    // won. The step number moves on here because step 10 of runStep merely re-enters combat mode.
    if (blobLinkages.empty()) {
        changeState(Sprites::STATE_IDLE);
        tutorialPosition += 1;
        // The fight is over: a later jump lands back in the walk, not in a
        // combat mode that would find no blobs and skip a tutorial step.
        prevState = Sprites::STATE_IDLE;
        return true;
    }
    // Keeps the closest blob that can be hit. When none qualifies, target stays as it was, and the
    // guide goes on toward that.
    Float best = 99999;
    for (const auto& blob : blobLinkages) {
        if (!blob || !blob->canBeHit || blob->team == team || blob == Sprites::nullSprite ||
            blob->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            continue;
        }
        const Float d = Utils::distanceBetweenPoints(x, y, blob->x, blob->y);
        if (d < best) {
            best = d;
            target = blob;
        }
    }
    if (!target || target == Sprites::nullSprite) return false;

    if (!targetNode) targetNode = PathFinder::closestNode(this);
    playerNode = PathFinder::closestNode(target.get());
    if (std::abs(target->y - y) < SAME_FLOOR) {
        // A blob on the guide's floor is walked at straight: the node nearest
        // to it may lie beyond a shut gate, where a walk along the nodes
        // would pin the guide against the gate for good.
        walkStraightAt(*target);
        // Dropped so that the next frame looks up the node nearest to the guide again; after a
        // straight walk the old one may lie well behind him.
        targetNode = nullptr;
    } else {
        steerAlongPath();
    }
    // From idle the start-up animation plays first with run queued behind it. While idle2run is
    // current nothing new is asked for, as that would cut it short.
    if (std::abs(vx) <= 0.5) {
        play("idle", true);
    } else if (currentAnimation() == "idle") {
        play("idle2run", false);
        queue("run", true);
    } else if (currentAnimation() != "idle2run") {
        play("run", true);
    }
    // An air attack that ends here leaves its lift: without a fall the guide
    // would rise out of the level and the fight never end.
    if (!onGround()) gravity();
    Sprites::move(this);
    if (Sprites::collideWithEnemy(this, true) != Sprites::nullSprite) {
        prevState = Sprites::STATE_COMBAT_MODE;
        changeState(Sprites::STATE_ATTACKING);
    }
    return false;
}

// ------------------------------------------------------------ the attack

void Tutorialfather::startAttack() {
    Audio::playSwipeSound();
    timer = 0;
    const bool grounded = onGround();
    // The probe box reaches out on the side he faces: at x 100 with range 60 it spans 100 to 160
    // facing right and 40 to 100 facing left. Its height runs from 10 above his own down to his
    // feet.
    const Int x0 = toInt(std::floor(x)) - (facing < 0 ? range : 0);
    const Int y0 = toInt(std::floor(y));
    bool foundSturdy = false;
    bool launchable = false;
    bool strong = false;
    // The loop stops at the first enemy inside the box, so list order decides the attack, not
    // distance. If the box is empty, the plain combo follows.
    for (const auto& o : Sprites::spriteCanBeHit) {
        if (!o || !o->canBeHit || o->invincible > 0 || o->team == team) continue;
        if (!Sprites::collidingWithRect(o.get(), x0, y0 - height - 10, range, height + 10, 9)) continue;
        if (sturdy(*o)) {
            foundSturdy = true;
            launchable = o->canBeUpThrusted;
        } else {
            strong = true;
        }
        break;
    }

    if (strong) {
        attackLength = STRONG_ATTACK;
        if (grounded) {
            play("attack4", false);
        } else {
            play("attack4air", false);
            vy = -5;
        }
    } else if (!grounded) {
        // The third air attack gets the long length and so strikes twice, at frames 3 and 14.
        // Against a sturdy target the air combo runs 1, 2, 3, 1, otherwise 1, 2, 1.
        attackLength = combo == 3 ? STRONG_ATTACK : SHORT_ATTACK;
        play("attack" + std::to_string(combo) + "air", false);
        const Int limit = foundSturdy ? 3 : 2;
        combo = combo < limit ? combo + 1 : 1;
    } else {
        // A combo begun in the air does not carry over to the ground. There a sturdy target gets
        // 1, 2, 3, 4, with the launch in place of 4 if it can be thrust up; otherwise the count
        // turns back after 3.
        if (!prevAttackOnGround) combo = 1;
        attackLength = SHORT_ATTACK;
        if (foundSturdy && launchable && combo == 4) {
            play("attacklaunch", false);
            vy = -12;
            combo = 1;
        } else {
            play("attack" + std::to_string(combo), false);
            const Int limit = foundSturdy ? 4 : 3;
            combo = combo < limit ? combo + 1 : 1;
        }
    }
    prevAttackOnGround = onGround();
}

void Tutorialfather::blow(Int attackType, bool forward) {
    // The callbacks hold the guide weakly: if he is gone when the hit box reports, lock gives null
    // and nothing is called, where a raw this would dangle.
    std::weak_ptr<GameObject> weak = weak_from_this();
    auto onHit = [weak](const std::shared_ptr<GameObject>& victim) {
        if (auto self = std::dynamic_pointer_cast<Tutorialfather>(weak.lock())) self->sleep(victim);
    };
    auto onKill = [weak](const std::shared_ptr<GameObject>& victim) {
        if (auto self = std::dynamic_pointer_cast<Tutorialfather>(weak.lock())) self->kill(victim);
    };
    auto impact = std::make_shared<Impact>(Impact::Params{.origin = shared_from_this(),
                                                          .team = team,
                                                          .power = damage,
                                                          .attackType = attackType,
                                                          .width = range,
                                                          .height = height + 10,
                                                          .facing = facing,
                                                          .timer = 1,
                                                          .hitCallBack = onHit,
                                                          .killCallBack = onKill});
    Sprites::add(impact, true, false, forward ? x + (range >> 1) * facing : Float{x}, y, z);
}

void Tutorialfather::updateAttacking() {
    const Int t = timer;
    const bool launching = currentAnimation() == "attacklaunch";
    // A launch keeps its speed for its first seven frames and until he lands. Otherwise a tenth is
    // lost per frame, so a push of 4 becomes 3.6 and then 3.24.
    if (!(launching && (t < 7 || !onGround()))) {
        vx *= 0.9;
        vz *= 0.9;
    }
    Sprites::move(this);
    timer += 1;
    // The blow frames below (3, 6 and 14) lie under the length of the attack they belong to, so a
    // swing has struck before it ends here.
    if (timer >= attackLength) changeState(prevState);
    if (timer == 3) {
        if (onGround()) {
            auto smoke = std::make_shared<Anim>(Anim::Params{
                .image = "runningSmoke0001", .facing = facing, .layer = 5, .frames = 30, .scale = 1, .frameRate = 2});
            if (Sprites::add(smoke, true, false, x, y + 5, z)) smoke->xScale = smoke->yScale = 1.5;
        }
        if (currentAnimation() == "attack3air") {
            vx = facing * BLOW_PUSH;
            blow(Sprites::ATTACK_NORMAL, true);
        }
    }
    if (timer == 6 && attackLength == SHORT_ATTACK) {
        if (currentAnimation() == "attacklaunch") {
            blow(Sprites::ATTACK_UP_THRUST, false);
        } else {
            vx = facing * BLOW_PUSH;
            blow(Sprites::ATTACK_NORMAL, true);
        }
    }
    if (timer == 14 && attackLength == STRONG_ATTACK) {
        vx = facing * BLOW_PUSH;
        blow(Sprites::ATTACK_NORMAL, true);
    }
}

// ------------------------------------------------------------ reactions

void Tutorialfather::updateAnticipation() {
    yScale += (0.5 - yScale) / 10;
    if (vy < MAX_FALL_SPEED) vy += weight;
    target_vx = 0;
    vx += (0 - vx) / 15 * friction;
    Sprites::move(this);
    // The old value is tested, so a timer of 2 gives three frames of wind-up.
    if (timer-- <= 0) changeState(Sprites::STATE_ATTACKING);
}

void Tutorialfather::updateDazed() {
    vx = friction * 0.9 * vx;
    // Held at zero, so a guide struck in the air hangs there until the daze ends.
    vy = 0;
    // A timer of 3 ends the daze on the third frame. The choice rests on target, not on whoever
    // struck him, and measures sideways distance alone.
    if (timer-- < 2) {
        if (target && std::abs(target->x - x) <= range) {
            facing = target->x < x ? -1 : 1;
            changeState(Sprites::STATE_ANTICIPATION);
        } else {
            changeState(Sprites::STATE_CHASING);
        }
    }
    Sprites::move(this);
}

void Tutorialfather::updateThrownBack() {
    // The limit is tested before the weight is added, so the fall can end up to one weight faster
    // than MAX_FALL_SPEED.
    if (vy < MAX_FALL_SPEED) vy += weight;
    Sprites::move(this);
    if (onGround()) changeState(Sprites::STATE_RECOVER);
}

void Tutorialfather::updateRecover() {
    if (vy < MAX_FALL_SPEED) vy += weight;
    vx = friction * 0.8 * vx;
    Sprites::move(this);
    if (timer-- < 2) changeState(Sprites::STATE_CHASING);
}

bool Tutorialfather::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int) {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    if (attackType != Sprites::ATTACK_NO_REACTION && invincible <= 0) {
        // Must come before the change to dazed, because enemyHit looks at whether he was
        // patrolling or idle. A blow without a reaction skips both calls but still reaches
        // GameObject::hit.
        enemyHit(attackType, attacker, damageTaken);
        changeState(Sprites::STATE_DAZED);
    }
    return GameObject::hit(damageTaken, attackType, std::move(attacker));
}

void Tutorialfather::enemyHit(Int, const std::shared_ptr<GameObject>&, Float damageTaken) {
    // A blow that takes the last health raises no alarm: 5 health less 5 damage stops here.
    if (hp - damageTaken <= 0) return;
    if (state != Sprites::STATE_PATROLLING && state != Sprites::STATE_IDLE) return;
    auto mark = std::make_shared<PopUpParticle>(
        PopUpParticle::Params{.image = "exclamation_mark", .target = shared_from_this(), .yDist = -height - 30});
    Sprites::add(mark, true, false, x, y - height - 30, z);
    newTarget(Sprites::getTarget(this));
    changeState(Sprites::STATE_CHASING);
}

void Tutorialfather::sleep(const std::shared_ptr<GameObject>& victim) {
    Game::shakeScreen(1.3, 0.1);
    if (!victim) return;
    auto splash = std::make_shared<Anim>(Anim::Params{.image = "hitSplash0001",
                                                      .fade = 0,
                                                      .facing = facing,
                                                      .rotation = 0.01,
                                                      .alpha = 1,
                                                      .layer = 5,
                                                      .weight = 0,
                                                      .frames = 9,
                                                      .vx = 0,
                                                      .vy = 0,
                                                      .alignment = 48,
                                                      .destroyOnImpact = false,
                                                      .scaleIn = true,
                                                      .scale = 2,
                                                      .frameRate = 2});
    Sprites::add(splash, true, false, victim->x, victim->y - (victim->height >> 1), victim->z);
}

void Tutorialfather::kill(const std::shared_ptr<GameObject>&) {
    Game::sleep = 3;
    Game::flashScreen(0, 0.05, 0.5);
    Game::shakeScreen(3, 0.1);
}

void Tutorialfather::die() {
    // Keeps a guide who is already being cleared from being taken apart, and bursting into pieces,
    // a second time.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::die();
    releaseTargetSlots();
    blockLinkages.clear();
    blobLinkages.clear();
    Map::removeFromCameraTargets(this);
    enemyDie();
}

void Tutorialfather::enemyDie() {
    for (Int i = 1; i <= 8; ++i) {
        auto piece = std::make_shared<Anim>(Anim::Params{.image = "playerParticles000" + std::to_string(i),
                                                         .fade = 0.02,
                                                         .facing = 1,
                                                         .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                         .alpha = 1,
                                                         .layer = layer,
                                                         .weight = 0.8});
        if (!Sprites::add(piece, true, false, x, y, z)) continue;
        // One draw less another spreads the pieces to both sides alike; the negative vy throws
        // them up and their weight brings them down.
        const Int right = Utils::randomInt(5);
        piece->vx = right - Utils::randomInt(5);
        piece->vy = -Utils::randomInt(10) - 10;
    }
}
