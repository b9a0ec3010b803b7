#include "enemies/pathFinding/Grid.h"

#include <algorithm>
#include <deque>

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

// Best-first branch and bound over simple routes, with no record of nodes
// already reached: a node may be reached again by a different route, which
// is pruned only once its estimate cannot beat the best complete route.
Path Grid::findPath(const std::string& startId, const std::string& goalId) const {
    Path best;
    const auto goal = getNodeById(goalId);
    if (!goal || !getNodeById(startId)) return best;

    std::deque<Path> open;
    open.emplace_back(0, 0, std::vector<std::string>{startId});
    while (!open.empty()) {
        Path path = std::move(open.front());
        open.pop_front();
        const auto last = getNodeById(path._path.back());
        if (!last) continue;
        const std::size_t sorted = open.size();
        const Int count = last->numNeighbors();
        for (Int i = 0; i < count; ++i) {
            const std::string& id = last->_neighbors[static_cast<std::size_t>(i)];
            if (path.containsNode(id)) continue;
            const auto next = getNodeById(id);
            if (!next) continue;
            Path extended = path.clone();
            extended._path.push_back(id);
            extended.length += Node::distance(*last, *next);
            extended.bestCase = extended.length + Node::distance(*next, *goal);
            if (best.hasLength() && best.length <= extended.bestCase) continue;
            if (id == goalId) best = std::move(extended);
            else open.push_back(std::move(extended));
        }
        // The list was sorted before this path's extensions were appended;
        // a stable sort of the new ones merged after the old ones is the
        // stable sort of the whole list: ascending estimate, older first.
        auto before = [this](const Path& a, const Path& b) { return priority(a, b) < 0; };
        const auto middle = open.begin() + static_cast<std::ptrdiff_t>(sorted);
        std::stable_sort(middle, open.end(), before);
        std::inplace_merge(open.begin(), middle, open.end(), before);
    }
    return best;
}
