#include "levelobjects/ZipLine.h"

#include "world/Sprites.h"

ZipLine::ZipLine() { type = Sprites::ZIP_LINE; }
