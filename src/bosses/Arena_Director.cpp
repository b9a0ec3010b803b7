#include "bosses/Arena_Director.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <pugixml.hpp>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "bosses/Arena_Spawner.h"
#include "enemies/PathNode.h"
#include "enemies/ranged/BlueGhost.h"
#include "enemies/ranged/BlueGhostSpawn.h"
#include "enemies/ranged/FlyingProjectileEnemy.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Chest.h"
#include "levelobjects/Door.h"
#include "levelobjects/FlyingSwingingAxe.h"
#include "levelobjects/LessonPrompt.h"
#include "platform/Assets.h"
#include "platform/Trace.h"
#include "quests/Quests.h"
#include "skeletal/data/ErrorReport.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/Rig.h"
#include "player/Player.h"
#include "items/PlayerProfile.h"
#include "ui/HUD.h"
#include "ui/Menu.h"
#include "ui/PlaceName.h"
#include "world/ClassRegistry.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"

namespace {

// An attribute's text; an absent attribute reads as "null".
std::string attributeText(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute.value() : "null";
}

// What winning each arena does, by the exact "Script" name: the arena
// progress it must be at, the value it becomes and the location revealed.
struct ArenaWin {
    const char* script;
    Int from;
    Int to;
    const char* location;
};
constexpr ArenaWin ARENA_WINS[] = {
    {"treevale", 1, 2, "PORT_ARENA"},
    {"pirate", 2, 3, "UBER_ARENA"},
    {"wastelands", 3, 4, "CRABLANTIS_ARENA"},
    {"cralantis", 4, 5, "MOON_ARENA"},
};

// Banner timing, in frames of the banner: shield i arrives after
// ARRIVE + i x ARRIVE_STEP and rises away from LEAVE + i x LEAVE_STEP; the
// scales spring from SCALE_FROM on; the cleared shield breaks at BREAK.
constexpr Int ARRIVE = 30;
constexpr Int ARRIVE_STEP = 20;
constexpr Int LEAVE = 240;
constexpr Int LEAVE_STEP = 5;
constexpr Int SCALE_FROM = 140;
constexpr Int BREAK = 90;
constexpr Float SHIELD_SPACING = 200;
// The round's label in words, this far under the shields' resting height.
constexpr Float LABEL_BELOW = 130;
// Frames a ghost brought in stands, noticing the player, before its first
// teleport: as long as its own notice lasts.
constexpr Int BLUE_GHOST_NOTICE = 45;
// Frames a player's health sparkles after the arena's healing.
constexpr Int HEAL_SPARKLE = 30;

// The round's words on the place-name banner; a banner whose skeleton
// cannot be read is traced and left out, and the arena goes on.
void showBanner(const std::string& words) {
    try {
        Game::placeName = std::make_shared<PlaceName>(words);
    } catch (const std::exception& error) {
        TRACE("arena banner \"" + words + "\" left out: " + ErrorReport::fullMessage(error));
    }
}

void markHit() {
    Game::flashScreen(1, 0.05, 0.8);
    Game::shakeScreen(7, 0.1);
    Game::sleep = 3;
}

}  // namespace

Arena_Director::Arena_Director() {
    type = Sprites::ARENA_DIRECTOR;
    fileName = "Arena";
    hasShadow = true;
    layer = 3;
    width = 30;
    height = 30;
    alwaysOnScreen = true;
    (*properties)["Script"] = "";
}

Arena_Director::Document Arena_Director::parseScript(const std::string& text, const std::string& path) {
    auto document = std::make_shared<pugi::xml_document>();
    // A fragment: the rounds stand side by side with no root around them.
    pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment);
    if (!result) {
        TRACE("arena script " + path + " is not well-formed XML (" + result.description() + " at offset " +
              std::to_string(result.offset) + "): no rounds");
        return nullptr;
    }
    return document;
}

Arena_Director::Document Arena_Director::readScript(const std::string& path) {
    auto text = Assets::getText(path);
    if (!text) {
        TRACE("arena script not found: " + path + ": no rounds");
        return nullptr;
    }
    return parseScript(*text, path);
}

