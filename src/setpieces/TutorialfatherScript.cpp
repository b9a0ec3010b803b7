// The tutorial's script, run by the guide: the set-up of the players, the
// twenty steps examined while the guide idles, the prompt over the player,
// the health rule of the fight lesson, the healing sparkles, the tidying of
// the linked lists and the endless refill of the player's item.
#include <algorithm>
#include <cmath>

#include "app/Controls.h"
#include "effects/ControlInstruction.h"
#include "effects/PopUpParticle.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "enemies/PurpleBlob.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "levelobjects/BreakBlock.h"
#include "platform/Trace.h"
#include "player/Giraffe.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/Tutorialcake.h"
#include "setpieces/TutorialMrB.h"
#include "setpieces/Tutorialfather.h"
#include "ui/HUD.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

// Drives the tutorial through one number, tutorialPosition, on which runStep switches: a step
// tests where the player is, whether a dialogue runs or what Quests::TUTORIAL0 holds, then
// typically sends the guide to a named node and raises the number. setUpPlayers has to come first,
// since it takes away the abilities that later steps hand back and fills the lists of blobs and
// blocks that the fight and the bomb lesson depend on. showInstruction is the wish for a prompt
// and controlinstruction the prompt itself; keepPromptOverPlayer brings the two into line.
constexpr Float NEAR = 160;
// The walk-in of the tutorial's first frame, shortened from the usual one.
constexpr Int WALK_IN_FRAMES = 30;
constexpr Int STARTER_AMMO = 3;
// Refill bounds: the value before the count must exceed these.
constexpr Int BOMB_REFILL_AFTER = 89;
constexpr Int POTION_REFILL_AFTER = 59;
constexpr Int POTION_WAIT = 149;
constexpr Int GIRAFFE_WAIT = 90;
constexpr Int LOCK_FIGHT = 4065;
constexpr Int LOCK_AFTER_FIGHT = 4220;
constexpr Int LOCK_BOMB_LESSON = 4800;
constexpr Int LOCK_AFTER_BOMBS = 4795;
constexpr Int LOCK_CAKE_TALK = 4450;
constexpr std::size_t LINKED_BLOCKS = 6;

std::shared_ptr<Player> mainPlayer() { return std::dynamic_pointer_cast<Player>(Sprites::player); }

Float distance(const GameObject& a, const GameObject& b) { return Utils::distanceBetweenPoints(a.x, a.y, b.x, b.y); }

// setUpPlayers repeats this copy on its later calls, so a step has to change the switches on the
// main player alone.
void copySwitches(Player& to, const Player& from) {
    to.disableAttack = from.disableAttack;
    to.disableCopter = from.disableCopter;
    to.disableRock = from.disableRock;
    to.disableBomb = from.disableBomb;
    to.disableInventory = from.disableInventory;
    to.disableGiraffe = from.disableGiraffe;
    if (to.giraffe && from.giraffe) to.giraffe->visible = from.giraffe->visible;
}

// A bomb, a large potion and an empty diamond slot; the bomb and the potion
// with three each, the potions selected.
void giveStarterProfile(Player& p) {
    auto profile = std::make_shared<PlayerProfile>();
    profile->bombs = {std::make_shared<InventoryItem>(Inventory::ITEM_BOMB_NORMAL)};
    profile->potions = {std::make_shared<InventoryItem>(Inventory::ITEM_POTION_HEALTH_LARGE)};
    profile->diamondItems = {std::make_shared<InventoryItem>(Inventory::ITEM_EMPTY)};
    profile->respawn();
    p.hp = profile->hp;
    auto inventory = std::make_shared<Inventory>(profile);
    p.inventory = inventory;
    p.playerProfile = profile;
    // Ammo goes to whichever item is current, so it is set twice: here for the bomb, and again
    // below once setCategory has made the potion current.
    if (inventory->CURRENT_ITEM) inventory->CURRENT_ITEM->ammo = STARTER_AMMO;
    inventory->setCategory(Inventory::INVENTORY_CATEGORY_POTION);
    if (p.hud) p.hud->itemUpdate(inventory->getCurrentImage());
    if (inventory->CURRENT_ITEM) inventory->CURRENT_ITEM->ammo = STARTER_AMMO;
}

