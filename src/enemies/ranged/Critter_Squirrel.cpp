/*
 * Runs after the rabbit's constructor, replacing its type, image and height of 50.
 */
#include "enemies/ranged/Critter_Squirrel.h"

#include "world/Sprites.h"

Critter_Squirrel::Critter_Squirrel() {
    type = Sprites::CRITTER_SQUIRREL;
    fileName = "critter_squirrel";
    height = 38;
}
