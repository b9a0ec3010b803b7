#include "app/Options.h"

void Options::load() {}
