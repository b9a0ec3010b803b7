/*
 * Runs a tree boss that sleeps until activate, stays hidden for a while, plays an intro and then
 * repeats a fixed cycle of attacks, a vulnerable spell and taunts, with idle between them.
 * changeState zeroes timer and starts the matching animation, and update counts timer up to the
 * state's limit. The attack states add no enemies themselves: named events of the rig call the
 * spawn methods, which add a fist at once or load counters that update works off. Blows cost
 * health only in the vulnerable state, and the last one leads into the defeat sequence.
 */
#include "bosses/Boss_treevale.h"

#include <exception>

#include "app/Game.h"
#include "bosses/BossHUD.h"
#include "bosses/Boss_treevale_fist.h"
#include "bosses/Boss_treevale_mum.h"
#include "bosses/Boss_treevale_root.h"
#include "bosses/Boss_treevale_treeling.h"
#include "bosses/RubyBox.h"
#include "effects/Anim.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Explosion.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

// Filled in start and emptied through the LevelStatics callback below, so getInstance returns null
// before the boss has started.
std::shared_ptr<Boss_treevale> Boss_treevale::_instance;

namespace {
const bool registeredBoss_treevale = LevelStatics::add([] { Boss_treevale::_instance = nullptr; });

// The rubies the box must hold before the boss wakes by itself.
constexpr Int RUBIES_TO_WAKE = 4;
}  // namespace

// Starts untouchable and without size; activate supplies the real width and height and lets it be
// hit.
Boss_treevale::Boss_treevale() {
    fileName = "deathfly-normal_00";  // drawn through the skeleton
    layer = 3;
    width = 0;
    height = 0;
    numXP = 0;
    canBeHit = false;
    vo = 30;
    hp = 20;
}

std::shared_ptr<Boss_treevale> Boss_treevale::getInstance() { return _instance; }

void Boss_treevale::start() {
    GameObject::start();
    visible = false;
    if (Quests::QUEST_TREEVALE_RUBY_BOX > RUBIES_TO_WAKE) {
        activated = true;
        // Runs before the rig is built below. That works because the state it enters, STATE_OFF,
        // plays no animation, and play returns when there is no rig.
        activate();
    } else {
        activated = false;
        Sprites::add(std::make_shared<RubyBox>(), true, true, x, y, z);
    }
    _instance = std::static_pointer_cast<Boss_treevale>(shared_from_this());

    rig = std::make_shared<Rig>("treeBoss", shared_from_this(), 0.3, "animation");
    // Every change blends, except between the sleeping pose and the intro.
    rig->mixAllAnimations(0.2, {}, {{"animation", "intro"}});
    rig->initListener();
    // The boss owns the rig and the rig keeps these callbacks, so a strong pointer in them would
    // form a cycle that keeps the boss alive. With the weak one, an event arriving after the boss
    // is gone does nothing.
    std::weak_ptr<GameObject> weak = weak_from_this();
    // Wraps a member function as a plain callback, so the three events below share the same
    // lifetime check.
    auto on = [weak](void (Boss_treevale::*handler)()) {
        return [weak, handler] {
            if (auto self = std::dynamic_pointer_cast<Boss_treevale>(weak.lock())) ((*self).*handler)();
        };
    };
    rig->addListener("rootSpawn", on(&Boss_treevale::spawnRoot));
    rig->addListener("fistSpawn", on(&Boss_treevale::spawnFist));
    rig->addListener("enemySpawn", on(&Boss_treevale::spawnEnemy));
    // Asleep, the tree stands in view behind its box, so the place shows
    // what the rubies are for; it cannot be touched until it wakes.
    if (!activated) visible = true;
}

void Boss_treevale::activate() {
    canBeHit = true;
    width = 80;
    height = 200;
    visible = true;
    // Hides the tree again at once, since STATE_OFF sets visible to false; it shows on the first
    // frame of the intro. This must follow the assignment to visible above, or the tree would
    // stand in view during the hidden wait.
    changeState(Sprites::STATE_OFF);
    activated = true;
}

// Only loads the counter; update adds the roots pair by pair. A second event while roots are still
// due replaces the remaining count instead of adding to it.
void Boss_treevale::spawnRoot() {
    spawnRoots = 2 + Utils::randomInt(2);
    timerRoots = -1;  // the first pair on the next update
}

