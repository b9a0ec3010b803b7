#pragma once

#include "world/GameObject.h"

// The blob of a blue ghost. It floats up, hovers 200 pixels above the nearest
// hittable object of another team, turns upside down and drops: it bounces
// off a target it hits (hurting it by 1) or off the point 200 pixels under
// where the target stood, or splashes on the ground and lies there for 60
// frames. Three hit points. Hanging out of a sword's reach, it is fair only
// when seen coming: its shadow lies on the floor under it, and through the
// second it hangs still before its drop, and the drop itself, the floor it
// will strike blinks, so a player who looks down in time steps out.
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
    // Frames it hangs still, upside down, before it drops.
    static constexpr Int WIND_UP_FRAMES = 60;
    // How far down the floor under it is looked for, in rows.
    static constexpr Int FLOOR_SEARCH_ROWS = 8;

    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    virtual void animate();
    // The width of the floor its drop is marked on: where a player standing
    // would be struck.
    Float markWidth() const { return 2 * width; }

private:
    void updateIdle();
    // True when the frame ends at once.
    bool updateCombat();
    bool updateDrop();
    bool groundBelow() const;
    void bounce();
    void splash();
};
