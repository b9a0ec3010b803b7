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
class Main {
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

    // The document object; the one-time start-up.
    std::shared_ptr<DisplayObject> document;
    void addedToStage();
    void prerenderingCompleted();

    static void setSize();
    static void enableMask();
    // The per-frame driver.
    static void enterFrame();
    static void toggleFullscreen();
};
