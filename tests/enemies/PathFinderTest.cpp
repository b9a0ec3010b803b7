#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "enemies/pathFinding/Grid.h"
#include "levelobjects/Switch.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "support/TempFolder.h"
#include "world/LevelSource.h"
#include "world/WorldTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// Path nodes placed as the level placer does (bottom centre of their cell,
// properties replaced, started; linkages wired afterwards), and the finder.
class PathFinderTest : public WorldTest {
protected:
    std::shared_ptr<PathFinder> finder;

    void TearDown() override {
        finder = nullptr;
        WorldTest::TearDown();
    }

    std::shared_ptr<PathNode> node(Int column, Int row, const std::string& name = "",
                                   const std::string& wallJump = "false") {
        auto n = std::make_shared<PathNode>();
        Sprites::add(n, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        (*n->properties)["name"] = name;
        (*n->properties)["wallJump[b]"] = wallJump;
        n->start();
        return n;
    }

    std::shared_ptr<PathFinder> addFinder(const std::string& paths = "") {
        finder = std::make_shared<PathFinder>();
        Sprites::add(finder, true, false, 40, 80, 0);
        (*finder->properties)["Paths"] = paths;
        finder->start();
        return finder;
    }

    static void link(const std::shared_ptr<PathNode>& from, const std::vector<std::shared_ptr<PathNode>>& to) {
        for (const auto& t : to) from->linkages.push_back(t);
    }

    static Names names(const PathNode::Route& route) {
        Names out;
        for (const auto& n : route) out.push_back(n ? n->name : "<null>");
        return out;
    }

    // Two object-table passes: the nodes collect their neighbours, then the
    // finder routes.
    static void twoPasses() {
        Sprites::update();
        Sprites::update();
    }
};

TEST_F(PathFinderTest, NamesNodesAndRoutesEveryPairOnItsSecondUpdate) {
    // Placed in column-major order, as the level placer does.
    auto a = node(0, 3);
    auto b = node(2, 1);
    auto c = node(4, 1, "top", "TRUE");
    link(a, {b});
    link(b, {a, c});
    auto lever = std::make_shared<Switch>();
    c->linkages = {lever, b};
    addFinder();

    Sprites::update();
    EXPECT_EQ(c->neighbours, (PathNode::Route{b}));  // only the path nodes, in linkage order
    EXPECT_TRUE(a->paths.empty());
    EXPECT_EQ(PathFinder::closestNode(a.get()), nullptr);  // no nodes before the second update
    EXPECT_EQ(a->name, "");

    Sprites::update();
    EXPECT_EQ(a->name, "node_0");
    EXPECT_EQ(b->name, "node_1");
    EXPECT_EQ(c->name, "top");
    EXPECT_TRUE(c->wallJump);
    EXPECT_FALSE(a->wallJump);
    EXPECT_EQ(names(a->paths["top"]), (Names{"node_0", "node_1", "top"}));
    EXPECT_EQ(names(c->paths["node_0"]), (Names{"top", "node_1", "node_0"}));
    EXPECT_EQ(a->paths.size(), 2u);
    EXPECT_EQ(PathFinder::getNodeByName("top"), c);
    EXPECT_EQ(PathFinder::closestNode(b.get()), b);

    EXPECT_EQ(PathNode::closestNode(nullptr), nullptr);
    Sprites::update();  // later updates change nothing
    EXPECT_EQ(names(a->paths["top"]), (Names{"node_0", "node_1", "top"}));
}

TEST_F(PathFinderTest, UnreachableAndEquallyNearNodes) {
    auto a = node(0, 1, "a");
    auto b = node(2, 1, "b");
    link(a, {b});
    addFinder();
    twoPasses();
    EXPECT_EQ(names(a->paths["b"]), (Names{"a", "b"}));
    EXPECT_TRUE(b->paths["a"].empty());
    // Exactly between the two nodes: the earlier one.
    GameObject between;
    between.x = 120;
    between.y = 160;
    EXPECT_EQ(PathNode::closestNode(&between), a);
    EXPECT_EQ(PathFinder::closestNode(&between), a);
    between.x = 200000;
    EXPECT_EQ(PathNode::closestNode(&between), nullptr);  // none nearer than 99999
    // Two nodes of one name: the first started wins.
    auto twin = node(5, 1, "a");
    EXPECT_EQ(PathNode::getNodeByName("a"), a);
    EXPECT_EQ(PathNode::getNodeByName("zz"), nullptr);
}

TEST_F(PathFinderTest, ReadsThePathGraphFileEntryByEntry) {
    struct Case {
        std::string data;
        std::map<std::string, Names> routesOfA;  // destination -> route names
    };
    const Case cases[] = {
        {"a>b:a^b|", {{"b", {"a", "b"}}}},
        {"a>b:|", {{"b", {"<null>"}}}},                        // an empty route: one null element
        {"a>b:a^x^b|", {{"b", {"a", "<null>", "b"}}}},        // a name that matches no node
        {"zz>b:zz^b|a>c:a^c", {{"c", {"a", "c"}}}},           // an unknown source; no final "|"
        {"a>b:a^b|a>b:a^c^b|", {{"b", {"a", "c", "b"}}}},     // a later entry replaces
        {"a>b>junk:a^b|", {{"b", {"<null>"}}}},               // only the text up to a second ">" counts
        {"a|a>|a>:|>:|||", {{"", {"<null>"}}}},               // missing parts read as empty
        {"a>c", {{"c", {"<null>"}}}},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        auto a = node(0, 1, "a");
        node(1, 1, "b");
        node(2, 1, "c");
        addFinder();
        finder->_data = c.data;
        twoPasses();
        std::map<std::string, Names> got;
        for (const auto& [to, route] : a->paths) got[to] = names(route);
        EXPECT_EQ(got, c.routesOfA) << c.data;
    }
}

TEST_F(PathFinderTest, FileRoutesEqualSearchedRoutes) {
    // A 4 by 3 lattice, linked both ways, with one one-way ledge.
    std::vector<std::shared_ptr<PathNode>> lattice;
    for (Int column = 0; column < 4; ++column)
        for (Int row = 0; row < 3; ++row) lattice.push_back(node(column * 2, row * 2 + 1));
    auto at = [&](Int column, Int row) { return lattice[static_cast<std::size_t>(column * 3 + row)]; };
    for (Int column = 0; column < 4; ++column) {
        for (Int row = 0; row < 3; ++row) {
            if (column + 1 < 4) link(at(column, row), {at(column + 1, row)});
            if (column > 0) link(at(column, row), {at(column - 1, row)});
            if (row + 1 < 3) link(at(column, row), {at(column, row + 1)});
            if (row > 0 && column != 3) link(at(column, row), {at(column, row - 1)});
        }
    }
    addFinder();
    twoPasses();
    std::map<std::string, std::map<std::string, Names>> searched;
    for (const auto& n : lattice)
        for (const auto& [to, route] : n->paths) searched[n->name][to] = names(route);
    const std::string text = PathFinder::writeGraph(finder->nodes);
    EXPECT_EQ(text.substr(0, text.find('|') + 1), "node_0>node_1:node_0^node_1|");

    // The same level read back from the written file.
    for (const auto& n : lattice) n->paths.clear();
    finder->_data = text;
    finder->setNodePaths();
    for (const auto& n : lattice) {
        for (const auto& [to, route] : n->paths) {
            Names expected = searched[n->name][to];
            if (expected.empty()) expected = {"<null>"};  // the file's empty route
            EXPECT_EQ(names(route), expected) << n->name << ">" << to;
        }
    }
}

TEST_F(PathFinderTest, MissingGraphFileIsTracedAndRoutesAreSearched) {
    Assets::init();
    auto a = node(0, 1, "a");
    auto b = node(2, 1, "b");
    link(a, {b});
    addFinder("no-such-graph");
    EXPECT_TRUE(finder->_data.empty());
    bool traced = false;
    for (const auto& t : traces) traced = traced || t.find("no-such-graph") != std::string::npos;
    EXPECT_TRUE(traced);
    twoPasses();
    EXPECT_EQ(names(a->paths["b"]), (Names{"a", "b"}));
}

TEST_F(PathFinderTest, SavesIntoTheUserFolderOnly) {
    TempFolder folder;
    const std::string before = Files::userRoot();
    Files::setUserRoot(folder.path());
    addFinder();
    finder->_data = "a>b:a^b|";
    EXPECT_TRUE(finder->saveToFile());
    EXPECT_EQ(Files::readUserText("scripts/paths/newpaths.xml"), "a>b:a^b|");
    Files::setUserRoot(before);
}

TEST_F(PathFinderTest, LeavingTheLevelEmptiesTheStatics) {
    node(0, 1, "a");
    addFinder();
    EXPECT_EQ(PathFinder::getInstance(), finder);
    EXPECT_EQ(PathNode::pathnodes.size(), 1u);
    Sprites::clearAll();
    EXPECT_EQ(PathFinder::getInstance(), nullptr);
    EXPECT_TRUE(PathNode::pathnodes.empty());
    EXPECT_EQ(PathFinder::getNodeByName("a"), nullptr);
}

// The path-graph file shipped with the showcase's map 2 is what the writer makes
// of that level's nodes and links: its routes are the searched ones.
TEST_F(PathFinderTest, TheShippedGraphIsTheWritersForItsLevel) {
    const std::filesystem::path assets = std::filesystem::path(LANTERN_TEST_DATA) / ".." / ".." / "assets";
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::string error;
    LevelSource::toLevelText(read(assets / "levels" / "Demo" / "showcase_map2.level"), error);
    ASSERT_EQ(error, "");
    const std::string written = PathFinder::writeLevelGraph();
    EXPECT_EQ(written, read(assets / "scripts" / "paths" / "showcase_map2.xml"));
    EXPECT_NE(written.find("node_0>node_3:node_0^node_1^node_2^node_3|"), std::string::npos);
    EXPECT_TRUE(PathNode::pathnodes.empty());
    EXPECT_EQ(PathFinder::getInstance(), nullptr);
}

}  // namespace