Int currentItem(const Player& p) {
    return p.inventory && p.inventory->CURRENT_ITEM ? p.inventory->CURRENT_ITEM->item : Inventory::ITEM_EMPTY;
}

// While a dialogue runs, the player turns toward the guide.
void faceGuide(Player& p, const GameObject& guide) {
    if (Conversation::inConversation) p.facing = p.x < guide.x ? 1 : -1;
}

}  // namespace

// ------------------------------------------------------------ players

void Tutorialfather::setUpPlayers() {
    auto p = mainPlayer();
    if (!initPlayer && p) {
        // Sorted by type, once; a link that is neither a blob nor a block is passed over.
        for (const auto& link : linkages) {
            if (std::dynamic_pointer_cast<PurpleBlob>(link)) blobLinkages.push_back(link);
            else if (std::dynamic_pointer_cast<BreakBlock>(link)) blockLinkages.push_back(link);
        }
        team = p->team;
        if (p->rig) {
            p->rig->setSlotAttachment("playerHat", "null");
            p->rig->setSlotAttachment("playerWeapon", "null");
        }
        p->changeState(Sprites::STATE_ENTER_TOWN);
        // Shortens the walk-in without moving its end point, and so needs the old timer before it
        // is replaced. Facing right at runSpeed 4 with a timer of 60, x first gains 240, the full
        // walk, and then loses 120, which the remaining 30 frames cover.
        p->x += p->facing * p->timer * p->runSpeed;
        p->timer = WALK_IN_FRAMES;
        p->x -= p->facing * WALK_IN_FRAMES * p->runSpeed;
        p->disableAttack = p->disableCopter = p->disableRock = true;
        p->disableBomb = p->disableInventory = p->disableGiraffe = true;
        if (p->giraffe) p->giraffe->visible = false;
        giveStarterProfile(*p);
        initPlayer = true;
    }
    // Reached on calls after the first set-up as well, so a second player who joins later is
    // fitted out when he appears.
    if (!p || Player::players.size() < 2) return;
    const auto& p2 = Player::players[1];
    if (!p2 || p2 == p) return;
    if (!initPlayer2) {
        initPlayer2 = true;
        copySwitches(*p2, *p);
        giveStarterProfile(*p2);
        if (p2->rig && p->rig) p2->rig->setSlotAttachment("playerWeapon", p->rig->getSlotAttachment("playerWeapon"));
    }
    copySwitches(*p2, *p);
}

// ------------------------------------------------------------ steps

std::shared_ptr<PathNode> Tutorialfather::namedNode(const std::string& nodeName) {
    auto node = PathNode::getNodeByName(nodeName);
    // insert reports true just for a name not yet in the set, so a step that asks frame after
    // frame leaves a single trace line.
    if (!node && missingTraced_.insert(nodeName).second) {
        TRACE("Tutorialfather: the level has no path node \"" + nodeName + "\"; the tutorial waits");
    }
    return node;
}

bool Tutorialfather::walkTo(const std::string& nodeName) {
    auto node = namedNode(nodeName);
    // Nothing has changed yet, so the caller can simply ask again. Further down, playerNode
    // becomes the node too, which lets playerNearer in runStep compare against the end of the
    // present walk.
    if (!node) return false;
    playerNode = node;
    target = node;
    changeState(Sprites::STATE_CHASING);
    // A copy: a trigger may change the node's list.
    for (const auto& linked : std::vector<std::shared_ptr<GameObject>>(node->linkages)) {
        if (linked) linked->linkageTrigger(shared_from_this());
    }
    return true;
}

void Tutorialfather::startTalk(const std::string& script, Float px, Float py) {
    auto talk = std::make_shared<NPCTalk>();
    if (!Sprites::add(talk, true, false, px, py, z)) return;
    (*talk->properties)["Script"] = script;
    talk->start();
}

