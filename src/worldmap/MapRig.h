#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class GameObject;
class Rig;

// Rules shared by the world-map objects: their skeletons, which must never
// end the map when an asset is missing, and distances on the ground plane.
namespace MapRig {

// The skeleton `name` for the owner, or none with a trace when it cannot be
// loaded (a missing or bad skeleton file leaves the object without one).
std::shared_ptr<Rig> load(GameObject& owner, const std::string& name, Float scale, const std::string& animation,
                          const std::string& skin = "");

// The animation playing on the owner's track 0; "" without a skeleton.
std::string current(const GameObject& owner);
// Plays (or, with `queue`, appends) the animation when the skeleton has it.
void play(GameObject& owner, const std::string& animation, bool loop, bool restart = false);
void queue(GameObject& owner, const std::string& animation, bool loop);
// Shows the attachment in the slot; a name the skeleton lacks is traced.
void attach(GameObject& owner, const std::string& slot, const std::string& attachment);

// Two digits with a leading "0" below 10 ("Hat00" + "07").
std::string twoDigits(Int n);

// The distance between two objects' (x, z) ground points.
Float distance(const GameObject& a, const GameObject& b);

// A location or harbour joins the camera's targets when a token comes
// nearer than CAMERA_JOIN and leaves them when it is farther than
// CAMERA_LEAVE.
constexpr Float CAMERA_JOIN = 240;
constexpr Float CAMERA_LEAVE = 280;
// The speed of a token crossing the water between two harbours.
constexpr Float CROSSING_SPEED = 10;

}  // namespace MapRig
