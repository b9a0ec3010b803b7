#pragma once

#include <memory>

#include "world/GameObject.h"

class Player;

// The player's pet rock: carried invisibly, thrown forward, up or down, it
// bounces back from the first tile it meets or when its flight time is over,
// homes back through walls and strikes the enemies it passes, at most once
// every 10 frames. Sent by a console it flies straight at the console's
// target. Always one of the camera targets.
class Rock : public GameObject {
public:
    explicit Rock(const std::shared_ptr<Player>& player);

    // Not an owner: the player owns its rock.
    std::weak_ptr<Player> player;
    Int attackDelay = 0;
    Int maxSpeed = 15;
    Float acceleration = 1.5;
    Float yScaleSpeed = 0;
    // Axis of the throw: 0 horizontal, 1 vertical.
    Int dir = 0;
    Float spinRotation = 0;
    // 1 up, -1 down, 0 forward.
    Int upwards = 0;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = true) override;
    void update() override;

    virtual void attack(const std::shared_ptr<GameObject>& target);
    virtual void throwRock(Int upwards = 0);
    virtual void effects();

private:
    Int level() const;
    void trail();
    void spin();
    void strikeTest();
};
