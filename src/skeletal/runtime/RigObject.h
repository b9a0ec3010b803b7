#pragma once

#include "world/GameObject.h"

// A free-standing skeletal animation placed with the level editor (type id
// 80). Its editor properties name the skeleton ("Rig"), the skin, the looping
// animation, a mirror switch, whole-pixel x and z offsets and a random start
// switch. The flag byte of its level cell picks its drawing layer; on the two
// back layers it moves with a parallax offset and a blue-grey tint.
class RigObject : public GameObject {
public:
    RigObject();

    // Parallax factor: 0.13 on layer 0, 0.08 on layer 1, 0 otherwise.
    Float offSet = 0;

    // Builds the skeleton from the properties (none when "Rig" is empty: the
    // object then draws as a plain object), applies flip, offsets and the
    // cell's layer, and places the skeleton.
    void start() override;
    // Parallax draw offsets on layers 0 and 1, then the inherited update.
    void update() override;
};
