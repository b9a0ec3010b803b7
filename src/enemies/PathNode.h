#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

// A path node (stand-in: carries its type id only; no node is found by name).
class PathNode : public GameObject {
public:
    PathNode();

    // The placed node of that name, or null.
    static std::shared_ptr<PathNode> getNodeByName(const std::string& name);
};
