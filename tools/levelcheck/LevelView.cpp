/*
 * Turns the source text of a side-view level into a self-contained LevelView and later plays that
 * view back into the Map statics. Reading runs through the game's own level reader, so Map is
 * filled first, then its cells, locks, tile ids and objects are copied out, with links between
 * cells turned into links between indices in `things`. From then on an index into `things` is the
 * common handle for opening, searching and describing objects. install() must run before anything
 * that looks at the grid through Map, such as deathBlockRest(), because the view's own cells are
 * never changed by opening or closing objects.
 */
#include "levelcheck/LevelView.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "effects/Water.h"
#include "items/CatKeyBasket.h"
#include "items/Chest.h"
#include "enemies/ShieldGenerator.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/BreakBlock.h"
#include "levelobjects/ColourLink.h"
#include "levelobjects/DeathBlock.h"
#include "levelobjects/ConveyorBelt.h"
#include "levelobjects/Door.h"
#include "levelobjects/ExplosiveBlock.h"
#include "levelobjects/FourDoor.h"
#include "levelobjects/GrapplePoint.h"
#include "levelobjects/LaserBlock.h"
#include "levelobjects/MovingPlatform.h"
#include "levelobjects/Platform.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/RemoteControlConsole.h"
#include "levelobjects/RemoteControlSwitch.h"
#include "levelobjects/SimonSays.h"
#include "levelobjects/Spike.h"
#include "levelobjects/Switch.h"
#include "levelobjects/SwitchSmashable.h"
#include "levelobjects/Toaster.h"
#include "levelobjects/Trampoline.h"
#include "levelobjects/UnderwaterHoop.h"
#include "levelobjects/Vine.h"
#include "levelobjects/ZipLine.h"
#include "world/Entrance.h"
#include "world/Exit.h"
#include "world/LevelSource.h"
#include "world/Map.h"
#include "world/RubyExit.h"
#include "world/Sprites.h"

