/*
 * Turns the runner note lines of a level source into a RunnerNotes value, and words a player or a
 * key back as text. The source is scanned line by line; a line that begins with the mark is split
 * into words, and its first word picks how the rest is read. Every fault is thrown as an error
 * carrying the line number and caught in one place, which ends the scan and hands the message to
 * the caller.
 */
#include "levelcheck/RunnerNotes.h"

#include <array>
#include <sstream>
#include <stdexcept>

#include "items/PlayerProfile.h"
#include "world/Levels.h"

namespace {

const std::string MARK = "// runner:";

// Serves both directions, name to key in readVia and key to name in keyName. NONE has no entry, so
// a note cannot ask for it by name. The size is written out: raising it without adding an entry
// leaves a null name that readVia would compare with a string.
const std::array<std::pair<const char*, RunnerNotes::Key>, 10> KEY_NAMES = {{
    {"jump", RunnerNotes::Key::JUMP},
    {"sword", RunnerNotes::Key::SWORD},
    {"activate", RunnerNotes::Key::ACTIVATE},
    {"rock", RunnerNotes::Key::ROCK},
    {"item", RunnerNotes::Key::ITEM},
    {"dodge", RunnerNotes::Key::DODGE},
    {"up", RunnerNotes::Key::UP},
    {"down", RunnerNotes::Key::DOWN},
    {"left", RunnerNotes::Key::LEFT},
    {"right", RunnerNotes::Key::RIGHT},
}};

// Frames a hint may wait or hold a key: a minute of play.
constexpr Int MOST_FRAMES = 3600;

// A whole decimal number within [low, high], or nothing.
std::optional<Int> wholeNumber(const std::string& word, Int low, Int high) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(word, &used);
    } catch (const std::exception&) {
        // What std::stoll throws for a word without digits or out of range is a std::logic_error,
        // which the catch in read would not take. Returning nothing lets the caller report it as a
        // fault of the line.
        return std::nullopt;
    }
    // std::stoll stops at the first character it cannot use, so "12x" gives 12 with used at 2 of 3
    // characters and is refused. The range is checked before the cast narrows the value.
    if (used != word.size() || value < low || value > high) return std::nullopt;
    return static_cast<Int>(value);
}

class NoteLine {
public:
    NoteLine(std::size_t number, const std::string& text) : number(number) {
        std::istringstream in(text);
        for (std::string word; in >> word;) words.push_back(word);
    }

    std::size_t size() const { return words.size(); }
    const std::string& operator[](std::size_t i) const { return words[i]; }

    // Checks that the word exists, so callers may pass an index past the end, as for "wait" with
    // nothing after it. operator[] has no such check.
    Int numberAt(std::size_t i, Int low, Int high, const std::string& what) const {
        if (i >= words.size()) throw fault(what + " is missing");
        auto value = wholeNumber(words[i], low, high);
        if (!value) {
            throw fault(what + " \"" + words[i] + "\" is not a number from " + std::to_string(low) + " to " +
                        std::to_string(high));
        }
        return *value;
    }

    std::runtime_error fault(const std::string& what) const {
        return std::runtime_error("line " + std::to_string(number) + ": runner note: " + what);
    }

private:
    std::size_t number;
    std::vector<std::string> words;
};

void readPlayer(const NoteLine& line, RunnerNotes& notes) {
    if (line.size() < 3 || line[1] != "level") throw line.fault("\"player\" takes \"level N\"");
    // The highest level is the starting level 1 plus MAX_LEVEL level-ups in each of three stats.
    const Int level = line.numberAt(2, 1, 3 * PlayerProfile::MAX_LEVEL + 1, "the level");
    notes.swordLevel = notes.rockLevel = 0;
    for (std::size_t i = 3; i < line.size(); i += 2) {
        Int* stat = line[i] == "sword" ? &notes.swordLevel : line[i] == "rock" ? &notes.rockLevel : nullptr;
        if (!stat) throw line.fault("\"" + line[i] + "\" is not sword or rock");
        *stat = line.numberAt(i + 1, 0, PlayerProfile::MAX_LEVEL, "the " + line[i] + " level");
    }
    // Health gets the level-ups left over: level 3 with sword 1 gives 3 - 1 - 1 - 0 = 1. This
    // keeps playerLevel() equal to the level in the note.
    notes.healthLevel = level - 1 - notes.swordLevel - notes.rockLevel;
    if (notes.healthLevel < 0) throw line.fault("sword and rock take more level-ups than level " + line[2] + " has");
    if (notes.healthLevel > PlayerProfile::MAX_LEVEL) throw line.fault("more health level-ups than a player can have");
}

