#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

class ControlInstruction;

// A floating anchor the player hooks onto. Passive: the players' grapple
// search writes its state (STATE_ON chosen, STATE_OFF not chosen) and the
// point shows it, popping in size on a change, with a button prompt while
// chosen. Placed hidden ("Start Visible?[b]") it appears on a trigger,
// growing from nothing.
class GrapplePoint : public GameObject {
public:
    GrapplePoint();

    // Every started point; the grapple search walks it.
    static std::vector<std::shared_ptr<GrapplePoint>> grapplePoints;

    std::shared_ptr<ControlInstruction> controlinstruction;
    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Float bob = 0;
    // The words under the key while its player stands: the grapple fires
    // only in the air.
    static constexpr const char* JUMP_FIRST = "jump first";

    void start() override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

private:
    void updateChosen();
    void updateNotChosen();
    void showWhenToPress();
};
