#include "worldmap/MapLocation.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "app/Controller.h"
#include "app/Game.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "platform/Trace.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelEdge.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"
#include "world/Utils.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapPointer.h"
#include "worldmap/MapRig.h"
#include "worldmap/MapSign.h"
#include "worldmap/StoryCompass.h"

std::vector<std::shared_ptr<MapLocation>> MapLocation::maplocations;
Int MapLocation::revealTimer = 0;

namespace {
const bool registeredMapLocation = LevelStatics::add([] { MapLocation::maplocations.clear(); });

constexpr Int REVEAL_WAIT = 180;
constexpr Int UNLOCK_FRAMES = 60;
constexpr Int REVEALED_FRAMES = 120;
constexpr Int ENTRY_COUNTDOWN = 50;
// The old tree's place and the pirate escape its cage scene leads to.
constexpr Int TREE_BOSS_PLACE = 922;
constexpr Int ESCAPE_PLACE = 933;

const char* const JUST_WHITE = "justwhite";
const char* const LOCATION_IDLE = "animation";
const char* const OVER = "idleover";

std::string upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::string lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

bool isBossPlace(Int map) { return map >= 922 && map <= 927; }

bool anyTokenWithin(const GameObject& location, Float range) {
    return std::any_of(MapPlayer::mapplayers.begin(), MapPlayer::mapplayers.end(),
                       [&](const auto& token) { return token && MapRig::distance(location, *token) < range; });
}
}  // namespace

MapLocation::MapLocation() {
    type = Sprites::MAP_LOCATION;
    fileName = "MapLocation";
    width = 80;
    height = 80;
    layer = 3;
    alignment = 3;
    // The pad lies on the ground: a token anywhere on it stands in front of
    // its post and flag, not behind them.
    depthBias = -STAND_ON;
    (*properties)["Area"] = "1";
    (*properties)["Map"] = "1";
    (*properties)["Level Set"] = "1";
    (*properties)["Name"] = "";
    (*properties)["Location Name"] = "Green Acre";
    (*properties)["X offset"] = "0";
    (*properties)["Z offset"] = "0";
}

std::shared_ptr<MapLocation> MapLocation::getLocationByName(const std::string& wanted) {
    for (const auto& location : maplocations) {
        if (location && location->name == wanted) return location;
    }
    return nullptr;
}

std::optional<std::string> MapLocation::pendingReveal() {
    for (const auto& queued : Quests::GIVE_LOCATION) {
        const std::string wanted = lower(queued);
        for (const auto& location : maplocations) {
            if (location && location->name == wanted) return wanted;
        }
    }
    return std::nullopt;
}

std::optional<Int> MapLocation::questValue() const {
    auto value = Quests::getByName("LEVEL_" + upper(name));
    if (!value || !std::holds_alternative<Int>(*value)) return std::nullopt;
    return std::get<Int>(*value);
}

bool MapLocation::isLevel() const { return levelKind; }

// The arenas open one after another, each with the first win in the one
// before it; the moon's is the campaign's last fight.
std::string MapLocation::lockReason(const std::string& wanted) {
    static const std::pair<const char*, const char*> reasons[] = {
        {"port_arena", "Opens once the Treevale arena is won"},
        {"uber_arena", "Opens once the Port O'Potty arena is won"},
        {"crablantis_arena", "Opens once the Ubertown arena is won"},
        {"moon_arena", "Opens once the Crablantis arena is won"},
    };
    for (const auto& [place, reason] : reasons) {
        if (wanted == place) return reason;
    }
    return "";
}

