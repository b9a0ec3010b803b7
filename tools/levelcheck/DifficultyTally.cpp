/*
 * Turns the tries of the level runner into text lines and back, and sums them into figures per map
 * and measure, printed as plain lines or as Markdown tables. Text goes through readTryLine into
 * the shared list of tries; figures() works them out afresh from that list at each call, and
 * lines() and markdown() both start from its result. What tryLine writes is what readTryLine
 * parses, so the words and their order must change in both together.
 */
#include "levelcheck/DifficultyTally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string oneDecimal(Float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

const char* endName(DifficultyTally::End end) {
    switch (end) {
        case DifficultyTally::End::FINISHED: return "finished";
        case DifficultyTally::End::DIED: return "died";
        case DifficultyTally::End::STUCK: return "stuck";
        case DifficultyTally::End::STOPPED: return "stopped";
    }
    return "stopped";
}

// A finite number read whole from a word; nothing otherwise.
std::optional<Float> number(const std::string& word) {
    // With an empty word strtod reads nothing and leaves `end` at the word's end, which would pass
    // the test below as 0.
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it can't use, so "14.0x" fails here; "inf" and "nan",
    // which it does read, fail as not finite.
    if (end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The level set of a map's name ("1-1" of "1-1/map2"), the name itself when
// it has no folder.
std::string setOf(const std::string& map) { return map.substr(0, map.find('/')); }

}  // namespace

Int DifficultyTally::Figures::percentWithoutDeath() const {
    // 100.0 keeps the division from dropping its fraction, and halves round up: 1 of 8 is 12.5 and
    // gives 13, 199 of 200 gives 100. With no try played the share is 0, which also avoids
    // dividing by zero.
    return played() > 0 ? toInt(std::lround(100.0 * withoutDeath / played())) : 0;
}

std::string DifficultyTally::tryLine(const Try& one) {
    std::string text = "try: " + one.map + " seed " + std::to_string(one.seed) + " " +
                       (one.measure == Measure::NEWCOMER ? "newcomer " : "") + endName(one.end) + " lost " +
                       oneDecimal(one.healthLost);
    // The place is rounded to whole units and the health to one decimal, so a try read back can
    // differ slightly from the one written.
    if (one.end == End::DIED || one.end == End::STUCK)
        text += " at " + std::to_string(std::lround(one.diedX)) + "," + std::to_string(std::lround(one.diedY));
    if (one.end == End::STOPPED || one.end == End::STUCK) {
        // One line: the reason's own line breaks become spaces.
        std::string reason = one.reason;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        text += ": " + reason;
    }
    return text;
}

std::optional<DifficultyTally::Try> DifficultyTally::readTryLine(const std::string& line) {
    if (line.rfind("try: ", 0) != 0) return std::nullopt;
    // The map's name (a level source's path may hold spaces) runs up to
    // " seed "; a stopped try's reason follows ": " after the figures.
    const auto seedAt = line.find(" seed ", 5);
    // The name starts at 5, the length of "try: "; a " seed " found right there means the name is
    // empty.
    if (seedAt == std::string::npos || seedAt == 5) return std::nullopt;
    Try one;
    one.map = line.substr(5, seedAt - 5);
    // Searched from the seed on, so that a ": " in the map's name is not taken for the start of
    // the reason.
    const auto reasonAt = line.find(": ", seedAt);
    // Only the figures between " seed " (6 characters) and the reason are split into words; the
    // reason's own words would otherwise fail the test for leftovers at the end.
    std::istringstream words(line.substr(seedAt + 6, reasonAt == std::string::npos ? std::string::npos
                                                                                    : reasonAt - seedAt - 6));
    std::string seed, end, lostWord, lost;
    if (!(words >> seed >> end)) return std::nullopt;
    if (end == "newcomer") {
        one.measure = Measure::NEWCOMER;
        if (!(words >> end)) return std::nullopt;
    }
    if (!(words >> lostWord >> lost)) return std::nullopt;
    // Digits alone are let through because stoull would also take a sign, and at most 19 of them
    // because any such number fits in 64 bits, so the call below can't throw.
    if (lostWord != "lost" || seed.empty() || seed.find_first_not_of("0123456789") != std::string::npos ||
        seed.size() > 19)
        return std::nullopt;
    one.seed = std::stoull(seed);
    const auto health = number(lost);
    if (!health || *health < 0) return std::nullopt;
    one.healthLost = *health;
    if (end == "finished") {
        one.end = End::FINISHED;
    } else if (end == "died" || end == "stuck") {
        one.end = end == "died" ? End::DIED : End::STUCK;
        // The runner gives up on no map: its tries end or stop.
        if (one.end == End::STUCK && one.measure != Measure::NEWCOMER) return std::nullopt;
        std::string atWord, place;
        if (!(words >> atWord >> place) || atWord != "at") return std::nullopt;
        // A second comma stays in the y part, and a missing coordinate leaves an empty part;
        // number() refuses both.
        const auto comma = place.find(',');
        if (comma == std::string::npos) return std::nullopt;
        const auto x = number(place.substr(0, comma)), y = number(place.substr(comma + 1));
        if (!x || !y) return std::nullopt;
        one.diedX = *x;
        one.diedY = *y;
        if (one.end == End::STUCK && reasonAt != std::string::npos) one.reason = line.substr(reasonAt + 2);
    } else if (end == "stopped") {
        one.end = End::STOPPED;
        if (reasonAt != std::string::npos) one.reason = line.substr(reasonAt + 2);
    } else {
        return std::nullopt;
    }
    // A word left over means another kind of line: "finished lost 0.0 at 1,2" is refused, since
    // only a died or stuck try has a place.
    std::string rest;
    if (words >> rest) return std::nullopt;
    return one;
}

void DifficultyTally::read(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Tries are appended to those already held, so reading the same text twice counts each of
        // its tries twice.
        if (auto one = readTryLine(line)) add(*one);
    }
}

