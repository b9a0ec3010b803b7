#include "app/App.h"

bool App::keyUp(Int) { return false; }
