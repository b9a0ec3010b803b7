#pragma once

#include "ui/Overlay.h"

// The ransom-note overlay of a quest scene (stand-in: shows nothing).
class QuestRansomNote : public Overlay {};
