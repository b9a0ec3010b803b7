#pragma once

#include <memory>
#include <string>
#include <vector>

#include "items/LitBomb.h"

// The thrown bomb: flies under gravity, hops at a fixed height off floors,
// bounces off walls, spins with its speed and sparks at its fuse tip. It
// explodes when its 120-frame fuse runs out (the fuse stops in water) or when
// it touches an enemy; an enemy that reflects bombs knocks a fresh bomb back
// once. The special bombs derive from it and replace the contact rule or the
// detonation.
class Bomb : public LitBomb {
public:
    static constexpr Int FUSE = 120;

    // Every bomb that has started and not been cleared, in start order.
    static std::vector<std::shared_ptr<Bomb>> bombs;

    Bomb(Int team, Float vx, Float vy);

    // An update in which it was above 1 stops after the scale spring.
    Int pause = 0;
    // While 0 or more the bomb cannot be reflected.
    Int reflectDelay = 0;
    Float targetScale = 1.0;

    void start() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;
    void clear() override;

    // The contact rule, once per unfrozen frame.
    virtual void collideWithEnemy();
    // Ends the bomb; does nothing once it is about to be cleared, so a bomb
    // explodes once.
    virtual void detonate();

protected:
    // True once the bomb is on its way out (state -2).
    bool spent() const { return state == -2; }
    // What touching the object does: detonation, or a reflection off a
    // bomb-reflecting enemy.
    void touch(const std::shared_ptr<GameObject>& other);
    // Five stars and two sparkles around the bomb.
    void impactBurst();
    // The visual part of an explosion without its hit box, with the flames
    // of the given image and length.
    void blastShow(const std::string& flameImage, Int flameFrames);
    // The hittable objects of other teams in the 240-pixel square around the
    // bomb that can be hit, are not invincible and do not reflect bombs
    // (with `sunshine`, only those that turn into rabbits). Walks only the
    // entries the hittable list held when it began.
    std::vector<std::shared_ptr<GameObject>> areaTargets(bool sunshine) const;
};
