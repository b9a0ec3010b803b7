#pragma once

#include <memory>

#include "items/Loot.h"

// The quest item of an area's collect quest, thrown out of chests: a loot
// pickup showing the area's quest item whose collection counts toward the
// area's collect quest. Areas without a quest item keep the loot's image.
class QuestLoot : public Loot {
public:
    // An extra argument a caller passes is ignored.
    explicit QuestLoot(Int ignored = -1);

    void start() override;
    void collectMe(const std::shared_ptr<GameObject>& collector) override;

    // The tile index in the game pack of the current area's quest item, -1
    // for an area without one.
    static Int getImage();
    // The current area's quest item image name, or null.
    static const char* imageName();
};
