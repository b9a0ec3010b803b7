#pragma once

#include <cstdint>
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
std::optional<std::string> readText(const std::string& path);
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);

// The names of a folder's entries (files and folders, no "." or ".."),
// sorted by name in byte order; empty when the folder cannot be listed.
std::vector<std::string> listFolder(const std::string& path);

// Writes text to userRoot() + relativePath: into a temporary file in the same
// folder that is then renamed over the old file. Folders are created on
// demand. False (with a trace) when the path leaves the user folder or the
// write fails; the old file is then untouched.
bool writeUserText(const std::string& relativePath, const std::string& text);

// Reads userRoot() + relativePath when it exists.
std::optional<std::string> readUserText(const std::string& relativePath);

}  // namespace Files