std::vector<DifficultyTally::Try> DifficultyTally::of(const std::string& map) const {
    std::vector<Try> found;
    for (const auto& one : tries) {
        if (one.map == map) found.push_back(one);
    }
    return found;
}

std::vector<DifficultyTally::Figures> DifficultyTally::figures() const {
    // Keyed by name and then measure, so the order of the keys is the order of the list returned.
    std::map<std::pair<std::string, Measure>, Figures> byMap;
    for (const auto& one : tries) {
        Figures& map = byMap[{one.map, one.measure}];
        map.map = one.map;
        map.measure = one.measure;
        map.tries += 1;
        map.withoutDeath += one.end == End::FINISHED ? 1 : 0;
        map.stopped += one.end == End::STOPPED ? 1 : 0;
        map.stuck += one.end == End::STUCK ? 1 : 0;
        // Until the division below this holds a sum, not a mean. Stopped tries stay out of it as
        // they do out of played(): losses of 10 and 4 beside one stopped try give 14 / 2 = 7.
        if (one.end != End::STOPPED) map.healthLost += one.healthLost;
    }
    std::vector<Figures> list;
    for (auto& [key, map] : byMap) {
        if (map.played() > 0) map.healthLost /= map.played();
        list.push_back(map);
    }
    return list;
}

// A map with no try played reads 0 % and 0.0; the note on tries not played is what tells it from a
// map that was failed each time.
std::string DifficultyTally::line(const Figures& map) {
    std::string text = map.map + (map.measure == Measure::NEWCOMER ? "  newcomer: " : "  ") + "without a death " +
                       std::to_string(map.percentWithoutDeath()) + " %  health lost " + oneDecimal(map.healthLost);
    if (map.stuck > 0) text += "  (" + std::to_string(map.stuck) + " gave up)";
    if (map.stopped > 0) {
        text += "  (" + std::to_string(map.stopped) + " of " + std::to_string(map.tries) +
                " tries not played: the runner could not go on)";
    }
    return text;
}

Int DifficultyTally::stopped() const {
    Int count = 0;
    for (const auto& one : tries) count += one.end == End::STOPPED ? 1 : 0;
    return count;
}

std::string DifficultyTally::lines() const {
    std::string text;
    const auto maps = figures();
    // A map tried in both measures has two figures but counts as one map.
    std::set<std::string> names;
    for (const auto& map : maps) {
        text += line(map) + "\n";
        names.insert(map.map);
    }
    text += std::to_string(names.size()) + " maps measured\n";
    return text;
}

