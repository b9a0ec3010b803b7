// Editor: the three palettes along the bottom of the stage and the level's
// scenery set.
#include <algorithm>
#include <string>

#include "app/Main.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "graphics/Gfx.h"
#include "graphics/Tilesheets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "ui/Menu.h"
#include "world/Map.h"

// Holds the same three objects as the named pointers below, in creation order, so the two views
// must be replaced together as addPalettes() does.
std::vector<std::shared_ptr<Palette>> Editor::palette;
std::shared_ptr<Palette> Editor::palette_tiles;
std::shared_ptr<Palette> Editor::palette_sprites;
std::shared_ptr<Palette> Editor::palette_decorations;
// Kept as a member because refreshTemplates() hands the same list back to the objects palette when
// its icons have to be looked up again.
std::vector<Int> Editor::_sprites;

namespace {

// The objects palette, eight to a row. Types the factory makes but the
// palette does not offer: 6, 17, 31, 56 and 97.
const std::vector<Int> SPRITE_TYPES = {
    96, 98, 25, 95, 93, 94, 92, 90, 91, 89, 87, 88, 1,  2,  20, 5,  22, 14, 19, 9,  42, 41, 12,
    10, 51, 67, 69, 70, 68, 18, 34, 35, 16, 47, 54, 32, 33, 11, 13, 48, 63, 50, 45, 44, 46, 55,
    24, 28, 39, 40, 57, 58, 79, 78, 82, 83, 27, 7,  15, 3,  4,  8,  38, 52, 59, 60, 21, 36, 37,
    23, 29, 30, 53, 61, 62, 77, 64, 65, 66, 71, 72, 73, 74, 75, 76, 26, 85, 80, 43, 81, 84};

// With the count below this gives the ids 100 to 299.
constexpr Int FIRST_DECORATION = 100;
constexpr Int NUM_DECORATIONS = 200;
// Heads every tile list and is also added to each world map image, so all entries share one base.
// Palette::draw() adds the palette's own first image on top of that.
constexpr Int TILE_ENTRY = 20;
const std::string SCENERY_ROOT = "art/scenery/";

std::vector<Int> decorationTypes() {
    std::vector<Int> types;
    for (Int id = FIRST_DECORATION; id < FIRST_DECORATION + NUM_DECORATIONS; ++id) types.push_back(id);
    return types;
}

std::vector<Int> tileEntries() {
    // The town flag is tested before the map kind, so the world map list is reached only while the
    // flag is nonzero.
    if (Map::inTown == 0) return {TILE_ENTRY, Map::TILE_SLIME, Map::TILE_WATER};
    if (!Map::isWorldMap()) return {TILE_ENTRY};
    TRACE("Tilesheets.IMAGE_GRASS_ALT_TILE  " + std::to_string(Tilesheets::IMAGE_GRASS_ALT_TILE));
    TRACE("Tilesheets.IMAGE_OCEAN_TILE  " + std::to_string(Tilesheets::IMAGE_OCEAN_TILE));
    TRACE("Tilesheets.IMAGE_PIRATE_TILE  " + std::to_string(Tilesheets::IMAGE_PIRATE_TILE));
    std::vector<Int> list = {TILE_ENTRY};
    for (Int tile : {Tilesheets::IMAGE_GRASS_ALT_TILE, Tilesheets::IMAGE_OCEAN_TILE, Tilesheets::IMAGE_SAND_TILE,
                     Tilesheets::IMAGE_PIRATE_TILE, Tilesheets::IMAGE_WASTELANDS_TILE,
                     Tilesheets::IMAGE_WASTELANDS_ALT_TILE, Tilesheets::IMAGE_CRABLANTIS_TILE,
                     Tilesheets::IMAGE_CRABLANTIS_ALT_TILE, Tilesheets::IMAGE_MOON_TILE})
        list.push_back(tile + TILE_ENTRY);
    return list;
}

}  // namespace

