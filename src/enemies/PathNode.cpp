#include "enemies/PathNode.h"

#include "world/Sprites.h"

PathNode::PathNode() { type = Sprites::PATH_NODE; }

std::shared_ptr<PathNode> PathNode::getNodeByName(const std::string&) { return nullptr; }
