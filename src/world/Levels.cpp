/*
 * Turns level text into Map's state and back. A load finds the file of an id or takes the caller's
 * text, has a LevelReader parse it into a LevelData, and moves that into Map once nothing can
 * refuse it any more. It then readies the scenery and the backup, and either runs the callback at
 * once or hands it to the rebuild of the place's packs. Checking a text uses the same reader and
 * drops the result, so both refuse the same texts. The writer emits the fields in the order the
 * reader takes them.
 */
#include "world/Levels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/Trace.h"
#include "world/Map.h"

const std::vector<Int> Levels::PLACES = {0,   1,   3,   2,   4,   900, 934, 935, 901, 902, 903, 904,
                                         905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 915, 916,
                                         917, 918, 919, 920, 921, 922, 923, 924, 925, 926, 927};
std::string Levels::lastError;

namespace {

// Grids larger than this are refused: a level file cannot make the game
// allocate without bound.
constexpr long long MAX_CELLS = 1LL << 22;

// Ids may share a file, as 922, 925, 926 and 927 do. Map::place then comes from the place field
// inside the file, not from the id asked for, except for the world maps (see load).
const std::map<Int, const char*> PLACE_FILES = {
    {900, "levels/WorldMap/worldmap.map"},        {901, "levels/Towns/Treevale.map"},
    {902, "levels/Towns/TreevaleShop.map"},       {903, "levels/Towns/lighthouse.map"},
    {904, "levels/Towns/treevalearena.map"},      {905, "levels/Towns/port.map"},
    {906, "levels/Towns/portshop.map"},           {907, "levels/Towns/sandcastle.map"},
    {908, "levels/Towns/portarena.map"},          {909, "levels/Towns/ubertown.map"},
    {910, "levels/Towns/ubershop.map"},           {911, "levels/Towns/robothead.map"},
    {912, "levels/Towns/uberarena.map"},          {913, "levels/Towns/crablantis.map"},
    {914, "levels/Towns/crablantisshop.map"},     {915, "levels/Towns/crablantisbighead.map"},
    {916, "levels/Towns/crablantisarena.map"},    {917, "levels/Towns/crablantisarena.map"},
    {918, "levels/Towns/moonshop.map"},           {919, "levels/Towns/moonplayground.map"},
    {920, "levels/Towns/moonarena.map"},          {921, "levels/Tutorial/tutorial.map"},
    {922, "levels/Bosses/treevale.map"},          {923, "levels/Bosses/pirate.map"},
    {924, "levels/Bosses/wastelands.map"},        {925, "levels/Bosses/treevale.map"},
    {926, "levels/Bosses/treevale.map"},          {927, "levels/Bosses/treevale.map"},
    {928, "levels/Arenas/treevale.map"},          {929, "levels/Arenas/pirate.map"},
    {930, "levels/Arenas/wastelands.map"},        {931, "levels/Arenas/crablantis.map"},
    {932, "levels/Arenas/moon.map"},              {933, "levels/Bosses/pirateescape.map"},
    {934, "levels/WorldMap/crablantis.map"},      {935, "levels/WorldMap/moon.map"},
    {999, "levels/1-1/test.map"},
};

const std::map<Int, const char*> PLACE_NAMES = {
    {0, "Forest level"},
    {1, "Pirate level"},
    {2, "Crablantis level"},
    {3, "Wasteland level"},
    {4, "Moon level"},
    {900, "World Map"},
    {901, "Treevale"},
    {902, "Treevale Shop"},
    {903, "Light house"},
    {904, "Treevale Arena"},
    {905, "Port O'Potty"},
    {906, "Port O'Potty Shop"},
    {907, "Sand Castle"},
    {908, "Port O'Potty Arena"},
    {909, "Ubertown"},
    {910, "Ubertown Shop"},
    {911, "Robot location"},
    {912, "Ubertown Arena"},
    {913, "Crablantis"},
    {914, "Crablantis Shop"},
    {915, "Giant Shellfish"},
    {916, "Crablantis Arena"},
    {917, "Moon"},
    {918, "Moon Shop"},
    {919, "Ghost Town"},
    {920, "Moon Arena"},
    {921, "Tutorial"},
    {922, "Treevale Boss"},
    {923, "Pirate Boss"},
    {924, "Wastelands Boss"},
    {925, "Crablantis Boss"},
    {926, "Moon Boss"},
    {927, "Final Boss"},
    {934, "World Map - Crablantis"},
    {935, "World Map - Moon"},
};

bool isWorldMapId(Int id) { return id == 900 || id == 934 || id == 935; }

// Text that gives no number becomes the fallback instead of an error; columns and rows are checked
// strictly instead.
Int numberOr(std::string_view text, Int fallback) { return parseLeadingInt(text).value_or(fallback); }

// The pieces are views into `text`, which must outlive them: a level of
// millions of cells is read without a string per cell.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // n separators give n + 1 pieces, empty ones included: "a/b/" gives "a", "b" and "". Even an
    // empty text gives one piece, which closedPieces relies on for its pop_back.
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

// The text split at `separator` without the piece after the last one (the
// empty text after the closing separator, or an unclosed remainder).
std::vector<std::string_view> closedPieces(std::string_view text, char separator) {
    // "1,2," gives "1" and "2", "1,2" gives just "1", and an empty text gives nothing.
    auto pieces = split(text, separator);
    pieces.pop_back();
    return pieces;
}

// Everything a level file gives, read in full before Map changes.
struct LevelData {
    Int columns = 0;
    Int rows = 0;
    std::vector<Int> cells;
    // The limits are the pixel bounds of the non-empty cells. The left one starts at Map's start
    // value and shrinks, the other two start at 0 and grow.
    Float limitLeft = Map::CAMERA_LIMIT_LEFT_START;
    Float limitRight = 0;
    Float limitY = 0;
    Int inTown = 0;
    Int place = 0;
    std::map<Int, std::shared_ptr<Map::Properties>> properties;
    std::map<Int, std::vector<Int>> linkages;
    Int sceneryPalette = 1;
    Int locks[4] = {-1, -1, -1, -1};
};

// Keeps references to the source name and the text, so both must outlive it. The LevelData owns
// copies of what it needs and can be moved into Map afterwards.
class LevelReader {
public:
    LevelReader(const std::string& source, const std::string& text) : source(source), text(text) {}

