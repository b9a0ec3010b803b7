#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Numbers.h"

// One vertex of the path graph: a named point with the ids it leads to
// (links are one-way), in insertion order, without repeats or empty ids.
class Node : public FloatPoint {
public:
    explicit Node(std::string id = "", Int x = 0, Int y = 0);
    virtual ~Node() = default;

    std::string id;
    std::vector<std::string> _neighbors;

    // Same id, position rounded up to whole pixels, same neighbours.
    virtual Node cloneNode() const;
    // Adds every ","-separated piece of the text in order.
    virtual void parseNeighbors(const std::string& text);
    virtual void addNeighbor(const std::string& id);
    // Nothing for an index outside the list.
    virtual std::optional<std::string> getNeighbor(Int index) const;
    virtual Int numNeighbors() const;
    virtual bool containsNeighbor(const std::string& id) const;
    // Appends the suffix to the id and to every neighbour id.
    virtual void expandNamespace(const std::string& suffix);
    // For diagnostics.
    virtual std::string toString() const;

    // Straight-line distance between two points.
    static Float distance(const FloatPoint& a, const FloatPoint& b);
};
