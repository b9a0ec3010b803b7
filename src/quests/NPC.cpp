/*
 * Drives the characters a player can talk to. NPCStart() turns the property table into a skeleton,
 * a facing and a script, then enters the character in the shared list `NPCs`. Each frame
 * updateThis() applies the quest-dependent changes, parses the script when needed, and lets
 * updateTalk() show the prompt or open a dialogue for the nearest listener. startConversation()
 * hands the lines to Game::conversation along with an end callback. Callbacks named in scripts
 * lead back into this class, where many change a quest value or open an option wheel and then
 * parse and speak again.
 */
#include "quests/NPC.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Game.h"
#include "effects/ControlInstruction.h"
#include "enemies/PathNode.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Inventory.h"
#include "items/ItemToBag.h"
#include "items/PlayerProfile.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/OptionWheel.h"
#include "quests/QuestRansomNote.h"
#include "quests/Quests.h"
#include "setpieces/QuestFarmerJoe.h"
#include "setpieces/QuestPirateLady.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapFollower.h"

// In start order, which nearestListener() uses to settle equal distances.
std::vector<std::shared_ptr<NPC>> NPC::NPCs;

namespace {

const bool registeredNPC = LevelStatics::add([] { NPC::NPCs.clear(); });

// Maps the names a script may use to methods. A new callback method has to be entered here, since
// findCallBack() otherwise passes the name on to NPCTalk. The table is built on first use.
const std::map<std::string, void (NPC::*)()>& npcCallBacks() {
    static const std::map<std::string, void (NPC::*)()> table{
        {"foxMakePotion", &NPC::foxMakePotion},
        {"readRansomNote", &NPC::readRansomNote},
        {"pirateladyToFollow", &NPC::pirateladyToFollow},
        {"farmerToChicken", &NPC::farmerToChicken},
        {"giveMrBRubies", &NPC::giveMrBRubies},
        {"goToWastelandsBoss", &NPC::goToWastelandsBoss},
        {"oldManLookAtMagazines", &NPC::oldManLookAtMagazines},
        {"giveOldManMagazine", &NPC::giveOldManMagazine},
        {"giveBikini", &NPC::giveBikini},
        {"intimidatePersuade", &NPC::intimidatePersuade},
        {"persuadeChoices", &NPC::persuadeChoices},
        {"chanceToPersuade", &NPC::chanceToPersuade},
        {"chanceToIntimidate", &NPC::chanceToIntimidate},
        {"chanceToPurchase", &NPC::chanceToPurchase},
        {"purchaseInfo", &NPC::purchaseInfo},
        {"parseAndSpeak", &NPC::parseAndSpeak},
        {"testCallback", &NPC::testCallback},
        {"startConversation", &NPC::startConversation},
    };
    return table;
}

// Reads a property number; text that is no number reads as 0.
Float number(const std::string& text) {
    try {
        std::size_t used = 0;
        // std::stod reads a leading number and ignores what follows, so "12px" gives 12. It throws
        // for text without a number and for values out of range, and both end up as 0, as do
        // infinities and NaN.
        Float value = std::stod(text, &used);
        return std::isfinite(value) ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Holds the screen flash at full strength until a player exists.
void holdFlash() { Game::flashScreen(2, 0.01, 1); }

}  // namespace

NPC::NPC() {
    type = Sprites::TOWN_FOLK;
    fileName = "NPC";
    hasShadow = true;
    layer = 3;
    width = 30;
    height = 30;
    conversationX = 160;
    properties = std::make_shared<Properties>();
    // Defaults for a character whose properties are not set otherwise. Keys and values are plain
    // text; "true" and "false" are compared as strings in NPCStart().
    auto& p = *properties;
    p["Name"] = "";
    p["Rig"] = "";
    p["Skin"] = "";
    p["Script Folder"] = "";
    p["Script"] = "";
    p["Animation"] = "animation";
    p["Always face player[b]"] = "true";
    p["Z offset"] = "0";
    p["X offset"] = "0";
    p["Y offset"] = "0";
    p["Flip[b]"] = "false";
    p["Scale"] = Map::inTown != 0 ? "1" : "0.6";
}

// Looks up without inserting, unlike the map's own index operator, so asking for a missing key
// does not create it. A missing key and an empty value look the same to the caller.
std::string NPC::property(const std::string& key) const {
    if (!properties) return "";
    auto it = properties->find(key);
    return it == properties->end() ? "" : it->second;
}

std::shared_ptr<NPC> NPC::getNPCByName(const std::string& name) {
    for (const auto& npc : NPCs) {
        if (npc->name == name) return npc;
    }
    return nullptr;
}

// Reads the properties once and sets the character up. The object must already be owned by a
// shared_ptr, as the skeleton and the list both take one from shared_from_this().
void NPC::NPCStart() {
    if (!properties) properties = std::make_shared<Properties>();
    IMAGE_EXCLAMATION_MARK = Tilesheets::game ? Tilesheets::game->getIndex("exclamation_mark") : 0;
    // Comes before the properties are read because it may rewrite the animation and the facing
    // rule to suit the quest.
    specialCasePreStart();
    auto& p = *properties;
    const std::string rigName = property("Rig");
    if (rigName.empty()) {
        // A character without a skeleton is still listed and may have a script, but updateThis()
        // stops early for it, so it never offers a talk.
        visible = false;
    } else {
        const Float scale = p.count("Scale") ? number(p["Scale"]) : (Map::inTown != 0 ? 1 : 0.6);
        rig = std::make_shared<Rig>(rigName, shared_from_this(), scale, property("Animation"));
        if (!property("Skin").empty()) rig->changeSkin(property("Skin"));
        defaultAnimation = property("Animation");
        rig->mixAllAnimations(0.1);
        rig->update();
        rig->anim(defaultAnimation, true);
        // Starts the common loop at a random frame, so that characters sharing it do not move in
        // unison.
        if (property("Animation") == "animation") rig->playRandomFrame();
    }
    if (property("Skin") == "girl") hasShadow = false;
    if (p.count("Always face player[b]") && p["Always face player[b]"] != "true") facePlayer = false;
    if (p.count("Flip[b]") && p["Flip[b]"] != "false") {
        // A character that follows the player needs the flip remembered, since updateFacing()
        // keeps recomputing the sign. One that does not is simply turned around once.
        if (facePlayer) flip = true;
        else facing = -facing;
    }
    if (p.count("Name")) name = p["Name"];

    _xmlfile = property("Script");
    if (_xmlfile.empty()) {
        // Marked as parsed so that updateThis() has nothing to do; with no script, listening()
        // stays false. In the other branch the text is only read here, and the first update with a
        // player present parses it.
        parsed = true;
        script.reset();
    } else {
        const std::string folder = property("Script Folder");
        if (!folder.empty()) TRACE("script " + _xmlfile);
        XMLData = readScript(scriptPath(_xmlfile, folder));
    }
    if (p.count("Z offset")) z += number(p["Z offset"]);
    if (p.count("X offset")) x += number(p["X offset"]);
    if (p.count("Y offset")) y += number(p["Y offset"]);
    NPCs.push_back(std::static_pointer_cast<NPC>(shared_from_this()));
    if (rig) rig->update();
    if (frameWidth == 0 && frameHeight == 0) {
        frameWidth = 400;
        frameHeight = 400;
    }
}

void NPC::clear() {
    auto it = std::find_if(NPCs.begin(), NPCs.end(), [this](const auto& npc) { return npc.get() == this; });
    if (it != NPCs.end()) NPCs.erase(it);
    NPCTalk::clear();
}

// The order matters: the quest changes come first, even with no player or while hidden, then
// parsing, then the one-time special cases, which may open a dialogue and need the parsed script.
void NPC::updateThis() {
    specialUpdate();
    if (!Sprites::player || !visible) {
        // Hidden, nobody talks here: a prompt it had up goes with it.
        showInstruction = false;
        updatePrompt();
        return;
    }
    // A talk can change quest values, so the script is parsed anew once the dialogue is over.
    if (reParseAfterConversation && !Conversation::inConversation) {
        parsed = false;
        reParseAfterConversation = false;
        parseXML();
    } else if (!parsed) {
        parseXML();
    }
    if (!doSpecialCases) {
        specialCases();
        doSpecialCases = true;
    }
    if (!Conversation::inConversation && facePlayer) updateFacing();
    if (state == Sprites::STATE_IDLE) updateTalk();
    else showInstruction = false;
    updatePrompt();
    // About 42 frames make one full bounce.
    bounceExclamationMark += 0.15;
    if (Conversation::inConversation) {
        alphaExclamationMark = std::max(0.0, alphaExclamationMark - 0.1);
    } else {
        alphaExclamationMark = std::min(1.0, alphaExclamationMark + 0.1);
    }
}

void NPC::updateFacing() {
    // For a character at 500 and a player at 300 the wanted facing is 1, or -1 when flipped. The
    // turn waits until more than TURN_FRAMES frames have been counted facing the wrong way.
    const Int s = flip ? -1 : 1;
    const Int wanted = x > Sprites::player->x ? s : -s;
    if (facing == wanted) return;
    if (turnTimer++ >= TURN_FRAMES) {
        facing = wanted;
        turnTimer = 0;
    }
}

// All three axes have to be within their limits, and a distance equal to a limit is already
// outside.
bool NPC::inTalkRange(const GameObject& player) const {
    const Float dx = std::abs(player.x - x), dz = std::abs(player.z - z), dy = std::abs(player.y - y);
    if (Map::inTown != 0) return dx < TOWN_TALK_X && dz < TOWN_TALK_Z && dy < TOWN_TALK_Y;
    return dx < LEVEL_TALK_X && dz < LEVEL_TALK_Z && dy < LEVEL_TALK_Y;
}

// Distance is measured along the ground in town (x and z) and in the picture plane in levels (x
// and y).
Float NPC::talkDistance(const GameObject& player) const {
    return Map::inTown != 0 ? std::hypot(player.x - x, player.z - z) : std::hypot(player.x - x, player.y - y);
}

bool NPC::listening() const { return visible && script && state == Sprites::STATE_IDLE; }

// Whether a press would open a talk now. A set `target` means this character has just talked and
// is not ready again. One player entering or leaving the town, or done with the level, blocks it
// for everyone.
bool NPC::talkable() const {
    const auto& player = Sprites::player;
    if (!player || !listening() || target) return false;
    if (Conversation::inConversation || OptionWheel::inOptionWheel) return false;
    for (const auto& p : Player::players) {
        if (p->state == Sprites::STATE_ENTER_TOWN || p->state == Sprites::STATE_EXIT_TOWN || p->levelCompleted)
            return false;
    }
    return inTalkRange(*player) && nearestListener(*player);
}

// Lets one of several characters in range win, so that two prompts do not compete for one press.
// If two stand exactly 50 away, the one earlier in the list wins: the later one sees an equal
// distance with `before` still true and gives way.
bool NPC::nearestListener(const GameObject& player) const {
    const Float mine = talkDistance(player);
    bool before = true;  // the other comes before this one in start order
    for (const auto& other : NPCs) {
        if (other.get() == this) {
            before = false;
            continue;
        }
        if (!other || !other->listening() || !other->inTalkRange(player)) continue;
        const Float theirs = other->talkDistance(player);
        if (theirs < mine || (theirs == mine && before)) return false;
    }
    return true;
}

void NPC::updateTalk() {
    const auto& player = Sprites::player;
    const bool town = Map::inTown != 0;
    const Float dx = std::abs(player->x - x);
    const Float dz = std::abs(player->z - z);
    auto mainPlayer = std::dynamic_pointer_cast<Player>(player);
    // Only the main player's button counts here.
    const bool talkHeld = mainPlayer && mainPlayer->controller && mainPlayer->controller->A_DOWN;
    if (target) {
        // After a talk the character listens again once the player has walked
        // away, or, standing by, has let go of the button a moment after the
        // box closed: a fresh press asks again from wherever the player
        // stands, while a press that only hurried through the last line (it
        // lands as the box closes) starts no second talk.
        const bool away = town ? (dx > TOWN_LEAVE_X || dz > TOWN_LEAVE_Z) : (dx > LEVEL_LEAVE_X || dz > LEVEL_LEAVE_Z);
        if (Conversation::inConversation) {
            talkOverFrames = 0;
        } else if (talkOverFrames < TALK_AGAIN_FRAMES) {
            ++talkOverFrames;
        }
        // Standing by, it waits out the new-area banner too: its prompt,
        // back half a second after the box closed, would pop up under the
        // banner that announces what the talk opened.
        const bool again = talkOverFrames >= TALK_AGAIN_FRAMES && !talkHeld && !Game::newLocation;
        if (away || again) {
            target = nullptr;
            talkOverFrames = 0;
        }
        showInstruction = false;
        return;
    }
    // The prompt and the press follow one rule: a prompt left up while
    // another talk, a wheel or a player entering the town holds the press
    // would show where the button does nothing.
    showInstruction = talkable();
    if (!showInstruction) return;
    // The prompt is made once and kept while it shows, 280 above the character. updatePrompt()
    // drops the reference when it is finished, which lets a new one be made here.
    if (!controlinstruction) {
        controlinstruction = std::make_shared<ControlInstruction>("A_DOWN", false);
        Sprites::add(controlinstruction, true, false, x, y - 280, z + 5);
    }
    if (talkHeld) startConversation();
    // Has the script parsed again on the next update outside a dialogue.
    reParseAfterConversation = true;
}

// Switches an unwanted prompt off and keeps hold of it until it reports that it is about to be
// cleared. This also runs for a hidden character, so a prompt left up can still go away.
void NPC::updatePrompt() {
    if (!controlinstruction) return;
    if (!showInstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction->changeState(Sprites::STATE_OFF);
    }
    if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
}

// Whether a talk would lead to something: the script needs at least one line with text, and either
// an end callback or a variable to update. Otherwise the exclamation mark stays away although the
// character can still talk.
bool NPC::hasNews() const {
    if (!script || std::all_of(script->begin(), script->end(), [](const std::string& line) { return line.empty(); }))
        return false;
    if (additionalCallBack) return true;
    return std::any_of(updateVariables.begin(), updateVariables.end(),
                       [](const std::string& item) { return !item.empty(); });
}

void NPC::draw(Float r, Float g, Float b) {
    NPCTalk::draw(r, g, b);
    // No mark over a hidden character, nor over one with nothing new to say.
    if (!visible || !hasNews() || !Tilesheets::game) return;
    // Squashes and stretches the mark: at 1 it is 15 lower, twice as wide and 0.8 high; at -1 it
    // is 15 higher, of normal width and 1.2 high.
    const Float bounce = std::cos(bounceExclamationMark);
    Tilesheets::game->draw(IMAGE_EXCLAMATION_MARK, x - Map::cameraLeft + ho,
                           y + z - 200 - Map::cameraTop + vo + 15 * bounce, 48, false, alphaExclamationMark, 0.001,
                           1.5 + 0.5 * bounce, 1 - 0.2 * bounce);
}

// Opens the dialogue and places the players for it. A script whose first line is empty opens no
// box: its callback runs at once, which lets a script act without speaking.
void NPC::startConversation() {
    TRACE(std::string("conversation with ") + name + (additionalCallBack ? ", with an end callback" : ""));
    if (script && !script->empty() && script->front().empty()) {
        callBack();
        return;
    }
    if (!script) return;
    showInstruction = false;
    // Keeps updateTalk() from starting another talk until the player has left or pressed afresh.
    target = Sprites::player;
    if (Game::conversation) Game::conversation->start(*script, who, anims, endCallBack());
    changeState(Sprites::STATE_IN_CONVERSATION);
    for (const auto& p : Player::players) p->facing = x > p->x ? 1 : -1;
    if (auto player = std::dynamic_pointer_cast<Player>(Sprites::player)) {
        // The player goes to the side they are already on. With the character at 1000 and a
        // distance of 160, a player at 900 walks to 840 and one at 1100 to 1160. The target's
        // second coordinate is a depth, hence `z`.
        player->targetX = x > player->x ? x - conversationX : x + conversationX;
        player->targetY = z + 10;
        player->changeState(Sprites::STATE_PLAYER_TOWN_WALK_TO);
    }
}

// Used after a quest value has changed: parsing first lets the script's choice of lines follow the
// new value.
void NPC::parseAndSpeak() {
    parseXML();
    startConversation();
}

void NPC::testCallback() { TRACE("==============CALL BACK WORKED!==============="); }

// Names in this class's table win over those NPCTalk knows.
NPC::CallBack NPC::findCallBack(const std::string& name) {
    auto it = npcCallBacks().find(name);
    if (it != npcCallBacks().end()) return bind(it->second);
    return NPCTalk::findCallBack(name);
}

// ---- special cases ----------------------------------------------------------

void NPC::playIfIdle(const std::string& animation, bool loop) {
    if (!rig || !rig->hasAnimation(animation)) return;
    if (rig->currentAnimation() != animation) rig->anim(animation, loop);
}

// Adjusts a character to the quest's progress before it is set up. The "crabwithpet" character is
// hidden at place 913 while the quest is at 1 to 4 and at place 915 from 5 on, so it appears to
// have moved.
void NPC::specialCasePreStart() {
    const std::string rigName = property("Rig");
    auto& p = *properties;
    if (Map::place == 911 && rigName == "mrb") {
        const bool working = Quests::QUEST_WASTELAND_MRB >= 2;
        defaultAnimation = working ? "workingonbee" : "idle";
        p["Animation"] = defaultAnimation;
        p["Always face player[b]"] = working ? "false" : "true";
    }
    if (Map::place == 913 && rigName == "crabwithpet" && Quests::QUEST_CRABLANTIS >= 1 &&
        Quests::QUEST_CRABLANTIS <= 4) {
        visible = false;
    }
    if (Map::place == 915 && rigName == "crabwithpet" && Quests::QUEST_CRABLANTIS >= 5) visible = false;
}

// Has to follow startConversation(), which sends the main player walking: the idle state set here
// cancels that walk, and the next dialogue update then holds the player in place.
void NPC::placePlayersAtNodes() {
    auto movePlayer = [](const std::shared_ptr<GameObject>& player, const std::string& node) {
        auto at = PathNode::getNodeByName(node);
        if (!player) return;
        // A place without the node keeps the player where it stands.
        if (at) {
            player->x = at->x;
            player->y = at->y;
            player->z = at->z;
        } else {
            TRACE("no path node " + node + " for the opening conversation");
        }
        player->changeState(Sprites::STATE_IDLE);
    };
    movePlayer(Sprites::player, "p1");
    if (Game::TWO_PLAYERS && Player::players.size() > 1) movePlayer(Player::players[1], "p2");
}

// Runs once, on the first update that finds a player and a visible character. Three of the cases
// open the place's story by starting a talk without a press.
void NPC::specialCases() {
    const std::string rigName = property("Rig");
    const auto& player = Sprites::player;
    if (Map::place == 903 && rigName == "treevalegranny" && Quests::QUEST_TREEVALE == 0) {
        startConversation();
        player->x = x - 200;
        player->y = y;
        player->z = z;
        // Replaces the walk startConversation() has just ordered. Conversation::update() leaves
        // this state alone, so the player can recover while the talk runs.
        player->changeState(Sprites::STATE_RECOVER);
    }
    if (Map::place == 905 && rigName == "whale" && Quests::QUEST_PIRATE_WHALE_HAT >= 1) {
        Quests::QUEST_PIRATE_WHALE_NEW_HAT = 1;
        whaleHat = true;
        // The number becomes the last digit of a picture name in specialUpdate(): a value of 9 is
        // cut to 6 and gives "pirateWhaleHats0006".
        whaleHatCount = std::min<Int>(Quests::QUEST_PIRATE_WHALE_HAT, 6);
    }
    if (Map::place == 907 && rigName == "rockdad" && Quests::QUEST_PIRATE == 0) {
        startConversation();
        placePlayersAtNodes();
    }
    if (Map::place == 909 && rigName == "dinoking") {
        // A wider gap to the player and a speech box raised by 80, which Conversation passes to
        // aim().
        conversationX = 240;
        conversationY = 80;
    }
    if (Map::place == 911 && rigName == "mrb" && Quests::QUEST_WASTELAND_MRB == 0) {
        facing = -1;
        startConversation();
        placePlayersAtNodes();
    }
}

// Repeated every frame, so a change in quest progress shows while the place is open. The
// conditions are written so that repeating them does no harm. It also runs before a player exists,
// which the flash at the start of some stories relies on.
void NPC::specialUpdate() {
    const std::string rigName = property("Rig");
    const auto current = [this] { return rig ? rig->currentAnimation() : std::string(); };
    switch (Map::place) {
        case 901:
            if (rigName == "mailman" && current() != "lick" && Quests::QUEST_TREEVALE_OLDMAN >= 4) {
                playIfIdle("lick", true);
                facePlayer = false;
            }
            if (rigName == "oldman") {
                // "pullout" is left to finish, as oldManLookAtMagazines() has already queued
                // "read" behind it.
                if (current() != "pullout" && current() != "read" && Quests::QUEST_TREEVALE_OLDMAN >= 6) {
                    playIfIdle("read", true);
                }
                if (current() == "pullout" || current() == "read") facePlayer = false;
            }
            if (rigName == "farmerjoe" && Quests::QUEST_TREEVALE_FARMER == 1) visible = false;
            if (rigName == "farmerjoe" && Quests::QUEST_TREEVALE_FARMER >= 2) {
                playIfIdle("married", true);
                facePlayer = false;
            }
            break;
        case 903:
            if (rigName == "treevalegranny" && Quests::QUEST_TREEVALE == 0 && !Sprites::player) holdFlash();
            if (rigName == "treevalegranny" && Quests::LEVEL_101 > 0 && Quests::LEVEL_102 > 0 &&
                Quests::LEVEL_103 > 0 && current() != "ransomnote") {
                playIfIdle("ransomnote", true);
            }
            // The timer is last in the condition, so it counts only frames in which "givepotion"
            // plays. The test for equality hands the potion over on one exact frame and not on
            // those after it.
            if (property("Script") == "potionfox" && current() == "givepotion" && ++specialTimer == POTION_FRAME) {
                handOverPotion();
            }
            break;
        case 905:
            if (rigName == "girlpirate" && Quests::QUEST_PIRATE_LADY == 1) visible = false;
            if (rigName == "whale" && rig) {
                if (Quests::QUEST_PIRATE_WHALE <= 3) rig->setSlotAttachment("pirateWhaleBikini", "null");
                rig->setSlotAttachment("pirateWhaleHats0001",
                                       whaleHat ? "pirateWhaleHats000" + std::to_string(whaleHatCount) : "null");
            }
            break;
        case 907:
            if (rigName == "rockdad" && Quests::QUEST_PIRATE == 0 && !Sprites::player) holdFlash();
            if (rigName == "rockdad" && (Quests::QUEST_PIRATE == 4 || Quests::QUEST_PIRATE == 5)) visible = false;
            break;
        case 911:
            if (rigName == "mrb" && Quests::QUEST_WASTELAND_MRB == 0 && !Sprites::player) holdFlash();
            // goToWastelandsBoss() starts the exit timer; the character stays visible until it has
            // run down to 0.
            if (rigName == "mrb" && Quests::QUEST_WASTELAND_MRB == 8 && Game::exitTimer == 0) visible = false;
            break;
        default: break;
    }
}

// The fox's invincibility potion goes into the main player's bag, its
// picture flying there from above the fox.
void NPC::handOverPotion() {
    auto player = std::dynamic_pointer_cast<Player>(Sprites::player);
    if (!player || !player->inventory) {
        TRACE("the fox has nobody to hand its potion to");
        return;
    }
    // The bag receives the potion at once; the flying picture is only for show and does not carry
    // it.
    player->inventory->giveInventoryItem(Inventory::ITEM_POTION_INVINCIBLE, 1);
    const Int image = Tilesheets::game ? Tilesheets::game->getIndex("potion0003") : -1;
    Sprites::add(std::make_shared<ItemToBag>(image), true, true, x, y - 80, z);
}

// ---- script callbacks ---------------------------------------------------------

void NPC::foxMakePotion() {
    if (!rig) return;
    rig->anim("makepotion", false);
    rig->addAnim("givepotion", false);
    rig->addAnim(defaultAnimation, true);
}

void NPC::readRansomNote() {
    Game::ransomNote = std::make_shared<QuestRansomNote>();
    // Raised only from 3 or below, so that reading the note again cannot set later progress back.
    if (Quests::QUEST_TREEVALE <= 3) Quests::QUEST_TREEVALE = 4;
}

// The pirate lady starts following the main player from where she spoke.
void NPC::pirateladyToFollow() {
    auto lady = std::make_shared<QuestPirateLady>(Sprites::player);
    // Recorded as the follower only if the sprite was really added.
    if (Sprites::add(lady, true, true, x, y, z)) Player::hasFollower = lady;
}

// Farmer Joe starts following the main player (its rock in towns) from where
// he spoke.
void NPC::farmerToChicken() {
    std::shared_ptr<GameObject> lead = Sprites::player;
    if (auto p = std::dynamic_pointer_cast<Player>(lead); p && Map::inTown != 0 && p->townRock) lead = p->townRock;
    auto farmer = std::make_shared<QuestFarmerJoe>(lead);
    if (Sprites::add(farmer, true, true, x, y, z)) Player::hasFollower = farmer;
}

// Both answers lead to parseAndSpeak(), so the script replies to either according to the quest
// value.
void NPC::giveMrBRubies() {
    auto speak = bind(&NPC::parseAndSpeak);
    Game::optionwheel =
        std::make_shared<OptionWheel>("Give 5 rubies?", "YUP", "NAH", "QUEST_WASTELAND_MRB", 6, 7, speak, speak);
}

// Takes 5 rubies, so 3 become 0 and not -2, then throws the players clear and sets the next level.
// As a dialogue's end callback it runs after Conversation::end() has set the players idle, so the
// throw is not overwritten.
void NPC::goToWastelandsBoss() {
    // Never below 0 rubies.
    Quests::CURRENT_RUBIES = std::max<Int>(0, Quests::CURRENT_RUBIES - 5);
    Game::currentLevel = 924;
    Game::shakeScreen(8, 0.1);
    Game::flashScreen(1, 0.01, 0.5);
    for (const auto& p : Player::players) {
        p->changeState(Sprites::STATE_THROWN_BACK);
        // Away from the character: a player to the right flies right, one to the left or exactly
        // level with it flies left.
        p->vx = p->x > x ? 15 : -15;
        p->vy = -12;
    }
    if (rig && rig->hasAnimation("laugh")) {
        rig->anim("laugh", false);
        if (rig->hasAnimation("idle")) rig->addAnim("idle", true);
    }
    Game::exitTimer = 180;
}

void NPC::oldManLookAtMagazines() {
    if (!rig) return;
    rig->anim("pullout", false);
    rig->addAnim("read", true);
}

// The second answer has no callback, so no further talk follows it.
void NPC::giveOldManMagazine() {
    Game::optionwheel = std::make_shared<OptionWheel>("Give magazines?", "YES", "NO", "QUEST_TREEVALE_OLDMAN", 5, 4,
                                                      bind(&NPC::parseAndSpeak), nullptr);
}

void NPC::giveBikini() {
    Game::optionwheel = std::make_shared<OptionWheel>("Give Bikini?", "YEAH", "NAH", "QUEST_PIRATE_WHALE", 3, 2,
                                                      bind(&NPC::parseAndSpeak), nullptr);
}

// The first answer is a gamble: chanceToIntimidate() writes the quest value itself. The second
// goes directly to the script's next lines.
void NPC::intimidatePersuade() {
    Game::optionwheel = std::make_shared<OptionWheel>("I won't tell you nothing!", "[INTIMIDATE] 50%", "[BRIBE]",
                                                      "QUEST_WASTELAND_SMALLDINOCONVO", 0, 5,
                                                      bind(&NPC::chanceToIntimidate), bind(&NPC::parseAndSpeak));
}

void NPC::persuadeChoices() {
    auto player = std::dynamic_pointer_cast<Player>(Sprites::player);
    const Int coins = player && player->playerProfile ? player->playerProfile->coins : 0;
    // At least 100 coins, the amount purchaseInfo() takes. A player without a profile counts as
    // having none and gets the wheel without the paying answer.
    if (coins > 99) {
        Game::optionwheel = std::make_shared<OptionWheel>("Bribe or trick her?", "[LIE] 50%", "[PAY 100 GOLD]",
                                                          "QUEST_WASTELAND_SMALLDINOCONVO", 0, 8,
                                                          bind(&NPC::chanceToPurchase), bind(&NPC::parseAndSpeak));
    } else {
        Game::optionwheel = std::make_shared<OptionWheel>("You can't afford a bribe...", "[LIE] 50%", "FORGET IT",
                                                          "QUEST_WASTELAND_SMALLDINOCONVO", 0, 10,
                                                          bind(&NPC::chanceToPurchase), bind(&NPC::parseAndSpeak));
    }
}

void NPC::chanceToPersuade() {
    // The value must be set before parseAndSpeak(), which chooses the lines by it. A roll of 79
    // gives 5, a roll of 80 gives 4.
    Quests::QUEST_WASTELAND_SMALLDINOCONVO = Utils::randomInt(100) < 80 ? 5 : 4;
    parseAndSpeak();
}

void NPC::chanceToIntimidate() {
    // A roll of 49 gives 3, a roll of 50 gives 2.
    Quests::QUEST_WASTELAND_SMALLDINOCONVO = Utils::randomInt(100) < 50 ? 3 : 2;
    parseAndSpeak();
}

// Bound to the lying answer in persuadeChoices(); it takes no coins. The roll decides between 7
// and 6, and the script answers accordingly.
void NPC::chanceToPurchase() {
    Quests::QUEST_WASTELAND_SMALLDINOCONVO = Utils::randomInt(100) < 50 ? 7 : 6;
    parseAndSpeak();
}

// Takes the price from the main player only: 250 coins become 150, and 60 become 0.
void NPC::purchaseInfo() {
    auto player = std::dynamic_pointer_cast<Player>(Sprites::player);
    // Never below 0 coins.
    if (player && player->playerProfile) player->playerProfile->coins = std::max<Int>(0, player->playerProfile->coins - 100);
}
