#include "quests/OptionWheel.h"

#include "graphics/BitmapFont.h"

std::shared_ptr<BitmapFont> OptionWheel::font;
