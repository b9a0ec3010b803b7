#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/KeyCodes.h"
#include "platform/OffscreenTarget.h"
#include "platform/PadCodes.h"
#include "platform/SdlRenderBackend.h"
#include "platform/Trace.h"

namespace Platform {
namespace {
// Taken during static initialisation, before main runs.
const auto processStart = std::chrono::steady_clock::now();

constexpr int STEPS_PER_SECOND = 60;
// After a stall the loop runs at most this many steps back to back and drops
// the rest of the backlog. Eight keeps the game's time on the clock while a
// present takes up to 133 ms (a software renderer filling 1920 by 1080 takes
// some 70), so a slow machine shows fewer frames instead of slower play.
constexpr int MAX_CATCH_UP_STEPS = 8;

struct Pad {
    SDL_GameController* controller = nullptr;
    int id = -1;
};

struct State {
    bool initialised = false;
    bool headless = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderBackend> backend;   // the window's renderer
    std::unique_ptr<OffscreenTarget> offscreen;  // headless output
    PlatformListener* listener = nullptr;
    std::vector<Pad> pads;
    // Pads opened before a listener was set are announced at the next pump.
    bool announcePads = false;
    bool headlessFullscreen = false;
    // The configured window size: the largest the windowed mode takes.
    int maxWidth = 1920;
    int maxHeight = 1080;
    bool pendingResize = false;
    bool loopEnding = false;
    // The step just run asked for the next one at once (hurry).
    bool hurried = false;
    int exitStatus = 0;
    // Key and pad-button events held over for the next pumps (see pumpEvents).
    std::vector<SDL_Event> heldOver;
};

State& state() {
    static State s;
    return s;
}

void initAudio(bool headless) {
    if (headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return;
    TRACE(std::string("no audio device (") + SDL_GetError() + "), playing silently");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) TRACE(std::string("no dummy audio either: ") + SDL_GetError());
}

// Window points to drawable pixels (they differ on high-density displays).
void pointScale(double& sx, double& sy) {
    sx = sy = 1;
    State& s = state();
    if (!s.window || !s.backend) return;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(s.window, &ww, &wh);
    SDL_GetRendererOutputSize(s.backend->renderer(), &pw, &ph);
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
        sx = static_cast<double>(pw) / ww;
        sy = static_cast<double>(ph) / wh;
    }
}

Pad* findPad(int id) {
    for (Pad& pad : state().pads) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

void padAdded(int deviceIndex) {
    State& s = state();
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        TRACE(std::string("cannot open game pad: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (findPad(id)) {
        // Already open: this open only raised SDL's reference count.
        SDL_GameControllerClose(controller);
        return;
    }
    s.pads.push_back({controller, id});
    if (s.listener && !s.announcePads) s.listener->padAdded(id);
}

void padRemoved(int id) {
    State& s = state();
    auto it = std::find_if(s.pads.begin(), s.pads.end(), [&](const Pad& p) { return p.id == id; });
    if (it == s.pads.end()) return;
    SDL_GameControllerClose(it->controller);
    s.pads.erase(it);
    if (s.listener) s.listener->padRemoved(id);
}

int mouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

void dispatch(const SDL_Event& e) {
    State& s = state();
    PlatformListener* l = s.listener;
    switch (e.type) {
        case SDL_QUIT:
            s.exitStatus = 0;
            s.loopEnding = true;
            break;
        case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); break;
        case SDL_RENDER_DEVICE_RESET:
            if (s.backend) s.backend->texturesLost();
            break;
        case SDL_RENDER_TARGETS_RESET:
            if (s.backend) s.backend->frameLost();
            break;
        case SDL_WINDOWEVENT:
            // The window's content may be gone: the next frame is drawn
            // and shown even when it is the one shown last.
            if (s.backend && e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_ENTER &&
                e.window.event != SDL_WINDOWEVENT_LEAVE && e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
                e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                s.backend->frameLost();
            break;
        default:
            break;
    }
    if (!l) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats arrive as further key-downs; the input hub ignores
            // a key-down for a key it already holds.
            int code = KeyCodes::fromScancode(e.key.keysym.scancode);
            if (code == 0) break;
            if (e.type == SDL_KEYDOWN) l->keyDown(code);
            else l->keyUp(code);
            break;
        }
        case SDL_MOUSEMOTION: {
            double sx, sy;
            pointScale(sx, sy);
            l->mouseMove(e.motion.x * sx, e.motion.y * sy);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = mouseButton(e.button.button);
            if (button < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) l->mouseDown(button);
            else l->mouseUp(button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (delta != 0) l->mouseWheel(delta);
            break;
        }
        case SDL_TEXTINPUT: l->textInput(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) l->resized();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int button = PadCodes::fromControllerButton(e.cbutton.button);
            if (button >= 0) l->padButton(e.cbutton.which, button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int axis = PadCodes::fromControllerAxis(e.caxis.axis);
            if (axis >= 0) l->padAxis(e.caxis.which, axis, PadCodes::axisValue(axis, e.caxis.value));
            break;
        }
        default:
            break;
    }
}
// False when SDL fell back to a video driver that shows nothing (no display
// was found) without the caller having chosen it.
bool visibleVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return true;
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return chosen && std::strstr(chosen, driver);
}

// Puts the window in windowed mode at the largest size of the configured
// shape that fits the usable area of the display it is on, frame included.
void placeWindowed(SDL_Window* window) {
    State& s = state();
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    IntRect inside{usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom};
    IntRect bounds = windowedBounds(inside, s.maxWidth, s.maxHeight);
    SDL_SetWindowSize(window, bounds.width, bounds.height);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
}
}  // namespace