void readVia(const NoteLine& line, RunnerNotes& notes) {
    if (line.size() < 2) throw line.fault("\"via\" takes a cell \"column,row\"");
    const auto comma = line[1].find(',');
    if (comma == std::string::npos) throw line.fault("\"" + line[1] + "\" is not a cell \"column,row\"");
    RunnerNotes::Hint hint;
    auto column = wholeNumber(line[1].substr(0, comma), 0, Levels::MAX_GRID_SIDE - 1);
    auto row = wholeNumber(line[1].substr(comma + 1), 0, Levels::MAX_GRID_SIDE - 1);
    if (!column || !row) throw line.fault("\"" + line[1] + "\" is not a cell \"column,row\"");
    hint.column = *column;
    hint.row = *row;
    // Each clause moves i past its own words, two for wait and three for press, so one hint can
    // hold both.
    for (std::size_t i = 2; i < line.size();) {
        if (line[i] == "wait") {
            hint.waitFrames = line.numberAt(i + 1, 1, MOST_FRAMES, "the frames to wait");
            i += 2;
        } else if (line[i] == "press") {
            if (i + 1 >= line.size()) throw line.fault("\"press\" takes a key and its frames");
            for (const auto& [name, key] : KEY_NAMES) {
                if (line[i + 1] == name) hint.key = key;
            }
            if (hint.key == RunnerNotes::Key::NONE) throw line.fault("\"" + line[i + 1] + "\" is not a key a hint holds");
            hint.keyFrames = line.numberAt(i + 2, 1, MOST_FRAMES, "the frames to hold " + line[i + 1]);
            i += 3;
        } else {
            throw line.fault("\"" + line[i] + "\" is neither wait nor press");
        }
    }
    notes.hints.push_back(hint);
}

}  // namespace

// Stops at the first malformed note and returns what was read until then, so the caller has to
// look at the error before using the notes.
RunnerNotes RunnerNotes::read(const std::string& source, std::string& error) {
    RunnerNotes notes;
    error.clear();
    std::istringstream in(source);
    std::size_t number = 0;
    try {
        for (std::string text; std::getline(in, text);) {
            ++number;
            const auto first = text.find_first_not_of(" \t");
            if (first == std::string::npos || text.compare(first, MARK.size(), MARK) != 0) continue;
            const NoteLine line(number, text.substr(first + MARK.size()));
            if (line.size() == 0) throw line.fault("empty");
            if (line[0] == "player") {
                readPlayer(line, notes);
            } else if (line[0] == "quest") {
                if (line.size() != 3) throw line.fault("\"quest\" takes a name and a value");
                notes.quests.emplace_back(line[1], line.numberAt(2, -1000000, 1000000, "the value"));
            } else if (line[0] == "via") {
                readVia(line, notes);
            } else if (line[0] == "play-through") {
                if (line.size() != 2) throw line.fault("\"play-through\" takes the name of a case");
                notes.playThrough = line[1];
            } else if (line[0] == "not-checked") {
                // Taken from the raw text because splitting into words would lose the reason's
                // spacing; 11 is the length of "not-checked".
                const std::string rest = text.substr(text.find("not-checked") + 11);
                const auto first = rest.find_first_not_of(" \t");
                if (first == std::string::npos) throw line.fault("\"not-checked\" takes the reason");
                notes.notChecked = rest.substr(first);
            } else {
                throw line.fault("\"" + line[0] + "\" is none of player, quest, via, play-through, not-checked");
            }
        }
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    return notes;
}

std::string RunnerNotes::describePlayer() const {
    return "level " + std::to_string(playerLevel()) + " (health " + std::to_string(healthLevel) + ", sword " +
           std::to_string(swordLevel) + ", rock " + std::to_string(rockLevel) + ")";
}

// NONE falls through the table to "none", a word that readVia does not accept as a key.
std::string RunnerNotes::keyName(Key key) {
    for (const auto& [name, k] : KEY_NAMES) {
        if (k == key) return name;
    }
    return "none";
}