namespace {

// The cells of one measure in a row of the Markdown table: its share
// without a death and its health lost, "-" for a measure not played.
std::string measureCells(const DifficultyTally::Figures* figures, bool gaveUp) {
    // The dashes must fill as many cells as the figures would, three with the gave-up column and
    // two without, or the row slips out of line with its heading.
    if (!figures || figures->played() == 0) return gaveUp ? " - | - | - |" : " - | - |";
    std::string cells = " " + std::to_string(figures->percentWithoutDeath()) + " % | " +
                        oneDecimal(figures->healthLost) + " |";
    if (gaveUp) cells += " " + std::to_string(figures->stuck) + " |";
    return cells;
}

// "17 of 20" when three of 20 tries stopped. "0 of 3" means that all were stopped, "-" that the
// measure has no tries at all.
std::string playedCell(const DifficultyTally::Figures* figures) {
    return figures ? std::to_string(figures->played()) + " of " + std::to_string(figures->tries) : "-";
}

// The tries of `more` added to `into`, its health lost the mean of both.
void gather(DifficultyTally::Figures& into, const DifficultyTally::Figures& more) {
    // Must come before the counts below are raised, because played() is worked out from them. Each
    // mean is weighted by its tries: 2 tries with a mean of 10 and 1 with 4 give (20 + 4) / 3 = 8.
    if (into.played() + more.played() > 0) {
        into.healthLost = (into.healthLost * into.played() + more.healthLost * more.played()) /
                          (into.played() + more.played());
    }
    into.measure = more.measure;
    into.tries += more.tries;
    into.stopped += more.stopped;
    into.stuck += more.stuck;
    into.withoutDeath += more.withoutDeath;
}

}  // namespace

std::string DifficultyTally::markdown(const std::string& commit) const {
    const auto maps = figures();
    Int seeds = 0;
    // The largest number of tries of any map in one measure; a map with fewer shows it in its own
    // last cell.
    for (const auto& map : maps) seeds = std::max(seeds, map.tries);
    std::string text = "Measured at commit " + commit + ", " + std::to_string(seeds) +
                       " seeds a map and measure (`scripts/check-levels --difficulty --markdown`).\n";
    // Each map's two measures, and each set's, by name.
    using Pair = std::pair<std::optional<Figures>, std::optional<Figures>>;
    std::map<std::string, std::map<std::string, Pair>> sets;
    std::map<std::string, Pair> setTotals;
    for (const auto& map : maps) {
        const std::string set = setOf(map.map);
        Pair& row = sets[set][map.map];
        Pair& total = setTotals[set];
        auto& slot = map.measure == Measure::NEWCOMER ? row.second : row.first;
        auto& sum = map.measure == Measure::NEWCOMER ? total.second : total.first;
        slot = map;
        // The sum starts with no tries, so its health lost weighs nothing and the first map
        // gathered gives its own mean.
        if (!sum) {
            sum = Figures{};
            sum->map = set;
        }
        gather(*sum, map);
    }
    auto row = [](const std::string& name, const Pair& pair) {
        // A measure without figures becomes a null pointer, which the cell helpers print as
        // dashes.
        const Figures* runner = pair.first ? &*pair.first : nullptr;
        const Figures* newcomer = pair.second ? &*pair.second : nullptr;
        return "| " + name + " |" + measureCells(runner, false) + measureCells(newcomer, true) + " " +
               playedCell(runner) + ", " + playedCell(newcomer) + " |\n";
    };
    for (const auto& [set, rows] : sets) {
        // The blank line in front ends the table before. The seven columns match a row: the name,
        // two runner cells, three newcomer cells and the tries played.
        text += "\n| " + set +
                " | Runner: without a death | Health lost | Newcomer: without a death | Health lost | Gave up | "
                "Tries played (runner, newcomer) |\n|---|---|---|---|---|---|---|\n";
        for (const auto& [name, pair] : rows) text += row(name, pair);
        // The total was filled in the same loop as the rows, so it is there for each set. It
        // weighs maps by their tries played and is not the average of the rows above it.
        text += row("the set", setTotals[set]);
    }
    return text;
}
