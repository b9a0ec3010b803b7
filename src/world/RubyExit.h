#pragma once

#include "world/GameObject.h"

// The end-of-level ruby exit (stand-in: carries its type id only).
class RubyExit : public GameObject {
public:
    RubyExit();
};
