#include "items/Exp.h"

Exp::Exp() = default;
