#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// The places and their level files. A level file is one line of thirteen
// fields, each closed by "/": name, columns, rows, the cells, the top-down
// flag, the place id, the editor properties, the linkages, the scenery set
// and the four screen locks. Reading fills Map; writing (the editor) gives
// the same text back. Statics only.
class Levels {
public:
    using Callback = std::function<void()>;

    // Levels in a level set; the exit after the last leads to the first.
    static constexpr Int NUM_LEVELS = 5;
    // Largest number of columns or rows a level file may give.
    static constexpr Int MAX_GRID_SIDE = 4096;
    // The order of the editor's place chooser.
    static const std::vector<Int> PLACES;

    // The level file of a level number (below 900) or a fixed place id, or
    // "" for an id without one.
    static std::string fileFor(Int id);
    // The number of maps of the current level set: map 1 and each next one
    // whose file is shipped, at most NUM_LEVELS. A set's last map holds its
    // ruby exit.
    static Int levelsInSet();
    // Whether level set `set` of area `area` has its maps shipped (its first
    // map's file is there).
    static bool setHasMaps(Int area, Int set);
    // The display name of a place, "null" for ids without one.
    static std::string placeToString(Int place);

    // Reads a level into Map: the file of the id when `text` is empty, else
    // the text itself. `callback` runs once the place's packs are ready:
    // within load when the place does not change, frames later otherwise.
    // A missing or malformed level traces an error naming the file, leaves
    // Map as it was and returns false (the callback does not run).
    static bool load(Int id, const std::optional<std::string>& text = std::nullopt, Callback callback = nullptr);
    // Sets the place and rebuilds its packs behind the loading screen.
    static void changePlace(Int place, Callback callback);
    // The level text of the current grid (the editor's save).
    static std::string write();
    // Why load would refuse this level text, "" when it would read it.
    // Changes nothing.
    static std::string check(const std::string& text);

    // The last load's error, "" after a successful one.
    static std::string lastError;
};