void Tutorialfather::showPrompt(const std::string& action) {
    // The wish is recorded even if a prompt is already up. That prompt stays whatever its action,
    // so a change of action takes showOnly. If the add is refused, the pointer stays null and the
    // next call tries again.
    showInstruction = true;
    if (controlinstruction) return;
    auto p = mainPlayer();
    if (!p) return;
    auto prompt = std::make_shared<ControlInstruction>(action, false);
    if (Sprites::add(prompt, true, false, p->x, p->y - p->height, z)) controlinstruction = prompt;
}

void Tutorialfather::showOnly(const std::string& action) {
    if (controlinstruction && controlinstruction->action != action) {
        // The old prompt is marked for clearing and let go at once, because showPrompt creates
        // nothing while the pointer is set.
        controlinstruction->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        controlinstruction = nullptr;
    }
    showPrompt(action);
}

void Tutorialfather::runStep() {
    auto p = mainPlayer();
    if (!p) return;
    const bool talking = Conversation::inConversation;
    const Float toGuide = distance(*p, *this);
    // Lets the guide move on for a player who has run ahead: 100 from the named node and 250 from
    // the end of the present walk gives true, even with the guide farther off than NEAR. A missing
    // node or an unset playerNode gives false.
    auto playerNearer = [&](const std::string& nodeName) {
        auto node = namedNode(nodeName);
        return node && playerNode && distance(*p, *node) < distance(*p, *playerNode);
    };

    // The first step up asks for a jump; a player who has come back down
    // it is asked again, on the keyboard or on a pad, until the walk has
    // moved on to the sword.
    auto byTheStep = [&] {
        auto jump = namedNode("jump");
        return jump && distance(*p, *jump) < NEAR;
    };
    auto jumpLesson = [&] {
        if (talking) return;
        if (byTheStep()) showOnly("A_DOWN");
        else showInstruction = false;
    };

    switch (tutorialPosition) {
        case 0:
            if (talking) {
                // The node is looked up before the number moves, as in the later steps that walk;
                // otherwise a missing node would leave the script a step ahead of a guide who had
                // not set off.
                if (!namedNode("t0")) return;
                showInstruction = false;
                tutorialPosition = 1;
                walkTo("t0");
            } else {
                jumpLesson();
            }
            break;
        case 1:
            jumpLesson();
            if (!talking && toGuide < NEAR && namedNode("t1")) {
                tutorialPosition = 2;
                walkTo("t1");
                Quests::TUTORIAL_CALLBACK = 1;
            }
            break;
        case 2:
            jumpLesson();
            if (toGuide < NEAR && namedNode("t2")) {
                tutorialPosition = 3;
                walkTo("t2");
            }
            break;
        case 3:
            jumpLesson();
            if ((toGuide < NEAR || playerNearer("catchup1")) && namedNode("t3")) {
                tutorialPosition = 4;
                walkTo("t3");
            }
            break;
        case 4:
            jumpLesson();
            if ((toGuide < NEAR || playerNearer("t4")) && namedNode("t4")) {
                tutorialPosition = 5;
                walkTo("t4");
            }
            break;
        case 5:
            jumpLesson();
            if ((toGuide < NEAR || playerNearer("t5")) && namedNode("t5")) {
                tutorialPosition = 6;
                walkTo("t5");
            }
            break;
        case 6:
            jumpLesson();
            if (toGuide < NEAR && namedNode("t6")) {
                tutorialPosition = 7;
                walkTo("t6");
            }
            break;
        case 7: {
            // The sword's prompt waits for the sword: it is handed over in
            // the talk ahead, and before that its key does nothing.
            if (talking) p->disableAttack = false;
            else if (byTheStep()) showOnly("A_DOWN");
            else if (!p->disableAttack) showOnly("A_LEFT");
            else showInstruction = false;
            auto t7 = namedNode("t7");
            if (t7 && distance(*p, *t7) < 240 && namedNode("t8")) {
                showInstruction = false;
                tutorialPosition = 8;
                walkTo("t8");
            }
            break;
        }
        case 8:
            // With t7 at x 3000 the player has to pass 2920. No walk starts here; step 9 then
            // waits for Quests::TUTORIAL0 to become 1.
            if (auto t7 = namedNode("t7"); t7 && p->x > t7->x - 80) tutorialPosition = 9;
            break;
        case 9:
            if (Quests::TUTORIAL0 == 1) {
                // A copy: a blob's trigger may tidy the list.
                for (const auto& blob : std::vector<std::shared_ptr<GameObject>>(blobLinkages)) {
                    if (blob) blob->linkageTrigger(shared_from_this());
                }
                // Set before the fight begins: fightHealthRule acts at 10 alone, and
                // updateCombatMode adds 1 to the number it finds once the blobs are gone.
                tutorialPosition = 10;
                changeState(Sprites::STATE_COMBAT_MODE);
                // Equal left and right locks hold the view on the fight; step 11 moves just the
                // right one, out to 4220.
                Map::screenLockedLeft = Map::screenLockedRight = LOCK_FIGHT;
                if (auto camera = namedNode("combatcamera")) Map::cameraTargets.push_back(camera);
            }
            break;
        case 10:
            // The fight goes on until the last blob is gone; a guide that
            // came to rest meanwhile (a walk that reached a blob, a landing
            // away from the fight) takes it up again, and an empty list ends
            // it there.
            changeState(Sprites::STATE_COMBAT_MODE);
            break;
        case 11:
            if (namedNode("t9")) {
                Map::screenLockedRight = LOCK_AFTER_FIGHT;
                walkTo("t9");
                tutorialPosition = 12;
            }
            break;
        case 12:
            // The potion talk starts as the player comes up to the guide;
            // one who has stopped right beside him is spoken to as well.
            if (target) {
                // The distance is taken to target, which walkTo set to the t9 node, while the talk
                // is placed at the guide himself.
                const Float d = distance(*p, *target);
                if (d <= NEAR) {
                    startTalk("tutorial5", x, y);
                    tutorialPosition = 13;
                }
            }
            break;
        case 13:
            faceGuide(*p, *this);
            if (Quests::TUTORIAL0 == 2) {
                showPrompt("A_UP");
                p->disableBomb = false;
                tutorialPosition = 14;
                auto sign = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "potionUse0001",
                                                                                  .target = shared_from_this(),
                                                                                  .yDist = -50 - height,
                                                                                  .layer = 5,
                                                                                  .frames = 40,
                                                                                  .scale = 3,
                                                                                  .delay = 10,
                                                                                  .timer = 45,
                                                                                  .frameRate = 2});
                Sprites::add(sign, true, false, x, y - height - 50, z);
                healingParticles = 30;
                // Step 14 counts in this timer, so it has to start from zero.
                timer = 0;
            }
            break;
        case 14:
            // fightHealthRule keeps the bar below full during the fight, so there is something to
            // heal. Frames at full health are counted, and a loss of health pauses the count
            // without resetting it. The guide leaves on the 151st such frame, when the value
            // before the count is 150.
            if (p->playerProfile && p->hp >= p->playerProfile->totalHp) {
                showInstruction = false;
                const Int before = timer;
                timer += 1;
                if (before > POTION_WAIT && namedNode("t10")) {
                    if (auto camera = PathNode::getNodeByName("combatcamera")) Map::removeFromCameraTargets(camera.get());
                    prevState = Sprites::STATE_CHASING;
                    Map::screenLockedRight = LOCK_BOMB_LESSON;
                    tutorialPosition = 15;
                    walkTo("t10");
                    // The attack stays off until step 16 is done, which leaves the blocks to the
                    // bombs.
                    p->disableAttack = true;
                }
            }
            break;
        case 15:
            // talking was read at the top, before this talk began, so it is the cleared
            // disableInventory that moves the step on in this same frame.
            if (p->disableInventory && toGuide < NEAR) {
                startTalk("tutorial6", x, y);
                p->disableBomb = false;
                p->disableInventory = false;
            }
            // The lesson follows its talk, also when the talk was over before
            // the guide looked again.
            if (talking || !p->disableInventory) tutorialPosition = 16;
            break;
        case 16:
            bombLesson(*p);
            // tidyLinkedLists removes a broken block from the list, so five left of six ends the
            // lesson and the others are broken for the player. The level has to link at least six
            // blocks, or the step passes at once. The loop runs over a copy in case a dying block
            // changes the list.
            if (blockLinkages.size() < LINKED_BLOCKS && namedNode("t11")) {
                for (const auto& block : std::vector<std::shared_ptr<GameObject>>(blockLinkages)) {
                    if (block && block->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) block->die();
                }
                showInstruction = false;
                p->disableAttack = false;
                tutorialPosition = 17;
                walkTo("t11");
                Map::screenLockedLeft = LOCK_AFTER_BOMBS;
            }
            break;
        case 17:
            if (talking) {
                Map::screenLockedRight = LOCK_CAKE_TALK;
                p->facing = x > p->x ? 1 : -1;
            }
            if (Quests::TUTORIAL0 == 3) {
                if (auto mrb1 = PathFinder::getNodeByName("mrb1")) Map::cameraTargets.push_back(mrb1);
                if (auto doors = namedNode("closedoors")) {
                    for (const auto& door : std::vector<std::shared_ptr<GameObject>>(doors->linkages)) {
                        if (door) door->linkageTrigger(nullptr);
                    }
                }
                tutorialPosition = 18;
                timer = 0;
            }
            break;
        case 18: {
            auto cake = Tutorialcake::getInstance();
            // The bomb for the cake; once it has burst, the arrows until the
            // giraffe waiting in it is fetched (it waits for the player to
            // walk up, and nothing else on screen says so).
            const bool throwAtCake = cake && cake->state == Sprites::STATE_IDLE;
            const bool fetchGiraffe = cake && cake->state == Sprites::STATE_ACTIVE;
            if (!talking) {
                if (throwAtCake) showPrompt("A_UP");
                if (fetchGiraffe) showPrompt("arrows");
            } else {
                faceGuide(*p, *this);
            }
            // With no cake, or one in another state, the wish is dropped and keepPromptOverPlayer
            // takes the prompt down.
            if (!throwAtCake && !fetchGiraffe) showInstruction = false;
            // Counts frames with the giraffe switched on and opens the talk on the 90th; while it
            // is switched off the count goes back to 0.
            if (!p->disableGiraffe) {
                timer += 1;
                if (timer == GIRAFFE_WAIT) {
                    startTalk("tutorial8", p->x, p->y);
                    tutorialPosition = 19;
                }
            } else {
                timer = 0;
            }
            break;
        }
        case 19:
            faceGuide(*p, *this);
            if (Quests::TUTORIAL0 == 4) {
                auto mrb0 = namedNode("mrb0");
                // Leaves with nothing changed, so the step is tried again. Once it succeeds the
                // number is 20, which falls to the default case and ends the script.
                if (!mrb0) return;
                facing = 1;
                tutorialPosition = 20;
                changeState(Sprites::STATE_TAUNT);
                auto villain = std::make_shared<TutorialMrB>(shared_from_this());
                Sprites::add(villain, true, true, mrb0->x, mrb0->y, 1);
            }
            break;
        default:
            break;
    }
}

