#pragma once

#include "platform/Numbers.h"

// The quest item of an area's collect quest (stand-in: the image lookup the
// level screen's counter uses; the set piece replaces it).
class QuestLoot {
public:
    // The tile index in the game pack of the current area's quest item, -1
    // for an area without one.
    static Int getImage();
};
