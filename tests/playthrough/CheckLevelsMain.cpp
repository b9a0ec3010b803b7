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
//
// Result lines begin with "finished:", "reachable:", "failed:",
// "left to play-through:" or "not checked:"; the exit status is 1 when a map
// failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "levelcheck/LevelCatalog.h"
#include "levelcheck/LevelView.h"
#include "levelcheck/ReachTable.h"
#include "levelcheck/RouteSearch.h"
#include "platform/Assets.h"
#include "platform/Files.h"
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
    if ((args[0] == "--run" || args[0] == "--run-file") && args.size() > 1) {
        ::testing::InitGoogleTest(&argc, argv);
        quietTraces();
        return args[0] == "--run" ? LevelRunner::runGroup(entries, args[1]) : LevelRunner::runFile(args[1]);
    }
    std::fprintf(stderr, "usage: %s --list | --groups | --table | --reach [MAP] | --run GROUP | --run-file PATH\n", argv[0]);
    return 2;
}
