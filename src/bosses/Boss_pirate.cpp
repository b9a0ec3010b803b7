/*
 * Runs the pirate boss fight as a state machine. start() either leaves the boss waiting for the
 * opening scene or calls activate(); from there it goes through a hidden wait and an intro, and
 * beginCombat() puts it in idle. Idle turns toward the target and, after a wait, takes the next
 * attack from a repeating cycle; the attacks return to idle by themselves. Damage, drawing and
 * lesson prompts all depend on yolkOut and socketShut: a blow hurts while the yolk is out and the
 * socket is open. changeState() zeroes the timer that the steps count by.
 */
#include "bosses/Boss_pirate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "bosses/BombBreakfast.h"
#include "bosses/BossHUD.h"
#include "bosses/BossRules.h"
#include "bosses/Boss_pirate_croissant.h"
#include "bosses/Boss_pirate_mrb.h"
#include "bosses/Boss_pirate_yolk.h"
#include "bosses/SauceBullet.h"
#include "effects/Anim.h"
#include "enemies/PathNode.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/LessonPrompt.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Entrance.h"
#include "world/Explosion.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Boss_pirate> Boss_pirate::_instance;
// Set by beginCombat(), so a restart after that point skips the villain's opening scene.
bool Boss_pirate::openingSeen = false;
bool Boss_pirate::socketTaught = false;
bool Boss_pirate::shellTaught = false;

namespace {

// A restart in place keeps the statics; leaving the place drops them.
const bool registeredBoss_pirate = LevelStatics::add([] {
    Boss_pirate::_instance = nullptr;
    Boss_pirate::openingSeen = false;
    Boss_pirate::socketTaught = false;
    Boss_pirate::shellTaught = false;
});
// The lookup runs when a conversation asks for the speaker, so it finds the boss of that moment.
const bool speakerBoss_pirate =
    NPCTalk::addSpeaker("pirateboss", [] { return std::shared_ptr<GameObject>(Boss_pirate::getInstance()); });

const char* const WHO = "Boss_pirate";
// setYolkSlots() uses these names twice, as the slot and as the attachment shown in it, so the two
// must match in the skeleton.
const std::array<const char*, 6> YOLK_SLOTS = {"yolk", "yolkArm", "yolkFace", "yolkFlag", "yolkLeg1", "yolkLeg2"};
// updateIdle() compares these with the name of the playing animation to tell whether a turn is
// under way.
const std::string TURN_IN = "turn_anim(in)";
const std::string TURN_OUT = "turn_anim(out)";
// The shell's colour, for the lid of a shut socket.
constexpr Float SHELL_RED = 0.93, SHELL_GREEN = 0.9, SHELL_BLUE = 0.8;

// The left screen lock while the villain's scene plays, and during the fight.
constexpr Int LOCK_SCENE = 200;
constexpr Int LOCK_FIGHT = 1380;
// The villain stands this far to the boss's left.
constexpr Float VILLAIN_OFFSET = 400;

}  // namespace

// Sizeless and not hittable until activate() gives the boss its body.
Boss_pirate::Boss_pirate() {
    fileName = "deathfly-normal_00";
    layer = 4;
    width = height = 0;
    canBeHit = false;
    conversationY = 200;
    hp = HEALTH;
    numXP = 0;
}

// Turns false once updateDefeated() has set the quest value to 1, so anything that needs the
// answer for the whole fight must ask before the defeat.
bool Boss_pirate::firstFight() { return Quests::LEVEL_PORT_BOSS <= 0; }

