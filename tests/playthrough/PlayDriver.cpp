#include "playthrough/PlayDriver.h"

#include <SDL.h>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/ApplicationMain.h"
#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/Trace.h"
#include "platform/UserFolder.h"
#include "items/PlayerProfile.h"
#include "levelobjects/MoveBlock.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "ui/Title.h"
#include "ui/Transition.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPlayer.h"

namespace {

// The scancode the platform's table turns into `key`, found through that
// table so a key reaches the game exactly as a keyboard's would.
SDL_Scancode scancodeFor(Int key) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (KeyCodes::fromScancode(code) == key) return static_cast<SDL_Scancode>(code);
    }
    return SDL_SCANCODE_UNKNOWN;
}

std::string lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string number(Float value) {
    std::ostringstream out;
    out << static_cast<long long>(value);
    return out.str();
}

}  // namespace

PlayDriver::PlayDriver(std::uint64_t seedValue) : seed(seedValue) {
    // LANTERN_PLAY_DRAW_EVERY_FRAME set: every frame is drawn, as before the
    // draws were skipped (to compare times, or to tell whether a failure
    // comes from a skipped draw).
    drawAll = std::getenv("LANTERN_PLAY_DRAW_EVERY_FRAME") != nullptr;
    // A folder of the driver's own, made by the system under a name no other
    // process holds: a name made of the process id alone can be another
    // live program's (a process id is unique only within its namespace),
    // and clearing it would pull that program's files from under it.
    std::string name = (std::filesystem::temp_directory_path() / "lantern-play-XXXXXX").string();
    if (!mkdtemp(name.data())) {
        ADD_FAILURE() << "no temporary user folder could be made in " << std::filesystem::temp_directory_path();
    }
    user = name;
    std::filesystem::create_directories(user);
    Files::setUserRoot(user.string());
    Files::setAssetRoot(LANTERN_BUILD_ASSETS);
    // Each case starts from the quest table of a fresh program (as the first
    // driver found it): a save holds only the values a case names, and those
    // another case left must not show through.
    static const auto fresh = [] {
        std::vector<std::pair<std::string, std::optional<Quests::Value>>> table;
        for (const auto& name : Quests::names()) table.emplace_back(name, Quests::getByName(name));
        return table;
    }();
    for (const auto& [name, value] : fresh) Quests::setByName(name, value);
    Trace::setSink([this](const std::string& line) {
        traceLines.push_back(line);
        if (isErrorTrace(line)) errorLines.push_back(line);
    });
}

PlayDriver::~PlayDriver() {
    if (started) {
        // The run ends as the program's does after its frame loop.
        Main::endRun();
        Platform::shutdown();
        // The process's end lets go of the user folder's lock; a later
        // driver in this process claims its own folder afresh.
        UserFolder::release();
    }
    Trace::setSink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(user, ec);
}

