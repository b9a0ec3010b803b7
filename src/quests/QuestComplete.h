#pragma once

#include "ui/Overlay.h"

// The quest-complete banner (stand-in: shows nothing).
class QuestComplete : public Overlay {};
