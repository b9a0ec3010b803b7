#include "enemies/PathNode.h"

#include "world/Sprites.h"

PathNode::PathNode() { type = Sprites::PATH_NODE; }
