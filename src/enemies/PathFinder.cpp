/*
 * Names the level's path nodes and fills in their routes, either by parsing a stored graph or by
 * searching between every pair. start registers the finder and loads the text, and a later update
 * does the work once. Routes travel as lists of names, which the nodes turn into pointers through
 * the registered finder, so createNodes has to run before any route is set. The static writers use
 * the same naming and search to produce the text that setNodePaths reads.
 */
#include "enemies/PathFinder.h"

#include <map>

#include "enemies/pathFinding/Grid.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::shared_ptr<PathFinder> PathFinder::pathfinder;

namespace {
// Initialising this constant at program start is what registers the reset; the value itself is not
// read here.
const bool registeredPathFinder = LevelStatics::add([] { PathFinder::pathfinder = nullptr; });

// Splits at every separator; n separators give n + 1 pieces.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}
}  // namespace

PathFinder::PathFinder() {
    type = Sprites::PATH_FINDER;
    fileName = "PathFinder";
    (*properties)["Paths"] = "";
}

void PathFinder::start() {
    // The finder started last becomes the registered one.
    pathfinder = std::static_pointer_cast<PathFinder>(shared_from_this());
    GameObject::start();
    visible = false;
    auto paths = properties->find("Paths");
    if (paths == properties->end() || paths->second.empty()) return;
    const std::string id = "scripts/paths/" + paths->second + ".xml";
    if (auto text = Assets::getText(id)) {
        _data = *text;
    } else {
        // The level names a graph that was never shipped: its routes are
        // found by the search instead.
        TRACE("path graph not found: " + id + "; routes are searched");
    }
}

void PathFinder::update() {
    setPaths += 1;
    // Runs the setup once. The first update is left to the nodes, which turn their linkages into
    // the neighbours that buildGrid reads.
    if (setPaths != 2) return;
    if (!_data.empty()) {
        setNodePaths();
        return;
    }
    createNodes();
    grid = buildGrid(nodes);
    // Ordered pairs, since a route and its reverse are stored apart: 10 nodes mean 90 searches.
    for (const auto& from : nodes) {
        for (const auto& to : nodes) {
            if (from == to) continue;
            from->setLinkages(to->name, grid->findPath(from->name, to->name)._path);
        }
    }
}

void PathFinder::clear() {
    // A finder that has already been replaced must not unregister its successor.
    if (pathfinder.get() == this) pathfinder = nullptr;
    nodes.clear();
    grid = nullptr;
}

void PathFinder::createNodes() {
    nodes.clear();
    nodesCreated = true;
    const std::size_t count = PathNode::pathnodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The index counts all nodes, named ones included: nodes named A, nothing, B, nothing
        // become A, node_1, B, node_3. A stored graph refers to these names, so a changed start
        // order makes it point at other nodes.
        const auto& node = PathNode::pathnodes[i];
        auto named = node->properties->find("name");
        node->name = named != node->properties->end() && !named->second.empty() ? named->second
                                                                                 : "node_" + std::to_string(i);
        nodes.push_back(node);
    }
}