void Boss_pirate::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>("pirateboss", shared_from_this(), 1.0, "animation");
        rig->mixAllAnimations(0.2);
    } catch (const std::exception& e) {
        TRACE(std::string("Boss_pirate skeleton: ") + e.what());
        // A skeleton that was built but failed in a later step is cleared before it is dropped;
        // the helpers then skip animation calls and place bones at the boss itself.
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    _instance = std::static_pointer_cast<Boss_pirate>(shared_from_this());

    if (firstFight() && !openingSeen) {
        visible = false;
        // update() returns at once while this is false, so the boss does nothing until activate()
        // is called.
        activated = false;
        Map::screenLockedLeft = LOCK_SCENE;
        Sprites::add(std::make_shared<Boss_pirate_mrb>(true), true, true, x - VILLAIN_OFFSET, y, z);
        return;
    }
    // A later fight, or a first one restarted after a death: the villain
    // already lies knocked out and the boss starts by itself.
    quickStart = firstFight();
    Map::screenLockedLeft = LOCK_FIGHT;
    auto villain = Sprites::add(std::make_shared<Boss_pirate_mrb>(false), true, true, x - VILLAIN_OFFSET, y, z);
    if (villain) {
        BossRules::play(*villain, "knockedout", true);
        // Behind the players: he lies where they fight, and drawn over them
        // he hid the hero, his hits and his knock-backs from a player.
        villain->layer = KNOCKED_OUT_LAYER;
        villain->state = Sprites::STATE_ON;
        villain->facing = -1;
    }
    // The doors close on this path at once, since no opening scene is played.
    BossRules::fireNode("closedoors", WHO);
    activate();
}

// Gives the boss its body and starts the hidden wait. changeState() hides it again straight away;
// updateIntro() brings it back into view.
void Boss_pirate::activate() {
    canBeHit = true;
    width = 80;
    height = 200;
    visible = true;
    changeState(Sprites::STATE_OFF);
    activated = true;
    // The hidden wait of STATE_OFF then lasts 10 frames.
    timer = 110;
}

// Frees the players from the conversation hold, sets up the arena and the health bar, and enters
// idle. The loop walks a copy of the player list, so a state change that alters the list cannot
// upset it.
void Boss_pirate::beginCombat() {
    for (const auto& player : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (player->state == Sprites::STATE_IN_CONVERSATION) player->changeState(Sprites::STATE_IDLE, true);
    }
    BossRules::fireNode("platforms", WHO);
    Map::screenLockedLeft = LOCK_FIGHT;
    // From here on, a restarted first fight takes the quick path in start().
    openingSeen = true;
    Game::bossHUD = std::make_shared<BossHUD>();
    Game::bossHUD->updateBar(hp, totalHp);
    changeState(Sprites::STATE_IDLE);
    // The opening hint is repeated in later fights until a blow on the shell has taught the
    // lesson.
    if (!shellTaught && !shellPrompt) {
        shellPrompt = teach(OPENING_WORDS, x, y - height);
        shellPromptTimer = 0;
    }
}

void Boss_pirate::setYolkSlots(bool shown) {
    if (!rig) return;
    for (const char* slot : YOLK_SLOTS) {
        try {
            // Caught slot by slot, so one slot the skeleton lacks does not keep the others from
            // changing.
            rig->setSlotAttachment(slot, shown ? slot : "null");
        } catch (const std::exception& e) {
            TRACE(std::string("Boss_pirate: ") + e.what());
        }
    }
}

void Boss_pirate::hideYolk() {
    yolkOut = true;
    setYolkSlots(false);
}

void Boss_pirate::showYolk() {
    yolkOut = false;
    // The yolk is home: its next sortie may be struck again.
    socketShut = 0;
    setYolkSlots(true);
}