std::string MapLocation::capitalise(const std::string& text) {
    std::string result = text;
    bool wordStart = true;
    for (char& ch : result) {
        if (ch == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        wordStart = false;
    }
    return result;
}

bool MapLocation::justWhite() const { return MapRig::current(*this) == JUST_WHITE; }

// ------------------------------------------------------------ start

void MapLocation::start() {
    GameObject::start();
    bool found = false;
    const Int xOffset = LevelEdge::wholeNumber(*this, "X offset", 0, &found);
    if (found) x += xOffset;
    const Int zOffset = LevelEdge::wholeNumber(*this, "Z offset", 0, &found);
    if (found) z += zOffset;
    if (auto it = properties->find("Name"); it != properties->end()) name = it->second;

    rig = MapRig::load(*this, "location", 1, LOCATION_IDLE,
                       name == "treevale_boss" ? "grasslandsBoss" : "grasslands");
    const Int map = LevelEdge::wholeNumber(*this, "Map", 0);
    levelKind = map < 900 || isBossPlace(map);
    const bool locked = questValue() == -1;
    if (!levelKind) {
        if (locked) addLock();
        MapRig::play(*this, JUST_WHITE, true);
    } else if (locked) {
        visible = false;
    }
    if (rig) rig->mixAllAnimations(0.1);

    auto self = std::static_pointer_cast<MapLocation>(shared_from_this());
    maplocations.push_back(self);
    revealTimer = 0;
    // Its name on a board below the pad, for the player to find it by.
    Sprites::add(std::make_shared<MapSign>(self), true, true, x, y, z + MapSign::BELOW);
    if (frameWidth == 0 && frameHeight == 0 && Map::isWorldMap()) {
        frameWidth = 240;
        frameHeight = 400;
    }
    if (!name.empty()) {
        TRACE("MAP LOCATION: " + name + "  x: " + std::to_string(x) + " y: " + std::to_string(y) +
              " z: " + std::to_string(z));
    }
}

void MapLocation::addLock() {
    if (lock || !visible) return;
    lock = std::make_shared<GameObject>();
    Sprites::add(lock, true, true, x, y, z + 30);
    lock->layer = 3;
    lock->rig = MapRig::load(*lock, "lock", 1, LOCATION_IDLE);
}

// ------------------------------------------------------------ frame

void MapLocation::update() {
    trackPlayerOn();
    switch (state) {
        case Sprites::STATE_ON:  // revealed: the camera rests on it
            timer += 1;
            if (timer > REVEALED_FRAMES) {
                Map::cameraTargets.assign(MapPlayer::mapplayers.begin(), MapPlayer::mapplayers.end());
                auto& queue = Quests::GIVE_LOCATION;
                auto mine =
                    std::find_if(queue.begin(), queue.end(), [this](const auto& n) { return lower(n) == name; });
                if (mine != queue.end()) queue.erase(mine);
                Quests::setByName("LEVEL_" + upper(name), Int{0});
                state = Sprites::STATE_IDLE;
            }
            break;
        case Sprites::STATE_ACTIVE:  // unlocking, counted while on screen
            if (Sprites::onScreen(this) == Sprites::ON_SCREEN) timer += 1;
            if (timer > UNLOCK_FRAMES) {
                if (lock) MapRig::play(*lock, "unlock", false);
                visible = true;
                if (!justWhite()) {
                    MapRig::play(*this, "unlock", false);
                    MapRig::queue(*this, LOCATION_IDLE, true);
                }
                timer = 0;
                state = Sprites::STATE_ON;
            }
            break;
        case Sprites::STATE_IDLE: updateIdle(); break;
        default: break;
    }
    updatePromptAndLock();
    GameObject::update();
}

// A token that starts on the location gets no prompt until every token has
// stepped off it once.
void MapLocation::trackPlayerOn() {
    playerOnTimer += 1;
    if (playerOnTimer <= 59) {
        if (anyTokenWithin(*this, STAND_ON)) playerOn = true;
    } else if (playerOn) {
        playerOn = anyTokenWithin(*this, STAND_ON);
    }
}

// Only the places of the story's next step call: one whose business is
// done, or that the story has yet to reach, stays quiet, and a padlocked or
// hidden one cannot be entered yet.
bool MapLocation::attention() const {
    return visible && !lock && StoryCompass::marks(name, Map::place);
}

void MapLocation::updateIdle() {
    if (attention()) {
        showParticles();
        if (!mapMarker) {
            mapMarker = true;
            pointer = std::make_shared<MapPointer>(shared_from_this());
            Sprites::add(pointer, true, true, x, y, z);
        }
    } else if (mapMarker) {
        // The story has moved on during the visit (a reveal): the pointer
        // goes to the new step.
        mapMarker = false;
        if (pointer) pointer->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        pointer = nullptr;
    }
    const auto pending = pendingReveal();
    if (!MapPlayer::mapplayers.empty() && pending && *pending == name) {
        revealTimer += 1;
        if (revealTimer > REVEAL_WAIT) {
            Map::cameraTargets = {shared_from_this()};
            timer = 0;
            state = Sprites::STATE_ACTIVE;
        }
    }
    for (const auto& token : std::vector<std::shared_ptr<MapPlayer>>(MapPlayer::mapplayers)) {
        if (token) updateToken(token);
    }
    if (shake > 0) {
        vo = Utils::randomFloat(-shake, shake);
        ho = Utils::randomFloat(-shake, shake);
        shake -= 0.1;
        if (shake < 0) shake = ho = vo = 0;
    }
    if (onCam && player && MapRig::distance(*this, *player) > MapRig::CAMERA_LEAVE) {
        Map::removeFromCameraTargets(this);
        onCam = false;
    }
}

void MapLocation::updateToken(const std::shared_ptr<MapPlayer>& token) {
    const Float d = MapRig::distance(*this, *token);
    if (!pendingReveal() && !onCam && visible && !lock && d < MapRig::CAMERA_JOIN) {
        player = token;
        onCam = true;
        Map::cameraTargets.push_back(shared_from_this());
    }
    // A token that has yet to appear stands nowhere yet.
    if (Game::exitTimer != 0 || !visible || !token->takesInput()) return;
    if (d >= STAND_ON) {
        showInstruction = false;
        const std::string playing = MapRig::current(*this);
        if (playing != LOCATION_IDLE && playing != JUST_WHITE) MapRig::play(*this, LOCATION_IDLE, true);
        return;
    }
    const std::string playing = MapRig::current(*this);
    if (playing != OVER && playing != JUST_WHITE) MapRig::play(*this, OVER, true);
    if (!lock) {
        showInstruction = true;
        if (!controlinstruction) {
            controlinstruction = std::make_shared<ControlInstruction>("A_DOWN", false);
            Sprites::add(controlinstruction, true, false, x, y - 160, z + 5);
        }
    }
    if (!token->controller) return;
    if (!token->controller->A_DOWN) {
        if (std::find(releasedOnIt.begin(), releasedOnIt.end(), token) == releasedOnIt.end())
            releasedOnIt.push_back(token);
        return;
    }
    // A token that stood on it as the map was built (back from the place, or
    // a game continued there) answers as soon as it appears, but to a fresh
    // press: not to the button still held from the screen before.
    if (playerOn && std::find(releasedOnIt.begin(), releasedOnIt.end(), token) == releasedOnIt.end()) return;
    if (lock) {
        shake = 5;
    } else {
        enter(token);
    }
}

void MapLocation::enter(const std::shared_ptr<MapPlayer>& token) {
    Game::currentArea = LevelEdge::wholeNumber(*this, "Area", 0);
    Game::currentLevel = LevelEdge::wholeNumber(*this, "Map", 0);
    Game::currentLevelSet = LevelEdge::wholeNumber(*this, "Level Set", 0);
    // The old tree felled (its fall kept as the cage scene left for the
    // escape) while the escape has not ended: a game left during the escape
    // goes on there, where the story stands, not at a tree to fell again.
    if (Game::currentLevel == TREE_BOSS_PLACE && Quests::LEVEL_TREEVALE_BOSS >= 1 &&
        Quests::QUEST_PIRATE_ESCAPE == 0)
        Game::currentLevel = ESCAPE_PLACE;
    // A town entered from the map is arrived at by its left side; the side
    // the last town edge named (the shop's, the arena town's) may be left
    // over from before a return to the title.
    Game::townEnterLocation = TownEntrance::left;
    Game::exitTimer = ENTRY_COUNTDOWN;
    token->enterLocation(shared_from_this());
    auto it = properties->find("Location Name");
    Game::PLACE_NAME = capitalise(it != properties->end() ? it->second : "");
    if (!justWhite()) {
        MapRig::play(*this, "jumpin", false);
        MapRig::queue(*this, LOCATION_IDLE, true);
    }
    showInstruction = false;
}

void MapLocation::updatePromptAndLock() {
    if (controlinstruction) {
        if (!showInstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            controlinstruction->changeState(Sprites::STATE_OFF);
        }
        if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
    }
    if (lock && lock->rig && MapRig::current(*lock) == "unlock" && lock->rig->animCompleted()) {
        lock->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        lock = nullptr;
    }
}

void MapLocation::showParticles() {
    if (Sprites::onScreen(this) != Sprites::ON_SCREEN) return;
    animTick += 1;
    if (animTick < 2) return;
    animTick = 0;
    const Float vy = -1 - Utils::randomFloat(0, 1);
    auto particle = std::make_shared<Anim>(Anim::Params{.image = "WhiteImpactParticle",
                                                        .fade = 0.01,
                                                        .rotation = 0.01,
                                                        .layer = layer,
                                                        .vy = vy,
                                                        .alignment = 48,
                                                        .scaleIn = true,
                                                        .scale = 0.1});
    const Float px = x + Utils::randomFloat(-30, 30);
    Sprites::add(particle, true, true, px, y, z + 41);
}

void MapLocation::draw(Float r, Float g, Float b) { GameObject::draw(r, g, b); }

void MapLocation::clear() {
    if (lock) lock->clear();
    lock = nullptr;
    controlinstruction = nullptr;
    pointer = nullptr;
    releasedOnIt.clear();
    auto it = std::find_if(maplocations.begin(), maplocations.end(), [this](const auto& l) { return l.get() == this; });
    if (it != maplocations.end()) maplocations.erase(it);
    player = nullptr;
    GameObject::clear();
}
