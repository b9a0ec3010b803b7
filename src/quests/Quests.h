#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Numbers.h"

// The process-wide record of the player's progress: quest steps, level and
// place statuses (-1 hidden, 0 revealed, 1 finished), diamonds, rubies, the
// diamond items bought, the ports, the whale's destination, the world-map
// locations waiting to be revealed and the save slot. Statics only, alive for
// the whole run. Game code reads and writes the values in place; dialogue
// scripts, level-object properties, the level exit, the world map and the
// save reader address them by their exact names.
//
// A save file "saves/save" + slot + ".xml" in the user folder holds one line
// of "key,value," pairs: the quest values, the world-map position and the
// first player's numbers. The level screen loads the current slot when it
// starts and saves it when it is cleared.
class Quests {
public:
    // A value as addressed by name: an integer, the slot name or the list of
    // location names.
    using Value = std::variant<Int, std::string, std::vector<std::string>>;

    static std::string CURRENT_SAVE;
    static Int TUTORIAL0;
    static Int TUTORIAL_CALLBACK;
    static Int DIAMONDS;
    static Int QUEST_RUBIES;
    static Int DIAMOND_ITEM_ONE;
    static Int DIAMOND_ITEM_TWO;
    static Int DIAMOND_ITEM_THREE;
    static Int DIAMOND_ITEM_FOUR;
    static Int DIAMOND_ITEM_FIVE;
    static Int DIAMOND_ITEM_SIX;
    static Int DIAMOND_ITEM_SEVEN;
    static Int DIAMOND_ITEM_EIGHT;
    static Int DIAMOND_ITEM_NINE;
    static Int DIAMOND_ITEM_TEN;
    static Int QUEST_ROCKETPIECES;
    static Int CURRENT_RUBIES;
    static Int QUEST_HAT;
    static Int QUEST_FIRSTENTRANCE_TREEVALE;
    static Int QUEST_IDLE_OLDMAN;
    static Int QUEST_TREEVALE;
    static Int QUEST_TREEVALE_FARMER;
    static Int QUEST_TREEVALE_OLDMAN;
    static Int QUEST_TREEVALE_GIRL;
    static Int QUEST_TREEVALE_RUBY_BOX;
    static Int QUEST_LIGHTHOUSE_MOTHER;
    static Int QUEST_LIGHTHOUSE_FOX;
    static Int QUEST_TREEVALE_GIVE_BOSS;
    static Int QUEST_TREEVALE_RTX;
    static Int QUEST_TREEVALE_TALKEDTOFARMER;
    static Int QUEST_TREEVALE_COLLECT;
    static Int QUEST_TREEVALE_COLLECT_CURRENT;
    static Int QUEST_TREEVALE_COLLECT_TARGET;
    static Int QUEST_ARENAS;
    static Int QUEST_PIRATE;
    static Int QUEST_PIRATE_WHALE;
    static Int QUEST_PIRATE_WHALE_HAT;
    static Int QUEST_PIRATE_WHALE_NEW_HAT;
    static Int QUEST_PIRATE_LADY;
    static Int QUEST_PIRATE_BEARD;
    static Int QUEST_PIRATE_ESCAPE;
    static Int QUEST_PIRATE_SKELETON;
    static Int QUEST_PIRATE_COLLECT;
    static Int QUEST_PIRATE_COLLECT_CURRENT;
    static Int QUEST_PIRATE_COLLECT_TARGET;
    static Int QUEST_WASTELAND;
    static Int QUEST_WASTELAND_MRB;
    static Int QUEST_WASTELAND_CARROTHEAD;
    static Int QUEST_WASTELAND_PLANS;
    static Int QUEST_WASTELAND_PANCAKE;
    static Int QUEST_WASTELAND_SMALLDINO;
    static Int QUEST_WASTELAND_ASSASSINATE;
    static Int QUEST_WASTELAND_SMALLDINOCONVO;
    static Int QUEST_WASTELAND_KING_DINO;
    static Int QUEST_WASTELAND_OLD_TOAST;
    static Int QUEST_WASTELAND_YOUNG_TOAST;
    static Int QUEST_WASTELAND_COLLECT;
    static Int QUEST_WASTELAND_COLLECT_CURRENT;
    static Int QUEST_WASTELAND_COLLECT_TARGET;
    static Int QUEST_CRABLANTIS;
    static Int QUEST_CRABLANTIS_COOK;
    static Int QUEST_CRABLANTIS_COLLECT;
    static Int QUEST_CRABLANTIS_COLLECT_CURRENT;
    // 5 at program start, 0 after a reset.
    static Int QUEST_CRABLANTIS_COLLECT_TARGET;
    static Int QUEST_CRABLANTIS_SHELLS;
    static Int QUEST_CRABLANTIS_ESCORT;
    static Int QUEST_CRABLANTIS_ASSASSINATE;
    static Int QUEST_CRABLANTIS_OLD_CRAB;
    static Int QUEST_MOON_COLLECT;
    static Int QUEST_MOON_COLLECT_CURRENT;
    static Int QUEST_MOON_COLLECT_TARGET;
    // The whale's destination region: -1 none, 0 to 4.
    static Int GOTO_WHALE;
    // World-map locations to reveal, oldest first.
    static std::vector<std::string> GIVE_LOCATION;
    // Above 0 when the new-location banner is due.
    static Int SHOW_LOCATION_MAP;
    static Int LEVEL_101;
    static Int LEVEL_102;
    static Int LEVEL_103;
    static Int LEVEL_104;
    static Int LEVEL_105;
    static Int LEVEL_201;
    static Int LEVEL_202;
    static Int LEVEL_203;
    static Int LEVEL_204;
    static Int LEVEL_205;
    static Int LEVEL_301;
    static Int LEVEL_302;
    static Int LEVEL_303;
    static Int LEVEL_304;
    static Int LEVEL_305;
    static Int LEVEL_401;
    static Int LEVEL_402;
    static Int LEVEL_403;
    static Int LEVEL_404;
    static Int LEVEL_405;
    static Int LEVEL_501;
    static Int LEVEL_502;
    static Int LEVEL_503;
    static Int LEVEL_504;
    static Int LEVEL_505;
    static Int LEVEL_601;
    // The ports are open at 0 or more.
    static Int PORTS;
    static Int LEVEL_TREEVALE;
    static Int LEVEL_TREEVALE_ARENA;
    static Int LEVEL_LIGHTHOUSE;
    static Int LEVEL_TREEVALE_BOSS;
    static Int LEVEL_PORT;
    static Int LEVEL_PORT_ARENA;
    static Int LEVEL_PORT_BOSS;
    static Int LEVEL_UBERTOWN;
    static Int LEVEL_UBER_ARENA;
    static Int LEVEL_UBER_BOSS;
    static Int LEVEL_CRABLANTIS_ARENA;
    static Int LEVEL_CRABLANTIS_BOSS;
    static Int LEVEL_CRABLANTIS_STONEY_HEAD;
    static Int LEVEL_MOON_BOSS;
    static Int LEVEL_MOON_ARENA;
    // The sand castle and the robot head, which the story opens: the escape
    // from the pirate cove ends at the castle, the guide leads to the robot
    // head once the harbour boss is beaten (-1 padlocked, 0 open, 1 their
    // first talk heard).
    static Int LEVEL_SANDCASTLE;
    static Int LEVEL_ROBOTHEAD;
    // 1 once the villain at the robot head has topped the rubies up from his
    // own stash: he does it only once.
    static Int QUEST_WASTELAND_MRB_STASH;

