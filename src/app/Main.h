#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class App;
class DisplayObject;
class PlayerProfile;

// The display-tree root of the program and the holder of the process-wide
// statics: the stage constants, the display layers, the current screen and
// the frame counter.
class Main : public std::enable_shared_from_this<Main> {
public:
    static Int STAGE_WIDTH;
    static Int STAGE_HEIGHT;
    static Int STAGE_HCENTRE;
    static Int STAGE_VCENTRE;

    // The root layer, at the stage centre so scaling it zooms about the centre.
    static std::shared_ptr<DisplayObject> PARENT;
    // The world canvas (under PARENT) and the screen-space HUD canvas.
    static std::shared_ptr<DisplayObject> CANVAS;
    static std::shared_ptr<DisplayObject> HUD_CANVAS;
    // The stage: the root of the display tree, carrying the letterbox transform.
    static std::shared_ptr<DisplayObject> stageRef;
    static std::shared_ptr<Main> _instance;
    // The current screen; null until the first pre-rendering completes.
    static std::shared_ptr<App> app;
    static Int ticks;
    static Float appScale;
    static std::shared_ptr<DisplayObject> appMask;
    static bool debugMode;
    static bool highQuality;
    static std::string mapDirectory;
    static std::shared_ptr<PlayerProfile> player1;
    static std::shared_ptr<PlayerProfile> player2;

    // The document object: the display object under the platform's root
    // container that holds PARENT and HUD_CANVAS.
    std::shared_ptr<DisplayObject> document;

    Main();
    virtual ~Main() = default;

    // The one-time start-up, run when the document is added to the stage.
    // From then on a user file passed over is told on screen (Notice).
    void addedToStage();
    // The completion callback of the first pre-rendering.
    void prerenderingCompleted();

    // Fits the 1920 by 1080 stage into what the renderer draws into (the
    // window's drawable area, which covers the display when full screen),
    // with a uniform scale and centred bars (letterbox).
    static void setSize();
    // Creates the stage mask once.
    static void enableMask();
    // The per-frame driver: one fixed step, run once per frame by the loop.
    // It first fits the letterbox again when the drawn size has changed.
    // It is step() and, when that asks for it, drawFrame().
    static void enterFrame();
    // The step's update half; false when the step draws nothing (a pack is
    // being built, or the program is leaving).
    static bool step();
    // The step's draw half: the canvases are emptied and the current screen,
    // the transition and the notices draw into them.
    static void drawFrame();
    static void toggleFullscreen();
    // The stage's resize event, from the platform's event pump: refits the
    // letterbox on every size change, also during the first pre-rendering.
    static void stageResized();
    // At the end of the run, after the frame loop: the current screen is
    // cleared as leaving it clears it (a level saves the progress, and its
    // objects let go of each other) and dropped, so nothing of it is left
    // over when the process ends.
    static void endRun();

    // What a second game on a user folder another game holds shows before
    // it ends.
    static const char* const ALREADY_RUNNING;
    // The exit status of that second game.
    static constexpr int ALREADY_RUNNING_STATUS = 1;
    // What a game shows on the title when it could not lock the user folder.
    static const char* const NOT_LOCKED;
};
