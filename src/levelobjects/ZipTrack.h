#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// The rope of a zip line: two straight segments from each end to a kink
// point. At rest the kink springs to the middle of the rope; while somebody
// rides it, the kink follows the rider 50 px above its feet.
class ZipTrack : public GameObject {
public:
    explicit ZipTrack(const std::vector<std::shared_ptr<GameObject>>& waypoints);

    // The building end first, the far end second.
    std::vector<std::shared_ptr<GameObject>> waypoints;
    Float left = 0, right = 0, top = 0, bottom = 0;
    Float scaleWidth = 0;
    // How far above its target the kink is drawn: 50 ridden, 0 at rest.
    Int lineTension = 50;
    // The kink point at rest; owned here, never in the object table.
    std::shared_ptr<GameObject> myTarget;
    Float yScaleSpeed = 0, xScaleSpeed = 0;

    void start() override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // A rider (the kink follows it) or null (the kink springs back).
    virtual void giveTarget(const std::shared_ptr<GameObject>& obj);

private:
    void drawSegment(const GameObject& end, Float kx, Float ky, Float r, Float g, Float b);
};
