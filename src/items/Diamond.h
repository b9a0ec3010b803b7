#pragma once

#include "world/GameObject.h"

// A diamond reward handed out by a conversation (stand-in: an object with no
// behaviour of its own).
class Diamond : public GameObject {
public:
    Diamond();
};
