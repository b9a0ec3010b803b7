#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

class Player;

// A remote-controlled object (stand-in: its type id and the list of live
// instances that hit boxes daze).
class RemoteControl : public GameObject {
public:
    RemoteControl();

    static std::vector<std::shared_ptr<GameObject>> remotecontrols;

    // The player steering it, or null.
    std::shared_ptr<Player> player;
};
