#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Geometry.h"

class DisplayObject;

// Receives the platform's events. The platform pumps all pending events at
// the start of each step, before the step runs, and hands each one to the
// listener in the order they arrived, already in the game's terms (KeyCodes,
// PadCodes). Key repeats arrive as further key-downs.
// Pads opened before a listener is set are announced with padAdded at the
// first pump after setListener.
class PlatformListener {
public:
    virtual ~PlatformListener() = default;
    virtual void keyDown(int /*keyCode*/) {}
    virtual void keyUp(int /*keyCode*/) {}
    // Pointer position in window pixels.
    virtual void mouseMove(double /*x*/, double /*y*/) {}
    // Buttons: 0 left, 1 right, 2 middle.
    virtual void mouseDown(int /*button*/) {}
    virtual void mouseUp(int /*button*/) {}
    virtual void mouseWheel(int /*delta*/) {}
    virtual void textInput(const std::string& /*utf8*/) {}
    // Game pads, by the pad's instance id.
    virtual void padAdded(int /*id*/) {}
    virtual void padRemoved(int /*id*/) {}
    virtual void padButton(int /*id*/, int /*button*/, bool /*down*/) {}
    virtual void padAxis(int /*id*/, int /*axis*/, double /*value*/) {}
    // The window changed size or display state.
    virtual void resized() {}
};

// The window's configuration, fixed by the program at start-up.
struct WindowConfig {
    std::string title;
    int width = 1920;
    int height = 1080;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    std::uint32_t background = 0x000000;  // 0xRRGGBB, shown outside the drawing
};

// The application shell: window, event pump, frame loop and presentation.
// Everything here runs on the main thread.
namespace Platform {

// Once at start-up, before anything else: initialises video, events, game
// pads, audio and image decoding. With `headless` the dummy video and audio
// drivers are used and frames go to an off-screen software target, so
// nothing needs a display. A machine without a sound device falls back to
// SDL's dummy audio driver with one trace. False (with a trace) when video
// cannot start, or when, not headless, no display was found and SDL fell
// back to a video driver that shows nothing (unless SDL_VIDEODRIVER chose
// it).
bool init(bool headless = false);
// Once at the end, after run returns.
void shutdown();
bool headless();

// The bounds of the window in windowed mode on a display whose usable area
// (without task bars and window frames) is `usable`: the largest size of the
// exact shape maxWidth by maxHeight (whole multiples of its smallest whole
// size, 16 by 9 for 1920 by 1080) that fits, at most that size, centred in
// it. A usable area of no size gives the largest size at its origin.
IntRect windowedBounds(const IntRect& usable, int maxWidth, int maxHeight);

// Once at start-up, after init: opens the one window (or, headless, the
// off-screen output of its size) and shows the background colour. The window
// opens windowed at windowedBounds of its display with the configured size
// as the largest, so it never starts larger than the screen.
bool openWindow(const WindowConfig& config);

// At start-up, when the input hub is ready; nullptr detaches it.
void setListener(PlatformListener* listener);

// Display state, read and set from within a step. A change in size arrives
// as a resized event at the start of a following step. Leaving full screen
// puts the window back at windowedBounds of the display it is on.
bool isFullscreen();
void setFullscreen(bool fullscreen);
// Size of what the renderer draws into, in pixels, in either display state
// (the letterbox fits into it).
IntRect windowSize();
// Bounds of the display the window is on, in pixels.
IntRect displayBounds();

// Runs the frame loop: exactly 60 steps per second on a monotonic clock
// (a fixed-step accumulator; after a stall at most eight steps run back to
// back and the rest of the backlog is dropped). Each step pumps the events
// and calls `step`; after the steps that were due, the display tree from
// `stage` is presented once (vsync where available). Returns the exit status
// when the window is closed (0) or `exit` was called.
int run(const std::function<void()>& step, const DisplayObject& stage);

// From within a step: the step only did work the player waits for, which
// no count of frames times (a loading screen building its next pack). run
// presents it and runs the next step at once instead of at its time, and
// owes no catch-up steps for the time the step took. Every step still gets
// its present; only the wait before the next one goes.
void hurry();

// From within a step: ends the loop after the current step with the status.
void exit(int status);
// True once exit was called or the window was closed since run (or init)
// began; the status it will return is then in `status`. For a caller that
// steps frames itself instead of calling run.
bool exitRequested(int* status = nullptr);

// Pumps pending events to the listener; run does this before every step.
// Each pump passes on at most one change of each key and pad button, so a
// press and its release never reach the listener between the same two
// steps: the release (and every key and button event after it) comes with
// the next pump.
void pumpEvents();

// Renders the display tree into the window (or the headless output) and
// shows it; run does this after the due steps.
void present(const DisplayObject& stage);

// Milliseconds since the process started; any time.
std::uint32_t millis();

}  // namespace Platform
