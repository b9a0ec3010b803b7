#include "levelobjects/TestDummy.h"

#include "world/Sprites.h"

TestDummy::TestDummy() { type = Sprites::TEST_DUMMY; }
