#pragma once

#include "enemies/ranged/Critter_Rabbit.h"

// A squirrel: a rabbit with its own image and a lower box.
class Critter_Squirrel : public Critter_Rabbit {
public:
    Critter_Squirrel();
};