    // Every name addressable by getByName and setByName, in declaration order.
    static const std::vector<std::string>& names();

    // The value of exactly that name (case-sensitive); nothing for a name
    // that is not in the table. Besides the table, scripts may read
    // RIDE_SETS_TO_COME (never saved, never written): how many of the level
    // sets whose rubies pay the ride at the robot head (2-2 to 2-5, 3-2 to
    // 3-5) have no maps shipped yet; the villain's stash stands in for them;
    // and MOON_SETS_LEFT (never saved, never written): how many of the
    // moon's level sets have maps shipped and are not yet finished; the
    // moon's arena, the last fight, opens at 0.
    static std::optional<Value> getByName(const std::string& name);
    static Int rideSetsToCome();
    static Int moonSetsLeft();
    // The integer value of that name; 0 for a name that is not an integer
    // value of the table.
    static Int get(const std::string& name);
    // Stores the value under that name. An integer value without a value
    // becomes 0; CURRENT_SAVE takes only a text and GIVE_LOCATION only a list
    // (anything else leaves them as they are). Unknown names change nothing.
    static void setByName(const std::string& name, std::optional<Value> value = std::nullopt);

    // Queues a world-map location to reveal and asks for the banner.
    static void giveLocation(const std::string& name);

    // A new game in the slot: every value but CURRENT_SAVE, QUEST_IDLE_OLDMAN,
    // PORTS, LEVEL_LIGHTHOUSE and LEVEL_PORT_ARENA to its new-game value, the
    // map position to (0, 0), both profiles new (the shared experience is
    // left alone), then the slot is saved.
    static void resetQuests(const std::string& slot = "0");