IntRect windowedBounds(const IntRect& usable, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0) return {usable.x, usable.y, 0, 0};
    // Whole steps of the smallest size of the exact shape (16 by 9 for 1920
    // by 1080), so the window keeps the shape without rounding.
    const int unit = std::gcd(maxWidth, maxHeight);
    const int stepWidth = maxWidth / unit, stepHeight = maxHeight / unit;
    if (usable.width <= 0 || usable.height <= 0) return {usable.x, usable.y, maxWidth, maxHeight};
    const int steps = std::max(1, std::min({unit, usable.width / stepWidth, usable.height / stepHeight}));
    const int width = stepWidth * steps, height = stepHeight * steps;
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

bool init(bool headless) {
    State& s = state();
    if (s.initialised) return true;
    s.headless = headless;
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        TRACE(std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    if (!headless && !visibleVideo()) {
        TRACE(std::string("no display to show the game on: SDL found only its \"") + SDL_GetCurrentVideoDriver() +
              "\" video driver, which shows nothing (DISPLAY and WAYLAND_DISPLAY are unset?); run the game in a "
              "desktop session or under a virtual X server");
        SDL_Quit();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        TRACE(std::string("game pads unavailable: ") + SDL_GetError());
    }
    initAudio(headless);
    int formats = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(formats) & formats) != formats) TRACE(std::string("image decoding limited: ") + IMG_GetError());
    s.initialised = true;
    return true;
}

void shutdown() {
    State& s = state();
    for (Pad& pad : s.pads) SDL_GameControllerClose(pad.controller);
    s.pads.clear();
    s.backend.reset();
    s.offscreen.reset();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.listener = nullptr;
    if (s.initialised) {
        // The mixer's thread reads the music voices: it stops before SDL goes.
        AudioDevice::close();
        IMG_Quit();
        SDL_Quit();
    }
    s = State{};
}

bool headless() { return state().headless; }