void Editor::addPalettes() {
    TRACE("addPalettes()");
    palette.clear();
    const Int bottom = Main::STAGE_HEIGHT - 1;
    constexpr Int BOTTOM_LEFT = 12;
    // Built first because its width places the other two. It starts at 50 and the next one at its
    // width + 150, which leaves a gap of 100; the same gap separates the second from the third.
    palette_tiles = Palette::create(0, 0, Tilesheets::IMAGE_FIRST_TILE, tileEntries(), 50, bottom, BOTTOM_LEFT, 4, 4);
    palette.push_back(palette_tiles);
    _sprites = SPRITE_TYPES;
    palette_sprites =
        Palette::create(1, 1, -1, _sprites, palette_tiles->width + 150, bottom, BOTTOM_LEFT, 8, 4);
    palette.push_back(palette_sprites);
    // The last argument holds back this palette's slide into place: draw() counts it down before
    // it starts to move the rows.
    palette_decorations = Palette::create(2, 1, -1, decorationTypes(),
                                          palette_tiles->width + 250 + palette_sprites->width, bottom, BOTTOM_LEFT,
                                          14, 4, 10);
    palette.push_back(palette_decorations);
    active_palette = palette_tiles;
}

// Collects the numbers of the folders named "scenery" plus digits: "scenery12" gives 12, while
// "scenery" and "scenery_x" are passed over.
std::vector<Int> Editor::scenerySets() {
    std::vector<Int> sets;
    for (const std::string& entry : Files::listFolder(SCENERY_ROOT)) {
        const std::string prefix = "scenery";
        // rfind() from position 0 can only match at the start. The bare prefix has to go here,
        // because all_of() accepts an empty string and stoi() would then throw.
        if (entry.rfind(prefix, 0) != 0 || entry.size() == prefix.size()) continue;
        const std::string digits = entry.substr(prefix.size());
        // Six digits at most keep the number within 999999, so stoi() cannot overflow. The folder
        // is looked up last, only for names that passed the cheaper tests.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            digits.size() > 6 || !Files::isFolder(SCENERY_ROOT + entry))
            continue;
        sets.push_back(std::stoi(digits));
    }
    // Sorts by number, so 2 comes before 10 whatever order the folder listing has.
    std::sort(sets.begin(), sets.end());
    return sets;
}

// The order matters: the number is stored first because the folder path is built from it, and the
// templates are refreshed last because the icons are looked up in the scenery images just
// replaced.
void Editor::setSceneryPalette(const Params& params, bool close) {
    Map::sceneryPalette = intParam(params, 0, 0);
    // A set without a folder gives an empty set of scenery images (the pack
    // traces the missing folder).
    Tilesheets::resetScenery({SCENERY_ROOT + "scenery" + std::to_string(Map::sceneryPalette) + "/"}, Map::place);
    refreshTemplates();
    // Two layers are closed: the list of sets and the settings dialog it was opened from.
    // changePlace() passes false, as it closes its own layer and keeps the settings open.
    if (close) {
        Menu::closeLayer(true);
        Menu::closeLayer(true);
    }
}

// The tile palette is left out because it draws straight from its entries and keeps no icon lists.
// The other two are tested for null, so a call before addPalettes() does no harm to them.
void Editor::refreshTemplates() {
    loadSprites();
    const auto decorations = decorationTypes();
    if (palette_decorations) palette_decorations->reset(&decorations);
    if (palette_sprites) palette_sprites->reset(&_sprites);
}

void Editor::changeSceneryPalette() {
    Menu::addLayer();
    Int i = 0;
    // The set number travels in the button's parameters, while the counter only sets the position:
    // the first button is at y 80, the third at 140.
    for (Int set : scenerySets()) {
        Menu::addButton(-1, [](const Params& params) { setSceneryPalette(params); }, {set}, Main::STAGE_HCENTRE,
                        80 + 30 * i, Gfx::CENTRED, "Scenery " + std::to_string(set), 0, 5 * i);
        ++i;
    }
}
