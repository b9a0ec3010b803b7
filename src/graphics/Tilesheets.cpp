/*
 * Chooses the image folders for each kind of texture pack at a given place, builds the packs into
 * shared static slots and runs the loading screen shown meanwhile. createTileSheets only stores a
 * queue and puts up the pictures; repeated preRender calls then fade them in, build one pack per
 * call and at last run the callback. Repeated fadeOutLoadingScreen calls afterwards take the
 * pictures away. resetScenery swaps or keeps the scenery pack separately and refreshes the terrain
 * indexes, which for a world map requires the worldmap pack to be built first. All state is
 * static, so there is one queue and one loading screen at a time.
 */
#include "graphics/Tilesheets.h"

#include <set>
#include <utility>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "levelobjects/TownSign.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "quests/Conversation.h"
#include "quests/OptionWheel.h"
#include "ui/EndOfLevel.h"
#include "ui/HUD.h"
#include "world/Map.h"
#include "worldmap/MapSign.h"

// Each slot is empty until its pack is built. A rebuild through createTileSheet clears the old
// pack and stores a new object, so code that kept its own copy of the pointer is left holding an
// emptied pack; go through the slot instead.
std::shared_ptr<TexturePack> Tilesheets::title;
std::shared_ptr<TexturePack> Tilesheets::menu;
std::shared_ptr<TexturePack> Tilesheets::background;
std::shared_ptr<TexturePack> Tilesheets::overlay;
std::shared_ptr<TexturePack> Tilesheets::game;
std::shared_ptr<TexturePack> Tilesheets::scenery;
std::shared_ptr<TexturePack> Tilesheets::endoflevel;
std::shared_ptr<TexturePack> Tilesheets::levelup;
std::shared_ptr<TexturePack> Tilesheets::worldmap;

// Tile indexes are valid only for the page they were looked up on. They have to be fetched again
// after a rebuild, because the same image may then have another index.
Int Tilesheets::IMAGE_TILE_DIVIDER = 0;
Int Tilesheets::IMAGE_FIRST_TILE = 0;
Int Tilesheets::IMAGE_OCEAN_TILE = 0;
Int Tilesheets::IMAGE_SAND_TILE = 0;
Int Tilesheets::IMAGE_GRASS_ALT_TILE = 0;
Int Tilesheets::IMAGE_PIRATE_TILE = 0;
Int Tilesheets::IMAGE_PIRATE_ALT_TILE = 0;
Int Tilesheets::IMAGE_WASTELANDS_TILE = 0;
Int Tilesheets::IMAGE_WASTELANDS_ALT_TILE = 0;
Int Tilesheets::IMAGE_CRABLANTIS_TILE = 0;
Int Tilesheets::IMAGE_CRABLANTIS_ALT_TILE = 0;
Int Tilesheets::IMAGE_MOON_TILE = 0;
Int Tilesheets::IMAGE_MOON_ALT_TILE = 0;

bool Tilesheets::prerendering = false;
// The index in toPreRender of the next pack to build, and so also the number already dealt with.
Int Tilesheets::prerenderingPosition = 0;
std::vector<Int> Tilesheets::toPreRender;
std::function<void()> Tilesheets::prerenderCallBack;
Int Tilesheets::prerenderPlace = 0;
// Number of the next loading background, running from 1 to bgTotal and back to 1.
Int Tilesheets::bgCount = 1;
Int Tilesheets::bgTotal = 2;
std::shared_ptr<DisplayObject> Tilesheets::bg;
std::shared_ptr<DisplayObject> Tilesheets::bmp;
// resetScenery builds through this function, so replacing it changes how scenery packs are made
// while the reuse check there stays the same.
std::function<std::shared_ptr<TexturePack>(const std::vector<std::string>&)> Tilesheets::buildScenery =
    [](const std::vector<std::string>& folders) { return std::make_shared<TexturePack>(folders); };
std::function<std::shared_ptr<Bitmap>(const std::string&)> Tilesheets::fetchPicture = Assets::getBitmap;

