#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// Runs the real program headless and plays it by keyboard alone.
//
// start() brings the program up as main does (the same start-up, the same
// first screen) but on SDL's dummy video and audio, with a fixed random seed
// and a fresh user data folder; nothing is presented, so no frame is ever
// rasterised. Each frame is what the platform's loop does for one step: the
// pending events are pumped to the input hub, then Main::enterFrame runs,
// except that its draw half (the canvases' draw lists, a third of a frame's
// time) runs only when something needs it: a case that looks at the canvases
// calls drawn() first (the latest frame is drawn then, as the loop would have
// drawn it), or asks for every frame with drawEveryFrame. The draw runs on
// every frame on which drawing changes what later frames do (see
// drawingCounts()), so a road plays the same with and without drawing.
//
// Input goes in as a keyboard's: key-down and key-up events carrying the
// scancode of the game key, pushed into the platform's event queue and
// translated by the platform's own table. A press is held at least
// MIN_HOLD frames, as a person's is.
//
// A script may read the game's state to choose its next press (where the
// player stands, which screen or overlay is up, quest values); it never
// writes it. Every trace line is kept; lines that report a fault are
// collected in errors(), and PlayTest fails a case that leaves any.
//
// One driver per process: the program's statics live for the process, as
// they do for the real program.
class PlayDriver {
public:
    static constexpr Int MIN_HOLD = 6;
    // The world-map token's walk: holds without headway before it goes
    // round, and the holds of its first way round (each next one longer).
    static constexpr Int STUCK_HOLDS = 2;
    static constexpr Int DETOUR_HOLDS = 6;
    // Frames per second of game time.
    static constexpr Int FPS = 60;

    explicit PlayDriver(std::uint64_t seed = 1);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // The fresh user data folder (saves, options); a script may place files
    // there before start(), as a player who had got that far would have them.
    const std::filesystem::path& userFolder() const { return user; }
    void writeUserFile(const std::string& relativePath, const std::string& text);

    // Starts the program; the title is up once titleReady() holds.
    void start();

    // Runs `count` frames. Stops early when the program has asked to exit.
    void frames(Int count = 1);
    Int frameCount() const { return frame; }

    // The latest frame's draw lists are on the canvases once this returns
    // (drawn now if the frame ran without its draw).
    void drawn();
    // Every frame is drawn as it runs (as the real program draws), or only
    // on demand (the default, unless LANTERN_PLAY_DRAW_EVERY_FRAME is set in
    // the environment).
    void drawEveryFrame(bool every) { drawAll = every; }
    // Frames drawn so far, and frames that ran without their draw (those
    // that build a pack draw nothing in the program either, and count in
    // neither).
    Int drawnFrames() const { return drawCount; }
    Int undrawnFrames() const { return drawable - drawCount; }
    // Whether the draw of the current state changes what later frames do,
    // so that a frame must be drawn even when nobody looks: a level's
    // restart countdown (its draw sets the slow motion of the next frames),
    // a moving block (its shake takes numbers from the random source), a
    // player on his last fifth of health (his draw sends up the warning
    // heart, an object in the level).
    static bool drawingCounts();
    bool exited() const { return exitedFlag; }

    // Key input by game key code (KeyCodes, or 'A'..'Z', '0'..'9').
    void keyDown(Int key);
    void keyUp(Int key);
    bool isDown(Int key) const;
    // Every held key released (one frame runs after).
    void releaseAll();
    // The keys go down together, are held `hold` frames (at least MIN_HOLD),
    // go up, and one more frame runs.
    void press(std::initializer_list<Int> keys, Int hold = MIN_HOLD);
    void press(Int key, Int hold = MIN_HOLD) { press({key}, hold); }

    // Runs frames until `done` holds, at most `limit` frames; false (with a
    // test failure naming `what` and where the player was) when it never did.
    bool until(const std::function<bool()>& done, Int limit, const std::string& what);
    // As until, with the keys held down meanwhile (at least MIN_HOLD frames)
    // and released after.
    bool holdUntil(std::initializer_list<Int> keys, const std::function<bool()>& done, Int limit,
                   const std::string& what);

    // Walks the first world-map token to within `near` of the ground point
    // (x, z) with the arrow keys (diagonals held together), going round what
    // blocks the straight line, at most `limit` frames; false with a failure
    // when it did not get there.
    bool walkMapTokenTo(Float x, Float z, Float near, Int limit, const std::string& what);
    // The position of the world-map location of that name ("101",
    // "treevale", ...); false when the map has none.
    static bool mapLocation(const std::string& name, Float& x, Float& z);

    // State, read only.
    // The current screen's class name ("Title", "Game", "Editor"), "" before
    // the first screen.
    static std::string screen();
    // The title is up and takes input.
    static bool titleReady();
    // A level screen is current, its level built, and no transition runs.
    static bool inLevel();
    // The level screen is in place `place` (a level or place id).
    static bool inPlace(Int place);
    // The first player in a level, if there is one: its position.
    static bool playerPosition(Float& x, Float& y);
    // The first world-map token, if there is one: its ground point.
    static bool mapTokenPosition(Float& x, Float& z);
    // A quest value by its name (0 for an unknown name).
    static Int quest(const std::string& name);
    // One line saying where the game is: screen, area, set, level, place,
    // player or map token position, overlays up.
    static std::string where();

    // Trace lines so far, all of them and those that report faults.
    const std::vector<std::string>& traces() const { return traceLines; }
    const std::vector<std::string>& errors() const { return errorLines; }
    // Takes the fault lines so far that hold `phrase` off errors(): for a
    // case that brings about a line the game writes on an ordinary path. How
    // many were taken.
    std::size_t expectedErrors(const std::string& phrase);
    // Whether a trace line reports a fault (used for errors()).
    static bool isErrorTrace(const std::string& line);

private:
    std::filesystem::path user;
    std::uint64_t seed;
    bool started = false;
    bool exitedFlag = false;
    Int frame = 0;
    Int drawCount = 0;
    Int drawable = 0;
    bool drawAll = false;
    // The latest frame ran its update but not its draw.
    bool undrawn = false;
    std::vector<Int> held;
    std::vector<std::string> traceLines;
    std::vector<std::string> errorLines;

    void pushKey(Int key, bool down);
};
