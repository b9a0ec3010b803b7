#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/GameObject.h"

// The walking extra of scripted scenes: a skeleton-animated character that
// stands idle, or walks (running when far) to a given object and stops next
// to it. Created in code by quest scenes and bosses, named by its creator;
// the dialogue finds it by that name to let it speak.
class Animationcat : public GameObject {
public:
    static constexpr Int STATE_IDLE = 0;
    static constexpr Int STATE_MOVING = 2;
    // Arrival distance and the distance beyond which the actor runs.
    static constexpr Float ARRIVE_DISTANCE = 80;
    static constexpr Float RUN_DISTANCE = 320;

    // The live actors in the order they started.
    static std::vector<std::shared_ptr<Animationcat>> animationcats;

    explicit Animationcat(std::string rigName, Float moveSpeed = 1, std::string rigSkin = "", Float rigScale = 1,
                          std::string runningAnimation = "running", std::string walkingAnimation = "walking",
                          Int facingDir = 1);

    std::string rigName;
    std::string rigSkin;
    Float rigScale = 1;
    std::string runningAnimation;
    std::string walkingAnimation;
    Float moveSpeed = 1;
    // 1 for a skeleton drawn facing right, -1 for one drawn facing left.
    Int facingDir = 1;

    // The first live actor with this name, or none.
    static std::shared_ptr<Animationcat> getByName(const std::string& name);

    void start() override;
    // Walks to the object (a null object is refused with a trace).
    void goToGameObject(const std::shared_ptr<GameObject>& object);
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;

private:
    void play(const std::string& animation);
};
