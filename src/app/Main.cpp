#include "app/Main.h"

#include "app/App.h"
#include "platform/DisplayObject.h"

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
