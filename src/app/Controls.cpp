#include "app/Controls.h"

Float Controls::mouseX = 0;
Float Controls::mouseY = 0;

void Controls::init() {}
void Controls::update() {}
