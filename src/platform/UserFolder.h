#pragma once

#include <cstddef>
#include <string>

// One running game per user data folder.
//
// At start-up, before the first screen, the game takes a kernel lock
// (flock) on the file LOCK_NAME in the user folder and holds it for the
// whole run. The kernel lets go of it when the process ends however it
// ends, so a crashed or killed game never keeps the next one out. A second
// game started on the same folder finds the lock taken: it tells the player
// and ends, and Files refuses every write it tries meanwhile, so it cannot
// overwrite the first game's progress with its own.
//
// Main thread only; claim once at start-up, then read state() anywhere.
namespace UserFolder {

constexpr const char* LOCK_NAME = "lantern-rovers.lock";

enum class Claim {
    // Not asked yet (tests that never start the program).
    NONE,
    // This process holds the lock.
    HELD,
    // Another running process holds it.
    IN_USE,
    // No lock could be taken (a read-only folder, something other than a
    // regular file at LOCK_NAME): the game runs as it would without one.
    UNAVAILABLE,
};

// Takes the lock on Files::userRoot() without waiting (creating the lock
// file when it is missing, never through a link), and keeps it until the
// process ends or release. Traces what it found unless the lock was taken.
Claim claim();
Claim state();
// Lets go of the lock (tests; a game never lets go before it ends).
void release();

// Removes the temporary files (Files::isTemporaryName) that interrupted
// writes left in the user folder and its folders, a few levels deep. Only
// while this process holds the lock, which tells that no other game is
// writing; it runs before this game writes anything. Only regular files
// are removed, and no link is followed, so nothing outside the folder and
// nothing that is not one of the game's own temporaries is touched. The
// number removed (0 when the lock is not held).
std::size_t removeStaleTemporaries();

}  // namespace UserFolder
