#pragma once

#include "ui/Overlay.h"

// The boss health bar (stand-in: shows nothing).
class BossHUD : public Overlay {};
