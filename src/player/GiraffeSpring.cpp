/*
 * Moves a neck point one damped spring step per axis, updating the speed before the position.
 */
#include "player/GiraffeSpring.h"

GiraffeSpring::GiraffeSpring(Float x, Float y, Float) : x(x), y(y) {}

void GiraffeSpring::updatePosition(Float targetY, Float targetX) {
    ySpeed = ySpeed + yTension * (y - targetY) - yDampening * ySpeed;
    xSpeed = xSpeed + xTension * (x - targetX) - xDampening * xSpeed;
    y -= ySpeed;
    x -= xSpeed;
}
