#include "app/Main.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/App.h"
#include "app/AppWindow.h"
#include "app/Audio.h"
#include "app/Controls.h"
#include "app/Options.h"
#include "app/Sounds.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/UserFolder.h"
#include "ui/Menu.h"
#include "ui/Notice.h"
#include "ui/Title.h"
#include "ui/Transition.h"
#include "world/Map.h"

Int Main::STAGE_WIDTH = 1920;
Int Main::STAGE_HEIGHT = 1080;
Int Main::STAGE_HCENTRE = 960;
Int Main::STAGE_VCENTRE = 540;
std::shared_ptr<DisplayObject> Main::PARENT = std::make_shared<DisplayObject>();
std::shared_ptr<DisplayObject> Main::CANVAS = std::make_shared<DisplayObject>();
std::shared_ptr<DisplayObject> Main::HUD_CANVAS = std::make_shared<DisplayObject>();
std::shared_ptr<DisplayObject> Main::stageRef;
std::shared_ptr<Main> Main::_instance;
std::shared_ptr<App> Main::app;
Int Main::ticks = 0;
Float Main::appScale = 1.0;
std::shared_ptr<DisplayObject> Main::appMask;
#ifdef LANTERN_DEBUG_MODE
bool Main::debugMode = true;
#else
bool Main::debugMode = false;
#endif
bool Main::highQuality = true;
std::string Main::mapDirectory = "levels";
std::shared_ptr<PlayerProfile> Main::player1;
std::shared_ptr<PlayerProfile> Main::player2;
const char* const Main::ALREADY_RUNNING =
    "The Lantern Rovers is already running. This copy ends without saving.";
const char* const Main::NOT_LOCKED = "Your save folder could not be locked: run only one copy of the game.";

Main::Main() : document(std::make_shared<DisplayObject>()) {}

namespace {
// The first pre-rendering builds every pack type once, in this order.
const std::vector<Int> START_UP_PACKS = {
    Tilesheets::GAME,       Tilesheets::TITLE, Tilesheets::LEVELUP, Tilesheets::BACKGROUND, Tilesheets::ENDOFLEVEL,
    Tilesheets::MENU,       Tilesheets::OVERLAY, Tilesheets::SCENERY, Tilesheets::WORLDMAP,
};

// The size the stage is fitted into: what the renderer draws into, in both
// display states. Where a window does not actually become full screen this is
// still the window, not the display it failed to cover.
IntRect fitSize() { return AppWindow::get().windowSize(); }

// The size of the last fit; a frame that finds another size fits again.
IntRect fittedSize;
}  // namespace

void Main::addedToStage() {
    _instance = shared_from_this();
    if (!stageRef) stageRef = std::make_shared<DisplayObject>();

    // The program always starts in full screen, although the window opens windowed.
    AppWindow::get().setFullscreen(true);
    setSize();

    document->addChild(PARENT);
    PARENT->x = STAGE_HCENTRE;
    PARENT->y = STAGE_VCENTRE;
    PARENT->addChild(CANVAS);
    CANVAS->x = -STAGE_HCENTRE;
    CANVAS->y = -STAGE_VCENTRE;
    document->addChild(HUD_CANVAS);
    HUD_CANVAS->mouseEnabled = false;
    HUD_CANVAS->mouseChildren = false;

    // A user file passed over (a link, a pipe, an oversize file) is told on
    // screen, besides its trace.
    Files::setRefusalListener([](const std::string& relativePath, const std::string& why) {
        Notice::show("Your file " + relativePath + " was not read (" + why + ").");
    });
    Controls::init();
    Map::place = -1;
    auto self = _instance;
    Tilesheets::createTileSheets(START_UP_PACKS, [self] { self->prerenderingCompleted(); }, -1);
}

namespace {
// A second game on a user folder that another game holds: it reads no
// options, opens no title and writes nothing (Files refuses it too).
bool secondGame() {
    return UserFolder::state() == UserFolder::Claim::IN_USE;
}
}  // namespace

void Main::prerenderingCompleted() {
    Menu::init();
    if (secondGame()) {
        // A blank screen behind the notice; enterFrame ends the run once
        // the notice has had its time.
        app = std::make_shared<App>();
        Transition::start(Transition::screen<App>());
        Notice::show(ALREADY_RUNNING);
        return;
    }
    // Without the lock nothing keeps a second copy of the game from
    // writing over this one's progress: the player is told.
    if (UserFolder::state() == UserFolder::Claim::UNAVAILABLE) Notice::show(NOT_LOCKED);
    Sounds::init();
    app = std::make_shared<App>();
    Transition::start(Transition::screen<Title>());
    Options::load();
}

void Main::setSize() {
    IntRect size = fitSize();
    fittedSize = size;
    Float scale = std::min(size.width / 1920.0, size.height / 1080.0);
    stageRef->scaleX = scale;
    stageRef->scaleY = scale;
    appScale = scale;

    size = fitSize();
    stageRef->x = (size.width - 1920 * scale) * 0.5;
    stageRef->y = (size.height - 1080 * scale) * 0.5;

    STAGE_WIDTH = 1920;
    STAGE_HEIGHT = 1080;
    STAGE_HCENTRE = 960;
    STAGE_VCENTRE = 540;
    Map::SCREEN_COLUMNS = 24;
    Map::SCREEN_ROWS = static_cast<Int>(std::floor(1080.0 / 80)) + 1;
    enableMask();
}

void Main::enableMask() {
    if (appMask) return;
    appMask = std::make_shared<DisplayObject>();
    appMask->graphics.fillRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 0xFFFFFF, 1.0);
    stageRef->addChild(appMask);
    stageRef->mask = appMask;
}

void Main::enterFrame() {
    if (step()) drawFrame();
}

bool Main::step() {
    // A size change that came without a resize event (or before the first
    // one was heard) is caught here, also while pre-rendering.
    if (fitSize() != fittedSize) setSize();
    if (Tilesheets::prerendering) {
        // Past the loading picture's fade-in each step builds a pack: shown
        // as it is done, with no wait for a frame's time before the next.
        const bool fading = Tilesheets::fadingIn();
        Tilesheets::preRender();
        if (!fading) Platform::hurry();
        return false;
    }
    Controls::update();
    Audio::update();
    Notice::update();
    ticks += 1;
    if (secondGame() && app && Notice::lines.empty()) {
        AppWindow::get().exit(ALREADY_RUNNING_STATUS);
        return false;
    }

    // While the strip closes in, the current screen is drawn but not updated.
    bool closingIn = false;
    if (Transition::dir != Transition::NONE) {
        Transition::update();
        closingIn = Transition::dir != Transition::NONE && Transition::dir != Transition::OUT;
    }
    if (!closingIn) {
        // The screen the transition just started began pre-rendering its
        // packs: the canvases keep what they show until that is done.
        if (Tilesheets::prerendering) return false;
        // Held for the call: the screen may replace itself from inside update.
        if (auto screen = app) screen->update();
    }
    return true;
}

void Main::drawFrame() {
    CANVAS->graphics.clear();
    HUD_CANVAS->graphics.clear();
    if (auto screen = app) screen->draw();
    if (Transition::dir != Transition::NONE) Transition::draw();
    Notice::draw();
}

void Main::toggleFullscreen() {
    AppWindow& window = AppWindow::get();
    window.setFullscreen(!window.isFullscreen());
}

void Main::stageResized() { setSize(); }

void Main::endRun() {
    // Cleared while still current, as the transition clears a screen.
    if (auto screen = app) screen->clear();
    app = nullptr;
    Transition::nextApp = nullptr;
}