    std::string error;
    // The error without the file's name: what is wrong with the text.
    std::string reason;

    // The grid size comes first because the cell count and the range checks of properties and
    // links depend on it. A false return may leave `level` partly filled, so callers must drop it.
    bool read(LevelData& level) {
        // Thirteen fields, each closed by "/"; what follows the last one
        // (a line break of a hand-edited file) is ignored.
        std::vector<std::string_view> fields = split(text, '/');
        // Thirteen closing "/" make fourteen pieces, which is also why the message subtracts one:
        // an empty text is one piece and "has 0 fields".
        if (fields.size() < 14) return fail("has " + std::to_string(fields.size() - 1) + " fields, not 13");
        for (std::size_t i = 13; i < fields.size(); ++i) {
            for (char ch : fields[i]) {
                if (!std::isspace(static_cast<unsigned char>(ch))) return fail("has more than 13 fields");
            }
        }

        auto columns = parseLeadingInt(fields[1]);
        auto rows = parseLeadingInt(fields[2]);
        // The sides are tested before the product, which is taken as long long. Both bounds are
        // needed: 4096 by 1024 makes 4194304 cells and just passes, while 4096 by 4096 has legal
        // sides but is refused.
        if (!columns || !rows || *columns <= 0 || *rows <= 0 || *columns > Levels::MAX_GRID_SIDE ||
            *rows > Levels::MAX_GRID_SIDE || static_cast<long long>(*columns) * *rows > MAX_CELLS) {
            return fail("has a grid of \"" + std::string(fields[1]) + "\" by \"" + std::string(fields[2]) + "\" cells");
        }
        level.columns = *columns;
        level.rows = *rows;
        if (!readCells(fields[3], level)) return false;

        level.inTown = numberOr(fields[4], 0);
        level.place = numberOr(fields[5], 0);
        readProperties(fields[6], level);
        readLinkages(fields[7], level);
        level.sceneryPalette = numberOr(fields[8], 1);
        // The four locks depend on the first. If field 9 has no number all stay -1, meaning no
        // lock; if it has one, a later field without a number becomes 0, which is a lock.
        if (parseLeadingInt(fields[9])) {
            for (int k = 0; k < 4; ++k) level.locks[k] = numberOr(fields[9 + k], 0);
        }
        return true;
    }

private:
    const std::string& source;
    const std::string& text;

