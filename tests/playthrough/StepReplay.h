#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "playthrough/PlayDriver.h"

// Replays a step list of the shoot tool (the held keys that scripts/shoot-forest
// plays in the real game under a private X server) headless through the
// driver, so the list is known to keep working as the game changes. The list
// never reads the game: waits and holds are seconds of real time.
//
// The real game runs its 60 steps a second on a clock: after each present it
// runs the steps that the time since the last one owes, at most eight, and
// each step's pump passes on at most one change per key. A machine that
// presents slowly therefore runs its steps in bursts, with key changes seen
// at a burst's first step, and one that presents too slowly for eight steps
// to cover drops the rest: the game's time runs behind the clock. A Pace
// replays the list that way: `stepsPerSecond` of game time for each second of
// the list, run `stepsPerPresent` at a time.
//
// The shoot tool itself takes time too: each key step runs xdotool, which
// has to start and reach a busy X server (a hold runs it twice, for the
// press and for the release), and a shot reads the whole screen. A list
// therefore plays out slower than its waits and holds add up to: some 50 to
// 90 ms a run of xdotool (more while the game's frames compete with it), and
// a shot some 0.6 s of the game's time (it takes about a second, in which the
// game stalls for some 0.4 s). `secondsPerCall` and `secondsPerShot` add
// that time to the list's clock, a key change landing as its call ends.
// A timed run of scripts/shoot-forest (its CALL) sends a stretch of keys
// from one process at exactly these moments, so there `secondsPerCall` is
// the plan's own spacing rather than a guess at xdotool's cost.
//
// Loading a map stalls the real game longer than its catch-up steps cover
// (some 0.3 s of a level's load is never made up), so a list's time runs
// ahead of the game's after each new place. `secondsPerLoad` replays that:
// each step that brings the game to another place or map costs the game that
// much of the list's time.
class StepReplay {
public:
    struct Pace {
        Int stepsPerSecond = PlayDriver::FPS;
        Int stepsPerPresent = 1;
        double secondsPerCall = 0;
        double secondsPerShot = 0;
        double secondsPerLoad = 0;
    };

    // One line of a list: its number in the file and its text, a comment
    // and the blanks around it taken off.
    struct Step {
        Int line = 0;
        std::string text;
    };

    StepReplay(PlayDriver& driver, Pace pace) : driver(driver), pace(pace) {}

    // The steps of the list in the file, in order; a failure when the file
    // cannot be read or holds no step.
    static std::vector<Step> read(const std::string& path);

    // Plays the steps from the list's current time on; false (with a failure
    // naming the line) at a step the shoot tool would not play. `shot` is
    // called at each "shot:" step with its name, the game brought up to that
    // moment; `everyPresent` after each burst of steps.
    bool run(const std::vector<Step>& steps, const std::function<void(const std::string&)>& shot = nullptr,
              const std::function<void()>& everyPresent = nullptr);

    // The list's clock, in seconds since the replay began: where the steps
    // played so far have brought it, and where the game's bursts have.
    double seconds() const { return now; }
    double burstSeconds() const {
        return presents * static_cast<double>(pace.stepsPerPresent) / pace.stepsPerSecond + lost;
    }

private:
    PlayDriver& driver;
    Pace pace;
    double now = 0;
    Int presents = 0;
    // The list's time the game lost to loads, and where the game was.
    double lost = 0;
    std::string place;
    std::function<void()> afterBurst;

    // Runs every burst of steps that starts before the list's time `t`.
    void runUntil(double t);
    // The keys of a "KEY+KEY" step in the game's codes; false for a name the
    // replay does not know.
    static bool keysOf(const std::string& names, std::vector<Int>& keys);
};
