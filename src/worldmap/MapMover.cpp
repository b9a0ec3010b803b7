#include "worldmap/MapMover.h"

MapMover::MapMover() = default;

MapMover::MapMover(Params params) : params(std::move(params)) {}