    // Sets both forms of the message, `error` for load and `reason` for check, and returns false
    // so that a caller can return it directly.
    bool fail(const std::string& why) {
        reason = why;
        error = "Level \"" + source + "\" " + why;
        return false;
    }

    Int cellCount(const LevelData& level) const { return level.columns * level.rows; }
    bool inGrid(const LevelData& level, Int cell) const { return cell >= 0 && cell < cellCount(level); }

    bool readCells(std::string_view field, LevelData& level) {
        // Every cell is closed by ",", so nothing follows the last comma.
        const std::size_t expected = static_cast<std::size_t>(cellCount(level));
        // Counting commas first means memory is taken only for cells the text really holds. For a
        // 2 by 2 grid "0,5,0,7," is accepted; "0,5,0,7" has three closed cells and is refused, as
        // is text after the last comma.
        const auto closed = static_cast<std::size_t>(std::count(field.begin(), field.end(), ','));
        if (closed != expected || (!field.empty() && field.back() != ',')) {
            return fail("has " + std::to_string(closed) + " cells for a grid of " + std::to_string(level.columns) +
                        " by " + std::to_string(level.rows));
        }
        level.cells.assign(expected, 0);
        std::size_t from = 0;
        for (std::size_t i = 0; i < expected; ++i) {
            const std::size_t comma = field.find(',', from);
            Int value = numberOr(field.substr(from, comma - from), 0);
            from = comma + 1;
            level.cells[i] = value;
            if (value == 0) continue;
            // Cell 50 of a grid 24 columns wide lies in column 2, row 2. With tiles of 80 pixels
            // that is x 160 and y 160, so the right and lower limits become at least 240.
            const Float x = static_cast<Float>(static_cast<Int>(i) % level.columns) * Map::TILE_SIZE;
            const Float y = std::floor(static_cast<Float>(i) / level.columns) * Map::TILE_SIZE;
            if (level.limitLeft > x) level.limitLeft = x;
            // One past the rightmost and the lowest non-empty cell, also when
            // that cell is in the first column or row.
            if (x + Map::TILE_SIZE > level.limitRight) level.limitRight = x + Map::TILE_SIZE;
            if (y + Map::TILE_SIZE > level.limitY) level.limitY = y + Map::TILE_SIZE;
        }
        return true;
    }

    // Each entry is "index|list^"; a piece may hold further index and list
    // pairs, read the same way.
    template <class Fn>
    void forEachEntry(std::string_view field, const LevelData& level, const char* what, Fn use) {
        for (const auto& piece : closedPieces(field, '^')) {
            auto parts = split(piece, '|');
            // "4|a,1,|7|b,2,^" is one piece of four parts and calls `use` for cell 4, then for
            // cell 7. The k + 1 test skips an index with no list behind it.
            for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
                Int cell = numberOr(parts[k], 0);
                if (!inGrid(level, cell)) {
                    TRACE("Level \"" + source + "\": " + what + " of cell " + std::string(parts[k]) +
                          " outside the grid dropped");
                    continue;
                }
                use(cell, closedPieces(parts[k + 1], ','));
            }
        }
    }

    void readProperties(std::string_view field, LevelData& level) {
        forEachEntry(field, level, "properties", [&](Int cell, const std::vector<std::string_view>& list) {
            auto properties = std::make_shared<Map::Properties>();
            // Names and values alternate: "a,1,b," gives a = "1" and b = "null". A repeated name
            // keeps its last value.
            for (std::size_t k = 0; k < list.size(); k += 2) {
                // A name without a value stands for none, which the editor
                // writes back as "null".
                (*properties)[std::string(list[k])] = k + 1 < list.size() ? std::string(list[k + 1]) : "null";
            }
            level.properties[cell] = properties;
        });
    }