namespace {

// A dynamic_cast also succeeds for classes derived from T, so this answers "is a T or a kind of
// T", not "is exactly a T".
template <class T>
bool is(const GameObject& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

// The kind of an object the factory made, by its class.
LevelView::Kind kindOf(const GameObject* object) {
    using Kind = LevelView::Kind;
    // A type for which no object comes back is still given a kind, so callers need no null check
    // of their own.
    if (!object) return Kind::OTHER;
    const GameObject& o = *object;
    // The first match wins. Since a derived object also passes the test for its base, a class that
    // derives from another one listed here has to be tested before it; keep MovingPlatform ahead
    // of Platform for that reason.
    if (is<Entrance>(o)) return Kind::ENTRANCE;
    if (is<Exit>(o)) return Kind::EXIT;
    if (is<RubyExit>(o)) return Kind::RUBY_EXIT;
    if (is<Door>(o)) return Kind::DOOR;
    if (is<Switch>(o)) return Kind::LEVER;
    if (is<SwitchSmashable>(o)) return Kind::SMASHABLE;
    if (is<PressurePad>(o)) return Kind::PAD;
    if (is<BreakBlock>(o)) return Kind::BREAK_BLOCK;
    if (is<MovingPlatform>(o)) return Kind::MOVING_PLATFORM;
    if (is<Platform>(o)) return Kind::PLATFORM;
    if (is<GrapplePoint>(o)) return Kind::GRAPPLE;
    if (is<Trampoline>(o)) return Kind::TRAMPOLINE;
    if (is<ZipLine>(o)) return Kind::ZIP_LINE;
    if (is<Vine>(o)) return Kind::VINE;
    if (is<Spike>(o)) return Kind::SPIKE;
    if (is<UnderwaterHoop>(o)) return Kind::HOOP;
    if (is<RemoteControlConsole>(o)) return Kind::CONSOLE;
    if (is<RemoteControlSwitch>(o)) return Kind::BUMPER;
    if (is<FourDoor>(o)) return Kind::FOUR_DOOR;
    if (is<SimonSays>(o)) return Kind::COLOUR_PUZZLE;
    if (is<ColourLink>(o)) return Kind::COLOUR_PAD;
    if (is<ShieldGenerator>(o)) return Kind::SHIELD_GENERATOR;
    if (is<Toaster>(o)) return Kind::TOASTER;
    if (is<ExplosiveBlock>(o)) return Kind::EXPLOSIVE_BLOCK;
    if (is<DeathBlock>(o)) return Kind::DEATH_BLOCK;
    if (is<LaserBlock>(o)) return Kind::LASER;
    if (is<ConveyorBelt>(o)) return Kind::CONVEYOR;
    if (is<Chest>(o)) return Kind::CHEST;
    // A creature of the enemies' team that gives experience when it dies,
    // and fires its linkages then.
    if (o.team == Sprites::TEAM_ENEMIES && o.canBeHit && o.numXP > 0) return Kind::ENEMY;
    // Objects without a kind are not dropped: read() still stores them with their type number, and
    // describe() uses that number to look at the class again.
    return Kind::OTHER;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Whether the object starts shown, by the visibility key its class reads
// (the keys differ letter for letter, and so does how "true" is compared).
bool startsVisible(LevelView::Kind kind, const std::map<std::string, std::string>& properties) {
    // Returns null for a missing key, which keeps "missing" apart from "present but empty". In
    // every case below an empty value counts as not true, while what a missing key means depends
    // on the kind.
    auto value = [&](const std::string& key) -> const std::string* {
        auto it = properties.find(key);
        return it == properties.end() ? nullptr : &it->second;
    };
    using Kind = LevelView::Kind;
    switch (kind) {
        case Kind::PLATFORM:
        case Kind::MOVING_PLATFORM: {
            // This comparison and the two after it are exact, without lower(): "true" shows the
            // object but "True" hides it. The default case accepts both spellings.
            const std::string* v = value("Start visible[b]");
            return !v || *v == "true";
        }
        case Kind::GRAPPLE: {
            const std::string* v = value("Start Visible?[b]");
            return !v || *v == "true";
        }
        case Kind::SHIELD_GENERATOR: {
            const std::string* v = value("Start Visible[b]");
            return !v || *v == "true";
        }
        case Kind::DOOR: {
            // A door that starts open is hidden; one whose key is missing
            // starts open.
            const std::string* v = value("startClosed[b]");
            // The only case where a missing key gives false. For a door, "visible" stands for
            // "closed", and blocks() relies on that: "True" makes a blocking door, while "false"
            // or no key at all makes an open one.
            return v && lower(*v) == "true";
        }
        default: {
            const std::string* v = value("visible[b]");
            return !v || lower(*v) == "true";
        }
    }
}

}  // namespace

// The whole text has to be a number. "2.5" gives 2.5, but "3px" gives `otherwise`, because strtod
// stops at the "p" and leaves `end` short of the terminator. Trailing spaces fail in the same way,
// while leading ones are skipped by strtod.
Float LevelView::Thing::number(const std::string& key, Float otherwise) const {
    auto it = properties.find(key);
    if (it == properties.end() || it->second.empty()) return otherwise;
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    // When strtod converts nothing it leaves `end` at the start of the text, so the first test
    // catches words such as "abc" and the second catches leftovers after a number.
    if (end == it->second.c_str() || *end != '\0') return otherwise;
    return value;
}

// Failure is told by `error` being non-empty after each step, so pass in an empty string. The
// level reader works through the Map statics, so a call replaces whatever grid Map held before,
// even when it ends up returning null.
std::unique_ptr<LevelView> LevelView::read(const std::string& name, const std::string& source, std::string& error) {
    auto view = std::make_unique<LevelView>();
    view->name = name;
    view->notes = RunnerNotes::read(source, error);
    if (!error.empty()) return nullptr;
    LevelSource::toLevelText(source, error);
    if (!error.empty()) return nullptr;
    // This can only be asked after the level text has been read, since the answer comes from Map's
    // state.
    if (Map::inTown != 0 || Map::isWorldMap()) {
        error = "a top-down place, not a side-view map";
        return nullptr;
    }
    view->columns = Map::columns;
    view->rows = Map::rows;
    view->place = Map::place;
    view->locks[0] = Map::screenLockedTop;
    view->locks[1] = Map::screenLockedBottom;
    view->locks[2] = Map::screenLockedLeft;
    view->locks[3] = Map::screenLockedRight;
    // A copy taken before Map::start(), so the view keeps the cell values as the source gave them.
    // install() starts from this copy each time.
    view->cells = Map::map;

    // The tile ids of water, slime and rails are those of the place's
    // scenery pack, as in the game.
    view->sceneryPalette = Map::sceneryPalette;
    // The order matters here: the scenery pack is chosen by the palette just read, then Map is
    // started, and only then are the tile ids taken from Map.
    Tilesheets::resetScenery({"art/scenery/scenery" + std::to_string(Map::sceneryPalette) + "/"}, Map::place);
    Map::start();
    view->waterTile = Map::TILE_WATER;
    view->slimeTile = Map::TILE_SLIME;
    // install() writes these back through a list of pointers in the same order, so the two lists
    // must be changed together.
    const Int rails[6] = {Map::TILE_RAIL,     Map::TILE_RAIL_DOWN,     Map::TILE_RAIL_UP,
                          Map::TILE_RAIL_TOP, Map::TILE_RAIL_TOP_UP,   Map::TILE_RAIL_TOP_DOWN};
    std::copy(std::begin(rails), std::end(rails), view->railTiles);

    // Map names objects by cell number, the view by index in `things`. This table translates
    // between them once all things are known, which is why links are resolved in a second pass: a
    // trigger may come before its target in the scan.
    std::map<Int, Int> indexOfCell;
    for (Int r = 0; r < view->rows; ++r) {
        for (Int c = 0; c < view->columns; ++c) {
            const Int cell = Map::getCell(c, r);
            const Int value = view->cells[static_cast<std::size_t>(cell)];
            const Int type = Map::getSprite(value);
            // Type 0 means the cell holds no object. The others are stored row by row from the top
            // and left to right within a row, so indices follow reading order.
            if (type == 0) continue;
            Thing thing;
            thing.type = type;
            thing.column = c;
            thing.row = r;
            thing.flag = Map::getFlag(value);
            const auto object = Sprites::getGameObjectByType(type, false);
            thing.kind = kindOf(object.get());
            thing.light = object && FourDoor::isTrigger(object.get());
            auto stored = Map::spriteProperties.find(cell);
            // The properties are copied into the thing, so it does not depend on Map's table
            // later. Without stored properties the map stays empty, and startsVisible() falls back
            // to what a missing key means for the kind.
            if (stored != Map::spriteProperties.end() && stored->second) thing.properties = *stored->second;
            thing.startsVisible = startsVisible(thing.kind, thing.properties);
            // Must be noted before the push_back, while the size of `things` is still the index
            // the new thing will get.
            indexOfCell[cell] = static_cast<Int>(view->things.size());
            view->things.push_back(std::move(thing));
        }
    }
    // Here `source` is the cell number of the linking object, hiding the parameter of the same
    // name. Links from or to a cell without a stored thing are dropped, so each index in `links`
    // is valid for `things`.
    for (const auto& [source, targets] : Map::spriteLinkages) {
        auto from = indexOfCell.find(source);
        if (from == indexOfCell.end()) continue;
        for (Int target : targets) {
            auto to = indexOfCell.find(target);
            if (to != indexOfCell.end()) view->things[static_cast<std::size_t>(from->second)].links.push_back(to->second);
        }
    }
    return view;
}

// Judges only the starting state and knows nothing of what has been opened since; install()
// combines the answer with its `opened` set.
bool LevelView::blocks(const Thing& thing) {
    switch (thing.kind) {
        case Kind::DOOR: return thing.startsVisible;
        case Kind::FOUR_DOOR:
        case Kind::BREAK_BLOCK:
        // The colour puzzle's board until it is solved, a laser block for
        // good.
        case Kind::COLOUR_PUZZLE:
        case Kind::LASER: return true;
        case Kind::SMASHABLE:
        case Kind::SHIELD_GENERATOR:
        // An explosive block is solid while it stands; the route treats it
        // as ground, and the moves from standing keep clear of its blast.
        case Kind::EXPLOSIVE_BLOCK: return thing.startsVisible;
        default: return false;
    }
}

void LevelView::install(const std::set<Int>& opened) const {
    Map::columns = columns;
    Map::rows = rows;
    // Width and height are kept in pixels, so they have to be derived again whenever the column
    // and row counts change.
    Map::width = columns * Map::TILE_SIZE;
    Map::height = rows * Map::TILE_SIZE;
    Map::inTown = 0;
    Map::place = place;
    Map::sceneryPalette = sceneryPalette;
    Map::TILE_WATER = waterTile;
    Map::TILE_SLIME = slimeTile;
    Int* rails[6] = {&Map::TILE_RAIL,     &Map::TILE_RAIL_DOWN,   &Map::TILE_RAIL_UP,
                     &Map::TILE_RAIL_TOP, &Map::TILE_RAIL_TOP_UP, &Map::TILE_RAIL_TOP_DOWN};
    for (int i = 0; i < 6; ++i) *rails[i] = railTiles[i];
    // The grid starts fresh from the stored cells on each call, so blocks opened or closed by an
    // earlier install() leave no trace. The tile ids are set above because the loop below compares
    // against them.
    Map::map = cells;
    Map::screenLockedTop = locks[0];
    Map::screenLockedBottom = locks[1];
    Map::screenLockedLeft = locks[2];
    Map::screenLockedRight = locks[3];
    for (std::size_t i = 0; i < things.size(); ++i) {
        const Thing& thing = things[i];
        const Int cell = Map::getCell(thing.column, thing.row);
        // An object keeps the cell's water when it blocks or opens it.
        const Int tile = Map::getTile(cells[static_cast<std::size_t>(cell)]);
        const bool water = tile == Map::TILE_WATER;
        // A blocking thing that is not in `opened` becomes an invisible tile, in the water variant
        // if its source cell holds TILE_WATER, so that a closed door under water does not leave a
        // dry cell.
        if (blocks(thing) && !opened.count(static_cast<Int>(i))) {
            Map::updateCell(cell, 0, water ? Map::TILE_INVISIBLE_IN_WATER : Map::TILE_INVISIBLE);
        } else if (blocks(thing) || thing.kind == Kind::DOOR) {
            // Reached by blocking things that were opened and by doors that start open; both are
            // cleared whatever tile the source gave. Other things that do not block, such as a
            // hidden smashable switch, keep their source cell.
            Map::updateCell(cell, 0, water ? Map::TILE_WATER : Map::TILE_EMPTY);
        }
    }
    // Has to come last: it asks Map which cells are solid, so the objects' cells must already be
    // closed or opened for the surface to stop at the right places.
    markWaterSurfaces();
}

void LevelView::markWaterSurfaces() const {
    // As the level's water surfaces do when they start: from the upper left
    // end of each stretch of open water, the surface row is water from wall
    // to wall, over open air too.
    auto water = [](Int c, Int r) {
        const Int t = Map::getTile(Map::cellAt(c, r));
        return t == Map::TILE_WATER_FILL || t == Map::TILE_WATER;
    };
    for (Int c = 0; c < columns; ++c) {
        for (Int r = 0; r < rows; ++r) {
            // True for a water cell with neither solid ground nor water above it, whose left
            // neighbour is no water or lies under a solid cell. The second part lets a surface
            // begin again where a ceiling over the water ends.
            const bool starts = water(c, r) && !Map::solid(c, r - 1) && (r == 0 || !water(c, r - 1)) &&
                                (c == 0 || !water(c - 1, r) || Map::solid(c - 1, r - 1));
            if (!starts) continue;
            Int left = 0, right = 0;
            // Only a solid cell, the map's edge or MAX_REACH stops the reach; open air does not.
            // Starting at column 5 with walls at columns 2 and 9, and a reach that is long enough,
            // `left` becomes -2 and `right` 3, so columns 3 to 8 are written.
            for (Int k = 1; k <= Water::MAX_REACH && c - k >= 0 && !Map::solid(c - k, r); ++k) left = -k;
            for (Int k = 1; k <= Water::MAX_REACH && c + k < columns && !Map::solid(c + k, r); ++k) right = k;
            for (Int j = left; j <= right; ++j) Map::updateCell(Map::getCell(c + j, r), 0, Water::TILE_SURFACE);
        }
    }
}

// Looks at the grid in Map, not at the stored cells, so install() must have run first. An index
// outside `things` throws through at().
Int LevelView::deathBlockRest(Int index, const std::set<Int>& alsoOpen) const {
    const Thing& block = things.at(static_cast<std::size_t>(index));
    // Cells are matched by position, so an opened thing in another column has no effect on the
    // fall. The entries of `alsoOpen` must be valid indices, as they are not checked here.
    auto solid = [&](Int row) {
        for (Int i : alsoOpen) {
            const Thing& open = things[static_cast<std::size_t>(i)];
            if (open.column == block.column && open.row == row) return false;
        }
        return Map::solid(block.column, row);
    };
    // Walks down until the cell below is solid: a block in row 3 above solid ground in row 7
    // passes rows 3 to 5 and rests in row 6. A block already in the last row has no cell below it
    // to test and gives -1 at once.
    for (Int row = block.row; row + 1 < rows; ++row) {
        if (solid(row + 1)) return row;
    }
    return -1;
}

std::vector<Int> LevelView::thingsOf(Kind kind) const {
    std::vector<Int> found;
    for (std::size_t i = 0; i < things.size(); ++i) {
        if (things[i].kind == kind) found.push_back(static_cast<Int>(i));
    }
    return found;
}

// Links are stored on the trigger only, so finding the way back means searching all things. A
// trigger that links to `index` twice is still listed once, and the result is in ascending order.
std::vector<Int> LevelView::triggersOf(Int index) const {
    std::vector<Int> found;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const auto& links = things[i].links;
        if (std::find(links.begin(), links.end(), index) != links.end()) found.push_back(static_cast<Int>(i));
    }
    return found;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. MapPicture::markOf() uses these names as legend text too.
std::string LevelView::kindName(Kind kind) {
    switch (kind) {
        case Kind::ENTRANCE: return "entrance";
        case Kind::EXIT: return "exit flag";
        case Kind::RUBY_EXIT: return "ruby";
        case Kind::DOOR: return "door";
        case Kind::LEVER: return "lever";
        case Kind::SMASHABLE: return "smashable switch";
        case Kind::PAD: return "pressure pad";
        case Kind::BREAK_BLOCK: return "breakable block";
        case Kind::PLATFORM: return "platform";
        case Kind::MOVING_PLATFORM: return "moving platform";
        case Kind::GRAPPLE: return "grapple point";
        case Kind::TRAMPOLINE: return "trampoline";
        case Kind::ZIP_LINE: return "zip line";
        case Kind::VINE: return "vine";
        case Kind::SPIKE: return "spikes";
        case Kind::HOOP: return "underwater hoop";
        case Kind::ENEMY: return "enemy";
        case Kind::CONSOLE: return "remote-control console";
        case Kind::BUMPER: return "bumper switch";
        case Kind::FOUR_DOOR: return "four-light block";
        case Kind::COLOUR_PUZZLE: return "colour puzzle";
        case Kind::COLOUR_PAD: return "colour pad";
        case Kind::SHIELD_GENERATOR: return "shield generator";
        case Kind::TOASTER: return "toaster";
        case Kind::EXPLOSIVE_BLOCK: return "explosive block";
        case Kind::DEATH_BLOCK: return "death block";
        case Kind::LASER: return "laser block";
        case Kind::CONVEYOR: return "conveyor belt";
        case Kind::CHEST: return "chest";
        case Kind::OTHER: break;
    }
    return "object";
}

std::string LevelView::describe(Int index) const {
    const Thing& thing = things.at(static_cast<std::size_t>(index));
    std::string name = kindName(thing.kind);
    if (thing.kind == Kind::OTHER) {
        // The light of a four-light block that has no kind of its own.
        const auto object = Sprites::getGameObjectByType(thing.type, false);
        if (object && is<CatKeyBasket>(*object)) name = "key basket";
    }
    return name + " at " + std::to_string(thing.column) + "," + std::to_string(thing.row);
}