namespace {

const std::string LOADING_BAR = "art/loadingbar.png";
// The asset id of the loading picture on the stage, dropped from the cache
// when the picture is released.
std::string shownPicture;

bool between(Int place, Int low, Int high) { return place >= low && place <= high; }

// The arenas and the escape scene have no folder sets of their own for the
// game, overlay and background packs nor an area folder for the scenery
// pack: they take their region's side-view level place.
Int sideViewPlaceOf(Int place) {
    // The targets are not in ascending order: 930 goes to 3 and 931 to 2. Places not listed come
    // back unchanged, which folderList uses to tell whether a substitution took place.
    switch (place) {
        case 928: return 0;
        case 929: return 1;
        case 930: return 3;
        case 931: return 2;
        case 932: return 4;
        case 933: return 1;
        default: return place;
    }
}

// Returns an empty list for a place it does not know, which createTileSheet takes as "keep the
// present pack". The control icons are added to every set here except that of place -1, which
// lists the gamepad ones itself.
std::vector<std::string> gameFolders(Int place) {
    const std::vector<std::string> K = {"art/controls/keyboard/", "art/controls/gamepad/"};
    auto with = [&K](std::vector<std::string> folders) {
        folders.insert(folders.end(), K.begin(), K.end());
        return folders;
    };
    if (place == -1) return {"art/sprites/generic/", "art/controls/gamepad/"};
    if (place == 900 || place == 934 || place == 935) return with({"art/sprites/worldmap_generic/", "art/sprites/generic/"});
    if (between(place, 901, 908) || between(place, 913, 920))
        return with({"art/sprites/forest_generic/", "art/sprites/generic/", "art/sprites/treevale/"});
    if (between(place, 909, 912))
        return with({"art/sprites/wastelands_generic/", "art/sprites/generic/", "art/sprites/treevale/"});
    if (place == 0 || place == 921)
        return with({"art/sprites/forest_generic/", "art/sprites/generic/", "art/sprites/levels_generic/"});
    if (place == 922) return with({"art/sprites/generic/", "art/sprites/boss/treevale/"});
    if (place == 923) return with({"art/sprites/boss/pirate/", "art/sprites/generic/", "art/sprites/levels_generic/"});
    if (place == 924)
        return with({"art/sprites/boss/wastelands/", "art/sprites/generic/", "art/sprites/levels_generic/"});
    if (place == 2 || place == 925)
        return with({"art/sprites/crablantis_generic/", "art/sprites/generic/", "art/sprites/levels_generic/"});
    if (place == 1 || place == 4 || place == 926 || place == 927)
        return with({"art/sprites/pirate_generic/", "art/sprites/generic/", "art/sprites/levels_generic/"});
    if (place == 3)
        return with({"art/sprites/wastelands_generic/", "art/sprites/generic/", "art/sprites/levels_generic/"});
    return {};
}

// The place tables group places differently, so each must be extended on its own for a new place.
// Place 4, for instance, takes pirate sprites in gameFolders, the forest foreground here and the
// moon background in backgroundFolder.
std::string foregroundFolder(Int place) {
    if (place == -1) return "art/foregrounds/menu/";
    if (place == 900 || place == 935) return "art/foregrounds/map/";
    if (place == 934) return "art/foregrounds/map_crablantis/";
    if (between(place, 901, 908) || between(place, 913, 920) || place == 4 || place == 926 || place == 927)
        return "art/foregrounds/forest/";
    if (between(place, 909, 912)) return "art/foregrounds/uber/";
    if (place == 0 || place == 921 || place == 922) return "art/foregrounds/treevale/";
    if (place == 1 || place == 923) return "art/foregrounds/pirate/";
    if (place == 3 || place == 924) return "art/foregrounds/wasteland/";
    if (place == 2 || place == 925) return "art/foregrounds/crablantis/";
    return "";
}

// Divides the towns more finely than the other tables, down to single places such as 903 or 910.
// An empty string means no folder, and folderList turns it into an empty list.
std::string backgroundFolder(Int place) {
    if (place == -1 || place == 900) return "art/towns_bg/world_map_bg/";
    if (place == 934) return "art/towns_bg/world_map_bg_crablantis/";
    if (place == 935) return "art/towns_bg/world_map_bg_moon/";
    if (place == 901 || place == 902 || place == 904) return "art/towns_bg/treevale_bg/";
    if (place == 903) return "art/towns_bg/treevale_lighthouse_bg/";
    if (place == 905 || place == 906) return "art/towns_bg/port_bg/";
    if (place == 907 || place == 908) return "art/towns_bg/port_sandcastle_bg/";
    if (place == 909 || place == 911 || place == 912) return "art/towns_bg/uber_bg/";
    if (place == 910) return "art/towns_bg/uber_shop_bg/";
    if (place == 913 || place == 916) return "art/towns_bg/crablantis_bg/";
    if (place == 914) return "art/towns_bg/crablantis_shop_bg/";
    if (place == 915) return "art/towns_bg/crablantis_minitown_bg/";
    if (between(place, 917, 920)) return "art/towns_bg/moon_bg/";
    if (place == 0 || place == 921 || place == 922) return "art/levels_bg/forest_bg/";
    if (place == 1 || place == 923) return "art/levels_bg/pirate_bg/";
    if (place == 3 || place == 924) return "art/levels_bg/wasteland_bg/";
    if (place == 2 || place == 925) return "art/levels_bg/crablantis_bg/";
    if (place == 4 || place == 926 || place == 927) return "art/levels_bg/moon_bg/";
    return "";
}

// The area folder of a level or town and the name of its first terrain tile.
std::pair<std::string, std::string> areaOf(Int place) {
    if (place == 0 || between(place, 901, 904) || place == 921 || place == 922)
        return {"art/forest/", "Tile_GrasslandsOrange0000"};
    if (place == 1 || between(place, 905, 908) || place == 923) return {"art/pirate/", "Tile_PirateCove0000"};
    if (place == 3 || between(place, 909, 912) || place == 924) return {"art/wasteland/", "Tile_Wasteland0000"};
    if (place == 2 || between(place, 913, 916) || place == 925) return {"art/crablantis/", "Tile_Crablantis0000"};
    if (place == 4 || between(place, 917, 920) || place == 926 || place == 927) return {"art/moon/", "Tile_Moon0000"};
    // Both strings are empty for places without an area, among them the world maps; resetScenery
    // checks each before using it.
    return {};
}

bool isWorldMap(Int place) { return place == 900 || place == 934 || place == 935; }

// Returns the address of the slot, not the pack, so that createTileSheet can put a new pack into
// it. Unknown types give nullptr.
std::shared_ptr<TexturePack>* packOfType(Int type) {
    switch (type) {
        case Tilesheets::GAME: return &Tilesheets::game;
        case Tilesheets::OVERLAY: return &Tilesheets::overlay;
        case Tilesheets::BACKGROUND: return &Tilesheets::background;
        case Tilesheets::TITLE: return &Tilesheets::title;
        case Tilesheets::MENU: return &Tilesheets::menu;
        case Tilesheets::SCENERY: return &Tilesheets::scenery;
        case Tilesheets::ENDOFLEVEL: return &Tilesheets::endoflevel;
        case Tilesheets::LEVELUP: return &Tilesheets::levelup;
        case Tilesheets::WORLDMAP: return &Tilesheets::worldmap;
        default: return nullptr;
    }
}

// Sums of the TILE_ flags of TexturePack: 31 is all five, 28 is colour, alpha and matrix (4 + 8 +
// 16), 3 is scale and rotation, 4 is colour alone. Because the matrix replaces separate scale and
// rotation, 31 and 28 both lead to 11 values per draw. The index is not checked, so packOfType
// must have accepted the type first.
Int flagsOfType(Int type) {
    static const Int flags[] = {31, 28, 4, 3, 31, 0, 28, 28, 28};
    return flags[type];
}

// Returns an object even if the picture is missing, so callers can set its alpha and position
// without a test; only its bitmap may be null.
std::shared_ptr<DisplayObject> loadingPicture(const std::string& asset) {
    auto object = std::make_shared<DisplayObject>();
    object->bitmap = Tilesheets::fetchPicture(asset);
    if (!object->bitmap) TRACE("loading screen image missing: " + asset);
    if (Main::stageRef) Main::stageRef->addChild(object);
    return object;
}

void whiteWorldCanvas() {
    if (Main::HUD_CANVAS) Main::HUD_CANVAS->graphics.clear();
    if (Main::CANVAS) {
        Main::CANVAS->graphics.clear();
        Main::CANVAS->graphics.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT, 0xFFFFFF, 1.0);
    }
}

}  // namespace

