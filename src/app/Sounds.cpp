#include "app/Sounds.h"

void Sounds::init() {}
