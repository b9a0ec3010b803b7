#pragma once

#include "world/GameObject.h"

// A floor pad held down by whatever hittable object stands on it (or by a
// dropping crusher block). It fires its linkages when it goes down and again
// when it comes back up, after its hold time without a holder; a 20-frame
// pause follows each change before it looks for a holder again.
class PressurePad : public GameObject {
public:
    static constexpr Int PAUSE_FRAMES = 20;

    PressurePad();

    Int scaleIn = 0;
    // Frames the pad stays down after its holder has left ("hold timer").
    Int holdTime = 0;
    // Set when the pad fires or takes a trigger; cleared every update.
    bool dontTrigger = false;
    Float scaleSpeed = 0;
    Int holdTimer = 0;

    void start() override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    // One pass over a list of candidates, made by `walk(box, test, act)`:
    // every one overlapping the pad's box fires the linkages and the last
    // becomes the holder.
    template <class Walk>
    void pressBy(Walk walk);
    void fire();
};
