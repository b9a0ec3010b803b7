#pragma once

#include <memory>

#include "platform/Geometry.h"
#include "platform/Numbers.h"

class GameObject;

// Rules that the shooters, throwers and critters of this folder share: the
// direction flag of the cell an object was placed in, the squash spring, the
// alert sign, aim points, frame counters and the flight of thrown debris.
namespace RangedRules {

// The direction-flag byte of the object's own cell; 0 outside the grid (an
// object made at run time may stand there).
Int cellFlag(const GameObject& object);

// Flag 2 faces right (1), flag 1 left (-1); any other flag keeps the facing.
// Returns the flag.
Int faceByCellFlag(GameObject& object);

// One step of a squash spring back to 1: speed = (speed + (1 - scale) *
// stiffness) * friction, then scale += speed.
void spring(Float& scale, Float& speed, Float friction, Float stiffness = 0.1);

// The critters' squash spring on both axes, then the draw offset that keeps
// the base of the image in place: vo = h - yScale * h, h half the frame
// height.
void squash(GameObject& object, Float& xSpeed, Float& ySpeed, Float stiffness, Float friction);

// A critter's coin: a Loot of random kind at its position, important and
// started.
void dropLoot(const GameObject& object);

// The "exclamation_mark" sign over an object that has noticed a player:
// it follows the object `yOffset` pixels from its position and is added at
// (x, y - height - 30).
void exclaim(GameObject& object, Int yOffset);

// The centre of a target: half its height above its position.
FloatPoint centre(const GameObject& target);
// The same, but a centred target's own position is its middle already.
FloatPoint aimPoint(const GameObject& target);

// A frame counter that compares the value before its increment: true when
// that value was `limit` or more.
bool countUp(Int& counter, Int limit);
// A countdown that expires when the value before its decrement was 1 or
// less; a countdown set to N expires on its N-th call.
bool countDown(Int& counter);

// Adds a debris piece with the default flags and, when the table took it,
// sends it flying: vx = randomInt(spread) - randomInt(spread), then
// vy = -10 - randomInt(10). A piece the full table refused gets nothing.
void throwDebris(const std::shared_ptr<GameObject>& piece, Int spread, Float x, Float y, Float z,
                 bool important = true, bool start = false);

// Fifteen block fragments, five rounds of the three "BreakBlockParticle"
// images, thrown up from the object's bottom edge anywhere across its width
// (a broken cutlass, a ghost blob bursting on the floor); `start` starts
// each piece as it is added.
void breakIntoBlockDebris(const GameObject& object, bool start = false);

}  // namespace RangedRules
