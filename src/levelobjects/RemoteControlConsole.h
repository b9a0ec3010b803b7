#pragma once

#include "world/GameObject.h"

// A remote-control console (stand-in: carries its type id only).
class RemoteControlConsole : public GameObject {
public:
    RemoteControlConsole();
};
