// The player's sword (ground combo, air combo, up-launch, finishing blow and
// critical strikes), its hit and kill callbacks with the upgrade perks, and
// the rock throw.
#include <cmath>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "enemies/Pouncer.h"
#include "enemies/WallCrab.h"
#include "items/PlayerProfile.h"
#include "items/Rock.h"
#include "player/ElectricPulse.h"
#include "player/Player.h"
#include "player/TurtleRocket.h"
#include "ui/HUD.h"
#include "world/Impact.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Frames a swing lasts. updateAttacking also compares attackLength with these two to choose the
// frame of the blow, 6 for a short swing and 14 for a long one, so the values must stay different
// and the long one above 14.
constexpr Int SHORT_SWING = 14;
constexpr Int LONG_SWING = 26;
// The finishing blow's hit box is this tall.
constexpr Int FINISHER_HEIGHT = 200;
// The kill's puff: its alpha falls by this much a frame (gone in ten frames)
// while it swells to this scale of its 40-pixel disc.
constexpr Float KILL_BURST_FADE = 0.09;
constexpr Float KILL_BURST_SCALE = 3;

// A white puff at the foe that swells and fades in a few frames: the blow
// that kills is marked where it lands, not by lightening the whole screen.
void killBurst(const GameObject& target) {
    auto puff = std::make_shared<Anim>(Anim::Params{.image = "WhiteImpact",
                                                    .fade = KILL_BURST_FADE,
                                                    .alpha = 0.9,
                                                    .layer = 5,
                                                    .alignment = 48,
                                                    .scaleIn = true,
                                                    .scale = 0.5,
                                                    .targetScale = KILL_BURST_SCALE});
    // With alignment 48 the position is already the middle of the body; otherwise y is its lower
    // edge and half the height is taken off, so y 300 and height 80 put the puff at 260.
    const Float middle = target.alignment == 48 ? target.y : target.y - target.height / 2.0;
    Sprites::add(puff, true, false, target.x, middle, target.z);
}
}  // namespace

// Starts a swing on a fresh press and tells whether it did. Sideways speed is dropped first, so
// the swing begins from a standstill and gets its push later, on the frame of the blow.
bool Player::canAttack() {
    if (disableAttack) return false;
    if (attackReleased && controller->A_LEFT) {
        vx = 0;
        attackReleased = false;
        changeState(Sprites::STATE_ATTACKING);
        return true;
    }
    return false;
}

// Picks the animation, the length of the swing and the next combo step. It deals no damage itself:
// updateAttacking counts the timer up from the zero set here and strikes on fixed frames.
void Player::enterAttacking() {
    Audio::playSwipeSound();
    timer = 0;
    const bool onGround = Sprites::onGround(this);

    // The first hittable object in reach decides the swing.
    std::shared_ptr<GameObject> inReach;
    // The reach box starts at the player's middle and extends only forward. With x 100 and range
    // 60 it covers 100 to 160 facing right and 40 to 100 facing left.
    const Int left = static_cast<Int>(std::floor(x)) - (facing < 0 ? range : 0);
    const Int top = static_cast<Int>(std::floor(y)) - (height + 10);
    // The list's order decides, not the distance: the search stops at the first object that
    // passes.
    for (const auto& o : Sprites::spriteCanBeHit) {
        if (!o || !o->canBeHit || o->invincible > 0 || o->team == team || o->state == -2) continue;
        if (Sprites::collidingWithRect(o.get(), left, top, range, height + 10, 9)) {
            inReach = o;
            break;
        }
    }
    bool survivor = false;
    bool launch = false;
    if (inReach) {
        // Rolled before the finishing test and stored, so the roll is made for every target found;
        // it also resets criticalStrike, which updateAttacking reads when the blow lands.
        const bool critical = chanceToCritical();
        // A target with 5 hp left against 5 damage counts as finished. Things with a total of 1 hp
        // are left out, or every swing at them would be the long finishing blow.
        const bool finishes = inReach->hp - playerProfile->damage <= 0 && inReach->totalHp != 1;
        if (critical || finishes) {
            attackLength = LONG_SWING;
            if (onGround) {
                play("attack4", false);
            } else {
                play("attack4air", false);
                vy = -5;
            }
            prevAttackOnGround = onGround;
            comboTimer = 30;
            // Returns without touching combo, so a finishing or critical blow does not advance the
            // chain.
            return;
        }
        survivor = true;
        launch = inReach->canBeUpThrusted && (controller->D_UP || controller->LEFT_ANALOG.y < -0.3);
    }
    if (!onGround) {
        // The third air swing is long and strikes twice, on frames 3 and 14. Against a surviving
        // target the steps run 1, 2, 3 and back to 1.
        attackLength = combo == 3 ? LONG_SWING : SHORT_SWING;
        play("attack" + std::to_string(combo) + "air", false);
        ++combo;
        // Without a surviving target the air combo alternates two swings.
        if (combo > (survivor ? 3 : 2)) combo = 1;
    } else {
        // A chain begun in the air does not carry over to the ground. Two ground swings bring
        // combo to 3, and the third becomes the launch if up is held at a target that can be
        // launched.
        if (!prevAttackOnGround) combo = 1;
        attackLength = SHORT_SWING;
        if (launch && survivor && combo >= 3) {
            play("attacklaunch", false);
            vy = -12;
            combo = 1;
        } else {
            play("attack" + std::to_string(combo), false);
            if (++combo > 3) combo = 1;
        }
    }
    prevAttackOnGround = onGround;
    comboTimer = 30;
}

