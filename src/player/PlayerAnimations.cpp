/*
 * Builds the cross-fade list for the player's skeleton and forms the names of its numbered
 * attachments. The blends are written as a compact table with one row per outgoing animation, and
 * the first call to mixTable flattens it into single entries of source, target and seconds. Later
 * calls return that same list. The two functions are independent of each other and keep no state
 * apart from the list.
 */
#include "player/PlayerAnimations.h"

namespace {

// One outgoing animation and what it may blend into. The split spares the table a time for the
// common 0.1 s blend; a pair that needs another length goes into the second list, which may be
// left out.
struct Row {
    const char* from;
    std::vector<const char*> fast;                        // 0.1 s each
    std::vector<std::pair<const char*, Float>> other = {};  // their own times
};

// Every air and ground swing, the moves any busy animation may hand over to.
#define LEAVE_TO_MOVES                                                                                      \
    "idle", "idle2run", "fall", "jump", "crouch_idle", "crouch_run", "attack1", "attack2", "attack3", "attack4", \
        "attack1air", "attack2air", "attack3air", "attack4air"

// A blend has a direction: idle to talk and talk to idle are two entries in two rows, so a new
// animation needs a row of its own for the way out and a mention in other rows for the way in. The
// two may differ in time: dodge goes to idle in 0.2 s, while attack1 takes 0.1 s. The swing rows
// also spell out the combo, with attack1 leading to attack2, attack2 to attack3 and attack3 to
// attack4.
const Row ROWS[] = {
    {"consoleuse", {"consoleuse_loop"}},
    {"consoleuse_loop", {LEAVE_TO_MOVES}},
    {"onledge", {"consoleuse_loop", LEAVE_TO_MOVES}},
    {"backpack_rummage", {LEAVE_TO_MOVES}},
    {"backpack_packaway", {LEAVE_TO_MOVES}},
    {"underwater", {}, {{"underwater_idle", 0.4}, {"underwater_straight", 0.2}}},
    {"underwater_idle", {}, {{"underwater", 0.3}, {"underwater_straight", 0.2}}},
    {"underwater_straight", {}, {{"underwater", 0.2}, {"underwater_idle", 0.2}}},
    {"dodge", {"idle2run", "run", "jump", "fall", "onledge"}, {{"idle", 0.2}}},
    {"idle",
     {"levelup", "onledge", "consoleuse", "backpack_takeoff", "pickuphat", "talk", "talksad", "talkhappy", "talkangry",
      "talkgiraffe", "fall", "hit_left", "hit_right"},
     {{"underwater", 0.2}, {"underwater_straight", 0.2}, {"underwater_idle", 0.2}, {"crouch_idle", 0.2},
      {"crouch_run", 0.2}}},
    {"levelup", {"idle", "onledge"}},
    {"run",
     {"hit_left", "hit_right", "fall", "crouch_idle", "crouch_run", "backpack_takeoff", "consoleuse", "pickuphat"},
     {{"onledge", 0.2}, {"idle", 0.2}, {"underwater", 0.2}, {"underwater_straight", 0.2}, {"underwater_idle", 0.2}}},
    {"idle2run",
     {"onledge", "consoleuse", "backpack_takeoff", "pickuphat", "hit_left", "hit_right", "fall", "crouch_idle",
      "crouch_run"},
     {{"underwater", 0.2}, {"underwater_straight", 0.2}, {"underwater_idle", 0.2}, {"idle", 0.2}}},
    {"pickuphat", {}, {{"idle", 0.2}}},
    {"talk", {"idle"}},
    {"talksad", {"idle"}},
    {"talkhappy", {"idle"}},
    {"talkangry", {"idle"}},
    {"talkgiraffe", {"idle"}},
    {"crouch_idle", {"hit_left", "hit_right", "fall", "run", "crouch_run", "attack1", "attack3", "attack4"}, {{"idle", 0.2}}},
    {"crouch_run", {"hit_left", "hit_right", "fall", "run", "crouch_idle", "attack1", "attack3", "attack4"}, {{"idle", 0.2}}},
    {"jump",
     {"onledge", "idle", "fall", "idle2run", "wallslide", "giraffecopter_p1", "giraffecopter_p2", "crouch_idle",
      "crouch_run", "underwater_bomb"}},
    {"fall",
     {"idle", "idle2run", "run", "onledge", "wallslide", "giraffecopter_p1", "giraffecopter_p2", "crouch_idle",
      "crouch_run", "underwater_bomb", "level_exit"}},
    {"hit_left", {"idle"}},
    {"hit_right", {"idle"}},
    {"attack1", {"idle", "onledge", "idle2run", "run", "attack2", "fall", "jump", "crouch_idle", "crouch_run"}},
    {"attack2", {"idle", "onledge", "idle2run", "run", "attack3", "fall", "jump", "crouch_idle", "crouch_run"}},
    {"attack3", {"idle", "onledge", "idle2run", "run", "fall", "jump", "attack4", "crouch_idle", "crouch_run"}},
    {"attack4", {"idle", "onledge", "idle2run", "run", "fall", "jump", "crouch_idle", "crouch_run"}},
    {"attack1air",
     {"idle", "onledge", "idle2run", "run", "fall", "jump", "attack2air", "attack4air", "crouch_idle", "crouch_run"}},
    {"attack2air",
     {"idle", "onledge", "idle2run", "run", "fall", "jump", "attack3air", "attack4air", "crouch_idle", "crouch_run"}},
    {"attack3air",
     {"idle", "onledge", "idle2run", "run", "fall", "jump", "attack4air", "attack1air", "crouch_idle", "crouch_run"}},
    {"attack4air", {"idle", "onledge", "idle2run", "run", "fall", "jump", "crouch_idle", "crouch_run"}},
    {"underwater_bomb",
     {"wallslide", "onledge", "giraffecopter_p1", "giraffecopter_p2", "crouch_idle", "crouch_run", "jump", "fall",
      "idle", "idle2run", "run"},
     {{"underwater", 0.2}, {"underwater_idle", 0.2}}},
    {"giraffecopter_p1",
     {"jump", "onledge", "fall", "giraffecopter_p2", "idle", "idle2run", "attack1air", "attack1"}},
    {"giraffecopter_p2", {"jump", "onledge", "fall", "idle", "idle2run", "attack1air", "attack1"}},
    {"wallslide", {"jump", "onledge", "fall", "idle", "idle2run"}},
    {"pickup", {"idle", "onledge", "idle2run", "run"}},
};

#undef LEAVE_TO_MOVES

}  // namespace

// The static is filled by the lambda on the first call and lives until the program ends, so
// callers may keep the reference.
const std::vector<Rig::Mix>& PlayerAnimations::mixTable() {
    static const std::vector<Rig::Mix> table = [] {
        std::vector<Rig::Mix> list;
        for (const Row& row : ROWS) {
            // Within a row the 0.1 s blends come first, then the timed ones: dodge yields five
            // entries at 0.1 and then idle at 0.2. This fixes the order of installation.
            for (const char* to : row.fast) list.push_back({row.from, to, 0.1});
            for (const auto& [to, seconds] : row.other) list.push_back({row.from, to, seconds});
        }
        return list;
    }();
    return table;
}

// The number fills four digits only from 0 to 99: 7 gives "0007" and 42 gives "0042", but 100
// would give "00100". The result has to match the attachment's name in the skeleton exactly.
std::string PlayerAnimations::attachmentName(const std::string& prefix, Int number) {
    return prefix + "00" + (number < 10 ? "0" : "") + std::to_string(number);
}
