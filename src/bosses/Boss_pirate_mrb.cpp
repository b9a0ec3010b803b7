/*
 * Runs a scripted scene around a boss fight as a step machine: update picks a handler by the step
 * number in state, the handler counts frames in timer, and next zeroes timer and moves on. Steps
 * that close with talk go through dialogue, which also advances. The actor steers the boss through
 * Boss_pirate::getInstance and in two steps waits for the boss's own state, so the two objects
 * take turns. Players, camera and screen lock are shared, and update adjusts some of them before
 * the step's handler runs.
 */
#include "bosses/Boss_pirate_mrb.h"

#include <cmath>
#include <exception>
#include <vector>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "bosses/BossRules.h"
#include "bosses/Boss_pirate.h"
#include "effects/Anim.h"
#include "enemies/PathNode.h"
#include "items/Exp.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "setpieces/Animationcat.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/RigObject.h"
#include "world/Explosion.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

// Set at the end of the basic setup in start and emptied by the LevelStatics callback; null before
// that, so users of getInstance have to test it.
std::shared_ptr<Boss_pirate_mrb> Boss_pirate_mrb::_instance;

namespace {

const bool registeredBoss_pirate_mrb = LevelStatics::add([] { Boss_pirate_mrb::_instance = nullptr; });
// The lambda looks the instance up at each call, so it can be registered before an actor exists
// and follows a later one.
const bool speakerBoss_pirate_mrb = NPCTalk::addSpeaker(
    "pirateboss_mrb", [] { return std::shared_ptr<GameObject>(Boss_pirate_mrb::getInstance()); });

const char* const WHO_MRB = "Boss_pirate_mrb";

// Horizontal distances to the main player that wake the cats and start the scene.
constexpr Float CATS_FLEE = 480;
// Smaller than CATS_FLEE, so a player walking up sets the cats running first; one who appears
// within 240 triggers both in the same frame.
constexpr Float SCENE_START = 240;

}  // namespace

Boss_pirate_mrb::Boss_pirate_mrb(bool addCats) : addCats(addCats) { defaultAnimation = "idle"; }

// Must run on an object already owned by a shared_ptr, because both the rig and _instance use
// shared_from_this. A failing skeleton is traced and leaves rig null, and the rest of the setup
// still happens.
void Boss_pirate_mrb::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>("mrb", shared_from_this(), 1.0, "idle");
        rig->mixAllAnimations(0.1);
    } catch (const std::exception& e) {
        TRACE(std::string("Boss_pirate_mrb skeleton: ") + e.what());
        // If the throw came from mixing the animations, a built rig already exists and is cleared
        // before it is let go.
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    facing = -1;
    _instance = std::static_pointer_cast<Boss_pirate_mrb>(shared_from_this());
    // A filled cat1 marks that the props were already added, so a second start does not double
    // them. With addCats false neither stand nor cats exist, which is why later steps test each
    // pointer.
    if (!addCats || cat1) return;

    auto standObject = std::make_shared<RigObject>();
    if (Sprites::add(standObject, true, false, x, y, z)) {
        (*standObject->properties)["Rig"] = "mrbstand";
        (*standObject->properties)["Animation"] = "stand";
        (*standObject->properties)["Flip[b]"] = "true";
        // The properties are filled in before start runs, and stand is assigned only after start
        // returns, so later steps see either a started stand or null.
        try {
            standObject->start();
            stand = standObject;
        } catch (const std::exception& e) {
            TRACE(std::string("Boss_pirate_mrb stand: ") + e.what());
            standObject->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        }
    }
    // Facing 1 looks toward larger x, so the cat at 160 to the left and the two on the right all
    // look at him.
    addCat(cat1, "pirateCove_smallEnemy", "", -160, 1);
    addCat(cat2, "pirateCove_smallEnemy", "", 80, -1);
    addCat(cat3, "pirateCove_bigEnemy", "cat", 200, -1);
}

void Boss_pirate_mrb::addCat(std::shared_ptr<Animationcat>& cat, const std::string& rigName, const std::string& skin,
                             Float offset, Int catFacing) {
    auto actor = std::make_shared<Animationcat>(rigName, 1.5, skin, 1.0, "panic", "panic", 1);
    // When the add is refused the member keeps its null, and the loops over the cats skip it.
    if (!Sprites::add(actor, true, true, x + offset, y, 0)) return;
    actor->facing = catFacing;
    cat = actor;
}

// Only lets go of the references; it does not mark the cats or the stand for removal, and
// _instance stays as it is.
void Boss_pirate_mrb::clear() {
    cat1 = cat2 = cat3 = nullptr;
    stand = nullptr;
    GameObject::clear();
}

void Boss_pirate_mrb::next() {
    // Handlers compare timer with exact frames such as 1 or 60, so each step has to begin counting
    // from zero.
    timer = 0;
    state += 1;
}

