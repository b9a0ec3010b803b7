/*
 * Reads a save line into ordered key and value pairs, and compares two such saves or writes one as
 * a link's kept file. The raw text is held beside the pairs: writing uses the text, so the bytes
 * stay as the game wrote them, while comparing uses the pairs. endAs chooses between the two by
 * the environment and answers with an empty string for success. In a comparison the kept save is
 * the object and the ended one the argument, which decides the labels in the messages.
 */
#include "playthrough/CampaignSave.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace {

// Keys the comparison reads by tolerance or leaves alone; every other key is
// a story value and must match exactly.
const char* const LEVEL_KEYS[] = {"PLAYER_LEVEL_HEALTH", "PLAYER_LEVEL_STRENGTH", "PLAYER_LEVEL_ROCK"};
const char* const PLACE_KEYS[] = {"MAP_LOCATION_X", "MAP_LOCATION_Y"};
// The world map of the token's place: a line written before the game kept
// it is read as the main map's, as the game reads it.
const char* const MAP_KEY = "MAP_LOCATION_PLACE";
// Stands in for a missing map key on either side, so a line without the key equals one that says
// 900 but differs from one that says 934.
constexpr Int MAIN_MAP = 900;
// The health left, the experience towards the next level and what it takes
// follow the fights' course; the total health follows the health level.
const char* const FREE_KEYS[] = {"PLAYER_HP", "PLAYER_HP_TOTAL", "PLAYER_XP", "PLAYER_XP_TARGET"};

template <std::size_t N>
bool among(const std::string& key, const char* const (&keys)[N]) {
    for (const char* one : keys) {
        if (key == one) return true;
    }
    return false;
}

std::string shown(const std::optional<std::string>& value) { return value ? *value : std::string("(none)"); }

}  // namespace

// For "A,1,B,2," the split gives A, 1, B, 2 and an empty field; the pairs (A,1) and (B,2) are
// stored and the unpaired last field is dropped. An empty line gives no pairs. Repeated keys are
// all stored, and value() settles which one counts.
CampaignSave CampaignSave::parse(const std::string& line) {
    CampaignSave save;
    save.text = line;
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(',', from)) != std::string::npos; from = at + 1) {
        fields.push_back(line.substr(from, at - from));
    }
    fields.push_back(line.substr(from));
    // Pairs as the game reads them; the trailing comma's empty field closes
    // the line.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) save.entries.emplace_back(fields[i], fields[i + 1]);
    return save;
}

std::filesystem::path CampaignSave::keptPath(const std::string& link) {
    return std::filesystem::path(LANTERN_SOURCE_DIR) / "tests" / "playthrough" / "campaign" / (link + ".save");
}

std::optional<CampaignSave> CampaignSave::fromFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends untranslated, so a kept line can be written back byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::optional<CampaignSave> CampaignSave::kept(const std::string& link) { return fromFile(keptPath(link)); }

std::optional<CampaignSave> CampaignSave::inFolder(const std::filesystem::path& userFolder) {
    return fromFile(userFolder / "saves" / "save0.xml");
}

std::string CampaignSave::endAs(const std::string& link, const std::vector<std::string>& eitherWay) const {
    if (regenerating()) {
        if (!keep(link)) return "could not write " + keptPath(link).string();
        std::printf("kept the save of %s in %s\n", link.c_str(), keptPath(link).c_str());
        return {};
    }
    const auto saved = kept(link);
    if (!saved)
        return "no kept save " + keptPath(link).string() +
               ": write the kept saves again (scripts/campaign-saves; docs/testing.md)";
    std::string differences;
    // Called on the kept save with this one as the argument; swapped, the messages would label
    // kept and ended values the wrong way round.
    for (const auto& line : saved->differencesIn(*this, eitherWay)) differences += "\n  " + line;
    if (differences.empty()) return {};
    return "the play ends in another story state than its kept save " + keptPath(link).string() +
           " (the next stretch starts from it):" + differences +
           "\nwhen the change is meant, write the kept saves again (scripts/campaign-saves; docs/testing.md)";
}

