// Feeds arbitrary text to the path-graph reader as the content of a level's
// path-graph file, over a few placed path nodes, then walks every route it
// stored. Any outcome without a crash or a sanitizer report is accepted. The
// seed corpus also runs once as a GoogleTest
// (tests/enemies/PathGraphFuzzSeedsTest.cpp includes this file).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "world/Sprites.h"

namespace pathgraphfuzz {

inline void exercise(std::string_view text) {
    Sprites::start();
    const char* names[] = {"a", "b", "", "node_3"};
    for (int i = 0; i < 4; ++i) {
        auto node = std::make_shared<PathNode>();
        Sprites::add(node, true, false, 40.0 + 80 * i, 80, 0);
        (*node->properties)["name"] = names[i];
        node->start();
    }
    auto finder = std::make_shared<PathFinder>();
    Sprites::add(finder, true, false, 40, 80, 0);
    finder->start();
    finder->_data = std::string(text);
    Sprites::update();
    Sprites::update();
    std::size_t steps = 0;
    for (const auto& node : finder->nodes)
        for (const auto& [destination, route] : node->paths)
            for (const auto& step : route) steps += step ? step->name.size() : 1;
    (void)steps;
    Sprites::clearAll();
}

}  // namespace pathgraphfuzz

#ifndef PATH_GRAPH_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pathgraphfuzz::exercise(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