// Follows the player through the item menu. With a potion selected, a closed menu shows A_UP_HOLD
// and an open one arrows; closing it with the bomb chosen shows A_UP, and closing it without goes
// back to A_UP_HOLD. The order of the tests counts, since one call can pass from the hold prompt
// through arrows to A_UP. The pointer is tested afresh because showOnly can leave it null.
void Tutorialfather::bombLesson(Player& p) {
    const bool bombSelected = currentItem(p) == Inventory::ITEM_BOMB_NORMAL;
    const bool inMenu = p.state == Sprites::STATE_INVENTORY;
    if (!Conversation::inConversation && !bombSelected && !inMenu) showPrompt("A_UP_HOLD");
    if (controlinstruction && controlinstruction->hold && (bombSelected || inMenu)) showOnly("arrows");
    if (controlinstruction && !controlinstruction->hold && !bombSelected && !inMenu) showOnly("A_UP_HOLD");
    if (controlinstruction && controlinstruction->fileName == "arrows" && bombSelected && !inMenu) showOnly("A_UP");
}

// ------------------------------------------------------------ every frame

void Tutorialfather::keepPromptOverPlayer() {
    if (!controlinstruction) return;
    if (const auto& p = Sprites::player) {
        controlinstruction->x = p->x;
        controlinstruction->y = p->y - PROMPT_HEIGHT;
    }
    // Only the jump button takes a talk on (its box shows it): the lesson's
    // prompt waits out of sight until the talk is over.
    controlinstruction->visible = !Conversation::inConversation;
    if (!showInstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        // The prompt is kept, and still follows the player, while it goes off. showPrompt makes no
        // new one until it has been cleared and the pointer dropped below.
        controlinstruction->changeState(Sprites::STATE_OFF);
    }
    if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
}

