/*
 * Lets a character start a scripted conversation by itself once the main player comes into range.
 * NPCStart loads an XML document, and updateThis has parseXML choose the first alternative whose
 * conditions on the quest values hold, then passes its lines, speakers and animations to
 * Game::conversation together with an end callback. That end callback runs the alternative's own
 * named callback, writes its consequences into Quests and clears parsed, so a later parse chooses
 * afresh from the changed values. The named callbacks in the last part act on game-wide state such
 * as the level, the exit timer and the option wheel.
 */
#include "quests/NPCTalk.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <stdexcept>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "bosses/Boss_wastelands.h"
#include "levelobjects/RemoteControl.h"
#include "platform/Assets.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/OptionWheel.h"
#include "quests/QuestComplete.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Quest_bank.h"
#include "setpieces/Questladypancake.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapPlayer.h"

namespace {

// Talk range of a plain talker: x, z and y distances, strict.
constexpr Float TOWN_RANGE_X = 250, TOWN_RANGE_Z = 175, TOWN_RANGE_Y = 175;
constexpr Float LEVEL_RANGE_X = 150, LEVEL_RANGE_Z = 75, LEVEL_RANGE_Y = 75;

// Maps the names a script may put in its callBack attribute to methods. The table is built on the
// first call; findCallBack binds the method found to the talker that asked.
const std::map<std::string, void (NPCTalk::*)()>& talkCallBacks() {
    static const std::map<std::string, void (NPCTalk::*)()> table{
        {"endPirateBossBattle", &NPCTalk::endPirateBossBattle},
        {"questComplete", &NPCTalk::questComplete},
        {"endCampaign", &NPCTalk::endCampaign},
        {"crabReward", &NPCTalk::crabReward},
        {"activateWastelandsBoss", &NPCTalk::activateWastelandsBoss},
        {"giveBaconToSkeleton", &NPCTalk::giveBaconToSkeleton},
        {"chooseUberTown", &NPCTalk::chooseUberTown},
        {"endUberTownDecision", &NPCTalk::endUberTownDecision},
        {"respondUberChoice", &NPCTalk::respondUberChoice},
    };
    return table;
}

}  // namespace

// Both script properties exist from the start but are empty; NPCStart replaces an empty Script
// with "farmer", and an empty folder means directly under scripts/.
NPCTalk::NPCTalk() {
    type = Sprites::NPC_TALK;
    fileName = "NPCTalk";
    hasShadow = true;
    layer = 3;
    width = 30;
    height = 30;
    properties = std::make_shared<Properties>();
    (*properties)["Script"] = "";
    (*properties)["Script Folder"] = "";
}

// NPCStart and updateThis are the virtual hooks: NPC replaces those two and still gets the
// GameObject part of start and update run first.
void NPCTalk::start() {
    GameObject::start();
    NPCStart();
}

void NPCTalk::update() {
    GameObject::update();
    updateThis();
}

// A script may name "this" as a speaker, so who can refer back to this object. Emptying it and the
// bound callback drops such references when the object is cleared.
void NPCTalk::clear() {
    who.clear();
    additionalCallBack = nullptr;
    GameObject::clear();
}

// The name may carry folders of its own: "ubertown/rescueladypancake" with no folder gives
// "scripts/ubertown/rescueladypancake.xml".
std::string NPCTalk::scriptPath(const std::string& name, const std::string& folder) {
    if (!folder.empty()) return "scripts/" + folder + "/" + name + ".xml";
    return "scripts/" + name + ".xml";
}

// Throws on malformed XML; path serves only the message. load_buffer keeps its own copy of the
// text, so the caller's string may go afterwards.
NPCTalk::Document NPCTalk::parseScript(const std::string& text, const std::string& path) {
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    if (!result) {
        throw std::runtime_error(path + ": not well-formed XML (" + result.description() + " at offset " +
                                 std::to_string(result.offset) + ")");
    }
    return document;
}

// A missing file is only traced and yields null, which parseXML turns into a talker without lines.
// A file that exists but is malformed throws instead.
NPCTalk::Document NPCTalk::readScript(const std::string& path) {
    auto text = Assets::getText(path);
    if (!text) {
        TRACE("dialogue script not found: " + path);
        return nullptr;
    }
    return parseScript(*text, path);
}

