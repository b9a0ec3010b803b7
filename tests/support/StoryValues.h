// Quest values as the story leaves them, for the cases that put the story at a
// step: a new game's values, and the values each area's end has set.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "quests/Quests.h"

namespace story_values {

using Values = std::vector<std::pair<std::string, Int>>;

// Each area's values as its end leaves them; a later area's group holds only
// its own, so a step adds the groups before it.
inline const Values FOREST_DONE = {{"QUEST_TREEVALE", 4},      {"LEVEL_101", 1},          {"LEVEL_102", 1},
                                   {"LEVEL_103", 1},           {"LEVEL_104", 1},          {"LEVEL_105", 1},
                                   {"LEVEL_TREEVALE", 0},      {"QUEST_TREEVALE_FARMER", 3}, {"QUEST_TREEVALE_GIRL", 2},
                                   {"LEVEL_TREEVALE_BOSS", 1}, {"QUEST_PIRATE_ESCAPE", 1}};
inline const Values COAST_DONE = {{"QUEST_PIRATE", 8},     {"QUEST_PIRATE_BEARD", 3}, {"QUEST_PIRATE_LADY", 2},
                                  {"LEVEL_SANDCASTLE", 1}, {"LEVEL_PORT", 0},         {"LEVEL_201", 1},
                                  {"LEVEL_202", 1},        {"LEVEL_203", 1},          {"LEVEL_204", 1},
                                  {"LEVEL_205", 1},        {"LEVEL_PORT_BOSS", 1},    {"LEVEL_ROBOTHEAD", 0}};
inline const Values WASTES_DONE = {{"QUEST_WASTELAND_MRB", 8},         {"LEVEL_ROBOTHEAD", 1},
                                   {"LEVEL_UBERTOWN", 0},              {"QUEST_WASTELAND_SMALLDINO", 3},
                                   {"QUEST_WASTELAND_COLLECT", 2},     {"QUEST_WASTELAND_ASSASSINATE", 5},
                                   {"QUEST_WASTELAND_YOUNG_TOAST", 3}, {"LEVEL_301", 1},
                                   {"LEVEL_302", 1},                   {"LEVEL_303", 1},
                                   {"LEVEL_304", 1},                   {"LEVEL_305", 1},
                                   {"LEVEL_UBER_BOSS", 1}};
inline const Values CRABLANTIS_DONE = {{"QUEST_CRABLANTIS", 1},             {"QUEST_CRABLANTIS_COLLECT", 2},
                                       {"QUEST_CRABLANTIS_COOK", 1},        {"QUEST_CRABLANTIS_OLD_CRAB", 3},
                                       {"QUEST_CRABLANTIS_ASSASSINATE", 3}, {"LEVEL_401", 1},
                                       {"LEVEL_402", 1},                    {"LEVEL_403", 1},
                                       {"LEVEL_404", 1},                    {"LEVEL_405", 1}};
inline const Values MOON_DONE = {{"QUEST_MOON_COLLECT", 3}, {"LEVEL_501", 1}, {"LEVEL_502", 1},
                                 {"LEVEL_503", 1},          {"LEVEL_504", 1}, {"LEVEL_505", 1}};

inline Values operator+(Values a, const Values& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline void set(const Values& values) {
    for (const auto& [name, value] : values) Quests::setByName(name, value);
}

// Every value as the title's New Game leaves it.
inline void newGame() {
    for (const auto& name : Quests::names()) {
        if (name == "CURRENT_SAVE" || name == "GIVE_LOCATION") continue;
        Quests::setByName(name, Int{name.rfind("LEVEL_", 0) == 0 && name != "LEVEL_LIGHTHOUSE" ? -1 : 0});
    }
    Quests::GOTO_WHALE = -1;
    Quests::GIVE_LOCATION.clear();
}

}  // namespace story_values