void PathFinder::setNodePaths() {
    createNodes();
    // For "A>B:A^C^B" the source is A, the destination B and the route A, C, B. The closing bar of
    // the text leaves an empty last entry, which matches nothing because createNodes leaves no
    // name empty.
    for (const auto& entry : split(_data, '|')) {
        std::size_t first = entry.find('>');
        std::string source = entry.substr(0, first);
        std::string rest;
        if (first != std::string::npos) {
            std::size_t second = entry.find('>', first + 1);
            // A second '>' would end the part that is used; anything after it is ignored.
            rest = entry.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
        auto parts = split(rest, ':');
        const std::string destination = parts[0];
        const std::string route = parts.size() > 1 ? parts[1] : "";
        for (const auto& node : nodes) {
            if (node->name != source) continue;
            node->setLinkages(destination, split(route, '^'));
            break;
        }
    }
}

bool PathFinder::saveToFile() { return Files::writeUserText(OUTPUT_FILE, _data); }

// Copies names, positions and links into plain records, so the neighbours must be filled in before
// this runs.
std::shared_ptr<Grid> PathFinder::buildGrid(const PathNode::Route& list) {
    std::vector<Grid::Record> records;
    records.reserve(list.size());
    for (const auto& node : list) {
        Grid::Record record{node->name, node->x, node->y, {}};
        for (const auto& n : node->neighbours) record.neighbours.push_back(n->name);
        records.push_back(std::move(record));
    }
    auto built = std::make_shared<Grid>();
    built->parseLinkages(records);
    return built;
}

std::string PathFinder::writeGraph(const PathNode::Route& list) {
    auto search = buildGrid(list);
    std::string text;
    for (const auto& from : list) {
        for (const auto& to : list) {
            if (from == to) continue;
            text += from->name + ">" + to->name + ":";
            const auto route = search->findPath(from->name, to->name)._path;
            // A route of A, C, B is written as "A>B:A^C^B|"; a pair without a route still gets its
            // entry, "A>B:|".
            for (std::size_t i = 0; i < route.size(); ++i) text += (i ? "^" : "") + route[i];
            text += "|";
        }
    }
    return text;
}

std::string PathFinder::writeLevelGraph() {
    // The temporary finder and nodes register themselves in the same statics a running level uses,
    // so both are saved here and put back at the end.
    const auto previous = pathfinder;
    const auto previousNodes = PathNode::pathnodes;
    PathNode::pathnodes.clear();
    auto finder = std::make_shared<PathFinder>();
    finder->properties->clear();
    finder->start();
    finder->nodes.clear();

    // Column by column, top to bottom: the order in which the level places
    // them, so unnamed nodes get the names the game gives them.
    std::map<Int, std::shared_ptr<PathNode>> byCell;
    for (Int column = 0; column < Map::columns; ++column) {
        for (Int row = 0; row < Map::rows; ++row) {
            const Int cell = Map::getCell(column, row);
            if (Map::getSprite(Map::cellAt(column, row)) != Sprites::PATH_NODE) continue;
            auto node = std::make_shared<PathNode>();
            // The properties must be in place before start, which reads the name from them. They
            // are copied, so the stored set stays untouched.
            if (auto stored = Map::spriteProperties.find(cell); stored != Map::spriteProperties.end() && stored->second)
                *node->properties = *stored->second;
            node->start();
            // The middle of an 80 pixel cell across and its bottom edge: column 2, row 3 gives 200
            // and 320.
            node->x = column * 80.0 + 40;
            node->y = row * 80.0 + 80;
            node->cell = cell;
            node->neighbours.clear();
            byCell[cell] = node;
        }
    }
    finder->createNodes();
    // A second pass, because a link may lead to a node placed later. Links to cells without a path
    // node are dropped.
    for (const auto& node : finder->nodes) {
        auto links = Map::spriteLinkages.find(node->cell);
        if (links == Map::spriteLinkages.end()) continue;
        for (const Int target : links->second)
            if (auto linked = byCell.find(target); linked != byCell.end()) node->neighbours.push_back(linked->second);
    }
    const std::string text = writeGraph(finder->nodes);

    // Linked nodes hold each other by shared pointer, so each is cleared to let them be freed. The
    // statics are restored only afterwards, since these calls change them.
    for (const auto& [cell, node] : byCell) node->clear();
    finder->clear();
    pathfinder = previous;
    PathNode::pathnodes = previousNodes;
    return text;
}

std::shared_ptr<PathNode> PathFinder::getNodeByName(const std::string& wanted) {
    if (!pathfinder) return nullptr;
    for (const auto& node : pathfinder->nodes)
        if (node->name == wanted) return node;
    return nullptr;
}

std::shared_ptr<PathNode> PathFinder::closestNode(const GameObject* object) {
    // Before the nodes are created there is no answer, even if some have started already.
    if (!pathfinder || !pathfinder->nodesCreated) return nullptr;
    return PathNode::closestIn(pathfinder->nodes, object);
}
