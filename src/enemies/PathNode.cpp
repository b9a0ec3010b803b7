/*
 * Keeps the shared list of started path nodes, along with each node's neighbours and its routes by
 * destination. A node joins the list in start, resolves its links on its first update and leaves
 * in clear. Routes arrive as names from the path finder and are stored as pointers.
 */
#include "enemies/PathNode.h"

#include <algorithm>

#include "enemies/PathFinder.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<PathNode>> PathNode::pathnodes;

namespace {
const bool registeredPathNode = LevelStatics::add([] { PathNode::pathnodes.clear(); });
// The search starts from this distance, so a node that far away or farther is not found.
constexpr Float FARTHEST = 99999;
}  // namespace

PathNode::PathNode() {
    type = Sprites::PATH_NODE;
    fileName = "PathNode";
    (*properties)["name"] = "";
    (*properties)["wallJump[b]"] = "false";
}

void PathNode::start() {
    auto found = properties->find("name");
    name = found == properties->end() ? "" : found->second;
    paths.clear();
    pathnodes.push_back(std::static_pointer_cast<PathNode>(shared_from_this()));
    visible = false;
    auto jump = properties->find("wallJump[b]");
    // Any stored value but "false" turns it on, an empty one included; a missing property leaves
    // it off.
    wallJump = jump != properties->end() && jump->second != "false";
}

void PathNode::update() {
    // Done once, on the first update and not in start, so links to nodes that start later can be
    // present. Linked objects of other types are left out.
    if (sortLinks) return;
    sortLinks = true;
    neighbours.clear();
    for (const auto& link : linkages)
        if (auto node = std::dynamic_pointer_cast<PathNode>(link)) neighbours.push_back(node);
}

void PathNode::clear() {
    auto it = std::find_if(pathnodes.begin(), pathnodes.end(), [this](const auto& n) { return n.get() == this; });
    if (it != pathnodes.end()) pathnodes.erase(it);
    // Nodes refer to each other both ways; dropping the routes and links
    // keeps cleared nodes from holding one another alive.
    paths.clear();
    neighbours.clear();
    linkages.clear();
}

void PathNode::setLinkages(const std::string& destination, const std::vector<std::string>& names) {
    Route route;
    route.reserve(names.size());
    // A name that matches no node leaves a null in its place, so the route keeps the length of the
    // list.
    for (const auto& n : names) route.push_back(PathFinder::getNodeByName(n));
    paths[destination] = std::move(route);
}

std::shared_ptr<PathNode> PathNode::getNodeByName(const std::string& wanted) {
    for (const auto& node : pathnodes)
        if (node->name == wanted) return node;
    return nullptr;
}

std::shared_ptr<PathNode> PathNode::closestNode(const GameObject* object) { return closestIn(pathnodes, object); }

std::shared_ptr<PathNode> PathNode::closestIn(const Route& nodes, const GameObject* object) {
    if (!object) return nullptr;
    std::shared_ptr<PathNode> closest;
    Float best = FARTHEST;
    for (const auto& node : nodes) {
        if (!node) continue;
        Float d = Utils::distanceBetweenPoints(node->x, node->y, object->x, object->y);
        // The strict comparison lets the earlier node in the list win a tie.
        if (d < best) {
            best = d;
            closest = node;
        }
    }
    return closest;
}