void NPCTalk::NPCStart() {
    visible = false;
    _xmlfile = properties && properties->count("Script") ? (*properties)["Script"] : "";
    if (_xmlfile.empty()) _xmlfile = "farmer";
    std::string folder;
    if (properties && properties->count("Script Folder")) folder = (*properties)["Script Folder"];
    XMLData = readScript(scriptPath(_xmlfile, folder));
}

// Returns at least one item: "" gives one empty item and "a,,b" gives "a", "" and "b". Callers
// rely on this when they read parts[0] unchecked. An empty separator returns the whole text as one
// item.
std::vector<std::string> NPCTalk::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> items;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = separator.empty() ? std::string::npos : text.find(separator, from);
        if (at == std::string::npos) break;
        items.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    items.push_back(text.substr(from));
    return items;
}

// Reads a leading number and ignores what follows: " 12abc" gives 12, "-0x1F" gives -31. Text
// without a digit after the optional sign and prefix gives nullopt, which callers treat
// differently from 0.
std::optional<Int> NPCTalk::readNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    long long value = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        int digit = -1;
        char c = text[i];
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) break;
        digits = true;
        // Past the Int range the value only saturates.
        if (value <= std::numeric_limits<Int>::max()) value = value * base + digit;
    }
    if (!digits) return std::nullopt;
    if (negative) value = -value;
    if (value > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
    if (value < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// Tests one item such as "NAME=3" against the quest value of that name. "=" is looked for before
// "<" and ">", so an item containing it is always split there. An item with no operator does not
// hold.
bool NPCTalk::conditionHolds(const std::string& item) {
    std::string op;
    for (const char* candidate : {"=", "<", ">"}) {
        if (item.find(candidate) != std::string::npos) {
            op = candidate;
            break;
        }
    }
    if (op.empty()) return false;
    auto parts = split(item, op);
    auto stored = Quests::getByName(parts[0]);
    auto n = readNumber(parts.size() > 1 ? parts[1] : "");
    // The slot name and the location list are values, but never equal to,
    // below or above a number.
    const Int* number = stored ? std::get_if<Int>(&*stored) : nullptr;
    if (op == "=") {
        // An unset value equals only a right side that is not a number, so "NAME=" asks whether
        // NAME is unset, while "NAME=0" fails for it.
        if (!stored) return !n;
        return n && number && *number == *n;
    }
    if (!stored) return false;
    // Reached only for a value that is set. Against a right side that is not a number, "<" holds
    // whatever the value's type and ">" fails, so this test must come before the one on number.
    if (!n) return op == "<";
    if (!number) return false;
    return op == "<" ? *number < *n : *number > *n;
}

void NPCTalk::applyConsequence(const std::string& item) {
    auto parts = split(item, "=");
    const std::string second = parts.size() > 1 ? parts[1] : "";
    if (parts[0] == "GIVE_LOCATION") {
        Quests::giveLocation(second);
        return;
    }
    // "NAME=5" stores 5, while "NAME=" or a right side that is not a number unsets the value, the
    // state that a condition "NAME=" then matches.
    auto n = readNumber(second);
    Quests::setByName(parts[0], n ? std::optional<Quests::Value>(*n) : std::nullopt);
}

namespace {
// The table lives inside the function so that it exists at the first call, even when addSpeaker
// runs during static initialization of another source file.
std::map<std::string, NPCTalk::SpeakerLookup>& speakers() {
    static std::map<std::string, NPCTalk::SpeakerLookup> table;
    return table;
}
}  // namespace

// A second registration under the same name replaces the first. The constant result lets a call
// serve as the initializer of a static variable.
bool NPCTalk::addSpeaker(const std::string& name, SpeakerLookup lookup) {
    speakers()[name] = lookup;
    return true;
}

// The fixed names win over registered speakers, and those win over started NPCs. The result can be
// null, and parseXML still stores it so that speakers keep their positions in the list.
std::shared_ptr<GameObject> NPCTalk::whoByName(const std::string& name) {
    if (name == "this") return shared_from_this();
    if (name == "player") return Sprites::player;
    if (name == "escape_rock") {
        return RemoteControl::remotecontrols.empty() ? nullptr : RemoteControl::remotecontrols.front();
    }
    // The walking extras of the quest scenes speak by their actor names.
    if (name == "escape_papa_rock") return Animationcat::getByName("papa_rock");
    if (name == "escape_cat" || name == "small_dino" || name == "kingdino") return Animationcat::getByName(name);
    if (auto it = speakers().find(name); it != speakers().end()) return it->second();
    return NPC::getNPCByName(name);
}

// When no alternative's conditions hold, parsed is left alone and script stays empty, so
// updateThis tries again on the next frame until the quest values fit. Document order matters: put
// the more specific alternative first.
void NPCTalk::parseXML() {
    script.reset();
    anims.reset();
    if (!XMLData) return;
    pugi::xml_node root = XMLData->document_element();
    for (pugi::xml_node alternative : root.children()) {
        if (alternative.type() != pugi::node_element) continue;
        // Items are joined by "and": of "A=1,B>2" both must hold. A missing attribute yields one
        // empty item, which does not hold, so such an alternative is passed over.
        auto items = split(alternative.attribute("conditions").as_string(), ",");
        std::size_t holding = 0;
        for (const auto& item : items) holding += conditionHolds(item) ? 1 : 0;
        if (holding < items.size()) continue;

        parsed = true;
        updateVariables = split(alternative.attribute("consequence").as_string(), ",");
        std::string name = alternative.attribute("callBack").as_string();
        additionalCallBack = name.empty() ? nullptr : findCallBack(name);

        pugi::xml_node child = alternative.first_child();
        while (child && child.type() != pugi::node_element) child = child.next_sibling();
        if (!child) continue;
        if (std::string(child.name()) == "script") {
            for (pugi::xml_attribute attribute : child.attributes()) {
                const std::string key = attribute.name();
                const std::string value = attribute.value();
                if (key == "text") {
                    // Lines are cut at a bare "/", speakers and animations at "/ ". In who,
                    // "farmer/player" without the space is therefore one single name.
                    script = split(value, "/");
                } else if (key == "who") {
                    // Speakers are not reset at the top of parseXML, so they are emptied here to
                    // keep those of an earlier parse from coming before the new ones.
                    who.clear();
                    for (const auto& speaker : split(value, "/ ")) who.push_back(whoByName(speaker));
                } else if (key == "anim") {
                    anims = split(value, "/ ");
                }
            }
        }
        return;
    }
}

// A plain talker speaks once: spoken is set at the start of the talk and callBack does not reset
// it.
void NPCTalk::updateThis() {
    auto player = std::dynamic_pointer_cast<Player>(Sprites::player);
    if (spoken || !player) return;
    if (!parsed) parseXML();
    if (!script) return;
    if (player->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || player->state == Sprites::STATE_ENTER_LEVEL ||
        player->state == Sprites::STATE_LEVEL_UP) {
        return;
    }
    // With two players the talk waits until the partner exists and is not leaving town.
    if (Game::TWO_PLAYERS && (!player->otherPlayer || player->otherPlayer->state == Sprites::STATE_EXIT_TOWN)) return;
    const bool town = Map::inTown != 0;
    // The three distances must all fit. A player 200 away in x is near enough in town (below 250)
    // but not in a side-view level (150).
    if (!(std::abs(player->x - x) < (town ? TOWN_RANGE_X : LEVEL_RANGE_X) &&
          std::abs(player->z - z) < (town ? TOWN_RANGE_Z : LEVEL_RANGE_Z) &&
          std::abs(player->y - y) < (town ? TOWN_RANGE_Y : LEVEL_RANGE_Y))) {
        return;
    }
    target = player;
    player->vx = 0;
    if (Game::conversation) Game::conversation->start(*script, who, anims, endCallBack());
    spoken = true;
}

void NPCTalk::callBack() {
    // The consequences and the state change below still need this object
    // when the callback dropped the last reference to it.
    auto self = shared_from_this();
    if (additionalCallBack) {
        // The callback may clear this talker, which nulls additionalCallBack; running a copy keeps
        // the function alive until it returns.
        CallBack run = additionalCallBack;
        run();
    }
    // Consequences come after the callback, which thus still sees the old quest values, and before
    // parsed is cleared, so the next parse sees the new ones.
    for (const auto& item : updateVariables) applyConsequence(item);
    changeState(Sprites::STATE_IDLE);
    parsed = false;
}

// An unknown name gives null, and callBack then skips straight to the consequences. parseXML calls
// this virtually, so NPC can answer further names.
NPCTalk::CallBack NPCTalk::findCallBack(const std::string& name) {
    auto it = talkCallBacks().find(name);
    if (it == talkCallBacks().end()) return nullptr;
    return bind(it->second);
}

// The returned function shares ownership, so the talker outlives its removal from elsewhere for as
// long as the conversation keeps the function.
NPCTalk::CallBack NPCTalk::endCallBack() {
    auto self = std::static_pointer_cast<NPCTalk>(shared_from_this());
    return [self] { self->callBack(); };
}

// ---- callbacks ------------------------------------------------------------

void NPCTalk::endPirateBossBattle() {
    Game::currentLevel = 900;
    // Must be set before the letterBox call, which reads it: 60 + 30 asks for 90 frames, 30 beyond
    // the exit.
    Game::exitTimer = 60;
    // The closing talk's bars stay on until the screen changes: play and its
    // HUD coming back for that second read as a break in the talk. They go on
    // from where the talk's own bars have got to.
    Game::letterBox(Game::exitTimer + 30);
    if (Game::conversation) Game::letterBoxY = std::min<Float>(Game::letterBoxY, Game::conversation->letterBoxY);
}

void NPCTalk::questComplete() { Game::questComplete = std::make_shared<QuestComplete>(); }

void NPCTalk::endCampaign() {
    Game::questComplete = std::make_shared<QuestComplete>();
    // Home to the main map; with no position of its own the token stands at
    // the map's start, by the lighthouse.
    Game::currentArea = 1;
    Game::currentLevelSet = 900;
    Game::currentLevel = 900;
    MapPlayer::mapPosition = FloatPoint{0, 0};
    MapPlayer::mapPlace = MapPlayer::MAIN_MAP;
    // The banner plays out first; no town edge leads elsewhere meanwhile.
    Game::exitTimer = END_OF_CAMPAIGN_FRAMES;
}

// The diamond, sound and banner do not depend on the bank; only its state change is skipped when
// there is none.
void NPCTalk::crabReward() {
    auto bank = Quest_bank::getInstance();
    // The savings crab's diamond goes straight to the players' count, as a
    // ruby's diamond does: a pickup laid on a town's street floats at a
    // height no walker there reaches, so it was never taken.
    Quests::DIAMONDS += 1;
    Audio::playSound(Sounds::collectible);
    Game::questComplete = std::make_shared<QuestComplete>();
    if (bank) bank->changeState(Sprites::STATE_ON);
}

void NPCTalk::activateWastelandsBoss() {
    if (auto boss = Boss_wastelands::getInstance()) boss->activate();
}

void NPCTalk::endUberTownDecision() {
    if (auto scene = Questladypancake::getInstance()) scene->end();
}

// Both callback arguments are null, so unlike in chooseUberTown no method of this talker is handed
// over to follow the answer.
void NPCTalk::giveBaconToSkeleton() {
    Game::optionwheel =
        std::make_shared<OptionWheel>("Give bacon?", "YUP", "NOPE", "QUEST_PIRATE_SKELETON", 4, 3, nullptr, nullptr);
}

// The same callback goes in for both answers, so respondUberChoice receives no hint of which was
// picked.
void NPCTalk::chooseUberTown() {
    auto respond = bind(&NPCTalk::respondUberChoice);
    Game::optionwheel = std::make_shared<OptionWheel>("Who should rule Ubertown?", "Lady Pancake", "King Dino",
                                                      "QUEST_WASTELAND_PANCAKE", 3, 4, respond, respond);
}

// Puts a new plain talker at the player's x and y, so only the z distance can keep its talk from
// starting on its first update. Without a player it takes this talker's position.
void NPCTalk::respondUberChoice() {
    auto talker = std::make_shared<NPCTalk>();
    Float px = Sprites::player ? Sprites::player->x : x;
    Float py = Sprites::player ? Sprites::player->y : y;
    Sprites::add(talker, true, false, px, py, z);
    (*talker->properties)["Script"] = "ubertown/rescueladypancake";
    // Script has to be set before this call, because NPCStart reads the property here and would
    // otherwise load "farmer".
    talker->start();
}