// Enters a state: resets the counters, then sets up its animations, camera and effects. The update
// steps count from the zero set here, so a caller that wants another starting time must set the
// timer afterwards, as activate() does.
void Boss_pirate::changeState(Int newState, bool flag) {
    timer = 0;
    breakfastBombCount = 0;
    GameObject::changeState(newState, flag);
    rotation = 0.01;
    switch (newState) {
        case Sprites::STATE_IDLE:
            Game::resetCamScale();
            for (const auto& player : Player::players) Map::cameraTargets.push_back(player);
            BossRules::play(*this, "animation", true);
            break;
        case Sprites::STATE_ON:
            Game::setCamScale(1.2);
            Game::letterBox(quickStart ? QUICK_INTRO : (firstFight() ? 600 : 420));
            // The camera follows the boss alone during the intro; entering idle adds the players.
            Map::cameraTargets = {shared_from_this()};
            BossRules::play(*this, "intro", false);
            BossRules::queue(*this, "animation", true);
            break;
        case Sprites::STATE_OFF: visible = false; break;
        case Sprites::STATE_DAZED: BossRules::play(*this, "hit", false); break;
        case Sprites::STATE_ATTACK_1:
            BossRules::play(*this, "anticipation_small", false);
            // Queued behind the anticipation, so the attack animation follows it without a further
            // state change. The projectiles do not wait for it: the update step releases them by
            // its own frame count.
            BossRules::queue(*this, "attack_small", false);
            break;
        case Sprites::STATE_ATTACK_2:
            BossRules::play(*this, "anticipation_big", false);
            BossRules::queue(*this, "attack_big", false);
            break;
        case Sprites::STATE_ATTACK_3:
            BossRules::play(*this, "anticipation_saucefront", false);
            BossRules::queue(*this, "attack_saucefront", false);
            break;
        case Sprites::STATE_TAUNT: BossRules::play(*this, "taunt-laugh", false); break;
        case Sprites::STATE_DEFEATED:
            Quests::PORTS = 0;
            // The guide runs ahead to the robot head, which opens with the
            // harbours.
            Quests::LEVEL_ROBOTHEAD = std::max(Quests::LEVEL_ROBOTHEAD, 0);
            facing = 1;
            BossRules::play(*this, "death", false);
            if (Game::bossHUD) Game::bossHUD->end();
            // The blow that beats it lands hard.
            Game::flashScreen(2, 0.04, 0.8);
            Game::shakeScreen(10, 0.1);
            // fall() works out the height from this starting point, so it has to be stored before
            // the first step of the fall.
            fallFromY = y;
            break;
        case Sprites::STATE_ATTACK_4:
            BossRules::play(*this, "pushyolk", false);
            BossRules::queue(*this, "animation", true);
            break;
        default: break;
    }
}

// Sorts a blow into three outcomes: ignored after the defeat, a clank that costs nothing, or a
// point of health. Returns true just for the blow that takes the last point. The bar shakes for
// clanks and hurting blows alike.
bool Boss_pirate::hit(Float, Int, std::shared_ptr<GameObject> attacker, Int) {
    // A boss that has fallen stays down: a late blow does not start its fall again.
    if (state == Sprites::STATE_DEFEATED) return false;
    if (Game::bossHUD) Game::bossHUD->doShake();
    // The shell, or a socket already struck while its yolk runs home: the
    // blow only knocks.
    if (!yolkOut || socketShut > 0) {
        clank(attacker);
        if (!yolkOut && !shellTaught) {
            shellTaught = true;
            // The opening hint is ended before its pointer is replaced, otherwise it would stay in
            // the level with nothing here to end it.
            if (shellPrompt) shellPrompt->end();
            shellPrompt = teach(SHELL_WORDS, x, y - height);
            shellPromptTimer = 0;
        }
        return false;
    }
    Game::shakeScreen(4, 0.1);
    hurtBurst();
    // Further blows clank until update() has counted this down or showYolk() clears it. A yolk
    // that stays out longer than the count can therefore be punished again.
    socketShut = SOCKET_SHUT_FRAMES;
    hp -= 1;
    // With 2 points left a blow leaves 1 and dazes the boss; the next one leaves 0 and starts the
    // defeat.
    if (hp > 0) {
        if (Game::bossHUD) Game::bossHUD->updateBar(hp, totalHp);
        changeState(Sprites::STATE_DAZED);
        return false;
    }
    if (Game::bossHUD) Game::bossHUD->updateBar(0, totalHp);
    changeState(Sprites::STATE_DEFEATED);
    return true;
}

