#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"

class Bitmap;
class DisplayObject;
class TexturePack;

// The registry of the nine texture packs, the folder sets per place, the
// tile indices the level grid compares cells with, and the loading-screen
// state of pre-rendering. Statics only.
class Tilesheets {
public:
    static std::shared_ptr<TexturePack> title;       // type 3
    static std::shared_ptr<TexturePack> menu;        // type 4
    static std::shared_ptr<TexturePack> background;  // type 2
    static std::shared_ptr<TexturePack> overlay;     // type 1
    static std::shared_ptr<TexturePack> game;        // type 0
    static std::shared_ptr<TexturePack> scenery;     // type 5
    static std::shared_ptr<TexturePack> endoflevel;  // type 6
    static std::shared_ptr<TexturePack> levelup;     // type 7
    static std::shared_ptr<TexturePack> worldmap;    // type 8

    static Int IMAGE_TILE_DIVIDER;
    static Int IMAGE_FIRST_TILE;
    static Int IMAGE_OCEAN_TILE;
    static Int IMAGE_SAND_TILE;
    static Int IMAGE_GRASS_ALT_TILE;
    static Int IMAGE_PIRATE_TILE;
    static Int IMAGE_PIRATE_ALT_TILE;
    static Int IMAGE_WASTELANDS_TILE;
    static Int IMAGE_WASTELANDS_ALT_TILE;
    static Int IMAGE_CRABLANTIS_TILE;
    static Int IMAGE_CRABLANTIS_ALT_TILE;
    static Int IMAGE_MOON_TILE;
    static Int IMAGE_MOON_ALT_TILE;

    static constexpr Int GAME = 0;
    static constexpr Int OVERLAY = 1;
    static constexpr Int BACKGROUND = 2;
    static constexpr Int TITLE = 3;
    static constexpr Int MENU = 4;
    static constexpr Int SCENERY = 5;
    static constexpr Int ENDOFLEVEL = 6;
    static constexpr Int LEVELUP = 7;
    static constexpr Int WORLDMAP = 8;

    // Loading-screen state of pre-rendering.
    static bool prerendering;
    static Int prerenderingPosition;
    static std::vector<Int> toPreRender;
    static std::function<void()> prerenderCallBack;
    static Int prerenderPlace;
    static Int bgCount;
    static Int bgTotal;
    static std::shared_ptr<DisplayObject> bg;   // the loading picture
    static std::shared_ptr<DisplayObject> bmp;  // the loading bar

    // Builds the scenery pack from its folder list whenever resetScenery
    // cannot keep the page it has. Tests and the level fuzz targets replace
    // it; a replacement may hand back a pack it built before.
    static std::function<std::shared_ptr<TexturePack>(const std::vector<std::string>&)> buildScenery;
    // Fetches a loading-screen picture (the background or the bar) by asset
    // id; releaseLoadingScreen disposes what it handed out. Tests and the
    // level fuzz targets replace it.
    static std::function<std::shared_ptr<Bitmap>(const std::string&)> fetchPicture;

    // The image folders of a pack type at a place, in build order; empty
    // when the tables have no entry for the place.
    static std::vector<std::string> folderList(Int type, Int place);
    // Builds the pack of that type for that place and stores it in its
    // static, replacing the previous one.
    static void createTileSheet(Int type, Int place);
    static void resetScenery(const std::vector<std::string>& folders, Int place);
    // Starts building the given pack types behind the loading screen, one per
    // frame; `callback` runs when the last is done.
    static void createTileSheets(const std::vector<Int>& types, std::function<void()> callback, Int place);
    // One pre-render step; called by the frame driver while `prerendering`.
    static void preRender();
    // Whether the next pre-render step fades the loading picture in: the
    // fade is timed in frames, while the steps after it only build packs
    // (and the last hands over to the caller), which a player only waits
    // for.
    static bool fadingIn();
    // One step of the loading screen's fade-out, run each frame by the screen
    // that follows it: lowers the alpha of the bar and the picture by 0.1
    // while the bar's is above 0, then releases both.
    static void fadeOutLoadingScreen();
    // Removes the loading picture and bar from the stage, releases their
    // pixels, drops them from the asset cache and sets both to none.
    static void releaseLoadingScreen();
};
