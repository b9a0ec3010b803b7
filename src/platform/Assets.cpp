/*
 * Looks up assets by id in a table built from the manifest and reads their text, bytes or images.
 * setEntries fills the table that find searches, so find gives nothing before init. Text and bytes
 * try the user's copy first where the path allows one, while bitmaps are decoded without asking
 * for a user copy and are then cached. All functions share one static table and take no lock.
 */
#include "platform/Assets.h"

#include <unordered_map>

#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/Trace.h"

namespace Assets {
namespace {
// byId holds positions in entries, so the two have to be replaced together, as setEntries does.
struct Table {
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byId;
    std::unordered_map<std::string, std::shared_ptr<Bitmap>> bitmaps;
};

Table& table() {
    static Table t;
    return t;
}

// Matches the exact upper-case names; kind is left untouched when none fits.
bool parseKind(const std::string& text, Kind& kind) {
    static const std::pair<const char*, Kind> kinds[] = {{"IMAGE", Kind::Image}, {"SOUND", Kind::Sound},
                                                         {"MUSIC", Kind::Music}, {"TEXT", Kind::Text},
                                                         {"BINARY", Kind::Binary}, {"FONT", Kind::Font}};
    for (const auto& [name, k] : kinds) {
        if (text == name) {
            kind = k;
            return true;
        }
    }
    return false;
}
// Asset paths stay inside the assets folder: relative, without "..".
bool insideAssets(const std::string& path) {
    // front needs a non-empty path; parseManifest has already refused an empty one.
    if (path.front() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Only a whole segment counts: "a/../b" is refused, while "a..b/c" passes.
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

std::vector<Entry> parseManifest(const std::string& text) {
    std::vector<Entry> entries;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t t1 = line.find('\t');
        std::size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        Entry entry;
        // With id "a", path "b.png" and kind "IMAGE" the tabs are at 1 and 7, so the id is 1
        // character and the path 5. An empty id or path is refused, and a third tab ends up in the
        // kind text, which then matches no name.
        if (t2 == std::string::npos || t1 == 0 || t2 == t1 + 1 ||
            !parseKind(line.substr(t2 + 1), entry.kind)) {
            TRACE("manifest line " + std::to_string(lineNumber) + " is malformed: " + line);
            continue;
        }
        entry.id = line.substr(0, t1);
        entry.path = line.substr(t1 + 1, t2 - t1 - 1);
        if (!insideAssets(entry.path)) {
            TRACE("manifest line " + std::to_string(lineNumber) + " points outside the assets folder: " + line);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void setEntries(std::vector<Entry> entries) {
    Table& t = table();
    t.entries = std::move(entries);
    t.byId.clear();
    t.bitmaps.clear();
    // emplace leaves an existing key alone, so of several lines with the same id the first one
    // wins.
    for (std::size_t i = 0; i < t.entries.size(); ++i) t.byId.emplace(t.entries[i].id, i);
}

bool init() {
    auto text = Files::readText("manifest");
    if (!text) {
        TRACE("no asset manifest in " + Files::assetRoot());
        // Empties the table, so entries and bitmaps from an earlier init do not outlive a failed
        // one.
        setEntries({});
        return false;
    }
    setEntries(parseManifest(*text));
    return true;
}

const Entry* find(const std::string& id) {
    const Table& t = table();
    auto it = t.byId.find(id);
    // The pointer leads into entries and is good only until the next setEntries.
    return it == t.byId.end() ? nullptr : &t.entries[it->second];
}

bool exists(const std::string& id) { return find(id) != nullptr; }

std::string path(const std::string& id) {
    const Entry* e = find(id);
    return e ? e->path : std::string();
}

bool userMayOverride(const std::string& path) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    auto startsWith = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    auto endsWith = [&](const std::string& suffix) {
        return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return path == "config.xml" || startsWith("saves/") || (startsWith("levels/") && endsWith(".map")) ||
           (startsWith("scripts/paths/") && endsWith(".xml"));
}

std::size_t userFileLimit(const std::string& path) {
    if (!userMayOverride(path)) return 0;
    return path == "config.xml" || path.rfind("saves/", 0) == 0 ? Files::SMALL_USER_FILE : Files::LARGE_USER_FILE;
}

std::optional<std::string> readUserFile(const std::string& path) {
    if (!userMayOverride(path)) return std::nullopt;
    return Files::readUserText(path, userFileLimit(path));
}

std::optional<std::string> getText(const std::string& id) {
    const Entry* e = find(id);
    // A level or path table the editor saved under a new name exists only
    // in the user's data folder, found by its path.
    if (!e) return readUserFile(id);
    // The user's copy wins; the asset folder is read only when readUserFile returns nothing.
    if (auto user = readUserFile(e->path)) return user;
    return Files::readText(e->path);
}

std::optional<std::vector<std::uint8_t>> getBytes(const std::string& id) {
    // Going through getText means the user's copy takes precedence for bytes too.
    auto text = getText(id);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::shared_ptr<Bitmap> getBitmap(const std::string& id) {
    Table& t = table();
    // A cached bitmap that has been disposed counts as absent and is decoded again.
    if (auto it = t.bitmaps.find(id); it != t.bitmaps.end() && !it->second->disposed()) return it->second;
    const Entry* e = find(id);
    if (!e) return nullptr;
    auto bitmap = Bitmap::decodeFile(Files::resolve(e->path));
    // A failed decode is not remembered, so the next call tries the file again.
    if (bitmap) t.bitmaps[id] = bitmap;
    return bitmap;
}

// Only the cache's reference goes; a caller still holding the bitmap keeps it alive.
void removeBitmap(const std::string& id) { table().bitmaps.erase(id); }

void clearCache() { table().bitmaps.clear(); }

}  // namespace Assets