void Boss_pirate::update() {
    if (!activated) return;
    GameObject::update();
    if (socketShut > 0) --socketShut;
    // The glint shows only while a blow there would hurt.
    if (yolkOut && socketShut == 0 && visible && state != Sprites::STATE_DEFEATED && ++glintTick % GLINT_FRAMES == 0)
        glint();
    switch (state) {
        case Sprites::STATE_IDLE:
            // True means the boss is frozen by a dialogue or has no target; the teaching and yolk
            // slot steps below are then skipped for this update.
            if (updateIdle()) return;
            break;
        // The step gets the count from before the increment, and the increment is done before the
        // step runs. A changeState() inside the step therefore leaves the new state's timer at
        // exactly 0.
        case Sprites::STATE_ATTACK_1: updateBombThrow(timer++); break;
        case Sprites::STATE_ATTACK_2: updateFountain(timer++); break;
        case Sprites::STATE_ATTACK_3: updateSpray(timer++); break;
        case Sprites::STATE_ATTACK_4: updateYolkPush(timer++); break;
        case Sprites::STATE_TAUNT:
            // The count starts at 0, so the taunt lasts 180 updates.
            if (timer++ >= 179) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_DAZED:
            // Being dazed has no frame count of its own; it lasts as long as the hit animation.
            if (BossRules::completed(*this)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_OFF: updateHidden(timer++); break;
        case Sprites::STATE_ON: updateIntro(timer++); break;
        case Sprites::STATE_DEFEATED: updateDefeated(); break;
        default: break;  // STATE_AWAIT_COMBAT waits for the villain's scene
    }
    updateTeaching();
    // Done after the state step, so a yolk pushed out in this update is already gone from the
    // skeleton. It also makes the skeleton follow yolkOut when the flag was changed elsewhere.
    if (yolkOut) {
        hideYolk();
    } else {
        showYolk();
    }
}

// True while the yolk is out but a blow would just clank, so the lid shows the player that the
// socket is closed for now.
bool Boss_pirate::socketLidded() const { return yolkOut && socketShut > 0 && state != Sprites::STATE_DEFEATED; }

void Boss_pirate::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    const auto& pack = Tilesheets::game;
    if (!visible || !pack || !socketLidded()) return;
    const Int lid = pack->getIndex("white_square");
    if (lid < 0) return;
    Float socketX = 0, socketY = 0;
    // The bone comes back in world coordinates, so the camera corner is taken off again for
    // drawing.
    BossRules::bonePosition(*this, "Yolk", socketX, socketY);
    // Queued after the skeleton's triangles, so drawn over them.
    pack->draw(lid, socketX - Map::cameraLeft, socketY - Map::cameraTop, 48, false, SOCKET_LID_ALPHA, 0,
               SOCKET_LID_SCALE, SOCKET_LID_SCALE, SHELL_RED, SHELL_GREEN, SHELL_BLUE);
}

// One idle update: turn if the target is behind, then act once the wait is over. Returns true to
// make update() stop early.
bool Boss_pirate::updateIdle() {
    // A dialogue freezes an idle boss: no turning, no action.
    if (Conversation::inConversation) return true;
    target = BossRules::chooseTarget(*this);
    if (!target) return true;

    // Facing 1 looks toward smaller x.
    const std::string playing = BossRules::current(*this);
    // For example, facing 1 at x 500 with the target at 600 starts a turn. A turn already playing
    // is left alone; starting it again on each update would keep it from ever reaching its second
    // half.
    if (((facing == -1 && target->x < x) || (facing == 1 && target->x > x)) && playing != TURN_IN &&
        playing != TURN_OUT) {
        BossRules::play(*this, TURN_IN, false);
        turnTimer = 0;
    }
    // The facing flips between the two halves of the turn. Playing the second half changes the
    // current animation's name, so the flip happens once per turn.
    if (BossRules::current(*this) == TURN_IN && turnTimer++ >= TURN_FRAMES) {
        facing = -facing;
        BossRules::play(*this, TURN_OUT, false);
        BossRules::queue(*this, "animation", true);
    }

    if (timer++ < IDLE_FRAMES) return false;
    const std::string now = BossRules::current(*this);
    // A turn still playing holds the action back, but the cycle moves on.
    if (now != TURN_IN && now != TURN_OUT) startAction();
    // Positions run from 0 to 4 and wrap. While a turn holds the action back the timer is not
    // reset, so each such update steps again: from 2, three updates give 3, 4 and 0.
    position = position <= 3 ? position + 1 : 0;
    return false;
}

void Boss_pirate::startAction() {
    switch (position) {
        case 0: changeState(Sprites::STATE_ATTACK_1); break;
        case 1: changeState(Sprites::STATE_ATTACK_2); break;
        case 2: changeState(Sprites::STATE_ATTACK_3); break;
        case 3:
            if (yolkOut) {
                // The yolk is out already: taunt now and skip the taunt of position 4.
                changeState(Sprites::STATE_TAUNT);
                // updateIdle() steps once more after this, so 3 becomes 4 here and then 0, and the
                // next action is the small bomb throw.
                position += 1;
            } else {
                changeState(Sprites::STATE_ATTACK_4);
            }
            break;
        default: changeState(Sprites::STATE_TAUNT); break;
    }
}

