#include "enemies/pathFinding/Grid.h"

#include <algorithm>
#include <deque>

void Grid::parseLinkages(const std::vector<Record>& records) {
    indexed_ = false;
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

const Grid::Index& Grid::index() const {
    if (indexed_ && index_.ids.size() == _nodes.size()) return index_;
    index_ = Index{};
    for (const auto& [id, node] : _nodes) {
        index_.numbers[id] = static_cast<Int>(index_.ids.size());
        index_.ids.push_back(id);
        index_.points.push_back(*node);
    }
    for (const auto& [id, node] : _nodes) {
        std::vector<Int> list;
        for (const auto& n : node->_neighbors) {
            auto it = index_.numbers.find(n);
            if (it != index_.numbers.end()) list.push_back(it->second);
        }
        index_.neighbours.push_back(std::move(list));
    }
    indexed_ = true;
    return index_;
}

namespace {

// A route of the search by node number; the same fields as Path.
struct Route {
    Float length = 0;
    Float bestCase = 0;
    std::vector<Int> nodes;
};

}  // namespace

// Best-first branch and bound over simple routes, with no record of nodes
// already reached: a node may be reached again by a different route, which
// is pruned only once its estimate cannot beat the best complete route. The
// open list is kept sorted by estimate, older routes first among equals.
Path Grid::findPath(const std::string& startId, const std::string& goalId) const {
    const Index& graph = index();
    auto start = graph.numbers.find(startId);
    auto goalIt = graph.numbers.find(goalId);
    if (start == graph.numbers.end() || goalIt == graph.numbers.end()) return Path();
    const Int goal = goalIt->second;
    const FloatPoint& goalPoint = graph.points[static_cast<std::size_t>(goal)];

    bool found = false;
    Route best;
    std::deque<Route> open;
    open.push_back(Route{0, 0, {start->second}});
    auto before = [this](const Route& a, const Route& b) {
        return priority(Path(a.length, a.bestCase), Path(b.length, b.bestCase)) < 0;
    };
    while (!open.empty()) {
        Route route = std::move(open.front());
        open.pop_front();
        const Int last = route.nodes.back();
        const FloatPoint& lastPoint = graph.points[static_cast<std::size_t>(last)];
        const std::size_t sorted = open.size();
        for (const Int next : graph.neighbours[static_cast<std::size_t>(last)]) {
            if (std::find(route.nodes.begin(), route.nodes.end(), next) != route.nodes.end()) continue;
            const FloatPoint& nextPoint = graph.points[static_cast<std::size_t>(next)];
            Route extended{route.length + Node::distance(lastPoint, nextPoint), 0, route.nodes};
            extended.nodes.push_back(next);
            extended.bestCase = extended.length + Node::distance(nextPoint, goalPoint);
            if (found && best.length <= extended.bestCase) continue;
            if (next == goal) {
                best = std::move(extended);
                found = true;
            } else {
                open.push_back(std::move(extended));
            }
        }
        // The list was sorted before this route's extensions were appended;
        // a stable sort of the new ones merged after the old ones is the
        // stable sort of the whole list.
        const auto middle = open.begin() + static_cast<std::ptrdiff_t>(sorted);
        std::stable_sort(middle, open.end(), before);
        std::inplace_merge(open.begin(), middle, open.end(), before);
    }
    if (!found) return Path();
    std::vector<std::string> ids;
    ids.reserve(best.nodes.size());
    for (const Int n : best.nodes) ids.push_back(graph.ids[static_cast<std::size_t>(n)]);
    return Path(best.length, best.bestCase, std::move(ids));
}
