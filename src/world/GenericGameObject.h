#pragma once

#include <string>

#include "world/GameObject.h"

// A placeholder that a level uses to place a world object of a class without
// a type id: its "Game Object" property names the class. When the level's
// linkages are wired it creates the named object in its place, hands over
// its linkages and its "Name", and removes itself. When the made object's
// start raises, that object leaves the table again and the error goes on to
// the caller, which leaves the placeholder out with a trace.
class GenericGameObject : public GameObject {
public:
    GenericGameObject();

    // The class name of a "Game Object" value: its first character in upper
    // case, the rest unchanged.
    static std::string className(const std::string& value);
    // True when the "Game Object" property names a class that can be created.
    bool createsObject() const;

    void gotLinkages() override;
};
