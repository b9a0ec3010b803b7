#pragma once

#include "world/GameObject.h"

// A remote-control switch (stand-in: carries its type id only).
class RemoteControlSwitch : public GameObject {
public:
    RemoteControlSwitch();
};
