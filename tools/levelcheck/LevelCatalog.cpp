/*
 * Walks the levels folder and makes an entry for each side-view source, then names the groups to
 * run from those entries. The header's town number and the folder's name settle first whether a
 * source is listed and how it is handled; the runner notes are asked only about entries still to
 * be checked. runGroups keeps the order of the entries it is given, so it relies on the sorting
 * done by shipped().
 */
#include "levelcheck/LevelCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levelcheck/RunnerNotes.h"

namespace {

namespace fs = std::filesystem;

// A source's "town" and "place" header fields, read as the level reader
// reads them; a source without them is a side view of place 0.
void header(const std::string& source, Int& town, Int& place) {
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) {
        const auto comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        std::string key, value;
        if (!(words >> key)) continue;
        // The header ends at the legend; a later line that happens to begin with "town" or "place"
        // must not change the result.
        if (key == "legend") return;
        words >> value;
        try {
            // stoi throws on a missing or unreadable value before anything is assigned, so the
            // number keeps what it had, 0 from shipped().
            if (key == "town") town = std::stoi(value);
            if (key == "place") place = std::stoi(value);
        } catch (const std::exception&) {
            // The check reports the source's fault.
        }
    }
}

// A digit from '1' up to `highest` as its number, else 0.
Int digit(char ch, char highest) { return ch >= '1' && ch <= highest ? ch - '0' : 0; }

// A level set's folder, "A-S" with area and set digits 1 to 9: its area and
// set, or false.
bool setFolder(const std::string& folder, Int& area, Int& set) {
    if (folder.size() != 3 || folder[1] != '-') return false;
    const Int a = digit(folder[0], '9');
    const Int s = digit(folder[2], '9');
    if (a == 0 || s == 0) return false;
    // Written only once both digits hold, so a folder such as "Bosses" leaves the entry's area and
    // set at 0.
    area = a;
    set = s;
    return true;
}

// One of a set's five maps, "map1" to "map5": its number, else 0.
Int mapNumber(const std::string& stem) {
    // The length is tested first, so that the fourth character exists when it is read. "map6" and
    // "map12" both give 0.
    if (stem.size() != 4 || stem.compare(0, 3, "map") != 0) return 0;
    return digit(stem[3], '5');
}

}  // namespace

std::string LevelCatalog::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<LevelCatalog::Entry> LevelCatalog::shipped(const std::string& levelsRoot) {
    std::vector<Entry> entries;
    std::error_code ec;
    // The error code takes a failure to open the root: a missing folder gives an empty list, not
    // an exception.
    for (const auto& file : fs::recursive_directory_iterator(levelsRoot, ec)) {
        if (!file.is_regular_file() || file.path().extension() != ".level") continue;
        // Only the nearest folder counts, however deep the file lies.
        const std::string folder = file.path().parent_path().filename().string();
        const std::string stem = file.path().stem().string();
        const std::string source = readFile(file.path().string());
        Int town = 0, place = 0;
        header(source, town, place);
        if (town != 0 || folder == "WorldMap" || folder == "Towns") continue;

        Entry entry;
        entry.name = folder + "/" + stem;
        entry.path = file.path().string();
        // Fills the area and set of the entry as it tests the folder. The header's place number is
        // kept only in the last branch, for fixed places.
        if (setFolder(folder, entry.area, entry.set)) {
            entry.map = mapNumber(stem);
            if (entry.map == 0) {
                entry.handling = Handling::NOT_CHECKED;
                entry.why = "not one of the set's five maps (the editor's test level)";
            }
        } else if (folder == "Arenas") {
            entry.handling = Handling::NOT_CHECKED;
            entry.why = "an arena: rounds of a fight, not a road";
        } else if (folder == "Demo") {
            entry.handling = Handling::NOT_CHECKED;
            entry.why = "a demonstration level of the editor, on no road of the game";
        } else {
            entry.place = place;
        }
        // Notes can't bring back an entry the folder has ruled out. When both notes are given the
        // play-through wins, and notes that give an error leave the entry to be checked.
        if (entry.handling == Handling::CHECKED) {
            std::string error;
            const auto notes = RunnerNotes::read(source, error);
            if (error.empty() && !notes.playThrough.empty()) {
                entry.handling = Handling::PLAY_THROUGH;
                entry.why = notes.playThrough;
            } else if (error.empty() && !notes.notChecked.empty()) {
                entry.handling = Handling::NOT_CHECKED;
                entry.why = notes.notChecked;
            }
        }
        entries.push_back(entry);
    }
    // The directory walk has no set order; sorting gives the same list on every run and puts a
    // set's maps side by side, map1 first.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::vector<std::string> LevelCatalog::runGroups(const std::vector<Entry>& entries) {
    std::vector<std::string> groups;
    for (const auto& entry : entries) {
        if (entry.handling != Handling::CHECKED) continue;
        // "1-2/map3" is cut to "1-2", so the maps of a set share one group, while
        // "Bosses/treevale" keeps its whole name. A set with no map to be checked gets no group.
        const std::string name = entry.map > 0 ? entry.name.substr(0, entry.name.find('/')) : entry.name;
        if (std::find(groups.begin(), groups.end(), name) == groups.end()) groups.push_back(name);
    }
    return groups;
}
