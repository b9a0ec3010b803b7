#pragma once

#include "world/GameObject.h"

// A test dummy (stand-in: carries its type id only).
class TestDummy : public GameObject {
public:
    TestDummy();
};
