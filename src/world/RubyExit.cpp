#include "world/RubyExit.h"

#include "world/Sprites.h"

RubyExit::RubyExit() { type = Sprites::RUBY_EXIT; }
