#include "ui/EndOfLevel.h"

#include "graphics/BitmapFont.h"

std::shared_ptr<BitmapFont> EndOfLevel::font;