std::vector<std::string> Tilesheets::folderList(Int type, Int place) {
    // Only types up to BACKGROUND take the substitute place here. For scenery, resetScenery does
    // the same through areaOf.
    if (type <= BACKGROUND) {
        Int own = sideViewPlaceOf(place);
        if (own != place) {
            static std::set<Int> traced;
            // The set lives as long as the program, so each place is reported once and not again
            // for every pack type and rebuild.
            if (traced.insert(place).second)
                TRACE("place " + std::to_string(place) + " uses the image folders of place " + std::to_string(own));
            place = own;
        }
    }
    switch (type) {
        case GAME: return gameFolders(place);
        case OVERLAY: {
            std::string foreground = foregroundFolder(place);
            // Without a foreground there is no list at all, rather than one with the general
            // overlay folder alone, so the pack in use is kept.
            if (foreground.empty()) return {};
            return {"art/overlay/", foreground};
        }
        case BACKGROUND: {
            std::string folder = backgroundFolder(place);
            if (folder.empty()) return {};
            return {folder};
        }
        case TITLE: return {"art/title/"};
        case MENU: return {"art/menu/"};
        // A fixed forest set that ignores the place. The folders for the actual area come in
        // through resetScenery.
        case SCENERY: return {"art/forest/", "art/tiles_generic/", "art/scenery/scenery1/"};
        case ENDOFLEVEL: {
            // Reads the current place, not the argument; callers set both alike.
            Int area = Map::place == 921 ? 1 : Game::currentArea;
            // Place 921 takes Area1 whatever the current area is; otherwise an area of 3 gives the
            // folder ending in "Area3/".
            return {"art/endoflevel/", "art/scenery_tile_decorations/Area" + std::to_string(area) + "/"};
        }
        case LEVELUP: return {"art/levelup/"};
        case WORLDMAP:
            return {"art/map/grass/",     "art/map/grassAlt/",   "art/map/water/",     "art/map/sand/",
                    "art/map/pirate/",    "art/map/wastelands/", "art/map/wastelandsAlt/",
                    "art/map/crablantis/", "art/map/crablantisAlt/", "art/map/moon/"};
        default: return {};
    }
}

