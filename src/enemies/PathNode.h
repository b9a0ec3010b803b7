#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/GameObject.h"

// An invisible waypoint placed in a level and linked to other nodes by the
// level's linkages (one-way: a node leads to the nodes its linkages hold).
// The path finder fills `paths` on its second update: for the name of every
// other node, the route to it, this node first and the destination last.
class PathNode : public GameObject {
public:
    using Route = std::vector<std::shared_ptr<PathNode>>;

    PathNode();

    // Destination name -> route; an entry is null where a route name
    // matched no node.
    std::map<std::string, Route> paths;
    // Scripted walkers read it for the step to this node.
    bool wallJump = false;
    // The path nodes among the linkages, in linkage order; collected by the
    // first update (linkages are wired after start).
    Route neighbours;
    // The level cell; set only when the editor builds nodes for the file.
    Int cell = 0;
    bool sortLinks = false;

    // Every node that has started and not been cleared, in start order.
    static std::vector<std::shared_ptr<PathNode>> pathnodes;

    // Keeps the placed position exactly (the base start does not run).
    void start() override;
    void update() override;
    void clear() override;
    // Stores under the destination the finder's node for each name in order
    // (null where none matches), replacing an earlier route.
    virtual void setLinkages(const std::string& destination, const std::vector<std::string>& names);

    // The first listed node of exactly that name, or null.
    static std::shared_ptr<PathNode> getNodeByName(const std::string& name);
    // The nearest listed node to the object (the earliest of equally near
    // ones), or null when there is none nearer than 99999 or no object.
    static std::shared_ptr<PathNode> closestNode(const GameObject* object);
    // The same search over any list of nodes.
    static std::shared_ptr<PathNode> closestIn(const Route& nodes, const GameObject* object);
};
