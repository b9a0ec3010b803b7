#include "bosses/RubyBox.h"

std::shared_ptr<RubyBox> RubyBox::getInstance() { return nullptr; }
