#pragma once

#include "world/GameObject.h"

// A one-tile block opened and closed through linkages. Closed it fills its
// cell with a solid tile; it opens at once, restoring the cell, with a pop
// and a spin away; asked to close it waits until nothing stands in the
// doorway, then grows back in with a half turn. Every trigger reaches the
// door's own linkages 5 frames later (the countdown waits while the door
// waits to close).
//
// States: STATE_ON closed, STATE_OFF open, STATE_ANTICIPATION waiting to
// close.
class Door : public GameObject {
public:
    static constexpr Int RELAY_FRAMES = 5;

    Door();

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    // Where the closed door's spring pulls both scales.
    Float targetScale = 0;
    // Map::TILE_WATER when the door's cell held water at start, else 0.
    Int prevTile = 0;

    void start() override;
    void changeState(Int newState, bool extra = false) override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
    virtual void openDoor();
    virtual void closeDoor();

private:
    void openingAnimation();
    bool doorwayBlocked() const;
    bool sawInDoorway() const;
};