void Boss_pirate_mrb::dialogue(const std::string& script) {
    auto talk = std::make_shared<NPCTalk>();
    const auto& player = Sprites::player;
    if (Sprites::add(talk, true, false, player ? player->x : x, player ? player->y : y, z)) {
        (*talk->properties)["Script"] = script;
        talk->start();
    }
    // Runs even when the talk could not be added, so a refused add skips the words but does not
    // stall the scene.
    next();
}

void Boss_pirate_mrb::update() {
    GameObject::update();
    // From a lock of 1230 the step is 150 / 15 = 10, giving 1240; from 1379 it is 1/15 rounded up
    // to 1, which lands on 1380 and then stays. From above the target, ceil rounds toward zero, so
    // a lock less than 15 too high no longer moves.
    if (state >= 3) {
        // The left lock closes in on the fight's by a fifteenth of the rest, at least 1.
        Map::screenLockedLeft += static_cast<Int>(std::ceil((FIGHT_LOCK - Map::screenLockedLeft) / 15.0));
    }
    if (state >= 1 && state <= 4) holdPlayers();
    if (state >= 2) dropCatsOffScreen();
    // The handlers below use Sprites::player without a test and rely on this return.
    if (!Sprites::player) return;

    // A handler that calls next takes effect on the following update. Step 7 has no case, so the
    // scene rests there.
    switch (state) {
        case 0: waitForPlayer(); break;
        case 1: summon(); break;
        case 2: awaitIntroEnd(); break;
        case 3: letBossStrike(); break;
        case 4: blast(); break;
        case 5: startFight(); break;
        case 6: walkToDefeatedBoss(); break;
        default: break;
    }
}

void Boss_pirate_mrb::holdPlayers() {
    // Walks a copy of the list, so a state change that alters Player::players cannot upset the
    // loop.
    for (const auto& player : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (player->state == Sprites::STATE_IN_CONVERSATION) continue;
        // Reached only by a player not yet in the conversation state. The main one moves a seventh
        // of the way to the spot 240 left of the actor: with x at 1000 and the player at 830, the
        // goal is 760 and the step is -10.
        if (player == Sprites::player) player->x += (x - 240 - player->x) / 7;
        player->changeState(Sprites::STATE_IN_CONVERSATION, true);
    }
}

void Boss_pirate_mrb::dropCatsOffScreen() {
    // Loops over the addresses of the members, so setting null empties the member itself and not a
    // copy.
    for (auto* cat : {&cat1, &cat2, &cat3}) {
        if (*cat && Sprites::onScreen(cat->get()) != Sprites::ON_SCREEN) {
            (*cat)->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            *cat = nullptr;
        }
    }
}

void Boss_pirate_mrb::waitForPlayer() {
    const Float d = std::abs(Sprites::player->x - x);
    if (d >= CATS_FLEE) return;
    // Without the node the cats count as arrived and stay.
    if (auto rightNode = BossRules::namedNode("rightnode", WHO_MRB)) {
        for (const auto& cat : {cat1, cat2, cat3}) {
            if (cat) cat->goToGameObject(rightNode);
        }
    }
    if (d >= SCENE_START) return;
    // Comes before dialogue in the same frame; since dialogue leaves step 0, the doors are fired
    // once.
    BossRules::fireNode("closedoors", WHO_MRB);
    dialogue("port/mrbboss0");
}

void Boss_pirate_mrb::summon() {
    // Only frames without a dialogue count.
    if (Conversation::inConversation) return;
    // Counting after the conversation test means no frame number passes unseen during talk, so the
    // exact comparisons below each match once.
    const Int frame = ++timer;
    if (frame == 1) {
        Game::setCamScale(1.5, 3);
        Map::cameraTargets = {shared_from_this()};
        Game::letterBox(400);
    }
    if (frame == SUMMON_STAND) {
        Audio::playSound(Sounds::evillaugh);
        BossRules::play(*this, "standspawn", false);
        BossRules::queue(*this, "idle", true);
        if (stand) {
            BossRules::play(*stand, "standspawn", false);
            BossRules::queue(*stand, "stand", true);
        }
    }
    // The boil frames run 60, 66 and so on up to 168, nineteen calls in all; the frame that wakes
    // the boss is left out.
    if (frame >= BOIL_FROM && frame < SUMMON_WAKE && frame % BOIL_EVERY == 0) boil();
    for (const Int quake : SUMMON_QUAKES) {
        if (frame == quake) {
            Game::shakeScreen(6, 0.2);
            Audio::playSound(Sounds::explosion);
        }
    }
    if (frame == SUMMON_WAKE) {
        if (auto boss = Boss_pirate::getInstance()) boss->activate();
    }
    if (frame == SUMMON_END) {
        Game::shakeScreen(8, 0.1);
        Game::flashScreen(1, 0.01, 0.7);
        next();
    }
}

void Boss_pirate_mrb::boil() {
    auto boss = Boss_pirate::getInstance();
    if (!boss) return;
    const Float bubbleX = boss->x + Utils::randomFloat(-160, 160);
    const Float size = Utils::randomFloat(0.8, 1.8);
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = Utils::randomInt(2) == 0 ? "sauce0001" : "sauce0002",
                                                     .fade = 0.03,
                                                     .rotation = 0.01,
                                                     .layer = 5,
                                                     .vy = -4 - Utils::randomFloat(0, 3),
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 0.2,
                                                     .targetScale = size}),
                 true, false, bubbleX, boss->y - 10, boss->z);
}

