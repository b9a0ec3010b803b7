/*
 * Turns a text list of key steps into driver calls while keeping two clocks: the list's time,
 * which the steps push forward, and the game's, counted in bursts of frames plus time lost to
 * loads. Each step first moves the list's clock; the game is then run up to it just before keys
 * change or a shot is taken, so a key lands at the first burst not yet run. Both clocks live in
 * the object, so a further run carries on where the last one stopped.
 */
#include "playthrough/StepReplay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "platform/KeyCodes.h"
#include "world/Map.h"

namespace {

// Two times of the list closer than this are one moment (sums of tenths of
// a second are not exact).
constexpr double SAME_MOMENT = 1e-6;

// The game key of a key name as the shoot tool gives it to xdotool.
bool gameKey(const std::string& name, Int& key) {
    // Letters are folded to upper case, so "x" and "X" are the same key; other names must match
    // exactly.
    if (name == "Return") key = KeyCodes::ENTER;
    else if (name == "Escape") key = KeyCodes::ESCAPE;
    else if (name == "Left") key = KeyCodes::LEFT;
    else if (name == "Right") key = KeyCodes::RIGHT;
    else if (name == "Up") key = KeyCodes::UP;
    else if (name == "Down") key = KeyCodes::DOWN;
    else if (name == "space") key = KeyCodes::SPACE;
    else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        key = std::toupper(static_cast<unsigned char>(name[0]));
    else return false;
    return true;
}

// Which screen, level map or place the game shows: a change is a load.
std::string placeOfGame() {
    std::ostringstream out;
    out << PlayDriver::screen() << ' ' << Game::currentArea << '-' << Game::currentLevelSet << '-' << Game::currentLevel
        << ' ' << Map::place << ' ' << Map::name;
    return out.str();
}

}  // namespace

std::vector<StepReplay::Step> StepReplay::read(const std::string& path) {
    std::vector<Step> steps;
    std::ifstream list(path);
    if (!list) {
        ADD_FAILURE() << "no step list at " << path;
        return steps;
    }
    Int number = 0;
    for (std::string line; std::getline(list, line);) {
        // Counted before blank and comment lines are skipped, so a failure names the line as an
        // editor shows it.
        ++number;
        line = line.substr(0, line.find('#'));
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        steps.push_back({number, line});
    }
    if (steps.empty()) ADD_FAILURE() << "the step list " << path << " holds no step";
    return steps;
}

bool StepReplay::keysOf(const std::string& names, std::vector<Int>& keys) {
    std::stringstream list(names);
    for (std::string name; std::getline(list, name, '+');) {
        Int key = 0;
        if (!gameKey(name, key)) return false;
        // Keys are appended as they are read, so after a false return the vector may hold the
        // names before the unknown one.
        keys.push_back(key);
    }
    return !keys.empty();
}

void StepReplay::runUntil(double t) {
    const double burst = static_cast<double>(pace.stepsPerPresent) / pace.stepsPerSecond;
    // With 4 steps a present at 40 a second a burst is 0.1 s: for t = 0.25 the bursts at 0, 0.1
    // and 0.2 run, and the game ends at 0.3, slightly ahead.
    while (presents * burst + lost < t - SAME_MOMENT && !driver.exited()) {
        driver.frames(pace.stepsPerPresent);
        ++presents;
        if (pace.secondsPerLoad > 0) {
            const std::string now = placeOfGame();
            // Raising the lost time makes the loop run fewer bursts for the same t. The first
            // burst has no earlier place to compare with and costs nothing.
            if (!place.empty() && now != place) lost += pace.secondsPerLoad;
            place = now;
        }
        if (afterBurst) afterBurst();
    }
}

bool StepReplay::run(const std::vector<Step>& steps, const std::function<void(const std::string&)>& shot,
                     const std::function<void()>& everyPresent) {
    afterBurst = everyPresent;
    for (const Step& step : steps) {
        if (driver.exited()) break;
        const auto colon = step.text.find(':');
        const std::string kind = step.text.substr(0, colon);
        const std::string rest = colon == std::string::npos ? "" : step.text.substr(colon + 1);
        std::vector<Int> keys;
        bool known = true;
        if (kind == "wait") {
            // Only the clock moves here; the frames are run by the next key or shot step, or after
            // the loop.
            now += std::stod(rest);
        } else if (kind == "shot") {
            runUntil(now);
            if (shot) shot(rest);
            now += pace.secondsPerShot;
        } else if (kind == "hold") {
            // Down together, held, up together: the tool's keydown and keyup.
            const auto last = rest.rfind(':');
            // Split at the last colon: "hold:RIGHT+X:0.5" gives the keys RIGHT and X and 0.5
            // seconds.
            known = last != std::string::npos && keysOf(rest.substr(0, last), keys);
            if (known) {
                now += pace.secondsPerCall;
                runUntil(now);
                for (Int key : keys) driver.keyDown(key);
                now += std::stod(rest.substr(last + 1)) + pace.secondsPerCall;
                runUntil(now);
                for (Int key : keys) driver.keyUp(key);
            }
        } else if (kind == "down" || kind == "up" || kind == "key") {
            known = keysOf(rest, keys);
            if (known) {
                now += pace.secondsPerCall;
                runUntil(now);
                // "key" goes down and up at once: the pump spreads it over two steps.
                if (kind != "up") for (Int key : keys) driver.keyDown(key);
                if (kind != "down") for (Int key : keys) driver.keyUp(key);
            }
        } else {
            known = false;
        }
        if (!known) {
            ADD_FAILURE() << "line " << step.line << ": a step the shoot tool would not play: " << step.text;
            return false;
        }
    }
    // Plays out a wait or shot time that ends the list. If the game has exited this runs nothing,
    // and the result is still true.
    runUntil(now);
    return true;
}
