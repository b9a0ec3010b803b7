#include "levelobjects/RemoteControlConsole.h"

#include "world/Sprites.h"

RemoteControlConsole::RemoteControlConsole() { type = Sprites::REMOTE_CONTROL_CONSOLE; }