void Tutorialfather::fightHealthRule() {
    if (tutorialPosition != 10) return;
    // Restored on each call of the fight step, so the blobs cannot wear the guide down.
    hp = 9999;
    auto p = mainPlayer();
    if (!p || !p->playerProfile) return;
    auto& profile = *p->playerProfile;
    // With totalHp 100, a full bar becomes 99 and one of 20 is lifted to 30. The player and the
    // profile hold hp separately, so both are written to keep them equal.
    if (profile.hp == profile.totalHp) profile.hp = p->hp = profile.totalHp - 1;
    if (profile.hp < 0.3 * profile.totalHp) profile.hp = p->hp = 0.3 * profile.totalHp;
}

void Tutorialfather::emitHealingParticles() {
    if (healingParticles <= 0) return;
    // One sparkle per call, so a count of 30 lasts for 30 calls. A width of 40 spreads them from
    // 20 left of the guide to 20 right.
    healingParticles -= 1;
    const Int rise = Utils::randomInt(height + 40);
    const Int xo = static_cast<Int>(std::ceil(Utils::randomFloat(-(width >> 1), width >> 1)));
    auto sparkle = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "white_square",
                                                                         .target = shared_from_this(),
                                                                         .yDist = -rise,
                                                                         .layer = 4,
                                                                         .frames = 1,
                                                                         .scale = 3,
                                                                         .delay = 10,
                                                                         .timer = 10,
                                                                         .frameRate = 2,
                                                                         .xDist = xo});
    Sprites::add(sparkle, true, false, x, y - height - 40, z);
}