void PlayDriver::writeUserFile(const std::string& relativePath, const std::string& text) {
    auto path = user / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void PlayDriver::start() {
    ASSERT_FALSE(started) << "the program is started once per driver";
    started = true;
    ASSERT_TRUE(ApplicationMain::start(seed, true)) << "the program could not start headless";
}

void PlayDriver::frames(Int count) {
    for (Int i = 0; i < count && !exitedFlag; ++i) {
        // One step of the platform's loop, without presenting.
        Platform::pumpEvents();
        if (Platform::exitRequested()) {
            exitedFlag = true;
            return;
        }
        if (Main::step()) {
            undrawn = true;
            drawable += 1;
            if (drawAll || drawingCounts()) drawn();
        } else {
            // A step that draws nothing leaves the canvases as they were.
            undrawn = false;
        }
        frame += 1;
        if (Platform::exitRequested()) exitedFlag = true;
    }
}

void PlayDriver::drawn() {
    if (!undrawn) return;
    undrawn = false;
    Main::drawFrame();
    drawCount += 1;
}

bool PlayDriver::drawingCounts() {
    if (!std::dynamic_pointer_cast<Game>(Main::app)) return false;
    if (Game::resetTimer > 0) return true;
    for (const auto& player : Player::players) {
        if (player && player->playerProfile && player->playerProfile->hp <= 0.2 * player->playerProfile->totalHp)
            return true;
    }
    for (std::size_t i = 0; i < Sprites::sprite.size(); ++i) {
        const auto* block = dynamic_cast<const MoveBlock*>(Sprites::sprite[i].get());
        if (block && block->state == Sprites::STATE_MOVING) return true;
    }
    return false;
}

void PlayDriver::pushKey(Int key, bool down) {
    SDL_Scancode scancode = scancodeFor(key);
    ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << "no keyboard key gives the game key " << key;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PlayDriver::keyDown(Int key) {
    if (isDown(key)) return;
    held.push_back(key);
    pushKey(key, true);
}

void PlayDriver::keyUp(Int key) {
    auto it = std::find(held.begin(), held.end(), key);
    if (it == held.end()) return;
    held.erase(it);
    pushKey(key, false);
}

bool PlayDriver::isDown(Int key) const { return std::find(held.begin(), held.end(), key) != held.end(); }

void PlayDriver::releaseAll() {
    for (Int key : std::vector<Int>(held)) keyUp(key);
    frames(1);
}

void PlayDriver::press(std::initializer_list<Int> keys, Int hold) {
    for (Int key : keys) keyDown(key);
    frames(std::max(hold, MIN_HOLD));
    for (Int key : keys) keyUp(key);
    frames(1);
}

bool PlayDriver::until(const std::function<bool()>& done, Int limit, const std::string& what) {
    for (Int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (exitedFlag) break;
        frames(1);
    }
    if (done()) return true;
    ADD_FAILURE() << "waited " << limit << " frames for " << what << (exitedFlag ? " (the program exited)" : "")
                  << "; " << where();
    return false;
}

bool PlayDriver::holdUntil(std::initializer_list<Int> keys, const std::function<bool()>& done, Int limit,
                           const std::string& what) {
    for (Int key : keys) keyDown(key);
    frames(MIN_HOLD);
    bool reached = until(done, std::max(limit - MIN_HOLD, 1), what);
    for (Int key : keys) keyUp(key);
    frames(1);
    return reached;
}

bool PlayDriver::walkMapTokenTo(Float x, Float z, Float near, Int limit, const std::string& what) {
    auto arrived = [&] {
        Float tx = 0, tz = 0;
        return mapTokenPosition(tx, tz) && std::hypot(tx - x, tz - z) < near;
    };
    Int spent = 0;
    // A token that makes no headway on the straight line (trees or rock in
    // the way) goes round as a person steers: along the other axis for a
    // while, one way and then, further, the other, and on straight again.
    // Only once it has walked: a token that has not yet appeared, or takes
    // no input yet, is no token against an obstacle.
    bool walked = false;
    Int stuckHolds = 0, detours = 0, detourHolds = 0, detourKey = 0;
    auto hold = [&](const std::vector<Int>& keys) {
        for (Int key : keys) keyDown(key);
        frames(MIN_HOLD);
        for (Int key : keys) keyUp(key);
        frames(1);
        spent += MIN_HOLD + 1;
    };
    while (!arrived() && spent < limit && !exitedFlag) {
        Float tx = 0, tz = 0;
        if (!mapTokenPosition(tx, tz)) {
            frames(1);
            ++spent;
            continue;
        }
        if (detourHolds > 0) {
            --detourHolds;
            hold({detourKey});
            continue;
        }
        // Each axis is steered while it is more than a third of `near` off,
        // in short holds so the token does not overshoot.
        std::vector<Int> keys;
        const Float slack = near / 3;
        if (x - tx > slack) keys.push_back(KeyCodes::RIGHT);
        if (tx - x > slack) keys.push_back(KeyCodes::LEFT);
        if (z - tz > slack) keys.push_back(KeyCodes::DOWN);
        if (tz - z > slack) keys.push_back(KeyCodes::UP);
        if (keys.empty()) break;
        hold(keys);
        Float nx = 0, nz = 0;
        if (!mapTokenPosition(nx, nz) || std::hypot(nx - tx, nz - tz) > 1) {
            walked = walked || mapTokenPosition(nx, nz);
            stuckHolds = 0;
            continue;
        }
        if (!walked || ++stuckHolds < STUCK_HOLDS) continue;
        // Blocked: round the obstacle along the axis the line does not need
        // most (across a horizontal line, up or down; across a vertical one,
        // left or right), each detour longer than the one before.
        stuckHolds = 0;
        const bool across = std::abs(x - tx) >= std::abs(z - tz);
        const bool first = detours % 2 == 0;
        detourKey = across ? (first ? KeyCodes::UP : KeyCodes::DOWN) : (first ? KeyCodes::LEFT : KeyCodes::RIGHT);
        detourHolds = DETOUR_HOLDS * (detours + 1);
        ++detours;
    }
    if (arrived()) return true;
    ADD_FAILURE() << "could not walk the map token to " << what << " (" << number(x) << ", " << number(z) << ") in "
                  << limit << " frames; " << where();
    return false;
}

bool PlayDriver::mapLocation(const std::string& name, Float& x, Float& z) {
    auto location = MapLocation::getLocationByName(name);
    if (!location) return false;
    x = location->x;
    z = location->z;
    return true;
}

std::string PlayDriver::screen() {
    const auto current = Main::app;
    if (!current) return "";
    const App& app = *current;
    const char* mangled = typeid(app).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

bool PlayDriver::titleReady() {
    auto title = std::dynamic_pointer_cast<Title>(Main::app);
    return title && title->rig_logo && Transition::dir == Transition::NONE && !Tilesheets::prerendering;
}

bool PlayDriver::inLevel() {
    return std::dynamic_pointer_cast<Game>(Main::app) && Transition::dir == Transition::NONE &&
           !Tilesheets::prerendering;
}

bool PlayDriver::inPlace(Int place) { return inLevel() && Map::place == place; }

bool PlayDriver::playerPosition(Float& x, Float& y) {
    if (!inLevel() || Player::players.empty() || !Player::players.front()) return false;
    x = Player::players.front()->x;
    y = Player::players.front()->y;
    return true;
}

bool PlayDriver::mapTokenPosition(Float& x, Float& z) {
    if (!inLevel() || MapPlayer::mapplayers.empty() || !MapPlayer::mapplayers.front()) return false;
    x = MapPlayer::mapplayers.front()->x;
    z = MapPlayer::mapplayers.front()->z;
    return true;
}

Int PlayDriver::quest(const std::string& name) {
    auto value = Quests::getByName(name);
    if (!value || !std::holds_alternative<Int>(*value)) return 0;
    return std::get<Int>(*value);
}

std::string PlayDriver::where() {
    std::ostringstream out;
    out << "screen " << (screen().empty() ? "(none)" : screen());
    if (Transition::dir != Transition::NONE) out << " (transition running)";
    if (Tilesheets::prerendering) out << " (building packs)";
    if (std::dynamic_pointer_cast<Game>(Main::app)) {
        out << ", area " << Game::currentArea << " set " << Game::currentLevelSet << " level " << Game::currentLevel
            << ", place " << Map::place;
        Float x = 0, y = 0;
        if (playerPosition(x, y)) out << ", player 1 at (" << number(x) << ", " << number(y) << ")";
        Float x2 = 0, z2 = 0;
        if (mapTokenPosition(x2, z2)) out << ", map token at (" << number(x2) << ", " << number(z2) << ")";
        const std::array<std::pair<const char*, bool>, 9> overlays = {{
            {"conversation", Conversation::inConversation},
            {"pause menu", Game::pauseMenu != nullptr},
            {"end of level", Game::endoflevel != nullptr},
            {"level-up", Game::levelup != nullptr},
            {"option wheel", Game::optionwheel != nullptr},
            {"quest complete", Game::questComplete != nullptr},
            {"new location", Game::newLocation != nullptr},
            {"ransom note", Game::ransomNote != nullptr},
            {"no HUD", !Player::players.empty() && Game::player1HUD == nullptr},
        }};
        for (const auto& [name, up] : overlays) {
            if (up) out << ", " << name;
        }
        if (Game::paused) out << ", paused";
    }
    out << ", frame " << Main::ticks;
    return out.str();
}

std::size_t PlayDriver::expectedErrors(const std::string& phrase) {
    return std::erase_if(errorLines, [&](const std::string& line) { return line.find(phrase) != std::string::npos; });
}

bool PlayDriver::isErrorTrace(const std::string& line) {
    const std::string text = lower(line);
    // What a machine without a display or sound device says, and what a fresh
    // user folder says, belong to every headless first run.
    static const char* const ordinary[] = {
        "no audio device", "no sound device", "game pads unavailable", "options file missing; trying the shipped one",
    };
    for (const char* phrase : ordinary) {
        if (text.find(phrase) != std::string::npos) return false;
    }
    static const char* const faults[] = {
        "error",       "cannot",      "could not",   "not found",    "not loaded", "not shown",  "missing",
        "unreadable",  "malformed",   "well-formed", "no path node", "skipped",    "dropped",    "refus",
        "out of sprites", "max out",  "null item",   "no item kind", "no object class", "no world-object class",
        "no class",    "has no",      "no image",    "no animation", "no waypoints", "no crossing", "no whale",
        "no skin",     "is full",     "not a number", "outside",     "not placed", "invalid",   "cycle",
        "need ghost town", "no frame", "no readable", "limited",     "no keeper",  "no grog",    "no linked",
        "no object to walk", "ignored", "exception",
    };
    for (const char* phrase : faults) {
        if (text.find(phrase) != std::string::npos) return true;
    }
    return false;
}
