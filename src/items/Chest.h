#pragma once

#include <memory>

#include "world/GameObject.h"

class ControlInstruction;

// A treasure chest placed in a level. A dry player standing at it while it
// is on the ground sees the activate prompt and opens it by activating; a
// swimming player or a remote control opens it by touch. Opening throws out
// three pickups (a quest item first while the area's collect quest runs)
// and triggers the linked objects 19 frames later. It falls and squashes on
// landing; an opened chest stays in STATE_OFF with `activating` set, the
// on status a four-light block counts.
class Chest : public GameObject {
public:
    Chest();

    Int IMAGE_OPEN = -1;
    Float yScaleSpeed = 0;
    Float xScaleSpeed = 0;
    // The activate prompt while it exists.
    std::shared_ptr<ControlInstruction> controlinstruction;
    // A dry player is at the chest this frame.
    bool showInstruction = false;

    void start() override;
    void die() override;
    void verticalCollision(Int direction) override;
    void update() override;
    void clear() override;

    virtual void openMe(const std::shared_ptr<GameObject>& opener);

    // True when the chest of the current area and level set yields the
    // quest item. On the moon an arena's chest (fromArena) stands in for the
    // chests of 5-1, which hold the ghost's coins: only while 5-1 has no maps.
    static bool questItemDue(bool fromArena = false);

private:
    // True when the chest was opened.
    bool updateClosed();
    void updateOpened();
    void dismissPrompt();
};
