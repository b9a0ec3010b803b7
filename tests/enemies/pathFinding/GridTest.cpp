#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/pathFinding/Grid.h"

namespace {

using Ids = std::vector<std::string>;

// A square of four nodes 80 pixels apart, linked both ways round its edge:
//   a(0,0) - b(80,0)
//   |          |
//   d(0,80) - c(80,80)
Grid square(bool bFirst = true) {
    Grid grid;
    grid.parseLinkages({{"a", 0, 0, bFirst ? Ids{"b", "d"} : Ids{"d", "b"}},
                        {"b", 80, 0, {"a", "c"}},
                        {"c", 80, 80, {"b", "d"}},
                        {"d", 0, 80, {"c", "a"}}});
    return grid;
}

TEST(GridTest, FindsShortestRoutesOnASquareAndBreaksTiesByCompletionOrder) {
    struct Case {
        bool bFirst;
        std::string from, to;
        Ids route;
        double length;
    };
    const Case cases[] = {
        {true, "a", "b", {"a", "b"}, 80},
        {true, "a", "c", {"a", "b", "c"}, 160},   // both ways are 160: b is tried first
        {false, "a", "c", {"a", "d", "c"}, 160},  // the neighbour order decides the tie
        {true, "c", "a", {"c", "b", "a"}, 160},
        {true, "b", "d", {"b", "a", "d"}, 160},
        {true, "d", "b", {"d", "c", "b"}, 160},
    };
    for (const auto& c : cases) {
        Grid grid = square(c.bFirst);
        Path path = grid.findPath(c.from, c.to);
        EXPECT_EQ(path._path, c.route) << c.from << ">" << c.to << " " << path.toString();
        EXPECT_DOUBLE_EQ(path.length, c.length) << c.from << ">" << c.to;
        EXPECT_TRUE(path.hasLength());
    }
}

TEST(GridTest, NoRouteGivesTheEmptyPath) {
    Grid grid;
    // One-way a -> b -> c; e stands alone; s has no neighbours.
    grid.parseLinkages({{"a", 0, 0, {"b"}}, {"b", 80, 0, {"c"}}, {"c", 160, 0, {}}, {"e", 0, 160, {}}, {"s", 0, 240, {}}});
    EXPECT_EQ(grid.findPath("a", "c")._path, (Ids{"a", "b", "c"}));
    for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"c", "a"}, {"b", "a"}, {"a", "e"}, {"s", "a"}, {"a", "a"}, {"a", "nowhere"}, {"nowhere", "a"}}) {
        Path path = grid.findPath(from, to);
        EXPECT_TRUE(path._path.empty()) << from << ">" << to;
        EXPECT_EQ(path.length, -1);
        EXPECT_EQ(path.bestCase, -1);
        EXPECT_FALSE(path.hasLength());
    }
}

TEST(GridTest, PrefersTheShorterOfTwoRoutesWhateverTheirHops) {
    Grid grid;
    // A two-hop detour through m is shorter than the long direct way round.
    grid.parseLinkages({{"s", 0, 0, {"far", "m"}},
                        {"far", 0, 400, {"g"}},
                        {"m", 100, 10, {"g"}},
                        {"g", 200, 0, {}}});
    Path path = grid.findPath("s", "g");
    EXPECT_EQ(path._path, (Ids{"s", "m", "g"}));
    EXPECT_NEAR(path.length, 2 * std::hypot(100, 10), 1e-9);
}

TEST(GridTest, ParsesRecordsAndNeighbourLists) {
    Grid grid;
    grid.parseLinkages({{"a", 10.9, -5.9, {"b,c", "", "b", "d"}}, {"b", 1, 2, {}}, {"a", 3, 4, {"z"}}});
    // The later record of the same name replaces the node.
    auto a = grid.getNodeById("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->x, 3);
    EXPECT_EQ(a->_neighbors, (Ids{"z"}));
    EXPECT_EQ(grid.getNodeById("missing"), nullptr);

    grid.parseLinkages({{"q", 10.9, -5.9, {"b,c", "", "b", "d"}}});
    auto q = grid.getNodeById("q");
    EXPECT_EQ(q->x, 10);  // truncated toward zero
    EXPECT_EQ(q->y, -5);
    EXPECT_EQ(q->_neighbors, (Ids{"b", "c", "d"}));
    EXPECT_EQ(q->getNeighbor(0), "b");
    EXPECT_EQ(q->getNeighbor(-1), std::nullopt);
    EXPECT_EQ(q->getNeighbor(3), std::nullopt);
    EXPECT_EQ(grid.getNodeById("b")->x, 1);  // other nodes stay

    Node copy = Node("n", 0, 0);
    copy.x = 1.2;
    copy.y = -1.5;
    copy.parseNeighbors("x,y");
    Node clone = copy.cloneNode();
    EXPECT_EQ(clone.x, 2);
    EXPECT_EQ(clone.y, -1);
    EXPECT_EQ(clone._neighbors, (Ids{"x", "y"}));
    clone.expandNamespace("_2");
    EXPECT_EQ(clone.id, "n_2");
    EXPECT_EQ(clone._neighbors, (Ids{"x_2", "y_2"}));
}

TEST(GridTest, PathHelpers) {
    EXPECT_TRUE(Path(0, 0).hasLength());
    EXPECT_FALSE(Path().hasLength());
    Path p(10, 20, {"a"});
    p.addNode("b");
    p.addNode("a");
    EXPECT_EQ(p._path, (Ids{"a", "b"}));
    EXPECT_EQ(p.lastElement(), "b");
    EXPECT_EQ(Path().lastElement(), std::nullopt);
    Path c = p.clone();
    c.addNode("c");
    EXPECT_EQ(p._path.size(), 2u);  // the clone's list is its own
    EXPECT_EQ(p.toString(), "[Path] length:10, nodes:(a,b)");
    Grid grid;
    EXPECT_EQ(grid.priority(Path(0, 1), Path(0, 2)), -1);
    EXPECT_EQ(grid.priority(Path(0, 2), Path(0, 1)), 1);
    EXPECT_EQ(grid.priority(Path(0, 2), Path(0, std::nan(""))), 0);
}

}  // namespace
