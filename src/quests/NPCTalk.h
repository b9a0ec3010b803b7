#pragma once

#include "world/GameObject.h"

// A talking character (stand-in: carries its type id only).
class NPCTalk : public GameObject {
public:
    NPCTalk();
};
