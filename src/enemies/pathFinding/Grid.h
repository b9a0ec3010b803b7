#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/pathFinding/Node.h"
#include "enemies/pathFinding/Path.h"

// The path graph and its search: named nodes with one-way links, and the
// shortest chain of ids between two of them, measured by straight-line
// distance between consecutive nodes. Knows nothing of the level.
class Grid {
public:
    // What parseLinkages reads of one node: its name, position and the
    // names it leads to.
    struct Record {
        std::string name;
        Float x = 0;
        Float y = 0;
        std::vector<std::string> neighbours;
    };

    Grid() = default;
    virtual ~Grid() = default;

    std::map<std::string, std::shared_ptr<Node>> _nodes;

    // One node per record, in order; positions truncated toward zero; a
    // later record of the same name replaces the node.
    virtual void parseLinkages(const std::vector<Record>& records);
    // Null for an unknown id.
    virtual std::shared_ptr<Node> getNodeById(const std::string& id) const;
    // The shortest route from start to goal, ends included; the empty path
    // (length -1, no ids) when there is none, when start is the goal, or when
    // an id names no node. Among equally short routes the first completed
    // wins.
    virtual Path findPath(const std::string& startId, const std::string& goalId) const;
    // The open list's order: -1, 0 or 1 by bestCase (0 when either is NaN).
    virtual Int priority(const Path& a, const Path& b) const;

private:
    // The graph by number, for the search. Each search first checks it
    // against the nodes (ids, positions, neighbour lists) and builds it again
    // when anything changed, so a search always sees the graph as it is.
    struct Index {
        std::vector<std::string> ids;
        std::vector<FloatPoint> points;
        std::vector<std::vector<std::string>> names;  // the neighbour lists as last seen
        std::vector<std::vector<Int>> neighbours;     // ids naming no node left out
        std::map<std::string, Int> numbers;
    };
    // One route of the search, kept as its last node and the route it
    // extends (an index into the search's routes; -1 for the start).
    struct Route {
        Float length = 0;
        Float bestCase = 0;
        Int node = 0;
        Int parent = -1;
    };
    mutable Index index_;
    // Scratch of the search, kept between searches.
    mutable std::vector<Route> routes_;
    mutable std::vector<Int> open_;
    mutable std::vector<Float> expanded_;
    mutable std::vector<std::size_t> onRoute_;
    mutable std::size_t expansion_ = 0;
    const Index& index() const;
    bool indexCurrent() const;
};
