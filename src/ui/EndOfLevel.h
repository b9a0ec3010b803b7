#pragma once

#include <memory>

#include "ui/Overlay.h"

class BitmapFont;

// The end-of-level results panel (stand-in: shows nothing, never finishes;
// it stays until the level screen is cleared).
class EndOfLevel : public Overlay {
public:
    static std::shared_ptr<BitmapFont> font;
    void clear() override { font = nullptr; }
};