// Replaces the pack of one type. The folders are settled before the old pack is touched, so an
// unknown type or place changes nothing.
void Tilesheets::createTileSheet(Int type, Int place) {
    std::shared_ptr<TexturePack>* slot = packOfType(type);
    std::vector<std::string> folders = folderList(type, place);
    if (!slot || folders.empty()) {
        // The previous pack, if any, stays in use rather than a cleared one.
        TRACE("no image folders for pack type " + std::to_string(type) + " at place " + std::to_string(place));
        return;
    }
    // Cleared before the new pack is made, so the pixels of the old and the new page are not held
    // at the same time.
    if (*slot) (*slot)->clear();
    if (type == OVERLAY) {
        // These fonts keep their glyphs in the overlay pack.
        HUD::font = nullptr;
        HUD::ammoFont = nullptr;
        HUD::comboFont = nullptr;
        HUD::rubyFont = nullptr;
        HUD::diamondFont = nullptr;
        OptionWheel::font = nullptr;
        MapSign::font = nullptr;
        TownSign::font = nullptr;
    }
    *slot = std::make_shared<TexturePack>(folders);
    (*slot)->tileFlags = flagsOfType(type);

    switch (type) {
        case GAME: IMAGE_TILE_DIVIDER = game->getIndex("tile_divider"); break;
        case SCENERY:
            IMAGE_FIRST_TILE = scenery->getIndex("Tile_GrasslandsOrange0000");
            // Stored relative to the first terrain tile, so IMAGE_FIRST_TILE has to be set just
            // before. With that at 40 and Tile_Slime at 95, TILE_SLIME becomes 55.
            Map::TILE_SLIME = scenery->getIndex("Tile_Slime") - IMAGE_FIRST_TILE;
            Map::TILE_WATER = scenery->getIndex("Tile_Water") - IMAGE_FIRST_TILE;
            break;
        case ENDOFLEVEL:
            // Reset with every rebuild of this pack, so that no font made before it stays in use.
            Conversation::font = nullptr;
            EndOfLevel::font = nullptr;
            break;
        default: break;
    }
}