    // Writes the slot's save file. A slot that is not a plain file-name part
    // or a failed write is traced, a failed write also told on screen; play
    // goes on. A save file there that cannot be used is first set aside
    // (setAsideUnusable); one that cannot be is not written over: the
    // player is told that the progress is not saved.
    static void save(const std::string& slot = "0");
    // Reads the slot's save file, creating the profiles when they are
    // missing. A missing file changes nothing else; nor does one that
    // cannot be used, which is first set aside (setAsideUnusable).
    static void load(const std::string& slot = "0");

    // Why the text of a save file cannot be used, "" when it can: "empty";
    // "cut short" (it does not end with the comma that closes every entry,
    // a key lacks its value, or a line that begins with GIVE_LOCATION, as
    // the game writes it, lacks the player's numbers that come last, unless
    // it was made by hand in an order of its own and holds the tutorial's
    // value); "garbled" (a
    // key that is no name, control or non-ASCII bytes, or no key the game
    // knows at all). Keys unknown to this version are no problem.
    static std::string saveProblem(const std::string& text);
    // Looks at the slot's save file in the user folder before anything
    // reads it. One that is there but cannot be used (saveProblem, larger
    // than the cap, or not a regular file) is renamed aside
    // (Files::setAsideUserFile), never deleted, so no later save writes
    // over it, and the player is told on screen. Whether the slot held
    // such a file.
    static bool setAsideUnusable(const std::string& slot = "0");
    // Whether the slot's save file in the user folder is there and cannot
    // be used: one that could not be set aside stays in its place, and no
    // save writes over it.
    static bool unusableInTheWay(const std::string& slot = "0");

    // The line save writes for the current state.
    static std::string saveLine();
    // Applies one save line: every complete key and value, later duplicates
    // winning, unknown keys skipped. Any text is accepted: each number is
    // brought into the range its use needs (levels 0 to 13, coins and
    // experience not negative, the map position within the largest grid,
    // quest values within a million of 0). A line written before the sand
    // castle, the robot head and the stash had values of their own opens
    // the two places as far as its story has come and leaves the stash
    // untouched.
    static void loadLine(const std::string& text);

    // One integer value as load would read it from the slot's save file (the
    // last one of that key; 0 when its value is missing or has no digits),
    // without touching the table; nothing when there is no save or the key
    // is not in it.
    static std::optional<Int> savedValue(const std::string& slot, const std::string& name);

    // The save file of a slot, or "" for a slot that is not made only of
    // letters, digits, "-" and "_".
    static std::string fileName(const std::string& slot);
};