void Boss_pirate::throwBomb(Float bombVx, Float bombVy, Int digit) {
    Float mouthX = 0, mouthY = 0;
    BossRules::bonePosition(*this, "mouth", mouthX, mouthY);
    // The digit completes the image name: 2 gives "breakfastbomb0002".
    Sprites::add(std::make_shared<BombBreakfast>(team, "breakfastbomb000" + std::to_string(digit), bombVx, bombVy),
                 true, true, mouthX, mouthY, z);
}

void Boss_pirate::addCroissant(const char* nodeName) {
    auto node = BossRules::namedNode(nodeName, WHO);
    // Without its drop point the croissant drops in at the boss.
    const Float dropX = node ? node->x : x;
    // Enters at height 0 whatever the boss's own height; only the x comes from the node.
    Sprites::add(std::make_shared<Boss_pirate_croissant>(-Utils::randomInt(10)), true, true, dropX, 0, z);
}

void Boss_pirate::updateBombThrow(Int t) {
    if (t == 60) {
        // Croissants join as health drops. With a full health of 10, a boss at 5 adds the left one
        // and a boss at 3 adds both; at exactly 6 there is none yet.
        if (0.6 * totalHp > hp) {
            addCroissant("yolkrespawnleft");
            if (0.4 * totalHp > hp) addCroissant("yolkrespawnright");
        }
        // Facing 1 looks toward smaller x, so the minus sign sends the bomb forward: -12 for
        // facing 1, 12 for facing -1.
        throwBomb(-facing * 12.0, -12, Utils::randomInt(4));
    }
    if (t >= 129) changeState(Sprites::STATE_IDLE);
}

void Boss_pirate::addSauce(const char* bone, Int bulletLayer, Float angle, const char* image) {
    Float boneX = 0, boneY = 0;
    BossRules::bonePosition(*this, bone, boneX, boneY);
    Sprites::add(std::make_shared<SauceBullet>(image, bulletLayer, angle), true, true, boneX, boneY, 0);
}

// Warns where the sauce will land, then fires rings of blobs and, over nearly the same time,
// volleys of bombs.
void Boss_pirate::updateFountain(Int t) {
    animTick += 1;
    if (t >= FOUNTAIN_WARN_FROM && t < 76 && t % WARN_EVERY == 0) {
        // These are the three directions of the ring that point downward; the other five get no
        // mark.
        warnSauce("Yolk", {Utils::DEGREES_225, Utils::DEGREES_270, Utils::DEGREES_315});
    }
    // The window is 54 updates long and a ring leaves on every fourth tick, so 13 or 14 rings are
    // fired, depending on where animTick stands when it opens.
    if (animTick % 4 == 0 && t >= 76 && t <= 129) {
        const Float d = Utils::DEGREES_45;
        const char* const images[] = {"sauce0002", "sauce0002", "sauce0001", "sauce0002",
                                      "sauce0001", "sauce0002", "sauce0001", "sauce0002"};
        // Eight blobs, 45 degrees apart, make a full circle.
        for (int i = 0; i < 8; ++i) addSauce("Yolk", 3, i * d, images[i]);
    }
    if (t >= 76 && t <= 139 && animTick % 20 == 0) {
        // The count tells the bomb's place in a volley of three. For n of 0, 1 and 2 the angles
        // are -45, 0 and 45 degrees, the speeds on each axis about 8.5, 12 and 8.5, and the image
        // digits 1, 2 and 0. A fourth bomb starts a new volley.
        const Int n = breakfastBombCount;
        breakfastBombCount += 1;
        Float angle = 0;
        if (n == 0) {
            angle = -Utils::DEGREES_45;
        } else if (n == 2) {
            angle = Utils::DEGREES_45;
            breakfastBombCount = 0;
        }
        // The cosine in both components: the outer bombs of a volley fly alike.
        throwBomb(-facing * 12 * std::cos(angle), -12 * std::cos(angle), breakfastBombCount);
    }
    if (t >= 281) changeState(Sprites::STATE_IDLE);
}

