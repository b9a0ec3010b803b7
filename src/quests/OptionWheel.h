#pragma once

#include <memory>

#include "ui/Overlay.h"

class BitmapFont;

// The two-answer choice wheel of a dialogue (stand-in: shows nothing).
class OptionWheel : public Overlay {
public:
    static std::shared_ptr<BitmapFont> font;
    // True when the wheel has finished; the level screen then drops it
    // without calling clear.
    bool clearMe = false;
};
