#pragma once

#include <string>
#include <vector>

#include "platform/Numbers.h"

// The side-view maps the game ships, from the level sources under
// assets/levels, and what the level checker does with each:
// - the maps of the level sets (folders "1-1" to "5-5", map1 to map5) and
//   the other side-view places (the tutorial, the boss places) are proven
//   by the checker, unless their runner notes leave them to a play-through
//   case (a scripted story step: the tutorial's lessons, a boss fight) or
//   say why they are not checked;
// - the arenas are fights, not roads, and the demonstration levels of the
//   editor are no part of the game's road: listed, not checked;
// - towns and world maps are top-down places, not side views: left out.
class LevelCatalog {
public:
    enum class Handling { CHECKED, PLAY_THROUGH, NOT_CHECKED };

    struct Entry {
        // "1-2/map3", "Bosses/treevale".
        std::string name;
        std::string path;
        Handling handling = Handling::CHECKED;
        // PLAY_THROUGH: the case; NOT_CHECKED: why not.
        std::string why;
        // A level set's area and set, and the map's number in it; 0 for a
        // fixed place.
        Int area = 0;
        Int set = 0;
        Int map = 0;
        // A fixed place's id (from its source); 0 for a level set's map.
        Int place = 0;
    };

    // Every side-view map under `levelsRoot` (the repository's
    // assets/levels), sorted by name. A source that cannot be read gives an
    // entry that is checked, so the check reports it.
    static std::vector<Entry> shipped(const std::string& levelsRoot);
    // The groups the level runner plays in one go, in order: each level set
    // ("1-2", its maps 1 to 5) and each checked fixed place ("Bosses/x").
    static std::vector<std::string> runGroups(const std::vector<Entry>& entries);
    // A file's whole text ("" when it cannot be read).
    static std::string readFile(const std::string& path);
};