void Boss_pirate::updateSpray(Int t) {
    animTick += 1;
    if (t >= SPRAY_WARN_FROM && t < 51 && t % WARN_EVERY == 0) {
        // Of the three blobs in a burst this is the one that flies down, ahead of the boss; the
        // others go level and upward, so they have no floor to mark.
        warnSauce("bone", {facing == 1 ? -Utils::DEGREES_45 : Utils::DEGREES_225});
    }
    // 49 updates at one burst in four give 12 or 13 bursts of three blobs.
    if (animTick % 4 == 0 && t >= 51 && t <= 99) {
        const Float d = Utils::DEGREES_45;
        // The two fans mirror each other: up, level and down toward smaller x for facing 1, toward
        // larger x otherwise.
        if (facing == 1) {
            addSauce("bone", 5, d, "sauce0001");
            addSauce("bone", 5, 0, "sauce0002");
            addSauce("bone", 5, -d, "sauce0001");
        } else {
            addSauce("bone", 5, Utils::DEGREES_225, "sauce0001");
            addSauce("bone", 5, Utils::DEGREES_180, "sauce0002");
            addSauce("bone", 5, Utils::DEGREES_135, "sauce0001");
        }
    }
    if (t >= 171) changeState(Sprites::STATE_IDLE);
}

void Boss_pirate::updateYolkPush(Int t) {
    if (t == 15) {
        yolkOut = true;
        hideYolk();
        Float boneX = 0, boneY = 0;
        BossRules::bonePosition(*this, "Yolk", boneX, boneY);
        // The yolk starts at its own bone, so it seems to leave the socket that was emptied just
        // above.
        Sprites::add(std::make_shared<Boss_pirate_yolk>(), true, true, boneX, boneY, z);
        if (!socketTaught) {
            socketTaught = true;
            socketPrompt = teach(SOCKET_WORDS, boneX, boneY);
        }
    }
    // The push ends here but the yolk stays out, so the following idle and attacks run with the
    // socket exposed.
    if (t >= 31) changeState(Sprites::STATE_IDLE);
}

void Boss_pirate::updateHidden(Int t) {
    // Keeps the entrance 640 left of the boss throughout the hidden wait.
    if (auto entrance = Entrance::getInstance()) entrance->x = x - 640;
    if (t >= 120) changeState(Sprites::STATE_ON);
}

// Plays the rise and decides how the fight begins. The scripted first fight goes on to wait for
// the villain's scene, while a retry or later fight calls beginCombat() directly.
void Boss_pirate::updateIntro(Int t) {
    const bool scripted = firstFight() && !quickStart;
    if (!scripted) {
        // A later fight (or a retry) holds the players in a row left of the boss.
        const auto players = Player::players;
        // Repeated on each update until the intro ends, so a player who arrives late is put in the
        // row too. With the boss at x 2000 the first stands at 1440 and the second at 1360.
        for (std::size_t i = 0; i < players.size(); ++i) {
            const auto& player = players[i];
            // The state is entered once; later updates just hold the position.
            if (player->state != Sprites::STATE_IN_CONVERSATION) {
                player->changeState(Sprites::STATE_IN_CONVERSATION, true);
            }
            player->x = x - (560 + 80 * static_cast<Float>(i));
            player->y = y;
        }
    }
    // A retry's rise waits for the players the restart brings back in, so
    // that they are set down in the arena before the fight begins.
    const bool over = quickStart ? t >= QUICK_INTRO && !Player::players.empty() : t >= 460;
    if (over) {
        if (scripted) {
            // update() has no step for this state, so the boss waits in it until beginCombat() is
            // called.
            changeState(Sprites::STATE_AWAIT_COMBAT);
        } else {
            beginCombat();
        }
        return;
    }
    // update() has already raised the timer, so 1 here is the first intro update, the one with t
    // equal to 0.
    if (timer == 1) visible = true;
    if (timer == 270) Game::setCamScale(1.5, 2, -100);
    if (timer == 380) Game::setCamScale(-1, 2, 0);
}

// Records the win, tips the boss over and scatters explosions around it during the first 59
// updates. The record is written before anything else, so it does not depend on the fall playing
// to its end.
void Boss_pirate::updateDefeated() {
    Quests::LEVEL_PORT_BOSS = 1;
    timer += 1;
    fall(timer);
    if (timer > 59) return;
    animTick += 1;
    // One blast in 20 ticks makes two or three in all.
    if (animTick % 20 != 0) return;
    const Int blastTeam = Sprites::player ? static_cast<Int>(Sprites::player->team) : 0;
    // Up to one full width to either side, so a body 80 wide gets blasts across 160.
    const Float blastX = x + Utils::randomFloat(-width, width);
    const Float blastY = y - Utils::randomInt(2 * height);
    Sprites::add(std::make_shared<Explosion>(blastTeam, 0, 0, false), true, true, blastX, blastY, z);
}

