#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class Anim;
class GameObject;
class Player;

// Rules shared by the objects that begin and end a stay in a place.
namespace LevelEdge {

// The flag byte of the object's own cell sets its facing; outside towns the
// camera may run 240 pixels past it. Returns the flag byte.
Int faceByCellFlag(GameObject& object, bool widenCameraInTowns = false);

// The scale spring back to 1: v = (v + (1 - s) * 0.1) * damping, s += v;
// snapped to 1 strictly between 0.99 and 1.01 when `snap` is set.
void spring(Float& scale, Float& speed, Float damping = 0.9, bool snap = true);

// The rising spark of entrances and exits. Its speed takes a random draw
// here, before the caller draws the position it adds the spark at
// (important, started), so the draws come in that order.
std::shared_ptr<Anim> riseParticle(const std::string& image, Int layer, Float fade = 0.01, Float baseSpeed = -1);

// A property as a whole number; `fallback` when absent or not one.
Int wholeNumber(const GameObject& object, const std::string& key, Int fallback, bool* found = nullptr);

// The place a town edge leads to: its "Destination" property, or the world
// map (900) with a trace when that is missing or not a number, since no
// level file can belong to such a destination.
Int destination(const GameObject& edge);

// The first player touching `edge` who is not already leaving the level
// (through an edge or a ruby exit) finishes the level there: the exit sound
// plays and the player walks to the edge's x.
// Returns that player, or null when nobody touches it.
std::shared_ptr<Player> finishLevelAt(const GameObject& edge);

// Places the camera with the object at the stage centre, clamped by the
// screen locks, and the frame that keeps players in view with it.
void centreCamera(const GameObject& object);

// The tutorial's place, and the lighthouse town its story leads to.
constexpr Int TUTORIAL_PLACE = 921;
constexpr Int AFTER_TUTORIAL_PLACE = 903;

// Sets the game up to leave the tutorial for the lighthouse town: the play
// statistics start there, the tutorial's music stops, and the players arrive
// at the town's left edge, whichever side the last town edge taken before the
// tutorial named. The caller starts the screen change.
void headForLighthouse();

}  // namespace LevelEdge