bool openWindow(const WindowConfig& config) {
    State& s = state();
    if (s.window || s.offscreen) return true;
    if (s.headless) {
        s.offscreen = std::make_unique<OffscreenTarget>(config.width, config.height);
        if (!s.offscreen->valid()) {
            s.offscreen.reset();
            return false;
        }
        s.offscreen->backend()->setBackground(config.background);
        s.headlessFullscreen = config.fullscreen;
        return true;
    }
    s.maxWidth = config.width;
    s.maxHeight = config.height;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect usable{};
    IntRect bounds = SDL_GetDisplayUsableBounds(0, &usable) == 0
                         ? windowedBounds({usable.x, usable.y, usable.w, usable.h}, config.width, config.height)
                         : IntRect{0, 0, config.width, config.height};
    s.window = SDL_CreateWindow(config.title.c_str(), bounds.x, bounds.y, bounds.width, bounds.height, flags);
    if (!s.window) {
        TRACE(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    // The frame's size is known once the window exists: fit again with it.
    if (!config.fullscreen) placeWindowed(s.window);
    SDL_ShowWindow(s.window);
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(s.window, -1, rendererFlags);
    if (!renderer) {
        TRACE(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        TRACE(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    s.backend = std::make_unique<SdlRenderBackend>(renderer);
    s.backend->setBackground(config.background);
    // Show the background at once rather than whatever the window held.
    s.backend->beginFrame();
    s.backend->endFrame();
    return true;
}

void setListener(PlatformListener* listener) {
    State& s = state();
    s.listener = listener;
    s.announcePads = listener && !s.pads.empty();
}

bool isFullscreen() {
    State& s = state();
    if (s.window) return (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
    return s.headlessFullscreen;
}

void setFullscreen(bool fullscreen) {
    State& s = state();
    if (s.window) {
        if (fullscreen) {
            // Where nothing carries out the full-screen request (no window
            // manager) the window would keep its windowed place while the
            // renderer draws for the whole display: cover the display first.
            const int display = std::max(0, SDL_GetWindowDisplayIndex(s.window));
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(display, &bounds) == 0) {
                SDL_SetWindowPosition(s.window, bounds.x, bounds.y);
                SDL_SetWindowSize(s.window, bounds.w, bounds.h);
            }
        }
        if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            TRACE(std::string("cannot change the display state: ") + SDL_GetError());
            return;
        }
        if (!fullscreen) placeWindowed(s.window);
        return;
    }
    // Headless the output keeps its size; the listener still hears of the change.
    if (s.headlessFullscreen != fullscreen) s.pendingResize = true;
    s.headlessFullscreen = fullscreen;
}

IntRect windowSize() {
    State& s = state();
    if (s.offscreen) return {0, 0, s.offscreen->width(), s.offscreen->height()};
    if (!s.backend) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.backend->renderer(), &w, &h);
    return {0, 0, w, h};
}

IntRect displayBounds() {
    State& s = state();
    if (s.offscreen) return windowSize();
    int display = s.window ? std::max(0, SDL_GetWindowDisplayIndex(s.window)) : 0;
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(display, &r) != 0) return windowSize();
    // Display bounds are in points; the window's drawable area is in pixels.
    double sx, sy;
    pointScale(sx, sy);
    return {static_cast<int>(r.x * sx), static_cast<int>(r.y * sy), static_cast<int>(r.w * sx),
            static_cast<int>(r.h * sy)};
}

int run(const std::function<void()>& step, const DisplayObject& stage) {
    State& s = state();
    s.loopEnding = false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double stepTicks = frequency / STEPS_PER_SECOND;
    double backlog = stepTicks;  // the first step runs at once
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 began = last;
    // Counted for the closing line: how far the game time kept up with the
    // clock, and how many steps a present carried on average.
    long long steps = 0, presents = 0;
    while (!s.loopEnding) {
        Uint64 now = SDL_GetPerformanceCounter();
        backlog = std::min(backlog + static_cast<double>(now - last), MAX_CATCH_UP_STEPS * stepTicks);
        last = now;
        bool stepped = false;
        s.hurried = false;
        while (backlog >= stepTicks && !s.loopEnding) {
            backlog -= stepTicks;
            pumpEvents();
            if (s.loopEnding) break;
            step();
            ++steps;
            stepped = true;
            // A hurried step is shown before any further step runs.
            if (s.hurried) break;
        }
        if (s.loopEnding) break;
        if (stepped) {
            // Catch-up steps share one present, so a vsync wait never holds
            // the catch-up back.
            present(stage);
            ++presents;
        }
        if (s.hurried) {
            // The next step is due at once, and the time the hurried step
            // took is owed to no one: no catch-up steps follow it.
            backlog = stepTicks;
            last = SDL_GetPerformanceCounter();
        } else if (!stepped) {
            double waitMs = (stepTicks - backlog) * 1000.0 / frequency;
            if (waitMs >= 2) SDL_Delay(static_cast<Uint32>(waitMs - 1));
        }
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - began) / frequency;
    if (seconds > 0)
        TRACE("ran " + std::to_string(steps) + " steps and " + std::to_string(presents) + " presents in " +
              std::to_string(seconds) + " s: " + std::to_string(steps / seconds) + " steps a second");
    return s.exitStatus;
}

void hurry() { state().hurried = true; }

void exit(int status) {
    State& s = state();
    s.exitStatus = status;
    s.loopEnding = true;
}

bool exitRequested(int* status) {
    State& s = state();
    if (s.loopEnding && status) *status = s.exitStatus;
    return s.loopEnding;
}

void pumpEvents() {
    State& s = state();
    if (s.listener && s.announcePads) {
        s.announcePads = false;
        for (const Pad& pad : s.pads) s.listener->padAdded(pad.id);
    }
    if (s.listener && s.pendingResize) {
        s.pendingResize = false;
        s.listener->resized();
    }
    if (!s.initialised) return;
    // The game reads its keys and buttons once a step, so a key that went
    // down and up again between two steps (a short press during a slow
    // frame) would never be seen down. Each pump therefore passes on at most
    // one change per key, mouse button and pad button; from the first change
    // it cannot pass on, every later key and button event waits, in order,
    // for the next pump, which runs before the next step. Behind a mouse
    // button that waits, the pointer's moves wait too, so a click is taken
    // where it was made.
    std::vector<std::pair<Uint32, int>> changed;
    std::vector<SDL_Event> waiting;
    bool mouseWaiting = false;
    auto deliver = [&](const SDL_Event& e) {
        std::pair<Uint32, int> which;
        bool change = true;
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                which = {SDL_KEYDOWN, e.key.keysym.scancode};
                change = e.key.repeat == 0;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: which = {SDL_MOUSEBUTTONDOWN, e.button.button}; break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                which = {SDL_CONTROLLERBUTTONDOWN, e.cbutton.which * 256 + e.cbutton.button};
                break;
            case SDL_MOUSEMOTION:
                if (mouseWaiting) {
                    waiting.push_back(e);
                    return;
                }
                dispatch(e);
                return;
            default: dispatch(e); return;
        }
        if (!waiting.empty() ||
            (change && std::find(changed.begin(), changed.end(), which) != changed.end())) {
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) mouseWaiting = true;
            waiting.push_back(e);
            return;
        }
        if (change) changed.push_back(which);
        dispatch(e);
    };
    std::vector<SDL_Event> heldOver;
    heldOver.swap(s.heldOver);
    for (const SDL_Event& e : heldOver) deliver(e);
    SDL_Event e;
    while (SDL_PollEvent(&e)) deliver(e);
    s.heldOver = std::move(waiting);
}

void present(const DisplayObject& stage) {
    State& s = state();
    if (s.offscreen) {
        s.offscreen->render(stage);
        return;
    }
    if (!s.backend) return;
    s.backend->beginFrame();
    renderDisplayTree(stage, *s.backend);
    s.backend->endFrame();
}

std::uint32_t millis() {
    auto elapsed = std::chrono::steady_clock::now() - processStart;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace Platform