    void readLinkages(std::string_view field, LevelData& level) {
        forEachEntry(field, level, "linkages", [&](Int cell, const std::vector<std::string_view>& list) {
            std::vector<Int> targets;
            for (const auto& entry : list) {
                Int target = numberOr(entry, 0);
                if (!inGrid(level, target)) {
                    TRACE("Level \"" + source + "\": link from cell " + std::to_string(cell) + " to cell " +
                          std::string(entry) +
                          " outside the grid dropped");
                    continue;
                }
                targets.push_back(target);
            }
            // Stored even when no target is left; the writer gives such a cell back as "5|^".
            level.linkages[cell] = std::move(targets);
        });
    }
};

}  // namespace

std::string Levels::fileFor(Int id) {
    // These ids depend on the area and level set being played: with area 1 and set 2, id 3 gives
    // "levels/1-2/map3.map".
    if (id < 900) {
        return "levels/" + std::to_string(Game::currentArea) + "-" + std::to_string(Game::currentLevelSet) + "/map" +
               std::to_string(id) + ".map";
    }
    auto it = PLACE_FILES.find(id);
    return it == PLACE_FILES.end() ? "" : it->second;
}

Int Levels::levelsInSet() {
    // Counts up to the first gap: with maps 1, 2 and 4 the result is 2.
    Int count = 0;
    while (count < NUM_LEVELS && Assets::exists(fileFor(count + 1))) ++count;
    return count;
}

bool Levels::setHasMaps(Int area, Int set) {
    return Assets::exists("levels/" + std::to_string(area) + "-" + std::to_string(set) + "/map1.map");
}

std::string Levels::placeToString(Int place) {
    auto it = PLACE_NAMES.find(place);
    return it == PLACE_NAMES.end() ? "null" : it->second;
}

// Everything that can refuse the level comes before Map::init, which keeps the old level whole on
// failure. An id given together with a text still matters, since a world map id decides the place.
bool Levels::load(Int id, const std::optional<std::string>& bytes, Callback callback) {
    lastError.clear();
    std::string source = "(level text)";
    // The caller's text is read where it lies; a file's text is read into
    // a string of its own.
    std::optional<std::string> read;
    const std::optional<std::string>* text = &bytes;
    // An optional holding an empty string counts as a text: the reader refuses it for having 0
    // fields, and the file is not tried.
    if (!bytes) {
        if (id == 917) TRACE("NEED GHOST TOWN!");
        source = fileFor(id);
        if (source.empty()) {
            lastError = "No level file for place " + std::to_string(id);
            TRACE("Error : " + lastError);
            return false;
        }
        read = Assets::getText(source);
        text = &read;
        if (!read) {
            lastError = "Level \"" + source + "\" cannot be read";
            TRACE("Error : " + lastError);
            return false;
        }
    }

    LevelData level;
    LevelReader reader(source, **text);
    if (!reader.read(level)) {
        lastError = reader.error;
        TRACE("Error : " + lastError);
        return false;
    }
    // With -1 no tile byte matches water in Map's tests. This waits until the text has been read,
    // so a refused file does not change it.
    if (!bytes && isWorldMapId(id)) Map::TILE_WATER = -1;

    const Int previousPlace = Map::place;
    // Must come before the assignments: init resets the top-down flag and the scenery set and
    // clears properties and links, so a later call would wipe what was just read.
    Map::init(level.columns, level.rows);
    Map::map = std::move(level.cells);
    Map::cameraLimitLeft = level.limitLeft;
    Map::cameraLimitRight = level.limitRight;
    Map::cameraLimitY = level.limitY;
    Map::inTown = level.inTown;
    Map::place = level.place;
    Map::spriteProperties = std::move(level.properties);
    // Needs the cells, the grid size and the file's own properties in place, since it adds
    // defaults for just those object cells that have no entry yet.
    Map::checkSpritePropertiesExist();
    Map::spriteLinkages = std::move(level.linkages);
    Map::sceneryPalette = level.sceneryPalette;
    Map::screenLockedTop = level.locks[0];
    Map::screenLockedBottom = level.locks[1];
    Map::screenLockedLeft = level.locks[2];
    Map::screenLockedRight = level.locks[3];

    // The scenery pack and the empty backup come before the place is
    // finished: when the place stays, the callback places the objects at
    // once, and it must find both ready.
    Tilesheets::resetScenery({"art/scenery/scenery" + std::to_string(Map::sceneryPalette) + "/"}, Map::place);
    Map::initBackup();

    // A world map takes the rebuild even when the place stays, and its id overrides the place in
    // the file. Otherwise, going from one level of place 0 to another runs the callback before
    // load returns.
    if (isWorldMapId(id)) {
        changePlace(id, std::move(callback));
    } else if (previousPlace == Map::place) {
        if (callback) callback();
    } else {
        changePlace(Map::place, std::move(callback));
    }
    return true;
}