// Prepares the scenery pack and the terrain indexes for a place. The area's own folder comes
// first, then the general tiles, then the caller's folders; this order is also part of the key
// that decides whether the present page can stay.
void Tilesheets::resetScenery(const std::vector<std::string>& folders, Int place) {
    // An arena's terrain draws from its region's tiles, as its other packs do.
    auto [areaFolder, firstTile] = areaOf(sideViewPlaceOf(place));
    std::vector<std::string> list;
    if (!areaFolder.empty()) list.push_back(areaFolder);
    list.push_back("art/tiles_generic/");
    list.insert(list.end(), folders.begin(), folders.end());

    // The next level of the same place and scenery set keeps the page and
    // its images: building them again would decode every image anew.
    static std::weak_ptr<TexturePack> lastBuilt;
    // The weak pointer beside this key does not keep a pack alive. It shows whether the pack in
    // the slot is still the one built here, since createTileSheet may have put another there.
    static std::vector<std::string> lastKey;
    std::vector<std::string> key = list;
    // The folder names are relative, so the root belongs to the key: the same names under another
    // root are other files.
    key.push_back(Files::assetRoot());
    // The first test is needed because an empty slot would equal an expired weak pointer. The
    // image test turns down a pack that has been cleared since, as clear drops its page.
    if (scenery && scenery == lastBuilt.lock() && key == lastKey && scenery->image && !scenery->image->disposed()) {
        // The page stays, but draws still waiting from the level before must not show up in the
        // new one.
        scenery->clearTileData();
    } else {
        if (scenery) scenery->clear();
        scenery = buildScenery(list);
        lastBuilt = scenery;
        lastKey = std::move(key);
    }
    // Set on both paths, because the constructor leaves a new pack's flags at 0.
    scenery->tileFlags = 31;

    // World map terrain is drawn from the worldmap pack, so the indexes are looked up there and
    // not in the scenery page built above. If that pack does not exist, the earlier indexes stay
    // as they are.
    if (isWorldMap(place)) {
        if (worldmap) {
            IMAGE_FIRST_TILE = worldmap->getIndex("grass0000");
            IMAGE_OCEAN_TILE = worldmap->getIndex("water0000");
            IMAGE_SAND_TILE = worldmap->getIndex("sand0000");
            IMAGE_GRASS_ALT_TILE = worldmap->getIndex("grassAlt0000");
            IMAGE_PIRATE_TILE = worldmap->getIndex("Pirate_Tile0000");
            IMAGE_WASTELANDS_TILE = worldmap->getIndex("wastelands0000");
            IMAGE_WASTELANDS_ALT_TILE = worldmap->getIndex("wastelandsAlt0000");
            IMAGE_CRABLANTIS_TILE = worldmap->getIndex("crablantis0000");
            IMAGE_CRABLANTIS_ALT_TILE = worldmap->getIndex("crablantisAlt0000");
            IMAGE_MOON_TILE = worldmap->getIndex("moon0000");
        }
        // No cell matches these.
        Map::TILE_SLIME = -1;
        Map::TILE_WATER = -2;
        return;
    }
    // A place without an area has no tile name to look up, so the previous index remains and the
    // two codes below are measured from it.
    if (!firstTile.empty()) IMAGE_FIRST_TILE = scenery->getIndex(firstTile);
    Map::TILE_SLIME = scenery->getIndex("Tile_Slime") - IMAGE_FIRST_TILE;
    Map::TILE_WATER = scenery->getIndex("Tile_Water") - IMAGE_FIRST_TILE;
}