// Places a lesson prompt at a world position and returns it, or null when it could not be added.
// The words travel in the prompt's name. The callers keep the pointer so that updateTeaching() can
// end it.
std::shared_ptr<LessonPrompt> Boss_pirate::teach(const char* words, Float atX, Float atY) {
    auto prompt = std::make_shared<LessonPrompt>();
    prompt->name = words;
    // The prompt shows its key a little above its own place.
    if (!Sprites::add(prompt, true, false, atX, atY + LessonPrompt::ABOVE_CELL, z)) return nullptr;
    return prompt;
}

// Ends the hints that no longer apply and keeps the socket hint on its bone while the boss moves.
// A pointer is dropped right after end(), so a prompt is ended once from here.
void Boss_pirate::updateTeaching() {
    const bool down = state == Sprites::STATE_DEFEATED;
    if (socketPrompt) {
        // The words hold only while a blow on the socket would hurt.
        if (down || !yolkOut || socketShut > 0) {
            socketPrompt->end();
            socketPrompt = nullptr;
        } else {
            Float socketX = 0, socketY = 0;
            BossRules::bonePosition(*this, "Yolk", socketX, socketY);
            socketPrompt->x = socketX;
            socketPrompt->y = socketY + LessonPrompt::ABOVE_CELL;
        }
    }
    // The counter comes last in the condition, so it advances just while the hint is wanted;
    // whoever makes a prompt sets it back to 0.
    if (shellPrompt && (down || yolkOut || ++shellPromptTimer > SHELL_HINT_FRAMES)) {
        shellPrompt->end();
        shellPrompt = nullptr;
    }
}

// Puts a small star near the socket. update() advances glintTick as the last part of its
// condition, so the ticks stop while the socket is shut or the yolk is home.
void Boss_pirate::glint() {
    Float socketX = 0, socketY = 0;
    BossRules::bonePosition(*this, "Yolk", socketX, socketY);
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "explosionStar0001",
                                                     .fade = 0.04,
                                                     .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                     .layer = 5,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 0.2,
                                                     .targetScale = 2.5}),
                 true, false, socketX + Utils::randomFloat(-30, 30), socketY + Utils::randomFloat(-30, 30),
                 z);
}

void Boss_pirate::clank(const std::shared_ptr<GameObject>& attacker) {
    Audio::playSound(Sounds::turnswitch);
    // Where the blow met the shell: the boss's side toward the striker.
    const Float fromX = attacker ? static_cast<Float>(attacker->x) : x - 100 * facing;
    // With the boss at x 500 and 80 wide, a striker at 400 gives -1, and the chips start at 460
    // and fly left. Without an attacker the blow is taken to come from the front.
    const Int away = fromX < x ? -1 : 1;
    const Float knockX = x + away * width / 2.0;
    const Float knockY = attacker ? static_cast<Float>(attacker->y) - 60 : y - height / 2.0;
    for (int i = 0; i < 4; ++i) {
        auto chip = Sprites::add(
            std::make_shared<Anim>(Anim::Params{.image = "white_square",
                                                .fade = 0.05,
                                                .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                .alpha = 0.8,
                                                .layer = 5,
                                                .weight = 0.6,
                                                .alignment = 48,
                                                .scaleIn = true,
                                                .scale = 1.5,
                                                .targetScale = 0.6}),
            true, false, knockX, knockY + Utils::randomFloat(-20, 20), z);
        // The effect may not have been added; without it there is nothing to tint or throw.
        if (!chip) continue;
        // Grey: the shell shrugs the blow off.
        chip->red = chip->green = chip->blue = 0.45;
        chip->vx = away * (3 + Utils::randomInt(4));
        chip->vy = -4 - Utils::randomInt(4);
    }
}

