#pragma once

#include <string>
#include <vector>

#include "platform/Numbers.h"

// Where the story goes on: the world-map locations of its next step, read
// from the quest values. The world maps mark these places, and only these,
// with their particles and pointer (a place whose business is done stops
// calling); when the step lies on another world map, the whale to ride there
// is marked instead.
//
// A step names one or two locations: the talk that moves the story on, or
// the level set to play, or both where either may come first (the granny's
// note and the girl's berries, the two last forest sets). A name waiting in
// Quests::GIVE_LOCATION counts as revealed: the map shows it as it is built.
class StoryCompass {
public:
    struct Step {
        // The world map (900, 934 or 935) the places lie on; 0 once the
        // story has ended.
        Int map = 0;
        // Location Names, lower case.
        std::vector<std::string> places;
    };

    static constexpr Int MAIN_MAP = 900;
    static constexpr Int CRABLANTIS_MAP = 934;
    static constexpr Int MOON_MAP = 935;

    // The story's next step as the quest values stand.
    static Step next();
    // Whether the location of that Name is marked on world map `map`: it is
    // a place of the next step and lies on that map.
    static bool marks(const std::string& name, Int map);
    // Whether world map `map` marks a whale: the next step lies on another
    // world map.
    static bool marksWhale(Int map);

private:
    // Revealed: its LEVEL_ value (`value`) is 0 or more, or its name waits in the
    // reveal queue.
    static bool revealed(Int value, const char* name);
    // Its LEVEL_ value is 1 or more.
    static bool finished(Int value);
};