void Tutorialfather::tidyLinkedLists() {
    for (auto* list : {&blockLinkages, &blobLinkages}) {
        auto gone = std::find_if(list->begin(), list->end(), [](const std::shared_ptr<GameObject>& o) {
            return !o || o->state == Sprites::STATE_ABOUT_TO_BE_CLEARED;
        });
        // At most one entry leaves a list per call; several cleared together go over the following
        // calls. Once blobLinkages runs empty, updateCombatMode ends the fight.
        if (gone != list->end()) list->erase(gone);
    }
}

void Tutorialfather::refillItem() {
    auto p = mainPlayer();
    if (!p || !p->inventory || !p->inventory->CURRENT_ITEM) return;
    auto& item = *p->inventory->CURRENT_ITEM;
    Int bound = -1;
    if (item.item == Inventory::ITEM_BOMB_NORMAL) bound = BOMB_REFILL_AFTER;
    else if (item.item == Inventory::ITEM_POTION_HEALTH_LARGE) bound = POTION_REFILL_AFTER;
    if (bound < 0) return;
    // An empty selected item counts up from 0 and the value before the count is compared, so bombs
    // return on the 91st call and potions on the 61st. The two share one counter, and selecting
    // one that still has ammo sets it back to 0.
    if (item.ammo < 1) {
        const Int before = bombRestock;
        bombRestock += 1;
        if (before > bound) item.ammo = STARTER_AMMO;
    } else {
        bombRestock = 0;
    }
}
