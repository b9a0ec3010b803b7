#pragma once

#include <memory>

#include "world/GameObject.h"

// The ruby box of a boss level (stand-in: there is none yet, so
// getInstance always gives none; the bosses work replaces it).
class RubyBox : public GameObject {
public:
    // The ruby box of the current level, or none.
    static std::shared_ptr<RubyBox> getInstance();
};
