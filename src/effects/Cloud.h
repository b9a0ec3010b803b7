#pragma once

#include "world/GameObject.h"

// A slowly drifting cloud of the world map, drawn as a pair: the cloud
// ("mapCloud", layer -1) and a companion object showing its upper image
// ("mapCloudMain", layer 3), kept in `target`. It wraps from the map's left
// edge to beyond its right one and from its top back to the bottom. The
// level screen adds ten when a place starts.
class Cloud : public GameObject {
public:
    Cloud();

    void start() override;
    void update() override;
};
