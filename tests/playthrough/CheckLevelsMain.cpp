// The level checker (scripts/check-levels): every side-view map the game
// ships proven finishable, first by the route search on its grid, then by
// the level runner playing it headless by key input alone.
//
//   lantern_check_levels --list          the maps and what is done with each
//   lantern_check_levels --groups        the groups --run takes, one a line
//   lantern_check_levels --table         the player's reach table
//   lantern_check_levels --reach [MAP]   the route search of every checked
//                                        map, or of one ("1-2/map3", or a
//                                        level source's path), with the route
//                                        it finds
//   lantern_check_levels --run GROUP     the route search and the level
//                                        runner of a level set ("1-2"), of
//                                        the checked fixed places ("places")
//                                        or of one map ("1-1/map2", whatever
//                                        its notes say), in one process
//   lantern_check_levels --run-file PATH the same for a level source the game
//                                        does not ship, played as map 1 of
//                                        set 1-9
//   lantern_check_levels --search GROUP  the route search of --run GROUP
//                                        alone, the maps not played (CTest's
//                                        entries of the level sets the
//                                        campaign chain plays)
//   lantern_check_levels --difficulty-maps [SET|MAP ...]
//                                        the maps the difficulty check plays,
//                                        one a line: the maps of the sets
//                                        named and the maps named (a level
//                                        source's path too); without any,
//                                        every checked map of a level set
//   lantern_check_levels --difficulty-try MAP SEED [runner|newcomer]
//                                        one try of the newcomer mode, its
//                                        "try:" line printed: the runner's
//                                        measure (the route, with a person's
//                                        noise), or the newcomer's (a person
//                                        who sees only the screen)
//   lantern_check_levels --difficulty-report [--markdown COMMIT] FILE...
//                                        the figures of the try lines in the
//                                        files: a line a map and "N maps
//                                        measured", or the Markdown table
//   lantern_check_levels --draw DIR [--tries FILE] [MAP ...]
//                                        a PNG picture of every checked map
//                                        (or of those named) in DIR, with
//                                        the deaths of the try lines in FILE
//   lantern_check_levels --similarity [--top N] [--known FILE]
//                                        the terrain similarity of every two
//                                        maps of the level sets, the N (10)
//                                        most alike pairs, the forest's most
//                                        alike pair and every pair more alike
//                                        than it; the exit status is 1 when
//                                        there is one not listed in FILE, or
//                                        a pair listed there is no longer one
//
// Result lines begin with "finished:", "reachable:", "failed:",
// "left to play-through:" or "not checked:"; the exit status is 1 when a map
// failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "levelcheck/DifficultyTally.h"
#include "levelcheck/LevelCatalog.h"
#include "levelcheck/LevelView.h"
#include "levelcheck/MapPicture.h"
#include "levelcheck/ReachTable.h"
#include "levelcheck/RouteSearch.h"
#include "levelcheck/TerrainSimilarity.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/PngFile.h"
#include "platform/Trace.h"
#include "playthrough/LevelRunner.h"