void Arena_Director::start() {
    if (Game::placeName) Game::placeName->state = Overlay::FINISHED;
    GameObject::start();
    visible = false;
    auto it = properties ? properties->find("Script") : Properties::iterator{};
    _xmlfile = properties && it != properties->end() ? it->second : "";
    if (_xmlfile.empty()) _xmlfile = "Treevale";
    XMLData = readScript("scripts/arena/" + _xmlfile + ".xml");
    children.clear();
    if (const auto& pack = Tilesheets::endoflevel) {
        IMAGE_SHIELD = pack->getIndex("Shield");
        IMAGE_SHIELD_LEFT = pack->getIndex("BrokenShieldLeft");
        IMAGE_SHIELD_RIGHT = pack->getIndex("BrokenShieldRight");
    }
}

void Arena_Director::getSpawnPoints() { spawnPoints = &Arena_Spawner::arena_spawners; }

std::shared_ptr<Arena_Spawner> Arena_Director::getSpawnPoint(const std::string& id) const {
    if (!spawnPoints || spawnPoints->empty()) return nullptr;
    for (const auto& point : *spawnPoints) {
        if (point && point->ID == id) return point;
    }
    return spawnPoints->front();
}

std::shared_ptr<Arena_Spawner> Arena_Director::spawnPointClearOfPlayers(const std::string& id) const {
    auto named = getSpawnPoint(id);
    if (!named) return named;
    // Distance from a point to the nearest standing player; none: far.
    auto nearestPlayer = [](const GameObject& point) {
        Float nearest = 1e9;
        for (const auto& p : Player::players) {
            if (!p || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            nearest = std::min(nearest, std::hypot(p->x - point.x, p->y - point.y));
        }
        return nearest;
    };
    if (nearestPlayer(*named) >= SPAWN_CLEARANCE) return named;
    auto best = named;
    Float bestDistance = nearestPlayer(*named);
    for (const auto& point : *spawnPoints) {
        if (!point) continue;
        const Float distance = nearestPlayer(*point);
        if (distance > bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

std::string Arena_Director::roundLabel() const {
    if (currentRound < 0 || rounds.empty()) return "";
    return "Round " + std::to_string(std::min<Int>(currentRound + 1, static_cast<Int>(rounds.size()))) + "/" +
           std::to_string(rounds.size());
}

void Arena_Director::parseXML() {
    parsed = true;
    rounds.clear();
    roundHeals.clear();
    shieldPositions.clear();
    shieldScales.clear();
    if (XMLData) {
        for (pugi::xml_node round : XMLData->children()) {
            if (round.type() != pugi::node_element) continue;
            Round script;
            for (pugi::xml_node entry : round.children()) {
                if (entry.type() != pugi::node_element) continue;
                script.emplace_back(attributeText(entry, "type"), attributeText(entry, "spawn_id"),
                                    attributeText(entry, "timer"), attributeText(entry, "skin"),
                                    attributeText(entry, "rest"));
            }
            rounds.push_back(std::move(script));
            roundHeals.push_back(std::max<Int>(0, Spawner::parseTimer(attributeText(round, "heal"))));
            shieldPositions.push_back({0, 0});
            shieldScales.push_back({0, 1});
        }
    }
    showShieldsLength = static_cast<Int>(rounds.size()) * 20 + 240;
    nextRound();
}

void Arena_Director::nextRound() {
    if (currentRound != -1) markHit();
    if (currentRound >= static_cast<Int>(rounds.size()) - 1) {
        end = true;
        timer = 0;
        // The arena falls quiet after its last foe: the win is said and
        // heard, not left to be guessed from the silence.
        showBanner(VICTORY_WORDS);
        Audio::playSound(Sounds::levelcomplete);
        popLeftoverBlobs();
        return;
    }
    showShields = 0;
    currentRound += 1;
    pos = 0;
    timer = 0;
    quietFrames = 0;
    Game::letterBox(showShieldsLength);
    for (auto& position : shieldPositions) position = {0, 0};
    breakShieldX = 30;
    if (static_cast<std::size_t>(currentRound) < roundHeals.size())
        healPlayers(roundHeals[static_cast<std::size_t>(currentRound)]);
}

void Arena_Director::popLeftoverBlobs() {
    // A blue ghost's blobs outlive it and are no foes of a round: left
    // hovering, they went on dropping on the winners through the closing
    // scene. The win pops them.
    for (const auto& object : Sprites::sprite) {
        auto* blob = dynamic_cast<BlueGhostSpawn*>(object.get());
        if (blob && blob->hp > 0 && blob->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) blob->hit(blob->hp);
    }
}

void Arena_Director::healPlayers(Int percent) {
    if (percent <= 0) return;
    for (const auto& p : Player::players) {
        if (!p || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || p->hp <= 0) continue;
        const Float full = p->playerProfile ? p->playerProfile->totalHp : p->totalHp;
        p->hp = std::min(p->hp + full * std::min<Int>(percent, 100) / 100.0, full);
        if (p->playerProfile) p->playerProfile->hp = p->hp;
        // Seen as a potion's healing is: the health sparkles and the bar
        // shows the gain.
        p->healingParticles = HEAL_SPARKLE;
        if (p->hud) p->hud->damageUpdate(1);
    }
}

void Arena_Director::update() {
    GameObject::update();
    if (lost) {
        updateLost();
        return;
    }
    if (!end && parsed && playersFell()) {
        loseRound();
        return;
    }
    if (end) {
        if (++timer == CLOSING_FRAMES) closeArena();
        updateDoorWords();
        return;
    }
    if (!parsed) {
        getSpawnPoints();
        parseXML();
    }
    if (Sprites::player && !rounds.empty()) runRound();
    if (showShields < showShieldsLength) moveBanner();
}

void Arena_Director::runRound() {
    // The banner runs while the count before this frame is below its length.
    if (showShields++ < showShieldsLength) return;
    if (currentRound < 0 || currentRound >= static_cast<Int>(rounds.size())) return;
    const Round& round = rounds[static_cast<std::size_t>(currentRound)];
    if (pos < static_cast<Int>(round.size())) {
        TRACE(std::to_string(timer));
        timer += 1;
        quietFrames = roundObjectStands() ? 0 : quietFrames + 1;
        const Spawner& entry = round[static_cast<std::size_t>(pos)];
        if (timer >= entry.timer && quietFrames >= entry.rest) {
            // Counted before it runs: an entry that is skipped is done too.
            pos += 1;
            carryOut(entry);
        }
    } else if (children.empty()) {
        nextRound();
    } else {
        prune();
    }
}

void Arena_Director::prune() {
    // One pass over the indices the list had at its start: an element that
    // moves into a freed index is not looked at until the next pass.
    const std::size_t length = children.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (i >= children.size()) continue;
        const auto& child = children[i];
        if (!child || child->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool Arena_Director::roundObjectStands() const {
    return std::any_of(children.begin(), children.end(), [](const std::shared_ptr<GameObject>& child) {
        return child && child->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
    });
}

void Arena_Director::carryOut(const Spawner& entry) {
    if (entry.isTrigger) fireTrigger(entry);
    else spawn(entry);
}

void Arena_Director::fireTrigger(const Spawner& entry) {
    auto node = PathNode::getNodeByName(entry.spawn_id);
    if (!node) return;
    // A copy: a triggered object may change the node's links.
    for (const auto& linked : std::vector<std::shared_ptr<GameObject>>(node->linkages)) {
        if (linked && !dynamic_cast<PathNode*>(linked.get())) linked->linkageTrigger(nullptr);
    }
}

void Arena_Director::spawn(const Spawner& entry) {
    const std::string className = entry.classType.value_or("");
    // Chests come where the script says; a foe never on a player.
    auto point = className == ClassRegistry::PACKAGE + "Chest" ? getSpawnPoint(entry.spawn_id)
                                                               : spawnPointClearOfPlayers(entry.spawn_id);
    if (!point) {
        TRACE("arena entry " + className + " skipped: the level has no spawn point");
        return;
    }
    auto object = ClassRegistry::create(className);
    if (!object) {
        TRACE("arena entry skipped: no class " + className + " to create");
        return;
    }
    try {
        if (!Sprites::add(object, true, true, point->x, point->y, 0)) {
            TRACE("arena entry " + className + " skipped: the object table is full");
            return;
        }
    } catch (const std::exception& error) {
        // A start that fails (a skeleton that cannot be read) leaves the
        // object out; the arena goes on.
        TRACE("arena entry " + className + " skipped: " + ErrorReport::fullMessage(error));
        const Int slot = object->index;
        if (slot >= 0 && slot < Sprites::MAX_SPRITES && Sprites::sprite[static_cast<std::size_t>(slot)] == object)
            Sprites::clear(slot);
        return;
    }
    const std::string skin = entry.skin.value_or("");
    if (!skin.empty() && object->rig) {
        if (object->rig->skeletonData && object->rig->skeletonData->findSkin(skin)) {
            object->reflectBombs = true;
            object->rig->changeSkin(skin);
        } else {
            TRACE("arena entry " + className + ": its skeleton has no skin " + skin);
        }
    }
    if (dynamic_cast<Chest*>(object.get())) {
        object->xScale = object->yScale = 0.01;
    } else {
        point->linkages.push_back(object);
        object->newTarget(Sprites::player);
        // The flying kinds know no chasing state: set to it they would hang
        // where they came in. Their own trigger sets them on the nearest
        // player for good, in the way they move.
        if (dynamic_cast<FlyingProjectileEnemy*>(object.get()) || dynamic_cast<FlyingSwingingAxe*>(object.get())) {
            object->linkageTrigger(nullptr);
        } else if (dynamic_cast<BlueGhost*>(object.get())) {
            // The ghost knows no chasing state either (set to it, it would
            // hang in the air for good): it notices the player at once, as
            // it does one who comes near, drops to the floor and teleports
            // about where it came in.
            object->target = Sprites::player;
            object->changeState(Sprites::STATE_DAZED);
            object->timer = BLUE_GHOST_NOTICE;
        } else {
            object->changeState(Sprites::STATE_CHASING);
        }
        children.push_back(object);
    }
    object->inArena = true;
}

void Arena_Director::closeArena() {
    auto it = properties ? properties->find("Script") : Properties::iterator{};
    const std::string script = properties && it != properties->end() ? it->second : "";
    for (const auto& win : ARENA_WINS) {
        if (script != win.script || Quests::QUEST_ARENAS != win.from) continue;
        Quests::QUEST_ARENAS = win.to;
        // Queued like every other reveal, with the new-location banner, so
        // the player learns of the next arena on leaving this one.
        Quests::giveLocation(win.location);
    }
    auto self = shared_from_this();
    for (const auto& linked : std::vector<std::shared_ptr<GameObject>>(linkages)) {
        if (linked) linked->linkageTrigger(self);
    }
    nameTheOpenedDoor();
}

void Arena_Director::nameTheOpenedDoor() {
    for (const auto& linked : linkages) {
        if (!dynamic_cast<Door*>(linked.get()) || linked->state != Sprites::STATE_OFF) continue;
        Audio::playSound(Sounds::turnswitch);
        auto words = std::make_shared<LessonPrompt>();
        words->name = DOOR_LESSON;
        // The key shows a row over the doorway's floor, clear of the
        // players walking through it.
        const Float floor = linked->y + linked->height / 2;
        if (Sprites::add(words, true, false, linked->x, floor - Map::TILE_SIZE, linked->z)) {
            doorWords = words;
            openedDoor = linked;
        }
        return;
    }
}

void Arena_Director::updateDoorWords() {
    if (!doorWords) return;
    bool through = false;
    for (const auto& p : Player::players) {
        if (p && p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && openedDoor && p->x > openedDoor->x) through = true;
    }
    if (!through && doorWords->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    doorWords->end();
    doorWords = nullptr;
    openedDoor = nullptr;
}

bool Arena_Director::playersFell() {
    if (Game::resetTimer <= 0) return false;
    for (const auto& p : Player::players) {
        if (p && p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    }
    return true;
}

// The level would start again with the arena's door shut and the same round
// ahead: a player who cannot win it yet would never get out. The restart is
// called off, the banner names the round, and the way out follows.
void Arena_Director::loseRound() {
    lost = true;
    Game::resetTimer = 0;
    timer = 0;
    const Int round = std::max<Int>(currentRound, 0) + 1;
    TRACE("arena round " + std::to_string(round) + " lost");
    showBanner("Round " + std::to_string(round) + " lost");
}

void Arena_Director::updateLost() {
    if (++timer != LOST_FRAMES) return;
    for (const auto& object : Sprites::sprite) {
        if (auto edge = std::dynamic_pointer_cast<TownEntrance>(object)) {
            edge->nextLevel();
            return;
        }
    }
    // An arena without a town edge starts again, as any level does.
    TRACE("the arena has no town edge to lead out by; it starts again");
    Game::resetTimer = 1;
}

void Arena_Director::moveBanner() {
    const Int f = showShields;
    for (std::size_t k = 0; k < shieldPositions.size() && k < shieldScales.size(); ++k) {
        const Int i = static_cast<Int>(k);
        if (f <= ARRIVE + ARRIVE_STEP * i) continue;
        FloatPoint& position = shieldPositions[k];
        if (f < LEAVE + LEAVE_STEP * i) {
            position.x += (300 - position.y) * 0.1;
            position.x *= 0.7;
            position.y += position.x;
        } else {
            position.y += (-100 - position.y) / 7;
        }
        if (f > SCALE_FROM) {
            FloatPoint& scale = shieldScales[k];
            const Float target = i == currentRound ? 1.2 : 0.9;
            scale.x += (target - scale.y) * 0.1;
            scale.x *= 0.8;
            scale.y += scale.x;
        }
        if (i == currentRound - 1) {
            if (f == BREAK) markHit();
            if (f > BREAK) breakShieldX += (50 - breakShieldX) / 7;
        }
    }
}

void Arena_Director::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    const std::shared_ptr<TexturePack> pack = Tilesheets::endoflevel;
    const Int f = showShields;
    if (!pack || f >= showShieldsLength) return;
    const Int n = static_cast<Int>(rounds.size());
    const Int c = currentRound;
    auto put = [&pack](Int image, Float px, Float py, Int alignment, Float rotation, Float scale) {
        if (image != -1) pack->draw(image, px, py, alignment, false, 1, rotation, scale, scale);
    };
    for (Int i = 0; i < n && i < static_cast<Int>(shieldPositions.size()); ++i) {
        if (f <= ARRIVE + ARRIVE_STEP * i) continue;
        const Float X = Main::STAGE_HCENTRE + SHIELD_SPACING * i - 100 * n + 100;
        const Float Y = shieldPositions[static_cast<std::size_t>(i)].y;
        const Float s = shieldScales[static_cast<std::size_t>(i)].y;
        if (i >= c || (i == c - 1 && f <= BREAK)) {
            put(IMAGE_SHIELD, X, Y, 48, 0.0001, s);
        } else if (i == c - 1) {
            put(IMAGE_SHIELD_LEFT, X - breakShieldX * s, Y, 48, 0.001, s);
            put(IMAGE_SHIELD_RIGHT, X + breakShieldX * s, Y, 48, 0.001, s);
        } else {
            put(IMAGE_SHIELD_LEFT, X - 50 * s, Y, 34, 0.001, s);
            put(IMAGE_SHIELD_RIGHT, X + 50 * s, Y, 40, 0.001, s);
        }
    }
    if (f > ARRIVE) pack->drawTileData(Main::HUD_CANVAS);
    // The shields alone read as a bare count to a newcomer: the round in
    // words under them, while they stand.
    if (Menu::normalFont && f > ARRIVE && f < LEAVE && currentRound >= 0) {
        const Float restY = 300;
        Menu::normalFont->draw(roundLabel(), Main::STAGE_HCENTRE, restY + LABEL_BELOW, 48, 1, 0.0001);
    }
}

void Arena_Director::clear() {
    spawnPoints = nullptr;
    doorWords = nullptr;
    openedDoor = nullptr;
    for (auto& child : children) child = nullptr;
    children.clear();
    GameObject::clear();
}
