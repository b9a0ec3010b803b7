#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bitmap;

// The asset layer: game data addressed by id through the "manifest" file of
// the assets folder (one "id<TAB>path<TAB>KIND" line per asset).
//
// Initialised once at start-up, before the first screen; read from anywhere
// on the main thread afterwards.
namespace Assets {

enum class Kind { Image, Sound, Music, Text, Binary, Font };

struct Entry {
    std::string id;
    std::string path;  // relative to the assets folder
    Kind kind = Kind::Binary;
};

// Reads the manifest of Files::assetRoot(). False (with a trace) when it is
// missing; malformed lines are skipped with a trace.
bool init();
// Parses manifest text; used by init and by tests.
std::vector<Entry> parseManifest(const std::string& text);
// Replaces the table (tests).
void setEntries(std::vector<Entry> entries);

bool exists(const std::string& id);
const Entry* find(const std::string& id);
// The asset's path relative to the assets folder, or "" for an unknown id.
std::string path(const std::string& id);

// Whether a copy in the user's data folder takes the place of the shipped
// file at this asset path: only for the files the game itself writes (the
// options file "config.xml", saves under "saves/", and the levels under
// "levels/" and path tables under "scripts/paths/" that the editor saves).
// Everything else comes from the shipped assets alone, so a stray or damaged
// file in the user folder cannot break the game.
bool userMayOverride(const std::string& path);

// The size cap of the user's copy at such a path: Files::SMALL_USER_FILE for
// the options file and saves, Files::LARGE_USER_FILE for levels and path
// tables.
std::size_t userFileLimit(const std::string& path);
// The user's copy at such a path, read within its cap (Files::readUserText);
// nothing for any other path.
std::optional<std::string> readUserFile(const std::string& path);

// Text of an asset: the copy in the user's data folder when the game writes
// such files (userMayOverride) and one is there, otherwise the shipped one.
// An id that is not in the manifest but is such a path is read from the
// user's data folder alone.
std::optional<std::string> getText(const std::string& id);
std::optional<std::vector<std::uint8_t>> getBytes(const std::string& id);

// Decoded bitmap of an image asset, cached by id; nullptr when missing.
std::shared_ptr<Bitmap> getBitmap(const std::string& id);
// Drops a bitmap from the cache (the next getBitmap decodes it anew).
void removeBitmap(const std::string& id);
void clearCache();

}  // namespace Assets
