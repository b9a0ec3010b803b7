#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

// A one-tile block that hops on timers through a cycle of positions: where it
// was placed, then each linked object's place (the linked objects only mark
// positions and are hidden). At each position it materialises once the cell
// is free of bodies, bees and saws, blocks the cell with a solid tile, stays,
// warns for 60 frames by trembling and flashing a ghost at its next position,
// and vanishes. The two intervals alternate by count of stays.
//
// States: STATE_OFF materialising, STATE_IDLE solid and resting,
// STATE_MOVING the warning.
class MoveBlock : public GameObject {
public:
    static constexpr Int WARNING_FRAMES = 60;
    // Frames before a materialising block may become solid, and before a
    // solid block is drawn.
    static constexpr Int APPEAR_FRAMES = 15;

    MoveBlock();

    // The tile found in the first cell; every cell the block leaves gets it
    // back.
    Int prevTile = 0;
    Int initialInterval = 0;
    Int interval = 0;
    Int intervalPhase = 0;
    std::vector<FloatPoint> positions;
    Int position = 0;
    bool getLink = false;
    bool showNext = false;
    Float scaleSpeed = 0;
    Float scale = 1.0;
    // The shrinking copy left at the previous position.
    Float scaleOut = 0;
    Float ScaleOutSpeed = 0.07;
    // Frames since the block entered its state (runs on into the warning).
    Int wait = 0;
    Int returnInterval = 0;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // Builds the positions from the linkages; called by the first update.
    virtual void getLinkages();

private:
    void updateMaterialising();
    void updateResting();
    void updateWarning();
    void spring();
    bool cellBlocked() const;
    void blockCell();
    void writeCell(Int tile);
    void smokePuff(const FloatPoint& at, Int puffLayer);
    const FloatPoint& previousPosition() const;
    const FloatPoint& nextPosition() const;
    void drawAt(Float px, Float py, Float drawAlpha, Float drawRotation, Float sx, Float sy);
};
