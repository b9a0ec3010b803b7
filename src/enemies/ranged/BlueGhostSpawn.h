#pragma once

#include "world/GameObject.h"

// The blob of a blue ghost. It floats up, hovers 200 pixels above the nearest
// hittable object of another team, turns upside down and drops: it bounces
// off a target it hits (hurting it by 1) or off the point 200 pixels under
// where the target stood, or splashes on the ground and lies there for 60
// frames. Three hit points.
class BlueGhostSpawn : public GameObject {
public:
    BlueGhostSpawn(Int team, Float vx, Float vy);

    // Speed limit while hovering, and the steering per frame.
    Int speed = 2;
    Float acceleration = 0.1;
    // Direction of the frame wobble.
    Int animDir = 1;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float spring = 0.1;
    Float scaleFriction = 0.9;
    // The lowest y it may fall to.
    Float targetY = 0;
    Int showParticle = 0;

    static constexpr Float HOVER = 200;

    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    virtual void animate();

private:
    void updateIdle();
    // True when the frame ends at once.
    bool updateCombat();
    bool updateDrop();
    bool groundBelow() const;
    void bounce();
    void splash();
};
