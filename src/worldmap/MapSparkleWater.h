#pragma once

#include "world/GameObject.h"

// A sparkle on world-map water (stand-in: shows nothing).
class MapSparkleWater : public GameObject {};