// Reads into a local LevelData, so Map and lastError stay as they are. The reason completes the
// sentence, as in "the level has 12 fields, not 13".
std::string Levels::check(const std::string& text) {
    const std::string source = "(level text)";
    LevelData level;
    LevelReader reader(source, text);
    return reader.read(level) ? "" : "the level " + reader.reason;
}

void Levels::changePlace(Int place, Callback callback) {
    Map::place = place;
    Tilesheets::createTileSheets(
        {Tilesheets::GAME, Tilesheets::BACKGROUND, Tilesheets::OVERLAY, Tilesheets::WORLDMAP, Tilesheets::ENDOFLEVEL},
        std::move(callback), place);
}

std::string Levels::write() {
    // An unnamed 2 by 1 grid with tile 5 and no locks comes out as
    // "null/2/1/5,0,/0/0///1/-1/-1/-1/-1/", the two empty fields being properties and links. The
    // order must match the indexes in LevelReader::read.
    std::string text = Map::name.empty() ? "null" : Map::name;
    text += "/" + std::to_string(Map::columns) + "/" + std::to_string(Map::rows) + "/";
    for (Int cell : Map::map) text += std::to_string(cell) + ",";
    text += "/" + std::to_string(Map::inTown) + "/" + std::to_string(Map::place) + "/";
    // A placed object whose properties are its type's defaults gets no
    // entry: the reader gives it those defaults again, so the level reads
    // back the same, and a grid full of objects costs a few bytes a cell,
    // not one entry each. Entries of cells without an object, or of a type
    // without defaults, are written as they are.
    std::array<std::shared_ptr<const Map::Properties>, 256> defaults;
    // Kept apart from `defaults` because a null there is a real answer, a type without defaults,
    // which would otherwise be asked for again at each cell.
    std::array<bool, 256> known{};
    const Map::Properties* lastSame = nullptr;
    std::size_t lastSameType = 0;
    const Map::Properties noProperties;
    Map::spriteProperties.forEachEntry([&](Int cell, const Map::Properties* properties) {
        const Map::Properties& given = properties ? *properties : noProperties;
        const bool placed = cell >= 0 && static_cast<std::size_t>(cell) < Map::map.size();
        const auto type =
            placed ? static_cast<std::size_t>(Map::getSprite(Map::map[static_cast<std::size_t>(cell)])) : 0;
        if (type != 0) {
            if (!known[type]) {
                defaults[type] = Map::defaultProperties(cell);
                known[type] = true;
            }
            // The cells a level read left with their type's defaults share
            // one map: it is compared once.
            if (properties && properties == lastSame && type == lastSameType) return;
            if (defaults[type] && given == *defaults[type]) {
                lastSame = properties;
                lastSameType = type;
                return;
            }
        }
        // Gives for example "12|a,1,^", or "12|^" without properties. Names and values must not
        // contain "^", "|", "," or "/", at which the reader splits.
        text += std::to_string(cell) + "|";
        for (const auto& [name, value] : given) text += name + "," + value + ",";
        text += "^";
    });
    text += "/";
    for (const auto& [cell, targets] : Map::spriteLinkages) {
        text += std::to_string(cell) + "|";
        for (Int target : targets) text += std::to_string(target) + ",";
        text += "^";
    }
    text += "/" + std::to_string(Map::sceneryPalette) + "/" + std::to_string(Map::screenLockedTop) + "/" +
            std::to_string(Map::screenLockedBottom) + "/" + std::to_string(Map::screenLockedLeft) + "/" +
            std::to_string(Map::screenLockedRight) + "/";
    return text;
}