namespace {

const std::string LEVELS = std::string(LANTERN_SOURCE_DIR) + "/assets/levels";

void quietTraces() {
    Trace::setSink([](const std::string&) {});
}

void useBuildAssets() {
    Files::setAssetRoot(LANTERN_BUILD_ASSETS);
    Assets::init();
}

int list(const std::vector<LevelCatalog::Entry>& entries) {
    for (const auto& entry : entries) {
        switch (entry.handling) {
            case LevelCatalog::Handling::CHECKED: std::printf("checked: %s\n", entry.name.c_str()); break;
            case LevelCatalog::Handling::PLAY_THROUGH:
                std::printf("left to play-through: %s: %s\n", entry.name.c_str(), entry.why.c_str());
                break;
            case LevelCatalog::Handling::NOT_CHECKED:
                std::printf("not checked: %s: %s\n", entry.name.c_str(), entry.why.c_str());
                break;
        }
    }
    return 0;
}

int reach(std::vector<LevelCatalog::Entry> entries, const std::string& only) {
    quietTraces();
    useBuildAssets();
    ReachTable::measured();
    if (only.size() > 6 && only.substr(only.size() - 6) == ".level") {
        // A level source the game does not ship.
        LevelCatalog::Entry file;
        file.name = file.path = only;
        entries = {file};
    }
    int failed = 0, proven = 0;
    for (const auto& entry : entries) {
        if (entry.handling != LevelCatalog::Handling::CHECKED) continue;
        if (!only.empty() && entry.name != only) continue;
        std::string error;
        auto view = LevelView::read(entry.name, LevelCatalog::readFile(entry.path), error);
        if (!view) {
            std::printf("failed: %s: %s\n", entry.name.c_str(), error.c_str());
            ++failed;
            continue;
        }
        RouteSearch search(*view);
        const Route route = search.find();
        if (!route.found) {
            std::printf("failed: %s: %s\n", entry.name.c_str(), route.failure.c_str());
            ++failed;
            continue;
        }
        ++proven;
        std::printf("reachable: %s (%zu steps, about %d frames, %lld moves tried)\n", entry.name.c_str(),
                    route.steps.size(), route.frames, route.movesPlayed);
        if (!only.empty()) std::printf("%s", route.describe().c_str());
    }
    std::printf("%d maps reachable\n", proven);
    return failed > 0 ? 1 : 0;
}

bool isSourcePath(const std::string& name) { return name.size() > 6 && name.substr(name.size() - 6) == ".level"; }

// The maps a set's name, a map's name or a level source's path stands for;
// without names, every checked map of a level set.
std::vector<std::string> mapsNamed(const std::vector<LevelCatalog::Entry>& entries,
                                   const std::vector<std::string>& names) {
    std::vector<std::string> maps;
    if (names.empty()) {
        for (const auto& entry : entries) {
            if (entry.map > 0 && entry.handling == LevelCatalog::Handling::CHECKED) maps.push_back(entry.name);
        }
        return maps;
    }
    for (const auto& name : names) {
        bool found = false;
        for (const auto& entry : entries) {
            const bool inSet = entry.map > 0 && entry.name.substr(0, entry.name.find('/')) == name;
            if (entry.name == name || inSet) {
                maps.push_back(entry.name);
                found = true;
            }
        }
        if (!found && isSourcePath(name)) {
            maps.push_back(name);
            found = true;
        }
        if (!found) std::fprintf(stderr, "no map or level set is named %s\n", name.c_str());
    }
    return maps;
}

int difficultyReport(const std::vector<std::string>& args) {
    std::string commit;
    std::size_t first = 0;
    if (!args.empty() && args[0] == "--markdown") {
        if (args.size() < 2) return 2;
        commit = args[1];
        first = 2;
    }
    DifficultyTally tally;
    for (std::size_t i = first; i < args.size(); ++i) tally.read(LevelCatalog::readFile(args[i]));
    for (const auto& one : tally.all()) {
        if (one.end == DifficultyTally::End::STOPPED)
            std::printf("note: %s seed %llu: the runner could not go on: %s\n", one.map.c_str(),
                        static_cast<unsigned long long>(one.seed), one.reason.c_str());
    }
    std::printf("%s", commit.empty() ? tally.lines().c_str() : tally.markdown(commit).c_str());
    // A try the runner could not play on is a fault of the runner or of the
    // game, not a figure of the map: the report says so and fails.
    if (tally.stopped() > 0) {
        std::fprintf(stderr, "%lld tries not played (the note: lines name them)\n",
                     static_cast<long long>(tally.stopped()));
        return 1;
    }
    return 0;
}

int draw(const std::vector<LevelCatalog::Entry>& entries, const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    const std::string folder = args[0];
    std::vector<std::string> names;
    DifficultyTally tally;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--tries" && i + 1 < args.size()) {
            tally.read(LevelCatalog::readFile(args[++i]));
        } else {
            names.push_back(args[i]);
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    quietTraces();
    useBuildAssets();
    ReachTable::measured();
    std::vector<std::string> maps;
    if (names.empty()) {
        for (const auto& entry : entries) {
            if (entry.handling == LevelCatalog::Handling::CHECKED) maps.push_back(entry.name);
        }
    } else {
        maps = mapsNamed(entries, names);
    }
    std::vector<DifficultyTally::Figures> figures = tally.figures();
    int failed = 0, drawn = 0;
    for (const auto& name : maps) {
        std::string path = name;
        for (const auto& entry : entries) {
            if (entry.name == name) path = entry.path;
        }
        std::string error;
        auto view = LevelView::read(name, LevelCatalog::readFile(path), error);
        if (!view) {
            std::printf("failed: %s: %s\n", name.c_str(), error.c_str());
            ++failed;
            continue;
        }
        RouteSearch search(*view);
        const Route route = search.find();
        std::vector<std::string> captions{name + "  player level " + std::to_string(view->notes.playerLevel()) +
                                          "  " + (route.found ? "route found" : "no route: " + route.failure)};
        std::vector<FloatPoint> deaths;
        for (const auto& one : tally.of(name)) {
            if (one.end == DifficultyTally::End::DIED) deaths.push_back({one.diedX, one.diedY});
        }
        for (const auto& map : figures) {
            if (map.map != name) continue;
            // "runner: without a death ..." or "newcomer: without a death ...".
            const bool runner = map.measure == DifficultyTally::Measure::RUNNER;
            captions.push_back((runner ? "runner: " : "") + DifficultyTally::line(map).substr(name.size() + 2) + "  (" +
                               std::to_string(map.tries) + " tries)");
        }
        const auto picture = MapPicture::draw(*view, route, deaths, captions);
        std::string file = name;
        for (char& ch : file) {
            if (ch == '/' || ch == ' ') ch = '_';
        }
        if (isSourcePath(name)) file = std::filesystem::path(name).stem().string();
        const std::string out = folder + "/" + file + ".png";
        if (!PngFile::write(*picture, out, error)) {
            std::printf("failed: %s: %s: %s\n", name.c_str(), out.c_str(), error.c_str());
            ++failed;
            continue;
        }
        std::printf("drawn: %s\n", out.c_str());
        ++drawn;
    }
    std::printf("%d maps drawn\n", drawn);
    return failed > 0 ? 1 : 0;
}

struct Pair {
    Float figure = 0;
    std::string first, second;
    bool forest = false;
};

void printPair(const char* head, const Pair& pair) {
    std::printf("%s%.3f  %s  %s\n", head, pair.figure, pair.first.c_str(), pair.second.c_str());
}

// Every two maps of the level sets compared by their terrain. The goal: no
// two maps more alike than the forest's (area 1's) most alike pair. The pairs
// of a `known` file ("1-2/map1 1-3/map4" a line, "#" comments) are left to
// rebuild: above the figure they are named but do not fail, and a pair on
// the list no longer above it fails until it is taken off, so the list only
// shrinks.
int similarity(const std::vector<LevelCatalog::Entry>& entries, const std::vector<std::string>& args) {
    std::size_t top = 10;
    std::set<std::pair<std::string, std::string>> known;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return 2;
        if (args[i] == "--top" && !args[i + 1].empty() && args[i + 1].size() < 6 &&
            args[i + 1].find_first_not_of("0123456789") == std::string::npos) {
            top = static_cast<std::size_t>(std::stoul(args[++i]));
        } else if (args[i] == "--known") {
            std::istringstream lines(LevelCatalog::readFile(args[++i]));
            std::string line;
            while (std::getline(lines, line)) {
                std::istringstream words(line.substr(0, line.find('#')));
                std::string first, second;
                if (words >> first >> second) known.insert(std::minmax(first, second));
            }
        } else {
            return 2;
        }
    }
    quietTraces();
    useBuildAssets();
    struct Measured {
        std::string name;
        bool forest = false;
        TerrainSimilarity::Terrain terrain;
    };
    std::vector<Measured> maps;
    int failed = 0;
    for (const auto& entry : entries) {
        if (entry.map <= 0 || entry.handling == LevelCatalog::Handling::NOT_CHECKED) continue;
        std::string error;
        auto view = LevelView::read(entry.name, LevelCatalog::readFile(entry.path), error);
        if (!view) {
            std::printf("failed: %s: %s\n", entry.name.c_str(), error.c_str());
            ++failed;
            continue;
        }
        maps.push_back({entry.name, entry.area == 1, TerrainSimilarity::of(*view)});
    }
    std::vector<Pair> pairs;
    Pair forest;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        for (std::size_t j = i + 1; j < maps.size(); ++j) {
            Pair pair{TerrainSimilarity::between(maps[i].terrain, maps[j].terrain), maps[i].name, maps[j].name,
                      maps[i].forest && maps[j].forest};
            printPair("pair: ", pair);
            if (pair.forest && pair.figure > forest.figure) forest = pair;
            pairs.push_back(pair);
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.figure > y.figure; });
    std::printf("%zu maps, %zu pairs; the %zu most alike:\n", maps.size(), pairs.size(), std::min(top, pairs.size()));
    for (std::size_t i = 0; i < top && i < pairs.size(); ++i) printPair("  ", pairs[i]);
    printPair("the forest's most alike pair: ", forest);
    int above = 0, left = 0, mended = 0;
    for (const auto& pair : pairs) {
        const bool listed = known.erase(std::minmax(pair.first, pair.second)) > 0;
        if (pair.figure <= forest.figure) {
            if (listed) {
                printPair("mended, take it off the list: ", pair);
                ++mended;
            }
            continue;
        }
        printPair(listed ? "above the forest's, left to rebuild: " : "above the forest's: ", pair);
        ++(listed ? left : above);
    }
    for (const auto& [first, second] : known) {
        std::printf("no such pair on the list: %s  %s\n", first.c_str(), second.c_str());
        ++mended;
    }
    std::printf("%d pairs more alike than the forest's most alike pair", above + left);
    if (left > 0) std::printf(" (%d of them on the list left to rebuild)", left);
    std::printf("\n");
    return failed > 0 || above > 0 || mended > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto entries = LevelCatalog::shipped(LEVELS);
    if (args.empty() || args[0] == "--list") return list(entries);
    if (args[0] == "--groups") {
        bool places = false;
        for (const auto& group : LevelCatalog::runGroups(entries)) {
            if (group.find('/') == std::string::npos) std::printf("%s\n", group.c_str());
            else places = true;
        }
        if (places) std::printf("places\n");
        return 0;
    }
    if (args[0] == "--table") {
        quietTraces();
        useBuildAssets();
        std::printf("%s", ReachTable::measured().text().c_str());
        return 0;
    }
    if (args[0] == "--reach") return reach(entries, args.size() > 1 ? args[1] : "");
    if (args[0] == "--difficulty-maps") {
        for (const auto& map : mapsNamed(entries, {args.begin() + 1, args.end()})) std::printf("%s\n", map.c_str());
        return 0;
    }
    if (args[0] == "--difficulty-report") return difficultyReport({args.begin() + 1, args.end()});
    if (args[0] == "--draw") return draw(entries, {args.begin() + 1, args.end()});
    if (args[0] == "--similarity") return similarity(entries, {args.begin() + 1, args.end()});
    if (args[0] == "--difficulty-try" && args.size() > 2 && !args[2].empty() &&
        args[2].find_first_not_of("0123456789") == std::string::npos && args[2].size() < 20 &&
        (args.size() == 3 || (args.size() == 4 && (args[3] == "runner" || args[3] == "newcomer")))) {
        ::testing::InitGoogleTest(&argc, argv);
        quietTraces();
        const auto measure =
            args.size() == 4 && args[3] == "newcomer" ? Newcomer::Measure::NEWCOMER : Newcomer::Measure::RUNNER;
        return LevelRunner::tryAsNewcomer(entries, args[1], std::stoull(args[2]), measure);
    }
    if (args[0] == "--search" && args.size() > 1) {
        quietTraces();
        return LevelRunner::searchGroup(entries, args[1]);
    }
    if ((args[0] == "--run" || args[0] == "--run-file") && args.size() > 1) {
        ::testing::InitGoogleTest(&argc, argv);
        quietTraces();
        return args[0] == "--run" ? LevelRunner::runGroup(entries, args[1]) : LevelRunner::runFile(args[1]);
    }
    std::fprintf(stderr,
                 "usage: %s --list | --groups | --table | --reach [MAP] | --run GROUP | --search GROUP |\n"
                 "  --run-file PATH |\n"
                 "  --difficulty-maps [SET|MAP ...] | --difficulty-try MAP SEED [runner|newcomer] |\n"
                 "  --difficulty-report [--markdown COMMIT] FILE... | --draw DIR [--tries FILE] [MAP ...] |\n"
                 "  --similarity [--top N] [--known FILE]\n",
                 argv[0]);
    return 2;
}
