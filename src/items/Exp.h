#pragma once

#include "world/GameObject.h"

// An experience pickup (stand-in).
class Exp : public GameObject {
public:
    Exp();
};
