#pragma once

#include <memory>

#include "world/GameObject.h"

class UnderwaterHoop;

// The back half of a hoop: it copies its hoop's scale, height and visibility
// every frame (its x stays where it was made).
class UnderwaterHoopBack : public GameObject {
public:
    explicit UnderwaterHoopBack(const std::shared_ptr<UnderwaterHoop>& hoop);

    void update() override;
};
