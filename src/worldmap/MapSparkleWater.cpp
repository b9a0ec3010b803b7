#include "worldmap/MapSparkleWater.h"

#include <cmath>

#include "world/Utils.h"

MapSparkleWater::MapSparkleWater() {
    fileName = "MapWater";
    layer = 1;
}

void MapSparkleWater::start() {
    GameObject::start();
    cos = Utils::randomInt(5);
}

// It moves only itself: the base update (water, skeleton) has nothing to do.
void MapSparkleWater::update() {
    x += std::cos(cos);
    y += std::sin(cos);
    alpha = std::cos(cos) * 0.5 + 0.5;
    cos += 0.1;
}