// Only sets up the queue and the screen; no pack is built until preRender is called. The callback
// and the place apply to the whole queue, and a second call replaces a queue that is still
// running.
void Tilesheets::createTileSheets(const std::vector<Int>& types, std::function<void()> callback, Int place) {
    prerendering = true;
    prerenderingPosition = 0;
    toPreRender = types;
    prerenderCallBack = std::move(callback);
    prerenderPlace = place;

    // A loading screen still up from before is replaced, not stacked.
    if (bg || bmp) releaseLoadingScreen();

    // Must follow the release above, which removes the previous picture from the cache by this
    // name and then empties it.
    shownPicture = "art/loadingbarBG000" + std::to_string(bgCount) + ".png";
    bg = loadingPicture(shownPicture);
    // With a total of 2 the backgrounds alternate: 1, 2, 1 and so on.
    bgCount = bgCount < bgTotal ? bgCount + 1 : 1;
    // Starts almost invisible; preRender raises it.
    bg->alpha = 0.1;

    bmp = loadingPicture(LOADING_BAR);
    bmp->x = 0;
    // Puts the bar against the bottom edge of the stage. A missing picture counts as height 0.
    bmp->y = Main::STAGE_HEIGHT - (bmp->bitmap ? bmp->bitmap->height() : 0);
    // Zero width, so the bar is empty until the first pack is built.
    bmp->scaleX = 0;

    whiteWorldCanvas();
}

// Does one step per call, so the screen can be redrawn in between: a fade step, one pack, or the
// finish. Once prerendering is false it must not be called again for the same queue, as the
// position stays at the end and the callback would run a second time.
void Tilesheets::preRender() {
    Int count = static_cast<Int>(toPreRender.size());
    // An empty queue ends here on the first call, without any fade.
    if (prerenderingPosition >= count) {
        // Lowered before the callback runs. If it were done afterwards, a queue started by the
        // callback would be switched off at once.
        prerendering = false;
        // Kept for the call: the callback may start another queue.
        std::function<void()> callback = prerenderCallBack;
        if (callback) callback();
        // Runs after the callback, so anything the callback drew straight onto these canvases is
        // wiped.
        whiteWorldCanvas();
        return;
    }
    // From 0.1 in steps of 0.2 this takes five calls, the last one capped at 1. No pack is built
    // until the background is fully shown, so the slow work does not interrupt the fade.
    if (bg && bg->alpha < 1) {
        bg->alpha += 0.2;
        if (bg->alpha > 1) bg->alpha = 1;
        return;
    }
    // The page becomes a texture only when a screen first draws it: the
    // packs a screen does not draw (most of the start-up queue's, at the
    // title) hold no texture memory.
    createTileSheet(toPreRender[static_cast<std::size_t>(prerenderingPosition)], prerenderPlace);
    // Moves on even if createTileSheet found no folders, so one bad type cannot hold up the queue.
    prerenderingPosition += 1;
    // Full after the last-but-one pack; a single type fills it at once.
    Int divisor = count > 1 ? count - 1 : 1;
    // With five types the bar grows by a quarter per pack and is full after the fourth. The cast
    // keeps the division from dropping the fraction.
    if (bmp) bmp->scaleX = static_cast<Float>(prerenderingPosition) / divisor;
}

// True exactly when the next preRender call would spend itself on a fade step; the conditions
// repeat the tests there and must change with them.
bool Tilesheets::fadingIn() {
    return prerendering && prerenderingPosition < static_cast<Int>(toPreRender.size()) && bg && bg->alpha < 1;
}

// Meant to be called repeatedly. The bar's alpha sets the pace and the background only follows it:
// from 1 it takes about ten calls, then one more to release both. Without a bar it does nothing,
// so further calls are harmless.
void Tilesheets::fadeOutLoadingScreen() {
    if (!bmp) return;
    if (bmp->alpha > 0) {
        bmp->alpha -= 0.1;
        if (bg) bg->alpha -= 0.1;
        return;
    }
    releaseLoadingScreen();
}

// Works through the addresses of the two statics so that it can empty them, and skips those
// already empty, so it may be called with nothing on screen.
void Tilesheets::releaseLoadingScreen() {
    for (std::shared_ptr<DisplayObject>* object : {&bg, &bmp}) {
        if (!*object) continue;
        // Taken off the stage before its pixels are released, so the stage does not hold a picture
        // without pixels.
        if (DisplayObject* parent = (*object)->parent()) parent->removeChild(*object);
        if ((*object)->bitmap) (*object)->bitmap->dispose();
        (*object)->bitmap = nullptr;
        *object = nullptr;
    }
    // The next loading screen decodes its pictures anew instead of drawing
    // released pixels.
    if (!shownPicture.empty()) Assets::removeBitmap(shownPicture);
    Assets::removeBitmap(LOADING_BAR);
    shownPicture.clear();
}
