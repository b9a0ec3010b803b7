/*
 * Tests route finding over a graph of named points, where links are one-way and cost the straight
 * distance between their ends. Records are parsed into nodes, findPath() searches them, and the
 * resulting Path holds the ids and the total length, or -1 when there is no route. Which of
 * several equally long routes wins is part of the contract, so neighbour order matters throughout.
 * A slow reference search spells out that rule, and the real search must agree with it on lattices
 * and random graphs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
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
    // Only the order of a's neighbours changes with bFirst; the links stay the same, so any
    // difference in the result is a matter of ties.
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
    // In every two-hop case both ways round are 160 and the start's first-listed neighbour wins: d
    // lists c before a, so d to b goes through c.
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
    // Covers going against one-way links, an isolated goal, a start without neighbours and unknown
    // names at either end. A node to itself also counts as no route, not as a route of length 0.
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
    // Through far the way is 400 + 447.2, about 847; through m it is about 201. As far is listed
    // first, taking neighbours in order without comparing lengths would give the wrong route.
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

    // A second parse adds to the graph instead of replacing it, which is why b can still be found
    // below.
    grid.parseLinkages({{"q", 10.9, -5.9, {"b,c", "", "b", "d"}}});
    auto q = grid.getNodeById("q");
    EXPECT_EQ(q->x, 10);  // truncated toward zero
    EXPECT_EQ(q->y, -5);
    // Entries are split at commas, empty ones dropped and repeats kept once, in order of first
    // appearance. The names c and d are accepted although no such nodes exist.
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
    // Cloning rounds coordinates up, unlike parsing, which truncates: 1.2 becomes 2 and -1.5
    // becomes -1.
    EXPECT_EQ(clone.x, 2);
    EXPECT_EQ(clone.y, -1);
    EXPECT_EQ(clone._neighbors, (Ids{"x", "y"}));
    // The suffix goes on the id and on every neighbour alike, so links between nodes renamed with
    // the same suffix still match.
    clone.expandNamespace("_2");
    EXPECT_EQ(clone.id, "n_2");
    EXPECT_EQ(clone._neighbors, (Ids{"x_2", "y_2"}));
}

// The search follows the graph as it is when it runs: nodes and links
// changed after an earlier search count.
TEST(GridTest, SearchesTheGraphAsChangedSinceTheLastSearch) {
    struct Case {
        const char* change;
        void (*apply)(Grid&);
        Ids route;
        double length;
    };
    const Case cases[] = {
        {"a link added to a node", [](Grid& g) { g.getNodeById("b")->addNeighbor("a"); }, {"b", "a"}, 80},
        {"links parsed into a node", [](Grid& g) { g.getNodeById("b")->parseNeighbors("c,a"); }, {"b", "a"}, 80},
        {"a node replaced", [](Grid& g) {
             // The new node goes straight into the map without passing through parseLinkages(), so
             // the search cannot rely on parsing to learn of changes. It lies 60 from a, the
             // expected length.
             auto b = std::make_shared<Node>("b", 0, 60);
             b->addNeighbor("a");
             g._nodes["b"] = b;
         }, {"b", "a"}, 60},
        {"a node moved", [](Grid& g) {
             // Moved to (30,40), b is 50 from a; a length worked out from the old position would
             // give 80.
             g.getNodeById("b")->addNeighbor("a");
             g.getNodeById("b")->x = 30;
             g.getNodeById("b")->y = 40;
         }, {"b", "a"}, 50},
        {"records parsed again", [](Grid& g) { g.parseLinkages({{"b", 80, 0, {"c"}}, {"c", 80, 80, {"a"}}}); },
         {"b", "c", "a"}, 80 + std::hypot(80, 80)},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.parseLinkages({{"a", 0, 0, {"b"}}, {"b", 80, 0, {}}, {"c", 80, 80, {}}});
        // These searches must run before the change: they give the grid the chance to keep
        // something derived from the old graph, which the search after it would then expose.
        ASSERT_EQ(grid.findPath("a", "b")._path, (Ids{"a", "b"}));
        ASSERT_TRUE(grid.findPath("b", "a")._path.empty());
        c.apply(grid);
        Path path = grid.findPath("b", "a");
        EXPECT_EQ(path._path, c.route) << c.change;
        EXPECT_NEAR(path.length, c.length, 1e-9) << c.change;
    }
}

// The search as the route rules state it, every route extended into a
// copy and the open list kept in stable order: slow, and the measure of
// which route the search must pick.
Path exhaustiveSearch(const Grid& grid, const std::string& start, const std::string& goal) {
    auto goalNode = grid.getNodeById(goal);
    // An unknown name at either end gives the empty path, as findPath() does.
    if (!goalNode || !grid.getNodeById(start)) return Path();
    std::vector<Path> open{Path(0, 0, {start})};
    Path best;
    // Runs until no route is left open instead of stopping at the first arrival, since a route
    // completed later may be shorter.
    while (!open.empty()) {
        Path route = open.front();
        open.erase(open.begin());
        auto last = grid.getNodeById(*route.lastElement());
        const Int count = last->numNeighbors();
        for (Int i = 0; i < count; ++i) {
            const std::string id = *last->getNeighbor(i);
            Path next = route.clone();
            // No route visits a node twice, which makes the search end on graphs with cycles. It
            // also means that a start equal to the goal never completes.
            if (next.containsNode(id)) continue;
            auto node = grid.getNodeById(id);
            next.addNode(id);
            // Needs every listed neighbour to exist as a node; the graphs built below only name
            // nodes they contain.
            next.length += Node::distance(*last, *node);
            // The length so far plus the straight line to the goal, which no real remainder can
            // undercut, so dropping a route on this figure never loses a shorter one.
            next.bestCase = next.length + Node::distance(*node, *goalNode);
            // Equality drops the route too, so the first completed of equally long routes stays:
            // with a best of 160, another that can reach 160 at the earliest is given up.
            if (best.hasLength() && best.length <= next.bestCase) continue;
            if (id == goal) {
                best = next;
            } else {
                // Where a stable sort of the list would put it: after every
                // route it does not come before.
                auto at = std::upper_bound(open.begin(), open.end(), next,
                                           [&grid](const Path& a, const Path& b) { return grid.priority(a, b) < 0; });
                // Keeps the list sorted, which upper_bound needs and which puts the lowest best
                // case at the front.
                open.insert(at, next);
            }
        }
    }
    return best;
}

void expectSameRoutesAsExhaustiveSearch(const std::vector<Grid::Record>& records, const std::string& what) {
    Grid grid;
    grid.parseLinkages(records);
    for (const auto& from : records) {
        // Tries every ordered pair, including each node to itself, where both searches must find
        // nothing.
        for (const auto& to : records) {
            const Path expected = exhaustiveSearch(grid, from.name, to.name);
            const Path found = grid.findPath(from.name, to.name);
            // A failed ASSERT leaves only this function, so the caller still goes on to its next
            // graph.
            ASSERT_EQ(found._path, expected._path) << what << ": " << from.name << ">" << to.name;
            // Exact equality is intended: the same route adds the same distances in the same
            // order.
            ASSERT_EQ(found.length, expected.length) << what << ": " << from.name << ">" << to.name;
        }
    }
}

// Lattices (with and without diagonals, in both neighbour orders) are full
// of equally long routes; random graphs add one-way links, dead ends,
// points on one line and nodes standing on the same spot.
TEST(GridTest, PicksTheSameRouteAsTheExhaustiveSearch) {
    auto name = [](int c, int r) { return "n" + std::to_string(c) + "_" + std::to_string(r); };
    for (bool diagonals : {false, true}) {
        for (bool reversed : {false, true}) {
            // Leaves three lattices: plain, plain reversed and diagonal.
            if (diagonals && reversed) continue;
            // The exhaustive search takes long on larger lattices.
            const int columns = diagonals ? 3 : 4, rows = 3;
            std::vector<Grid::Record> records;
            for (int c = 0; c < columns; ++c) {
                for (int r = 0; r < rows; ++r) {
                    Grid::Record record{name(c, r), c * 160.0, r * 100.0, {}};
                    for (int dc = -1; dc <= 1; ++dc) {
                        for (int dr = -1; dr <= 1; ++dr) {
                            // True when exactly one of the two steps is non-zero, which also keeps
                            // a node from becoming its own neighbour.
                            const bool straight = (dc == 0) != (dr == 0);
                            const bool diagonal = dc != 0 && dc == dr;  // one way across each cell
                            const int nc = c + dc, nr = r + dr;
                            if (nc < 0 || nc >= columns || nr < 0 || nr >= rows || !(straight || (diagonals && diagonal)))
                                continue;
                            record.neighbours.push_back(name(nc, nr));
                        }
                    }
                    // The same links in the opposite order make other routes win the ties.
                    if (reversed) std::reverse(record.neighbours.begin(), record.neighbours.end());
                    records.push_back(record);
                }
            }
            expectSameRoutesAsExhaustiveSearch(records, std::string("lattice") + (diagonals ? " with diagonals" : "") +
                                                            (reversed ? ", reversed" : ""));
        }
    }
    for (unsigned seed = 1; seed <= 8; ++seed) {
        // Fixed seeds repeat the same graphs from run to run, though another standard library may
        // draw different ones, as the distributions and shuffle are not specified exactly.
        std::mt19937 random(seed);
        // Five values each way give 25 spots for nine nodes, so shared positions, and with them
        // links of length 0, are likely.
        std::uniform_int_distribution<int> spot(0, 4);
        std::uniform_int_distribution<int> percent(0, 99);
        const int nodes = 9;
        std::vector<Grid::Record> records;
        for (int i = 0; i < nodes; ++i) {
            records.push_back({"p" + std::to_string(i), spot(random) * 80.0, spot(random) * 60.0, {}});
        }
        for (auto& record : records) {
            for (int j = 0; j < nodes; ++j) {
                // About a third of all possible links, each direction drawn separately. A node may
                // list itself; the reference search skips such a link because the route already
                // contains it.
                if (percent(random) < 35) record.neighbours.push_back("p" + std::to_string(j));
            }
            std::shuffle(record.neighbours.begin(), record.neighbours.end(), random);
        }
        expectSameRoutesAsExhaustiveSearch(records, "random graph " + std::to_string(seed));
    }
}

TEST(GridTest, PathHelpers) {
    // A length of 0 is a real length; only the default path has none.
    EXPECT_TRUE(Path(0, 0).hasLength());
    EXPECT_FALSE(Path().hasLength());
    Path p(10, 20, {"a"});
    p.addNode("b");
    p.addNode("a");
    // Adding an id that is already in the path changes nothing.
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
    // A NaN is neither smaller nor larger, so both comparisons fail and the two paths count as
    // equal.
    EXPECT_EQ(grid.priority(Path(0, 2), Path(0, std::nan(""))), 0);
}

}  // namespace
