/*
 * Stores a vertex's outgoing links as a list of ids and edits that list. Text goes through
 * parseNeighbors to addNeighbor, which drops empty and repeated ids, so a list built this way
 * keeps first-seen order.
 */
#include "enemies/pathFinding/Node.h"

#include <algorithm>
#include <cmath>
#include <sstream>

Node::Node(std::string id, Int x, Int y) : FloatPoint{static_cast<Float>(x), static_cast<Float>(y)}, id(std::move(id)) {}

Node Node::cloneNode() const {
    // Each coordinate is rounded up before the conversion: 10.2 becomes 11 and -10.2 becomes -10.
    Node copy(id, toInt(std::ceil(x)), toInt(std::ceil(y)));
    std::string joined;
    for (std::size_t i = 0; i < _neighbors.size(); ++i) joined += (i ? "," : "") + _neighbors[i];
    copy.parseNeighbors(joined);
    return copy;
}

void Node::parseNeighbors(const std::string& text) {
    std::size_t from = 0;
    // The piece after the last comma is added before the loop ends, so "a,,b" gives "a", an empty
    // piece and "b"; addNeighbor discards the empty one.
    while (true) {
        std::size_t comma = text.find(',', from);
        addNeighbor(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void Node::addNeighbor(const std::string& neighbour) {
    if (neighbour.empty() || containsNeighbor(neighbour)) return;
    _neighbors.push_back(neighbour);
}

std::optional<std::string> Node::getNeighbor(Int index) const {
    if (index < 0 || index >= numNeighbors()) return std::nullopt;
    return _neighbors[static_cast<std::size_t>(index)];
}

Int Node::numNeighbors() const { return static_cast<Int>(_neighbors.size()); }

bool Node::containsNeighbor(const std::string& neighbour) const {
    return std::find(_neighbors.begin(), _neighbors.end(), neighbour) != _neighbors.end();
}

// Links still match only if the nodes they name get the same suffix. Grid's map key is a separate
// string and does not change here.
void Node::expandNamespace(const std::string& suffix) {
    id += suffix;
    for (auto& n : _neighbors) n += suffix;
}

std::string Node::toString() const {
    std::ostringstream out;
    out << "[Node] id:" << id << ", x:" << x << ", y:" << y << ", neighbors:(";
    for (std::size_t i = 0; i < _neighbors.size(); ++i) out << (i ? "," : "") << _neighbors[i];
    out << ")";
    return out.str();
}

Float Node::distance(const FloatPoint& a, const FloatPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
