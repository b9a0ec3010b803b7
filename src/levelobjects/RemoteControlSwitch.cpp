#include "levelobjects/RemoteControlSwitch.h"

#include "world/Sprites.h"

RemoteControlSwitch::RemoteControlSwitch() { type = Sprites::REMOTE_CONTROL_SWITCH; }
