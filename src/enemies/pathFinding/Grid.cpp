#include "enemies/pathFinding/Grid.h"

#include <algorithm>
#include <limits>

void Grid::parseLinkages(const std::vector<Record>& records) {
    for (const auto& record : records) {
        auto node = std::make_shared<Node>(record.name, toInt(record.x), toInt(record.y));
        std::string joined;
        for (std::size_t i = 0; i < record.neighbours.size(); ++i) joined += (i ? "," : "") + record.neighbours[i];
        node->parseNeighbors(joined);
        _nodes[record.name] = node;
    }
}

std::shared_ptr<Node> Grid::getNodeById(const std::string& id) const {
    auto it = _nodes.find(id);
    return it == _nodes.end() ? nullptr : it->second;
}

Int Grid::priority(const Path& a, const Path& b) const {
    if (a.bestCase < b.bestCase) return -1;
    if (a.bestCase > b.bestCase) return 1;
    return 0;
}

bool Grid::indexCurrent() const {
    if (index_.ids.size() != _nodes.size()) return false;
    std::size_t i = 0;
    for (const auto& [id, node] : _nodes) {
        if (!node || id != index_.ids[i] || node->x != index_.points[i].x || node->y != index_.points[i].y ||
            node->_neighbors != index_.names[i]) {
            return false;
        }
        ++i;
    }
    return true;
}

const Grid::Index& Grid::index() const {
    if (indexCurrent()) return index_;
    index_ = Index{};
    for (const auto& [id, node] : _nodes) {
        index_.numbers[id] = static_cast<Int>(index_.ids.size());
        index_.ids.push_back(id);
        // A node missing from its entry has no place and leads nowhere.
        index_.points.push_back(node ? FloatPoint{node->x, node->y} : FloatPoint{0, 0});
        index_.names.push_back(node ? node->_neighbors : std::vector<std::string>{});
    }
    for (const auto& names : index_.names) {
        std::vector<Int> list;
        for (const auto& n : names) {
            auto it = index_.numbers.find(n);
            if (it != index_.numbers.end()) list.push_back(it->second);
        }
        index_.neighbours.push_back(std::move(list));
    }
    return index_;
}

// Best-first branch and bound over simple routes. The open list is ordered
// by estimate, older routes first among equals (a route's number is its
// age). A complete route replaces the best only when strictly shorter.
//
// A route is not extended when an earlier route already extended from the
// same node was no longer: whatever the later one could go on to, the
// earlier one reaches as well, with a length and estimate no greater at
// every step and always ahead of it in the open list, or a shortcut through
// its own nodes reaches the goal shorter still. Nothing the later route
// leads to can be the best, or become it for a while, so leaving it out
// changes no result; it keeps each node to about one expansion and the
// search near-linear where equally short routes abound.
Path Grid::findPath(const std::string& startId, const std::string& goalId) const {
    const Index& graph = index();
    auto start = graph.numbers.find(startId);
    auto goalIt = graph.numbers.find(goalId);
    if (start == graph.numbers.end() || goalIt == graph.numbers.end()) return Path();
    const Int goal = goalIt->second;
    const FloatPoint& goalPoint = graph.points[static_cast<std::size_t>(goal)];
    const std::size_t count = graph.ids.size();

    routes_.clear();
    open_.clear();
    expanded_.assign(count, std::numeric_limits<Float>::infinity());
    if (onRoute_.size() != count) onRoute_.assign(count, 0);

    bool found = false;
    Route best;
    // Open-list order: the route that comes first is the greater one on the heap.
    auto later = [this](Int a, Int b) {
        const Route& p = routes_[static_cast<std::size_t>(a)];
        const Route& q = routes_[static_cast<std::size_t>(b)];
        const Int order = priority(Path(p.length, p.bestCase), Path(q.length, q.bestCase));
        return order != 0 ? order > 0 : a > b;
    };
    routes_.push_back(Route{0, 0, start->second, -1});
    open_.push_back(0);
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        const Int taken = open_.back();
        open_.pop_back();
        const Route route = routes_[static_cast<std::size_t>(taken)];
        Float& shortest = expanded_[static_cast<std::size_t>(route.node)];
        if (shortest <= route.length) continue;
        shortest = route.length;

        // The route's nodes, for the no-node-twice rule.
        ++expansion_;
        for (Int r = taken; r != -1; r = routes_[static_cast<std::size_t>(r)].parent) {
            onRoute_[static_cast<std::size_t>(routes_[static_cast<std::size_t>(r)].node)] = expansion_;
        }
        const FloatPoint& lastPoint = graph.points[static_cast<std::size_t>(route.node)];
        for (const Int next : graph.neighbours[static_cast<std::size_t>(route.node)]) {
            if (onRoute_[static_cast<std::size_t>(next)] == expansion_) continue;
            const FloatPoint& nextPoint = graph.points[static_cast<std::size_t>(next)];
            Route extended{route.length + Node::distance(lastPoint, nextPoint), 0, next, taken};
            extended.bestCase = extended.length + Node::distance(nextPoint, goalPoint);
            if (found && best.length <= extended.bestCase) continue;
            if (next == goal) {
                best = extended;
                found = true;
            } else if (expanded_[static_cast<std::size_t>(next)] > extended.length) {
                routes_.push_back(extended);
                open_.push_back(static_cast<Int>(routes_.size() - 1));
                std::push_heap(open_.begin(), open_.end(), later);
            }
        }
    }
    if (!found) return Path();
    std::vector<std::string> ids;
    for (Int r = best.parent; r != -1; r = routes_[static_cast<std::size_t>(r)].parent) {
        ids.push_back(graph.ids[static_cast<std::size_t>(routes_[static_cast<std::size_t>(r)].node)]);
    }
    std::reverse(ids.begin(), ids.end());
    ids.push_back(graph.ids[static_cast<std::size_t>(goal)]);
    return Path(best.length, best.bestCase, std::move(ids));
}