bool CampaignSave::regenerating() {
    const char* keep = std::getenv("LANTERN_CAMPAIGN_KEEP");
    // Unset, empty and "0" mean no. Any other text turns regenerating on, even "no" or "false".
    return keep && *keep && std::string(keep) != "0";
}

bool CampaignSave::keep(const std::string& link) const {
    const auto path = keptPath(link);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The temporary file lies beside its target, so the rename stays within one file system, and
    // the process id keeps links running side by side from sharing a name.
    const auto temporary = path.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings buffered write errors to light before the stream is tested; the
        // enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

std::optional<std::string> CampaignSave::value(const std::string& key) const {
    std::optional<std::string> found;
    // As the game reads a line: a key given twice, the later wins.
    for (const auto& [name, value] : entries) {
        if (name == key) found = value;
    }
    return found;
}

// A missing key gives nothing rather than 0, so each caller picks its own default: playerLevel
// adds 0, the world map falls back to MAIN_MAP, and the coins count as a difference.
std::optional<Int> CampaignSave::number(const std::string& key) const {
    auto text = value(key);
    if (!text) return std::nullopt;
    return parseLeadingInt(*text);
}

Int CampaignSave::playerLevel() const {
    Int level = 1;
    for (const char* key : LEVEL_KEYS) level += number(key).value_or(0);
    return level;
}

std::vector<std::string> CampaignSave::differencesIn(const CampaignSave& ended,
                                                     const std::vector<std::string>& eitherWay) const {
    std::vector<std::string> found;
    auto differ = [&](const std::string& key, const std::string& what) {
        found.push_back(key + ": kept " + shown(value(key)) + ", ended " + shown(ended.value(key)) + what);
    };
    // Every key of either line, in the kept line's order, then the ended
    // line's new ones.
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.first);
    for (const auto& entry : ended.entries) {
        // Without these keys, a value that only the ended line holds would go unnoticed.
        if (!value(entry.first)) keys.push_back(entry.first);
    }
    for (const auto& key : keys) {
        // Level keys are passed over one by one because only their sum is judged, after the loop:
        // health 0 and sword 1 against health 1 and sword 0 is level 2 both times.
        if (among(key, FREE_KEYS) || among(key, LEVEL_KEYS)) continue;
        if (std::find(eitherWay.begin(), eitherWay.end(), key) != eitherWay.end()) {
            if (!value(key) || !ended.value(key)) differ(key, " (either value, but present)");
            continue;
        }
        if (among(key, PLACE_KEYS)) {
            const Float kept = std::strtod(shown(value(key)).c_str(), nullptr);
            const Float now = std::strtod(shown(ended.value(key)).c_str(), nullptr);
            // Presence is tested first because a missing value reaches strtod as "(none)" and
            // reads as 0. Each axis is judged by itself, and exactly 120 pixels apart still
            // passes.
            if (!value(key) || !ended.value(key) || std::abs(kept - now) > PLACE_TOLERANCE)
                differ(key, " (the token's place, within " + std::to_string(Int(PLACE_TOLERANCE)) + " pixels)");
        } else if (key == MAP_KEY) {
            if (number(key).value_or(MAIN_MAP) != ended.number(key).value_or(MAIN_MAP)) differ(key, " (the world map)");
        } else if (key == "PLAYER_GOLD") {
            const auto kept = number(key), now = ended.number(key);
            if (!kept || !now || std::abs(*kept - *now) > COIN_TOLERANCE)
                differ(key, " (the coins, within " + std::to_string(COIN_TOLERANCE) + ")");
        } else if (value(key) != ended.value(key)) {
            // Story values are compared as text, and a key missing on one side also lands here,
            // shown as "(none)".
            differ(key, "");
        }
    }
    if (std::abs(playerLevel() - ended.playerLevel()) > LEVEL_TOLERANCE) {
        found.push_back("the player's level: kept " + std::to_string(playerLevel()) + ", ended " +
                        std::to_string(ended.playerLevel()) + " (within " + std::to_string(LEVEL_TOLERANCE) + ")");
    }
    return found;
}
