#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// One running game per user data folder.
//
// At start-up, before the first screen, the game takes a kernel lock
// (flock) on the user folder itself, through a descriptor of the folder it
// keeps open for the whole run. Nothing put into the folder can take the
// lock's place, and the kernel lets go of the lock when the process ends
// however it ends, so a crashed or killed game never keeps the next one
// out. A second game started on the same folder finds the lock taken: it
// tells the player and ends, and Files refuses every write it tries
// meanwhile, so it cannot overwrite the first game's progress with its own.
//
// Main thread only; claim once at start-up, then read state() anywhere.
namespace UserFolder {

enum class Claim {
    // Not asked yet (tests that never start the program).
    NONE,
    // This process holds the lock.
    HELD,
    // Another running process holds it.
    IN_USE,
    // No lock could be had (the folder cannot be made or opened, or the
    // file system refuses the lock): the game runs without one, and says
    // so on screen.
    UNAVAILABLE,
};

// How long claim waits for a lock that is taken: a game that was just
// killed may hold it for a moment while its process ends.
constexpr std::chrono::milliseconds CLAIM_WAIT{2000};

// Takes the lock on Files::userRoot() (creating the folder when it is
// missing), waiting up to `wait` while another process holds it, and keeps
// it until the process ends or release. Traces what it found unless the
// lock was taken at once.
Claim claim(std::chrono::milliseconds wait = CLAIM_WAIT);
Claim state();
// Why no lock could be had, after a claim that found it UNAVAILABLE.
const std::string& unavailableReason();
// Lets go of the lock (tests; a game never lets go before it ends).
void release();

// Removes what the game's own writes left when they were cut off (the game
// killed, the power lost): the temporary files of Files::writeUserText
// whose writing process is gone (one named with this process's own id is
// gone unless this process is writing it), in the folders the game writes
// into (the user folder itself for the options file, "saves", "levels" and
// each folder in it, "scripts/paths") and named after a file the game
// writes there. Only while this process holds the lock, and before this game
// writes anything. Only regular files are removed and no link is followed,
// so a person's own files, a file another live program is writing and the
// files of another game whose folder lies inside this one stay. The number
// removed (0 when the lock is not held).
std::size_t removeStaleTemporaries();

}  // namespace UserFolder
