#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class GameObject;

// The effects the pickups share: the collect burst (four particles and the
// "coinGet0001" flash) and the damped scale spring toward a rest scale.
class PickupEffects {
public:
    // Four particles of the image from the object's middle, on its layer.
    static void collectParticles(const GameObject& object, const std::string& particleImage);
    // The "coinGet0001" flash at the object's middle.
    static void coinGetFlash(const GameObject& object);
    // Both, particles first.
    static void collectBurst(const GameObject& object, const std::string& particleImage);
    // speed = (speed + (rest - scale) * stiffness) * damping; scale += speed.
    static void spring(Float& scale, Float& speed, Float stiffness, Float damping, Float rest = 1.0);
    // The editor property "visible[b]" is present and not "true".
    static bool startsHidden(const GameObject& object);
    // Calls linkageTrigger on each non-empty linked object, holding the list
    // for the duration (a trigger may clear the object).
    static void triggerLinkages(GameObject& object, const std::shared_ptr<GameObject>& source = nullptr);
};
