#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/PathNode.h"
#include "world/GameObject.h"

class Grid;

// The level's one path finder: on its second update it names the unnamed
// path nodes ("node_" + their start index) and gives every node its routes
// to every other node, read from the path-graph file named by its "Paths"
// property or found by the path-graph search.
//
// The path-graph file ("scripts/paths/<name>.xml") is one line of entries
// "source>destination:a^b^c|", the route's node names from source to
// destination inclusive, empty when there is none.
class PathFinder : public GameObject {
public:
    // Where the writer puts a new graph, in the user's data folder.
    static constexpr const char* OUTPUT_FILE = "scripts/paths/newpaths.xml";

    PathFinder();

    // Counts the finder's updates.
    Int setPaths = 0;
    // The named nodes in start order; empty until createNodes runs.
    PathNode::Route nodes;
    bool nodesCreated = false;
    std::shared_ptr<Grid> grid;
    // The path-graph file's text; empty when none was named.
    std::string _data;

    static std::shared_ptr<PathFinder> pathfinder;

    void start() override;
    void update() override;
    void clear() override;
    // Names every listed node and builds `nodes`.
    virtual void createNodes();
    // createNodes, then reads `_data` into the nodes' routes.
    virtual void setNodePaths();
    // Writes `_data` to OUTPUT_FILE in the user's data folder.
    virtual bool saveToFile();

    // The file text for these nodes: one entry per ordered pair of distinct
    // nodes, sources in list order, routes found by the search over the
    // nodes' `neighbours`.
    static std::string writeGraph(const PathNode::Route& nodes);
    // The editor's writer: the file text for the path nodes placed in the
    // level grid (Map), named and linked as the level will place them.
    // Needs no level running; leaves no node or finder behind.
    static std::string writeLevelGraph();
    // The search graph of these nodes.
    static std::shared_ptr<Grid> buildGrid(const PathNode::Route& nodes);

    static std::shared_ptr<PathFinder> getInstance() { return pathfinder; }
    // Over the finder's nodes; null when there is no finder, its nodes do
    // not exist yet, or nothing matches.
    static std::shared_ptr<PathNode> getNodeByName(const std::string& name);
    static std::shared_ptr<PathNode> closestNode(const GameObject* object);
};
