#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/Platform.h"
#include "platform/Trace.h"

namespace {
class RecordingListener : public PlatformListener {
public:
    std::vector<std::string> events;

    void keyDown(int code) override { add("keyDown " + std::to_string(code)); }
    void keyUp(int code) override { add("keyUp " + std::to_string(code)); }
    void mouseMove(double x, double y) override {
        add("mouseMove " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
    void mouseDown(int button) override { add("mouseDown " + std::to_string(button)); }
    void mouseUp(int button) override { add("mouseUp " + std::to_string(button)); }
    void mouseWheel(int delta) override { add("mouseWheel " + std::to_string(delta)); }
    void textInput(const std::string& text) override { add("text " + text); }
    void padAdded(int) override { add("padAdded"); }
    void padRemoved(int) override { add("padRemoved"); }
    void padButton(int id, int button, bool down) override {
        add("padButton " + std::to_string(id) + " " + std::to_string(button) + (down ? " down" : " up"));
    }
    void padAxis(int id, int axis, double value) override {
        add("padAxis " + std::to_string(id) + " " + std::to_string(axis) + " " + std::to_string(value));
    }
    void resized() override { add("resized"); }

private:
    void add(std::string e) { events.push_back(std::move(e)); }
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

SDL_Event motion(Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

class PlatformTest : public ::testing::Test {
protected:
    RecordingListener listener;

    void SetUp() override {
        ASSERT_TRUE(Platform::init(true));
        ASSERT_TRUE(Platform::openWindow({.title = "test", .width = 64, .height = 48}));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { Platform::shutdown(); }
};
}  // namespace

TEST_F(PlatformTest, HeadlessOutputHasTheWindowSizeAndReportsDisplayChanges) {
    EXPECT_TRUE(Platform::headless());
    EXPECT_EQ(Platform::windowSize(), (IntRect{0, 0, 64, 48}));
    EXPECT_EQ(Platform::displayBounds(), (IntRect{0, 0, 64, 48}));
    EXPECT_FALSE(Platform::isFullscreen());
    Platform::setListener(&listener);
    Platform::setFullscreen(true);
    Platform::setFullscreen(true);
    Platform::pumpEvents();
    EXPECT_TRUE(Platform::isFullscreen());
    EXPECT_EQ(listener.events, std::vector<std::string>{"resized"});
}

TEST_F(PlatformTest, EventsReachTheListenerInTheGamesTerms) {
    Platform::setListener(&listener);
    push(key(SDL_KEYDOWN, SDL_SCANCODE_Z));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_Z, 1));  // a repeat is another key-down
    push(key(SDL_KEYUP, SDL_SCANCODE_Z));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_LGUI));  // no game code: dropped
    push(motion(10, 20));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -2;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xc3\xa9", sizeof e.text.text);
    push(e);
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    e.caxis.value = 32767;
    push(e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 7;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    push(e);
    e.cbutton.button = SDL_CONTROLLER_BUTTON_MISC1;  // no game number: dropped
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    push(e);

    Platform::pumpEvents();
    // Z's release is its second change: it waits for the next pump, and the
    // buttons after it wait behind it.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"keyDown 90", "keyDown 90", "mouseMove 10,20",
                                                         "mouseWheel 2", "text \xc3\xa9", "padAxis 7 4 1.000000",
                                                         "resized"}));
    listener.events.clear();
    Platform::pumpEvents();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"keyUp 90", "mouseDown 1", "padButton 7 3 down"}));
}

// A press and its release that come between two steps reach the game on two
// pumps, so the step between them sees the key down; every key and button
// event after the held-over one keeps its order behind it.
TEST_F(PlatformTest, EachPumpPassesOnOneChangeOfAKeyOrPadButton) {
    Platform::setListener(&listener);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 3;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    push(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_X));
    push(button);
    push(key(SDL_KEYUP, SDL_SCANCODE_DOWN));
    push(key(SDL_KEYUP, SDL_SCANCODE_X));  // X's first change would pass, but it keeps its place
    button.type = SDL_CONTROLLERBUTTONUP;
    push(button);
    push(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    push(key(SDL_KEYUP, SDL_SCANCODE_DOWN));
    const std::vector<std::vector<std::string>> pumps = {
        {"keyDown 40", "keyDown 88", "padButton 3 0 down"},
        {"keyUp 40", "keyUp 88", "padButton 3 0 up"},
        {"keyDown 40"},
        {"keyUp 40"},
        {},
    };
    for (const auto& expected : pumps) {
        listener.events.clear();
        Platform::pumpEvents();
        EXPECT_EQ(listener.events, expected);
    }
}

// A click made between two steps (the left button down and up again in a
// slow frame) reaches the game on two pumps, so the step between them sees
// the button down; a move made after the click waits behind its release, so
// the press is taken where the click was.
TEST_F(PlatformTest, AClickBetweenTwoStepsIsSeenDownWhereItWasMade) {
    Platform::setListener(&listener);
    push(motion(10, 20));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    push(motion(30, 40));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_X));
    const std::vector<std::vector<std::string>> pumps = {
        {"mouseMove 10,20", "mouseDown 0"},
        {"mouseUp 0", "mouseMove 30,40", "keyDown 88"},
        {},
    };
    for (const auto& expected : pumps) {
        listener.events.clear();
        Platform::pumpEvents();
        EXPECT_EQ(listener.events, expected);
    }
}

