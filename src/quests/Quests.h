#pragma once

#include <string>

// The quest progress table and its save files (stand-in: no values, nothing
// read or written).
class Quests {
public:
    // The current save slot.
    static std::string CURRENT_SAVE;

    // Reads the slot's save file into the quest table and the profiles.
    static void load(const std::string& slot);
    // Resets the quest table and both profiles to a new game and saves the slot.
    static void resetQuests(const std::string& slot);
};
