#pragma once

#include <memory>

#include "world/GameObject.h"

// The basket a winged key is delivered to. A carrier touching it hands the
// key over; the key flies in and, as it arrives (its flight time is copied
// into the basket's countdown), the basket opens, sends hearts up and
// triggers its linked objects. It can start hidden and be brought in by a
// linkage; once visible, triggers pass on to its own linked objects.
class CatKeyBasket : public GameObject {
public:
    CatKeyBasket();

    // 1 growing in, -1 hidden or shrinking away, 0 visible from the start.
    Int scaleIn = 0;
    Float yScaleSpeed = 0;
    Float xScaleSpeed = 0;
    // Frames of hearts left after opening.
    Int heartCount = 0;

    void start() override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    void updateWaiting();
    void updateReceiving();
    void hearts();
};
