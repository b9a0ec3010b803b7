#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// The quest progress table and its save files (stand-in: the integer values
// by name and the save line; the quest logic replaces it). A save file
// "saves/save" + slot + ".xml" in the user folder holds one line of
// key,value, pairs.
class Quests {
public:
    // The current save slot.
    static std::string CURRENT_SAVE;
    // Above 0 when the new-location banner is due.
    static Int SHOW_LOCATION_MAP;
    // The integer values by name, in save order.
    static const std::vector<std::string> NAMES;

    // A value by name; 0 for a name that is not in the table.
    static Int get(const std::string& name);
    // Sets a value of the table; a name that is not in it changes nothing.
    static void setByName(const std::string& name, Int value);

    // Reads the slot's save file into the quest table and the profiles,
    // creating the profiles when they are missing. A missing file keeps the
    // table as it is.
    static void load(const std::string& slot = "0");
    // Writes the whole table and the first profile to the slot's save file.
    static void save(const std::string& slot = "0");
    // Resets the table and both profiles to a new game and saves the slot.
    static void resetQuests(const std::string& slot = "0");

    // The save file of a slot, or "" for a slot name that is not a plain
    // file-name part.
    static std::string fileName(const std::string& slot);

private:
    static std::map<std::string, Int> values;
};
