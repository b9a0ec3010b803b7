/*
 * Converts a level written by hand as lines of text into the text of a level file. SourceReader
 * first strips comments, then takes the lines through header, legend, grid and links in that
 * order, holding the results in its own fields. Only after the last line does it fill the shared
 * Map state, add properties and links there, and let Levels::write() produce the result from it.
 * Whatever level the Map held before is therefore replaced, even when a fault in the properties or
 * links stops the conversion halfway. Faults travel as exceptions up to toLevelText, which turns
 * them into a message.
 */
#include "world/LevelSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "world/GameObject.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// A fault in the source, with the number of the line it was found on.
struct SourceError : std::runtime_error {
    SourceError(std::size_t line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

std::string trim(const std::string& text) {
    // The carriage return is trimmed too, so a source with Windows line ends reads the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The whole word as a decimal number within [low, high].
long long number(std::size_t line, const std::string& word, long long low, long long high) {
    std::size_t used = 0;
    long long value = 0;
    try {
        // Digits followed by something else do not raise here: "12x" gives 12 with used at 2, and
        // the comparison with the word's length refuses it. A word without digits or one too large
        // for the type raises, and ends in the same error through used = 0.
        value = std::stoll(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != word.size() || value < low || value > high) {
        throw SourceError(line, "\"" + word + "\" is not a number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    }
    return value;
}

// Names and values travel between the level file's separators.
void checkText(std::size_t line, const std::string& text) {
    if (text.find_first_of("/^|,") != std::string::npos) {
        throw SourceError(line, "\"" + text + "\" holds one of / ^ | , which a level file cannot carry");
    }
}

// One legend entry: the packed cell value, the properties written under it in their order, and its
// line, kept because properties are checked only after all lines have been read.
struct Code {
    Int value = 0;
    std::vector<std::pair<std::string, std::string>> properties;
    std::size_t line = 0;
};

class SourceReader {
public:
    explicit SourceReader(const std::string& source) {
        std::istringstream in(source);
        for (std::string text; std::getline(in, text);) {
            const auto comment = text.find("//");
            // The line is cut but still stored, even when nothing is left of it, so that index + 1
            // remains its number in the source.
            if (comment != std::string::npos) text.erase(comment);
            lines.push_back(text);
        }
    }

    std::string read() {
        // The order of these names is the order the sections must have in the source, since they
        // are compared by value below.
        enum class Section { HEADER, LEGEND, GRID, LINKS } section = Section::HEADER;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t line = i + 1;
            const std::string text = trim(lines[i]);
            if (text.empty()) continue;
            if (text == "legend" || text == "grid" || text == "links") {
                const Section next = text == "legend" ? Section::LEGEND
                                     : text == "grid" ? Section::GRID
                                                      : Section::LINKS;
                // Equal counts as out of order, so a section cannot be opened twice. Skipping one
                // passes here: a grid without a legend is refused by readRow, and a source without
                // a grid after the loop.
                if (next <= section) throw SourceError(line, "\"" + text + "\" out of order");
                section = next;
                continue;
            }
            switch (section) {
                case Section::HEADER: readHeader(line, text); break;
                // The legend gets the line untrimmed, because its indentation tells a property
                // from a new code.
                case Section::LEGEND: readLegend(line, lines[i]); break;
                case Section::GRID: readRow(line, text); break;
                // Links are only collected here; they are resolved once the grid is complete and
                // its cells are in the Map.
                case Section::LINKS: linkLines.push_back({line, text}); break;
            }
        }
        if (grid.empty()) throw SourceError(lines.size(), "no grid");
        return write();
    }

private:
    std::vector<std::string> lines;
    Int inTown = 0;
    Int place = 0;
    Int scenery = 1;
    // In the order top, bottom, left, right; -1, the default, is also the lowest value the header
    // accepts.
    Int locks[4] = {-1, -1, -1, -1};
    std::map<std::string, Code> legend;
    std::string lastCode;
    // 0 until the first code is read, which then sets the length for all the others.
    std::size_t codeLength = 0;
    std::vector<std::vector<std::string>> grid;
    std::vector<std::pair<std::size_t, std::string>> linkLines;

    void readHeader(std::size_t line, const std::string& text) {
        auto w = words(text);
        const std::string& key = w[0];
        // The count is checked before the key, so the branches below can read w[1], or w[1] to
        // w[4] for locks, without looking at the size again.
        const std::size_t count = key == "locks" ? 4 : 1;
        if (w.size() != count + 1) throw SourceError(line, "\"" + key + "\" takes " + std::to_string(count) + " number(s)");
        if (key == "town") {
            inTown = static_cast<Int>(number(line, w[1], 0, 1));
        } else if (key == "place") {
            place = static_cast<Int>(number(line, w[1], -1, 999));
        } else if (key == "scenery") {
            scenery = static_cast<Int>(number(line, w[1], 0, INT32_MAX));
        } else if (key == "locks") {
            for (int k = 0; k < 4; ++k) locks[k] = static_cast<Int>(number(line, w[1 + k], -1, INT32_MAX));
        } else {
            throw SourceError(line, "unknown header field \"" + key + "\"");
        }
    }

    void readLegend(std::size_t line, const std::string& raw) {
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        const std::string text = trim(raw);
        if (indented) {
            // The first equals sign divides the line, so "a = b=c" gives the name "a" and the
            // value "b=c". An empty value is allowed, an empty name is not.
            const auto equals = text.find('=');
            if (lastCode.empty() || equals == std::string::npos) {
                throw SourceError(line, "an indented legend line is a property \"name = value\" of the code above");
            }
            std::string key = trim(text.substr(0, equals));
            std::string value = trim(text.substr(equals + 1));
            if (key.empty()) throw SourceError(line, "a property without a name");
            checkText(line, key);
            checkText(line, value);
            // Appended, not replaced: if a name is given twice under one code, the later value
            // wins when the list is applied in order.
            legend[lastCode].properties.push_back({key, value});
            return;
        }
        auto w = words(text);
        const std::string& code = w[0];
        if (code.find('/') != std::string::npos) throw SourceError(line, "a code cannot hold \"/\"");
        if (legend.count(code)) throw SourceError(line, "code \"" + code + "\" given twice");
        // Codes of one length let readRow cut a row into cells without separators.
        if (codeLength != 0 && code.size() != codeLength) {
            throw SourceError(line, "code \"" + code + "\" is not " + std::to_string(codeLength) + " character(s) long");
        }
        codeLength = code.size();
        // The new entry starts without properties; the indented lines that follow find it through
        // lastCode.
        legend[code] = {cellValue(line, w), {}, line};
        lastCode = code;
    }

    // "empty", one raw value, or any of tile, object, overlay and flag with
    // a byte each.
    static Int cellValue(std::size_t line, const std::vector<std::string>& w) {
        if (w.size() == 2 && w[1] == "empty") return 0;
        if (w.size() == 2) return static_cast<Int>(number(line, w[1], INT32_MIN, INT32_MAX));
        // The code plus pairs of name and byte makes an odd number of words, so an even number
        // means that a name or a byte is missing.
        if (w.size() < 3 || w.size() % 2 == 0) throw SourceError(line, "a legend line is CODE followed by its cell");
        // Unsigned, so that a flag of 128 or more can be shifted into the top bits; the cast at
        // the end turns such a value into a negative Int.
        std::uint32_t value = 0;
        for (std::size_t k = 1; k + 1 < w.size(); k += 2) {
            const auto byte = static_cast<std::uint32_t>(number(line, w[k + 1], 0, 255));
            int shift;
            if (w[k] == "tile") {
                shift = 0;
            } else if (w[k] == "object") {
                shift = 8;
            } else if (w[k] == "overlay") {
                shift = 16;
            } else if (w[k] == "flag") {
                shift = 24;
            } else {
                throw SourceError(line, "\"" + w[k] + "\" is not tile, object, overlay or flag");
            }
            // "tile 5 object 3 flag 1" gives 5 + 3 * 256 + 1 * 16777216 = 16777989.
            value |= byte << shift;
        }
        return static_cast<Int>(value);
    }

    void readRow(std::size_t line, const std::string& text) {
        // This also guards the division below: with at least one code in the legend, codeLength is
        // not 0.
        if (legend.empty()) throw SourceError(line, "a grid before its legend");
        std::string packed;
        for (char ch : text) {
            // Blanks are for the eye only and need not fall between codes: with two-character
            // codes "AABB", "AA BB" and "A AB B" are the same two cells.
            if (ch != ' ' && ch != '\t') packed += ch;
        }
        if (packed.size() % codeLength != 0) throw SourceError(line, "a row that does not divide into codes");
        std::vector<std::string> row;
        for (std::size_t at = 0; at < packed.size(); at += codeLength) {
            std::string code = packed.substr(at, codeLength);
            if (!legend.count(code)) throw SourceError(line, "code \"" + code + "\" is not in the legend");
            row.push_back(code);
        }
        // The first row sets the width for the whole grid, which columns() later reads from it.
        if (!grid.empty() && row.size() != grid.front().size()) {
            throw SourceError(line, "a row of " + std::to_string(row.size()) + " cells, not " +
                                        std::to_string(grid.front().size()));
        }
        if (row.size() > static_cast<std::size_t>(Levels::MAX_GRID_SIDE) ||
            grid.size() >= static_cast<std::size_t>(Levels::MAX_GRID_SIDE)) {
            throw SourceError(line, "a grid larger than the reader takes");
        }
        grid.push_back(std::move(row));
    }

    Int columns() const { return static_cast<Int>(grid.front().size()); }
    Int rows() const { return static_cast<Int>(grid.size()); }

    // A code that occurs once in the grid, or "column,row".
    Int cellOf(std::size_t line, const std::string& ref) const {
        const auto comma = ref.find(',');
        if (comma != std::string::npos) {
            // Columns and rows count from 0, so in a grid 20 wide the last column is 19.
            const Int c = static_cast<Int>(number(line, ref.substr(0, comma), 0, columns() - 1));
            const Int r = static_cast<Int>(number(line, ref.substr(comma + 1), 0, rows() - 1));
            return Map::getCell(c, r);
        }
        Int found = -1;
        for (Int r = 0; r < rows(); ++r) {
            for (Int c = 0; c < columns(); ++c) {
                if (grid[r][c] != ref) continue;
                // A code that stands in several cells would leave open which one is meant; such a
                // cell has to be named by its column and row.
                if (found >= 0) throw SourceError(line, "code \"" + ref + "\" occurs more than once in the grid");
                found = Map::getCell(c, r);
            }
        }
        if (found < 0) throw SourceError(line, "code \"" + ref + "\" is not in the grid");
        return found;
    }

    Int objectCell(std::size_t line, const std::string& ref) const {
        const Int cell = cellOf(line, ref);
        // Reads the packed values from the Map, not from the legend, so write() must have filled
        // Map::map before links are resolved. Both ends of a link pass through here.
        if (Map::getSprite(Map::map[static_cast<std::size_t>(cell)]) == 0) {
            throw SourceError(line, "\"" + ref + "\" is a cell without an object");
        }
        return cell;
    }

    void readLinks() {
        for (const auto& [line, text] : linkLines) {
            auto w = words(text);
            if (w.size() < 3 || w[1] != "->") throw SourceError(line, "a link line is FROM -> TO ...");
            // Several lines may start from the same cell: their targets are added to one list, in
            // the order of the source.
            auto& targets = Map::spriteLinkages[objectCell(line, w[0])];
            for (std::size_t k = 2; k < w.size(); ++k) targets.push_back(objectCell(line, w[k]));
        }
    }

    // The properties of every placed object: its type's defaults with the
    // legend's values laid over them.
    void placeProperties() {
        std::map<std::string, std::shared_ptr<Map::Properties>> byCode;
        // Goes through the whole legend, not only the codes used in the grid, so a wrong property
        // is reported even for a code that is placed nowhere.
        for (const auto& [code, entry] : legend) {
            const Int type = Map::getSprite(entry.value);
            if (type == 0) {
                if (!entry.properties.empty()) throw SourceError(entry.line, "properties for a code without an object");
                continue;
            }
            auto object = Sprites::getGameObjectByType(type);
            if (!object) throw SourceError(entry.line, "object type " + std::to_string(type) + " has no class");
            // A copy of the defaults, so that laying the legend's values over it leaves the
            // object's own map as it was.
            auto properties = std::make_shared<Map::Properties>(object->properties ? *object->properties
                                                                                   : Map::Properties{});
            for (const auto& [key, value] : entry.properties) {
                // Only names that the type already has among its defaults are accepted, so a
                // misspelt property stops the conversion, with the known names in the message, and
                // does not get written unnoticed.
                if (!properties->count(key)) {
                    std::string known;
                    for (const auto& [k, v] : *properties) known += (known.empty() ? "\"" : ", \"") + k + "\"";
                    throw SourceError(entry.line, "object type " + std::to_string(type) + " has no property \"" +
                                                      key + "\" (it has " + (known.empty() ? "none" : known) + ")");
                }
                (*properties)[key] = value;
            }
            byCode[code] = properties;
        }
        for (Int r = 0; r < rows(); ++r) {
            for (Int c = 0; c < columns(); ++c) {
                auto it = byCode.find(grid[r][c]);
                // Every cell gets its own map, as the editor keeps them.
                if (it != byCode.end()) Map::spriteProperties[Map::getCell(c, r)] = std::make_shared<Map::Properties>(*it->second);
            }
        }
    }

    // The steps depend on each other: the Map gets its size first, then its cells, then the
    // properties and links, and Levels::write() reads the finished whole.
    std::string write() {
        Map::init(columns(), rows());
        Map::name.clear();  // written as "null": the reader skips the name
        Map::inTown = inTown;
        Map::place = place;
        Map::sceneryPalette = scenery;
        Map::screenLockedTop = locks[0];
        Map::screenLockedBottom = locks[1];
        Map::screenLockedLeft = locks[2];
        Map::screenLockedRight = locks[3];
        Map::map.assign(static_cast<std::size_t>(columns()) * static_cast<std::size_t>(rows()), 0);
        for (Int r = 0; r < rows(); ++r) {
            for (Int c = 0; c < columns(); ++c) {
                // Each code in the grid was checked against the legend by readRow, so at() finds
                // its entry.
                Map::map[static_cast<std::size_t>(Map::getCell(c, r))] = legend.at(grid[r][c]).value;
            }
        }
        // Emptied first, since the loops below add entries only for cells with objects and would
        // leave those of the previous level in place elsewhere.
        Map::spriteProperties.clear();
        Map::spriteLinkages.clear();
        placeProperties();
        readLinks();
        return Levels::write();
    }
};

}  // namespace

std::string LevelSource::toLevelText(const std::string& source, std::string& error) {
    // Cleared at the start, so after the call an empty error means success. On failure the result
    // is an empty text and error holds the message, which begins with the line number when the
    // source itself is at fault.
    error.clear();
    try {
        return SourceReader(source).read();
    } catch (const std::exception& e) {
        error = e.what();
        return "";
    }
}
