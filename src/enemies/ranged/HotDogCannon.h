#pragma once

#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class SimpleDrawTriangle;

// A flying hot dog with a cannon. It hovers until a player comes within 320
// pixels, then hops between seven stations around that player, now and then
// aims, winds up for 30 frames and fires a rainbow beam for 40 frames that
// ends at the first solid cell on its line, at most 800 pixels from the
// mouth, and knocks back every player it crosses; a 30-frame cool-down
// follows. A surviving hit dazes it for 20 frames. With "Include on
// camera[b]" other than "false" it joins the camera while hunting; its death
// fires its linkages.
class HotDogCannon : public GameObject {
public:
    HotDogCannon();

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float bob = 0;
    Int IMAGE_WINGS = -1;
    Int IMAGE_CANNON = -1;
    Int IMAGE_IMPACT = -1;
    Int wingFrames = 0;
    Int wingFramesDir = 0;
    Float aim = 0;
    // The end point of the beam.
    Float targetX = 0;
    Float targetY = 0;
    std::shared_ptr<SimpleDrawTriangle> rainbowBeam;
    Int position = 0;
    // Station offsets from the target's position.
    std::vector<FloatPoint> positions;
    // Countdown before a shot may be aimed; 0 at first, so the first aim may
    // come on the first hunting frame.
    Int aimTimer = 0;
    Float whiteImpactScale = 1;
    Float whiteImpactX = 0;
    Float whiteImpactY = 0;
    Float whiteImpactScaleCos = 0;
    Float whiteImpactTargetScale = 1;

    static constexpr Int NOTICE = 320;
    static constexpr Int BEAM_LENGTH = 800;
    static constexpr Float BEAM_DAMAGE = 3;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // Steers toward the current station around the target.
    virtual void moving();
    // Draws a new station.
    virtual void newPosition();

    // The cannon's mouth, the beam's direction from it and the muzzle.
    FloatPoint mouth() const;
    FloatPoint muzzle() const;
    bool includeOnCamera() const;

private:
    // Returns true when the update ends at once.
    bool updateIdle();
    void updateHunting();
    void updateWindUp();
    void updateFiring();
    void settleAfter();
    void faceBeamEnd();
    void removeBeam();
};
