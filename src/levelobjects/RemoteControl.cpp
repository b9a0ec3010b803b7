#include "levelobjects/RemoteControl.h"

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<GameObject>> RemoteControl::remotecontrols;

namespace {
const bool registered = LevelStatics::add([] { RemoteControl::remotecontrols.clear(); });
}

RemoteControl::RemoteControl() { type = Sprites::REMOTE_CONTROL; }
