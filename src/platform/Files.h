#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file system as the game sees it.
//
// Reads take paths relative to the assets folder (or absolute paths).
// Writes take paths relative to the user's data folder and never leave it.
// Called on the main thread at start-up and from within steps (loading,
// saving, the editor); every call completes before it returns.
namespace Files {

// The folder game data is read from: "assets" beside the executable unless
// set otherwise (tests point it at a fixture folder). Ends in "/".
const std::string& assetRoot();
void setAssetRoot(const std::string& folder);

// The user's data folder, created on demand. Ends in "/". Tests may point it
// at a temporary folder.
const std::string& userRoot();
void setUserRoot(const std::string& folder);

// An asset-relative path made absolute; absolute paths are returned as given.
std::string resolve(const std::string& path);

bool exists(const std::string& path);
bool isFolder(const std::string& path);
// The whole content of a regular file; nothing for a folder, a pipe or a
// device, which are never game data.
std::optional<std::string> readText(const std::string& path);
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);

// The names of a folder's entries (files and folders, no "." or ".."),
// sorted by name in byte order; empty when the folder cannot be listed.
std::vector<std::string> listFolder(const std::string& path);

// Size caps of the files read back from the user folder: options and saves
// are a few kilobytes; a level of the largest legal grid (Levels::
// MAX_GRID_SIDE, 4M cells) with its properties, or a path table, stays well
// under the large cap.
constexpr std::size_t SMALL_USER_FILE = 256 * 1024;
constexpr std::size_t LARGE_USER_FILE = 64 * 1024 * 1024;

// The longest file name, in bytes, that the file systems the game runs on
// accept for one path component.
constexpr std::size_t MAX_NAME_LENGTH = 255;

// Writes text to userRoot() + relativePath. The text goes to a temporary
// file of this write's own in the same folder (created exclusively, never
// through a link), is flushed to disk and renamed over the old file, and
// the folder is flushed. Folders are created on demand; no link in the
// user folder is followed, so nothing outside it is ever written. Two
// writers of one file (two instances of the game) each write their own
// temporary file, so the file always holds one whole version. False (with a
// trace, and the reason in lastWriteError()) when the path leaves the user
// folder, when another running game holds the user folder (UserFolder), or
// when the write fails; the old file is then untouched.
bool writeUserText(const std::string& relativePath, const std::string& text);

// What a temporary file name of writeUserText tells: "." + the first
// KEPT_NAME bytes of the target's name + "." + the writing process's id +
// "-" + counter + "-" + attempt + ".tmp". A write that is cut off (the game
// killed, the power lost) leaves such a file behind; UserFolder removes the
// ones whose writer is gone at start-up. The id alone does not tell this
// process's writes from those of an earlier game that ran with the same id
// (a game that is always the first process of its sandbox always has the
// same one): isWritingTemporary does.
struct TemporaryName {
    // The target's name, cut to KEPT_NAME bytes.
    std::string target;
    // The id of the process that wrote it.
    long long writer = 0;
};
constexpr std::size_t KEPT_NAME = 160;
// The parts of a name of that form; nothing for any other name.
std::optional<TemporaryName> parseTemporaryName(const std::string& name);
bool isTemporaryName(const std::string& name);
// Whether userRoot() + relativePath is the temporary file of a write this
// process has under way. A temporary named with this process's id that it
// is not writing was left by an earlier process that had the same id.
bool isWritingTemporary(const std::string& relativePath);

// Why the last failed writeUserText failed, as a short text for the player
// ("No space left on device"); "" after a successful write.
const std::string& lastWriteError();

// Reads userRoot() + relativePath when it is a regular file of at most
// `limit` bytes, opened without following links and without blocking.
// Nothing when it is missing; nothing with a trace when it is something else
// (a link, a folder, a pipe or device, or larger than the cap), so the
// caller falls back to the shipped copy or a fresh state.
std::optional<std::string> readUserText(const std::string& relativePath, std::size_t limit = LARGE_USER_FILE);

// As readUserText, but quiet (no trace, no listener): `why` is "" when there
// is no file there to read (it is missing, or its folder is missing or
// cannot be opened), else the reason the file there was passed over. For a
// caller that deals with an unusable file itself.
std::optional<std::string> readUserText(const std::string& relativePath, std::size_t limit, std::string& why);

// Moves whatever stands at userRoot() + relativePath (a file, a link, a
// folder, a pipe) aside to the first free name of relativePath + ".unusable",
// + ".unusable-2", ... + ".unusable-100" in the same folder, and when all of
// those are taken to a free one stamped with the time (".unusable-" +
// YYYYMMDD-HHMMSS in UTC, then with "-2", "-3", ... after it), replacing
// nothing and deleting nothing, and flushes the folder. The new relative
// path; nothing (with a trace, and the reason in lastWriteError()) when
// nothing is there, another game holds the user folder or the rename fails
// (a folder the player may not write to, say).
std::optional<std::string> setAsideUserFile(const std::string& relativePath);

// Called with the relative path and the reason ("a link", "not a regular
// file", "larger than 262144 bytes") each time readUserText passes over a
// user file, right after its trace, so the shell can tell the player. Set
// once at start-up; none by default (tests).
using RefusalListener = std::function<void(const std::string& relativePath, const std::string& why)>;
void setRefusalListener(RefusalListener listener);

}  // namespace Files