// Marks a blow that counted with sound, a pop of the bar and effects at the socket. hit() calls it
// before it changes state, so the socket is located in the pose the blow met.
void Boss_pirate::hurtBurst() {
    Audio::playHitSound();
    if (Game::bossHUD) Game::bossHUD->doPop();
    Float socketX = 0, socketY = 0;
    BossRules::bonePosition(*this, "Yolk", socketX, socketY);
    // A flash of light over the socket alone, not the whole screen.
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "white_square",
                                                     .fade = 0.08,
                                                     .rotation = 0.01,
                                                     .layer = 5,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 60,
                                                     .targetScale = 30}),
                 true, false, socketX, socketY, z);
    // The splash shrinks from 5 to 3 while its nine frames play.
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "hitSplash0001",
                                                     .rotation = 0.01,
                                                     .layer = 5,
                                                     .frames = 9,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 5,
                                                     .frameRate = 2,
                                                     .targetScale = 3}),
                 true, false, socketX, socketY, z);
    for (int i = 0; i < 8; ++i) {
        auto star = Sprites::add(
            std::make_shared<Anim>(Anim::Params{.image = "explosionStar0001",
                                                .fade = 0.03,
                                                .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                .layer = 5,
                                                .weight = 0.5,
                                                .alignment = 48,
                                                .scaleIn = true,
                                                .scale = 4,
                                                .targetScale = 1.5}),
            true, false, socketX, socketY, z);
        if (!star) continue;
        // The difference of two draws spreads the stars evenly to left and right.
        star->vx = Utils::randomInt(10) - Utils::randomInt(10);
        star->vy = -6 - Utils::randomInt(7);
    }
}

// Marks where sauce fired from the bone will land. For each downward angle it follows the straight
// path row by row and puts a rising blob on the first solid cell whose top the path crosses.
void Boss_pirate::warnSauce(const char* bone, std::initializer_list<Float> angles) {
    Float fromX = 0, fromY = 0;
    BossRules::bonePosition(*this, bone, fromX, fromY);
    for (const Float angle : angles) {
        // A blob launched at this angle flies along (-cos, -sin).
        const Float dx = -std::cos(angle), dy = -std::sin(angle);
        // This also keeps the division below away from zero for a level path.
        if (dy < 0.1) continue;  // not downward
        // A bone above the map would give a negative row; the search then starts at the top row.
        const Int firstRow = std::max<Int>(0, Map::yToRow(fromY));
        for (Int row = firstRow; row < firstRow + 16; ++row) {
            const Float top = static_cast<Float>(row) * Map::TILE_SIZE;
            // The row that holds the bone usually has its top above it, and the path does not go
            // there.
            if (top < fromY) continue;
            // At 315 degrees the path goes equally far left and down: from (500, 200) to a top at
            // 296 it crosses at x 404.
            const Float crossX = fromX + dx / dy * (top - fromY);
            if (!Map::solid(Map::xToColumn(crossX), row)) continue;
            Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "sauce0001",
                                                             .fade = 0.06,
                                                             .rotation = 0.01,
                                                             .layer = 5,
                                                             .vy = -3,
                                                             .alignment = 48,
                                                             .scaleIn = true,
                                                             .scale = 0.2,
                                                             .targetScale = 1.6}),
                         true, false, crossX + Utils::randomFloat(-15, 15), top - 10, z);
            // One mark for each angle; with no solid cell in the 16 rows searched there is none.
            break;
        }
    }
}

// Tips and sinks the boss as a function of the frame count. Angle and height are worked out from
// the start of the fall each time, so nothing adds up between calls and the final pose holds once
// the fall is complete.
void Boss_pirate::fall(Int t) {
    if (t < FALL_FROM) return;
    // Capped at 1, so later calls keep the same pose. Half the time gives 0.5, which eases to a
    // quarter of the tilt.
    const Float done = std::min<Float>(1.0, static_cast<Float>(t - FALL_FROM) / FALL_FRAMES);
    // Eased: slow to tip, quick to land.
    const Float eased = done * done;
    // Facing 1 looks toward smaller x; backward is toward larger x.
    rotation = -FALL_TILT * eased;
    // The first step has no tilt yet; this keeps the small non-zero rotation that changeState()
    // set.
    if (rotation == 0) rotation = 0.01;
    y = fallFromY + FALL_SINK * eased;
    // An exact match, so the shake and sound come once although the calls continue.
    if (t == FALL_FROM + FALL_FRAMES) {
        // It lands: a last thump.
        Game::shakeScreen(8, 0.15);
        Audio::playSound(Sounds::explosion);
    }
}
