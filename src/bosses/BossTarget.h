#pragma once

#include <memory>

class GameObject;

// How the tree boss's fists and treelings pick the player they go for. In a
// two-player game the choice is made again every frame: the nearer in x of
// the first two live players (the second on a tie), or the one present when
// only one is left. In a one-player game the main player is taken once and
// kept. With no player at all the part has no target.
class BossTarget {
public:
    // Updates `part.target` and returns it (null when there is none).
    static std::shared_ptr<GameObject> choose(GameObject& part);
};