TEST_F(PlatformTest, PadsOpenedBeforeTheListenerAreAnnouncedAtTheNextPump) {
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    if (device < 0) GTEST_SKIP() << "no virtual game pads: " << SDL_GetError();
    Platform::pumpEvents();  // no listener yet: the pad is opened silently
    Platform::setListener(&listener);
    EXPECT_TRUE(listener.events.empty());
    Platform::pumpEvents();
    EXPECT_EQ(listener.events, std::vector<std::string>{"padAdded"});
    SDL_JoystickDetachVirtual(device);
    Platform::pumpEvents();
    EXPECT_EQ(listener.events.back(), "padRemoved");
}

TEST_F(PlatformTest, RunStepsUntilExitOrQuit) {
    DisplayObject stage;
    stage.graphics.fillRect(0, 0, 10, 10, 0xffffff);
    int steps = 0;
    int status = Platform::run(
        [&] {
            if (++steps == 3) Platform::exit(5);
        },
        stage);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(steps, 3);

    // A quit request is seen by the pump before the step runs.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    steps = 0;
    EXPECT_EQ(Platform::run([&] { ++steps; }, stage), 0);
    EXPECT_EQ(steps, 0);
}

// The windowed mode on smaller displays: the largest 16 by 9 size that fits
// the usable area, never above the configured 1920 by 1080, centred in it.
TEST(PlatformWindowTest, WindowedBoundsFitTheUsableAreaInTheStagesShape) {
    struct Case {
        IntRect usable;
        IntRect expected;
    } cases[] = {
        {{0, 0, 1366, 768}, {3, 1, 1360, 765}},         // a laptop without task bar
        {{0, 0, 1366, 728}, {43, 4, 1280, 720}},        // ... with one, 40 pixels high
        {{0, 30, 1280, 994}, {0, 167, 1280, 720}},      // 1280 by 1024 under a title bar
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {{0, 0, 3840, 2160}, {960, 540, 1920, 1080}},   // never larger than configured
        {{1920, 0, 2560, 1400}, {2240, 160, 1920, 1080}},  // a second display
        {{0, 0, 10, 5}, {-3, -2, 16, 9}},                // tinier than the shape: its smallest size
        {{0, 0, 0, 0}, {0, 0, 1920, 1080}},              // no usable area known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.width << " by " << c.usable.height);
        EXPECT_EQ(Platform::windowedBounds(c.usable, 1920, 1080), c.expected);
    }
}

// A real window on SDL's dummy display (1024 by 768): it opens at the windowed
// bounds, covers the display when full screen, and comes back to the windowed
// bounds; what the renderer draws into follows each change.
TEST(PlatformWindowTest, TheWindowOpensAndReturnsAtTheWindowedBounds) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(Platform::init(false));
    ASSERT_TRUE(Platform::openWindow({.title = "test", .width = 1920, .height = 1080}));
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const IntRect windowed = Platform::windowedBounds({usable.x, usable.y, usable.w, usable.h}, 1920, 1080);
    EXPECT_LE(windowed.width, usable.w);
    EXPECT_EQ(Platform::windowSize(), (IntRect{0, 0, windowed.width, windowed.height}));

    Platform::setFullscreen(true);
    EXPECT_TRUE(Platform::isFullscreen());
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    EXPECT_EQ(Platform::windowSize(), (IntRect{0, 0, display.w, display.h}));

    Platform::setFullscreen(false);
    EXPECT_FALSE(Platform::isFullscreen());
    EXPECT_EQ(Platform::windowSize(), (IntRect{0, 0, windowed.width, windowed.height}));
    Platform::shutdown();
}

// Without a display SDL falls back to a video driver that shows nothing; the
// game then says what is missing and does not start, unless that driver was
// asked for (as the tests ask for "dummy").
TEST(PlatformWindowTest, WithoutADisplayTheGameSaysSoAndDoesNotStart) {
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? value : "", value != nullptr});
        unsetenv(name);
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    const bool started = Platform::init(false);
    Trace::setSink(nullptr);
    const bool fellBack = !started && !traces.empty() && traces.back().find("no display") != std::string::npos;
    const std::string driver = started && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (started) Platform::shutdown();
    for (const Saved& s : saved) {
        if (s.set) setenv(s.name, s.value.c_str(), 1);
    }
    ASSERT_FALSE(driver == "offscreen" || driver == "dummy") << "started unseen on the " << driver << " driver";
    if (started) GTEST_SKIP() << "this machine has a video driver that needs no display: " << driver;
    EXPECT_TRUE(fellBack) << (traces.empty() ? std::string("no trace") : traces.back());
}
