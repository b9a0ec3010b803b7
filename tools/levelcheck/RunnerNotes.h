#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Numbers.h"

// What a level source tells the level checker about itself, in comment lines
// of its header (the level reader and assetgen pass over comments):
//
//   // runner: player level 3 sword 1      the player the map assumes: level 3
//                                           (two level-ups; those not given to
//                                           the sword or the rock raise health);
//                                           without the line, level 1 with the
//                                           starting health
//   // runner: quest QUEST_PIRATE_BEARD 1  a quest value the save holds when
//                                           the runner plays the map
//   // runner: via 23,8 wait 60            a route hint: the route passes the
//   // runner: via 30,4 press activate 20  player standing in cell (23, 8); once
//                                           there the runner waits, or holds a
//                                           key, that many frames
//   // runner: play-through TutorialRoad   the map needs a scripted story step
//                                           and is played by that play-through
//                                           case instead of the runner
//   // runner: not-checked REASON          the map is neither proven nor
//                                           played by a case; the command lists
//                                           it with the reason
//
// Hints are for the rare step the route search and the runner's general
// skills cannot find by themselves; they come in the order they are taken.
class RunnerNotes {
public:
    // A key a hint may hold.
    enum class Key { NONE, JUMP, SWORD, ACTIVATE, ROCK, ITEM, DODGE, UP, DOWN, LEFT, RIGHT };

    struct Hint {
        Int column = 0;
        Int row = 0;
        Int waitFrames = 0;
        Key key = Key::NONE;
        Int keyFrames = 0;
    };

    // Level-ups of the three stats; level 1 is none at all.
    Int healthLevel = 0;
    Int swordLevel = 0;
    Int rockLevel = 0;
    std::vector<std::pair<std::string, Int>> quests;
    std::vector<Hint> hints;
    // The play-through case that plays the map, "" when the runner does.
    std::string playThrough;
    // Why the map is not checked, "" when it is.
    std::string notChecked;

    Int playerLevel() const { return 1 + healthLevel + swordLevel + rockLevel; }

    // The notes of a level source; a malformed note line sets `error` to a
    // message naming the line and its fault.
    static RunnerNotes read(const std::string& source, std::string& error);
    // One line saying which player the notes ask for ("level 3: health 1,
    // sword 1, rock 0").
    std::string describePlayer() const;
    // The name of a key as hints write it ("activate").
    static std::string keyName(Key key);

    bool samePlayerAs(const RunnerNotes& other) const {
        return healthLevel == other.healthLevel && swordLevel == other.swordLevel && rockLevel == other.rockLevel &&
               quests == other.quests;
    }
};