void Player::updateAttacking() {
    swordUnsheathed = 120;
    const bool launching = animIs("attacklaunch");
    // holdInAir cancels the fall during a swing, but not for the launch, whose upward speed would
    // be lost at once.
    if (!holdInAir || launching) {
        if (vy < 16) vy += weight * 0.8;
    } else {
        vy = 0;
    }
    const bool onGround = Sprites::onGround(this);
    // The launch keeps its sideways speed for its first frames and for as long as it is airborne;
    // other swings slow by a tenth each frame.
    if (!(launching && (timer < 7 || !onGround))) {
        vx *= 0.9;
        vz *= 0.9;
    }
    Sprites::move(this, RIDES_PLATFORMS);
    ++timer;
    // The blow frames 3, 6 and 14 all come before the end of the swing they belong to, so going
    // idle here cuts off no blow.
    if (timer >= attackLength) changeState(Sprites::STATE_IDLE);
    const Float ahead = x + (range / 2.0) * facing;
    if (timer == 3) {
        if (Sprites::onGround(this)) runningSmoke(facing, 5);
        if (animIs("attack3air")) {
            vx = 4.0 * facing;
            swingImpact(ahead, y);
        }
    }
    if (timer == 6 && attackLength == SHORT_SWING) {
        if (animIs("attacklaunch")) {
            // The launch strikes around the player itself; the other swings strike at the middle
            // of the reach ahead.
            swingImpact(x, y, Sprites::ATTACK_UP_THRUST);
        } else {
            vx = 4.0 * facing;
            swingImpact(ahead, y);
        }
    }
    if (timer == 14 && attackLength == LONG_SWING) {
        vx = 4.0 * facing;
        const Float power = playerProfile->damage + (criticalStrike ? PlayerProfile::BLACKSMITH_CRITICAL_DAMAGE : 0);
        swingImpact(ahead, y + 40, Sprites::ATTACK_NORMAL, FINISHER_HEIGHT, power);
        if (criticalStrike) {
            Game::shakeScreen(7, 0.01);
            Game::flashScreen(1, 0.1, 0.6);
        }
    }
    canDodge();
}

void Player::swingImpact(Float px, Float py, Int attackType, Int impactHeight, Float power) {
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    // The callbacks hold the player weakly, so they neither keep it alive nor run on one that is
    // gone.
    std::weak_ptr<Player> weak = self;
    // A negative power or height stands for the default: the profile's damage, or the body's
    // height plus 10. The double damage boost applies last, so it doubles a critical's bonus too.
    auto impact = std::make_shared<Impact>(Impact::Params{
        .origin = self,
        .team = team,
        .power = (power < 0 ? playerProfile->damage : power) * (doubleDamageFrames > 0 ? 2 : 1),
        .attackType = attackType,
        .width = range,
        .height = impactHeight < 0 ? height + 10 : impactHeight,
        .facing = facing,
        .timer = 1,
        .hitCallBack = [weak](const std::shared_ptr<GameObject>& t) {
            if (auto p = weak.lock()) p->sleep(t);
        },
        .killCallBack = [weak](const std::shared_ptr<GameObject>& t) {
            if (auto p = weak.lock()) p->kill(t);
        },
        .continuous = true,
        .posionDamage = playerProfile->BLACKSMITH_POISON > 0 ? PlayerProfile::BLACKSMITH_POISON_DURATION : 0,
        .fireDamage = playerProfile->BLACKSMITH_FIRE > 0 ? PlayerProfile::BLACKSMITH_FIRE_DURATION : 0});
    // The armoured crabs and the pouncers cannot be hurt: the blow clanks off them.
    if (Sprites::add(impact, true, false, px, py, z)) {
        WallCrab::clankAgainst(*impact);
        Pouncer::clankAgainst(*impact);
    }
    // Spent after the impact is built, so the last charge still counts for this blow.
    updateMods();
}