void Boss_pirate_mrb::awaitIntroEnd() {
    const Int frame = ++timer;
    auto boss = Boss_pirate::getInstance();
    // Tests for 181 or later, not equality, because the boss may reach its waiting state after
    // that. Without a boss this step does not end.
    if (frame >= 181 && boss && boss->state == Sprites::STATE_AWAIT_COMBAT) dialogue("port/mrbboss1");
}

void Boss_pirate_mrb::letBossStrike() {
    // Unlike in summon, frames during talk count here, so after a long dialogue the strike follows
    // on the first free frame.
    const Int frame = ++timer;
    if (frame < 31 || Conversation::inConversation) return;
    Game::letterBox(300);
    Game::setCamScale(1.5, 3);
    if (auto boss = Boss_pirate::getInstance()) {
        BossRules::play(*boss, "attackmrb", false);
        BossRules::queue(*boss, "taunt-laugh", false);
        BossRules::queue(*boss, "animation", true);
    }
    next();
}

void Boss_pirate_mrb::blast() {
    const Int frame = ++timer;
    if (frame == 60) {
        Audio::playSound(Sounds::explosion);
        // The blast carries the main player's own team and zero damage, so it is there for show.
        const Int blastTeam = Sprites::player->team;
        Sprites::add(std::make_shared<Explosion>(blastTeam, 0, 0, false), true, true, x, y - 160, z);
        // Three rounds of seven images make up to 21 pieces.
        for (int round = 0; round < 3; ++round) {
            for (int digit = 1; digit <= 7; ++digit) {
                const Float spin = Utils::randomFloat(0, Utils::DEGREES_360);
                const Float pieceX = x + Utils::randomFloat(-160, 160);
                const Float pieceY = y - Utils::randomFloat(0, 240);
                auto piece = Sprites::add(std::make_shared<Anim>(Anim::Params{
                                              .image = "mrbbee_particles000" + std::to_string(digit),
                                              .fade = 0.01,
                                              .rotation = spin,
                                              .layer = 5,
                                              .weight = 0.8}),
                                          true, false, pieceX, pieceY, z);
                // A piece the full table refused is skipped.
                if (!piece) continue;
                // The difference of two like draws is balanced around zero, so pieces fly left as
                // readily as right; the negative vy throws them upward before their weight pulls
                // them down.
                piece->vx = Utils::randomInt(5) - Utils::randomInt(5);
                piece->vy = -10 - Utils::randomInt(10);
            }
        }
        if (stand) {
            stand->visible = false;
            stand->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            stand = nullptr;
        }
        Game::flashScreen(1, 0.05, 0.6);
        Game::shakeScreen(8, 0.1);
        BossRules::play(*this, "knockback", false);
        BossRules::queue(*this, "knockedout", true);
        layer = Boss_pirate::KNOCKED_OUT_LAYER;
    }
    if (frame >= 241) {
        Game::resetCamScale();
        dialogue("port/mrbboss2");
    }
}

void Boss_pirate_mrb::startFight() {
    // The count runs on through the dialogue begun in the previous step, so the fight opens once
    // 31 frames have passed and the talk is over.
    const Int frame = ++timer;
    if (frame < 31 || Conversation::inConversation) return;
    if (auto boss = Boss_pirate::getInstance()) boss->beginCombat();
    next();
}

void Boss_pirate_mrb::walkToDefeatedBoss() {
    auto boss = Boss_pirate::getInstance();
    // Only frames with the boss defeated count.
    if (!boss || boss->state != Sprites::STATE_DEFEATED) return;
    const Int frame = ++timer;
    const auto player = Sprites::player;
    // Tested on each frame from 62 on, so a player who drops out of the conversation state is put
    // back into it.
    if (frame >= 62 && player->state != Sprites::STATE_IN_CONVERSATION) {
        player->changeState(Sprites::STATE_IN_CONVERSATION, true);
    }
    // Held from here to the end of the level, the player could not walk to
    // the orbs the fight left lying about: they are paid as if touched.
    if (frame >= 62) Exp::collectAll(std::dynamic_pointer_cast<Player>(player));
    // The pull starts with the first counted frame, before control is taken at 62. The player
    // stays on his own side of the boss: with the boss at 1000 and the player at 620, the goal is
    // 760 and the step is 20. Equal x counts as the right side.
    Float goal = 0;
    if (boss->x > player->x) {
        if (!Conversation::inConversation) player->facing = 1;
        goal = boss->x - 240;
    } else {
        if (!Conversation::inConversation) player->facing = -1;
        goal = boss->x + 240;
    }
    player->x += (goal - player->x) / 7;
    if (frame >= 271) {
        defaultAnimation = "knockedouthelp";
        BossRules::play(*this, "knockedouthelp", true);
        dialogue("port/mrbboss3");
    }
}