void Boss_treevale::spawnFist() { Sprites::add(std::make_shared<Boss_treevale_fist>(), true, true, x, y - 15, z); }

void Boss_treevale::spawnEnemy() {
    spawnEnemies = 7 + Utils::randomInt(2);
    // Starting from 0 means the first treeling waits a full SPAWN_GAP, while the roots start from
    // -1, reach 0 on the next update and appear at once.
    timerEnemies = 0;
}

// The two spawn counters run ahead of the state switch and do not look at the state, so a volley
// already begun is finished even after its attack state has ended.
void Boss_treevale::update() {
    if (!activated) {
        // Asleep: only the skeleton sways.
        if (rig) rig->update();
        return;
    }
    if (spawnEnemies > 0) {
        timerEnemies += 1;
        if (timerEnemies % SPAWN_GAP == 0) {
            spawnEnemies -= 1;
            Sprites::add(std::make_shared<Boss_treevale_treeling>(), true, true, x, y - 160 - Utils::randomInt(400),
                         z);
        }
    }
    if (spawnRoots > 0) {
        timerRoots += 1;
        if (timerRoots % SPAWN_GAP == 0) {
            spawnRoots -= 1;
            // Each step adds two roots with opposite arguments, starting 40 to either side of the
            // trunk, and uses up one from the count.
            Sprites::add(std::make_shared<Boss_treevale_root>(-1), true, true, x + 40, y, z);
            Sprites::add(std::make_shared<Boss_treevale_root>(1), true, true, x - 40, y, z);
        }
    }
    GameObject::update();

    // The frames a state has run, read before this update counts.
    auto waited = [this](Int frames) {
        // Because the old value is compared, a limit of 3 is met on the fourth update, when before
        // runs 0, 1, 2, 3. The changeState that follows sets timer back to 0, so the increment
        // does not carry over into the next state.
        const Int before = timer;
        timer = before + 1;
        return before >= frames;
    };
    switch (state) {
        case Sprites::STATE_IDLE:
            if (waited(IDLE_FRAMES)) nextAttack();
            break;
        case Sprites::STATE_ATTACK_1:
            if (waited(FISTS_FRAMES)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_ATTACK_2:
            if (waited(ROOTS_FRAMES)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_ATTACK_3:
            if (waited(TREELINGS_FRAMES)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_VULNERABLE:
            // The vulnerable spell ends by time alone; blows landed during it neither shorten nor
            // extend it.
            if (waited(VULNERABLE_FRAMES)) changeState(Sprites::STATE_VULNERABLE_RECOVERY);
            else updateVulnerable();
            break;
        case Sprites::STATE_VULNERABLE_RECOVERY:
            if (waited(RECOVERY_FRAMES)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_TAUNT:
            if (waited(TAUNT_FRAMES)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_TAUNT_ANGRY:
            if (waited(TAUNT_ANGRY_FRAMES)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_DAZED:
            if (waited(DAZED_FRAMES)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_OFF:
            if (waited(HIDDEN_FRAMES)) changeState(Sprites::STATE_ON);
            break;
        // The intro and the defeat keep their own count, because they have cues at particular
        // frames and not just an end.
        case Sprites::STATE_ON: updateIntro(); break;
        case Sprites::STATE_DEFEATED: updateDefeated(); break;
        default: break;
    }
}

void Boss_treevale::nextAttack() {
    static constexpr Int CYCLE[] = {Sprites::STATE_ATTACK_1, Sprites::STATE_ATTACK_2,   Sprites::STATE_ATTACK_3,
                                    Sprites::STATE_VULNERABLE, Sprites::STATE_TAUNT, Sprites::STATE_TAUNT_ANGRY};
    // Position 5 plays the angry taunt and then wraps to 0, so the fists come next. A position
    // outside the table changes no state; timer then stays past the idle limit and the next update
    // tries again with the corrected position.
    if (position >= 0 && position < 6) changeState(CYCLE[position]);
    position = position <= 4 ? position + 1 : 0;
}

FloatPoint Boss_treevale::heart() const {
    if (rig) {
        // The camera's corner is added to turn the bone's place on screen into a place in the
        // level.
        if (auto bone = rig->getBonePosition("heart")) return {bone->x + Map::cameraLeft, bone->y + Map::cameraTop};
    }
    // Without a rig or the bone, a fixed height above the base stands in, so the effects still
    // have a place to appear.
    return {x, y - HEART_HEIGHT};
}

void Boss_treevale::updateVulnerable() {
    // update has already raised timer when this runs, so the first mote comes at MOTE_GAP and not
    // on entering the state.
    if (timer % MOTE_GAP != 0) return;
    const FloatPoint at = heart();
    // The motes and the burst are looks only: their spread comes from the
    // timer, not from the game's random stream, so the fight plays the same
    // with them as without.
    const Float spread = static_cast<Float>((timer / MOTE_GAP * 7) % 13) / 6.0 - 1.0;
    // The spread lies between -1 and 1. Successive motes give 7, 14 and 21 modulo 13, that is 7, 1
    // and 8, so spreads of about 0.17, -0.83 and 0.33; thirteen motes pass through all thirteen
    // values before repeating. The same number sets sideways speed, rise (from -3 to -1.5) and the
    // offset of up to 30 from the heart.
    auto mote = std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                    .fade = 0.02,
                                                    .rotation = 0,
                                                    .layer = layer + 1,
                                                    .frames = 14,
                                                    .vx = spread,
                                                    .vy = -2.25 + 0.75 * spread,
                                                    .alignment = 48,
                                                    .scaleIn = true,
                                                    .scale = 2,
                                                    .frameRate = 2});
    Sprites::add(mote, false, true, at.x + 30 * spread, at.y, z + 1);
}

void Boss_treevale::showBlowLanded() {
    const FloatPoint at = heart();
    auto splash = std::make_shared<Anim>(Anim::Params{.image = "hitSplash0001",
                                                      .rotation = 0.01,
                                                      .layer = 5,
                                                      .frames = 9,
                                                      .alignment = 48,
                                                      .scaleIn = true,
                                                      .scale = 3,
                                                      .frameRate = 2,
                                                      .targetScale = 2});
    Sprites::add(splash, true, true, at.x, at.y, z + 1);
    // The three stars fan out with vx of -6, 0 and 6 and vy of -10, -7.5 and -10, turned a third
    // of a circle apart. Nothing here is random, for the reason given for the motes.
    for (int i = 0; i < 3; ++i) {
        const Float rotation = Utils::DEGREES_360 * i / 3;
        const Float vx = 6.0 * (i - 1);
        const Float vy = -10.0 + 2.5 * (i % 2);
        Sprites::add(std::make_shared<Anim>(Anim::star(rotation, 5, 0.03, 0.5, vx, vy)), false, true, at.x, at.y, z + 1);
    }
}

void Boss_treevale::updateIntro() {
    // The health bar is created only when the intro is over, which is why the other methods test
    // Game::bossHUD before using it. Entering idle from here starts the attack cycle.
    if (timer >= INTRO_FRAMES) {
        Game::bossHUD = std::make_shared<BossHUD>();
        Game::bossHUD->updateBar(hp, totalHp);
        changeState(Sprites::STATE_IDLE);
        return;
    }
    timer += 1;
    if (timer == 1) visible = true;
    if (timer == 270) Game::setCamScale(1.5, 2, -150);  // zoom in on the tree
    // The ground shakes for 19 frames in a row, inside the zoom that began at 270 and is released
    // at 430.
    if (timer >= 331 && timer <= 349) Game::shakeScreen(10, 0.1);
    if (timer == 430) Game::setCamScale(-1, 2, 0);
}

void Boss_treevale::updateDefeated() {
    // No branch here leaves the state, so timer goes on rising after the blasts stop and reaches
    // the exact frame tested below once.
    const Int before = timer;
    timer = before + 1;
    if (before <= DEATH_BLASTS_UNTIL) {
        // A counter of its own spaces the blasts, one in every twenty frames. With the size set in
        // activate they spread up to 80 to each side and over twice the tree's height upward.
        animTick += 1;
        // Blasts of the players' team without damage: they hurt nobody.
        if (animTick % 20 == 0 && Sprites::player) {
            const Float bx = x + Utils::randomFloat(-width, width);
            const Float by = y - Utils::randomInt(2 * height);
            Sprites::add(std::make_shared<Explosion>(Sprites::player->team, 0, 0, false), true, true, bx, by, z);
        }
    }
    if (timer == MUM_FRAME) {
        // Ends the bar here and not at the last blow, so it stays up, empty, while the tree is
        // dying.
        if (Game::bossHUD) Game::bossHUD->end();
        Float mx = x, my = y;
        if (auto node = PathNode::getNodeByName("mrb1")) {
            mx = node->x;
            my = node->y;
        } else {
            TRACE("Boss_treevale: the level has no path node \"mrb1\"; the cage drops over the tree");
        }
        Sprites::add(std::make_shared<Boss_treevale_mum>(), true, true, mx, my, 0);
    }
}

// A rig error is traced and goes no further. The states end by timer and not by the animation, so
// the fight continues even when an animation fails to play. An empty second name queues nothing.
void Boss_treevale::play(const std::string& animation, bool loop, const std::string& then) {
    if (!rig) return;
    try {
        rig->anim(animation, loop);
        if (!then.empty()) rig->addAnim(then, true);
    } catch (const std::exception& e) {
        TRACE(std::string("Boss_treevale: ") + e.what());
    }
}

void Boss_treevale::changeState(Int newState, bool option) {
    // Every entry restarts the count, including entry into the state already running; the limits
    // in update and the cues of the intro and defeat depend on it.
    timer = 0;
    GameObject::changeState(newState, option);
    rotation = 0.01;
    switch (newState) {
        case Sprites::STATE_IDLE:
            Game::resetCamScale();
            for (const auto& player : Player::players) Map::cameraTargets.push_back(player);
            // The weaker pose shows at 2 or 1 health and is chosen on entering idle, so a blow
            // changes it only at the next return to idle.
            play(hp < 3 ? "near-death" : "animation", true);
            break;
        case Sprites::STATE_ON:
            Game::setCamScale(1.2);
            Game::letterBox(420);
            // Replaces the whole target list, so the camera follows the tree alone until idle adds
            // the players.
            Map::cameraTargets = {shared_from_this()};
            play("intro", false, "animation");
            break;
        case Sprites::STATE_OFF: visible = false; break;
        case Sprites::STATE_DAZED: play("hit", false); break;
        case Sprites::STATE_ATTACK_1: play("attack_fists", false); break;
        case Sprites::STATE_ATTACK_2: play("attack_roots", false); break;
        case Sprites::STATE_ATTACK_3: play("attack_spawn", false); break;
        case Sprites::STATE_VULNERABLE: play("vulnerable", false); break;
        case Sprites::STATE_VULNERABLE_RECOVERY: play("vulnerable-recovery", false); break;
        case Sprites::STATE_TAUNT: play("taunt_laugh", false); break;
        case Sprites::STATE_TAUNT_ANGRY: play("taunt-angry", false); break;
        case Sprites::STATE_DEFEATED: play("death", false); break;
        default: break;
    }
}

// Returns true only for the blow that defeats the boss. The arguments are ignored, so a strong
// attack takes no more than a weak one.
bool Boss_treevale::hit(Float /*damage*/, Int /*attackType*/, std::shared_ptr<GameObject> /*attacker*/,
                        Int /*direction*/) {
    if (!activated) return false;
    Game::shakeScreen(4, 0.1);
    if (Game::bossHUD) Game::bossHUD->doShake();
    // Blows outside the vulnerable spell still shake the screen and the bar but cost nothing.
    // Since defeat is another state, later blows cannot bring it about a second time.
    if (state != Sprites::STATE_VULNERABLE) return false;
    Game::flashScreen(2, 0.05, 0.7);
    showBlowLanded();
    hp -= 1;  // every blow takes one point, whatever its damage
    if (hp > 0) {
        if (Game::bossHUD) Game::bossHUD->updateBar(hp, totalHp);
        return false;
    }
    // Shows an empty bar before the defeat state begins, while the higher branch above returns
    // early and leaves the boss vulnerable, so several blows can land in one spell.
    if (Game::bossHUD) Game::bossHUD->updateBar(0, totalHp);
    changeState(Sprites::STATE_DEFEATED);
    return true;
}