// These three upgrades lose one charge per blow, whether or not it hits; the electric and turtle
// ones are spent in perks, per target.
void Player::updateMods() {
    auto& p = *playerProfile;
    if (p.BLACKSMITH_POISON > 0) --p.BLACKSMITH_POISON;
    if (p.BLACKSMITH_CRITICAL > 0) --p.BLACKSMITH_CRITICAL;
    if (p.BLACKSMITH_FIRE > 0) --p.BLACKSMITH_FIRE;
}

// Without a charge no roll is made. The charge is not spent here but by updateMods, once the blow
// is struck.
bool Player::chanceToCritical() {
    criticalStrike = false;
    if (playerProfile->BLACKSMITH_CRITICAL < 1) return false;
    if (Utils::randomInt(100) < PlayerProfile::BLACKSMITH_CRITICAL_CHANCE) {
        auto icon = std::make_shared<PopUpParticle>(PopUpParticle::Params{
            .image = "CriticalIcon", .target = shared_from_this(), .yDist = -height - 30});
        Sprites::add(icon, true, false, x, y - height - 30, z);
        criticalStrike = true;
        return true;
    }
    return false;
}

void Player::perks(const std::shared_ptr<GameObject>& target) {
    auto& p = *playerProfile;
    if (p.BLACKSMITH_ELECTRIC > 0) {
        Sprites::add(std::make_shared<ElectricPulse>(target, team), true, true, target->x, target->y, target->z);
        --p.BLACKSMITH_ELECTRIC;
    }
    if (p.BLACKSMITH_TURTLE > 0) {
        // The direction points away from the player: 1 for a target to its right, otherwise -1.
        auto rocket = std::make_shared<TurtleRocket>(team, target->x > x ? 1 : -1);
        Sprites::add(rocket, true, true, target->x, target->y - (target->alignment == 48 ? 0 : height / 2.0), z);
        --p.BLACKSMITH_TURTLE;
    }
}

// An invincible target triggers no perks and no combo count, yet the shake and the splash still
// show that the blow connected.
void Player::sleep(const std::shared_ptr<GameObject>& target) {
    if (!target) return;
    if (target->invincible <= 0) {
        perks(target);
        if (hud) hud->updateCombo(1);
        Game::sleep = 2;
    }
    Game::shakeScreen(1.3, 0.1);
    auto splash = std::make_shared<Anim>(Anim::Params{.image = "hitSplash0001",
                                                      .facing = facing,
                                                      .rotation = 0.01,
                                                      .alpha = 1,
                                                      .layer = 5,
                                                      .frames = 9,
                                                      .alignment = 48,
                                                      .scaleIn = true,
                                                      .scale = 2,
                                                      .frameRate = 2});
    Sprites::add(splash, true, false, target->x, y - height / 2.0, target->z);
}

// Unlike sleep, this does not look at invincibility, and it is here that the target gives its
// experience.
void Player::kill(const std::shared_ptr<GameObject>& target) {
    if (!target) return;
    perks(target);
    if (hud) hud->updateCombo(1);
    Game::sleep = 3;
    killBurst(*target);
    Game::shakeScreen(3, 0.1);
    target->spawnXP();
}

// The rock must be idle, so a new throw waits until the last one is over. Down counts only in the
// air and off a wall; on the ground, holding it alone gives the level throw.
void Player::canAltAttack() {
    if (disableRock || !rock || rock->state != Sprites::STATE_IDLE || !controller->A_RIGHT || !altAttackReleased)
        return;
    Audio::playSound(Sounds::throwrock);
    if (downHeld() && !Sprites::onGround(this) && state != Sprites::STATE_WALL_SLIDE) {
        rock->throwRock(-1);
    } else if (upHeld()) {
        rock->throwRock(1);
    } else {
        // Only the level throw plays an animation and pushes the player back, by 4 against its
        // facing.
        rock->throwRock(0);
        play("rock", false);
        queue("idle", true);
        vx += -4.0 * facing;
    }
    altAttackReleased = false;
}
