#include "ui/Ink.h"

std::vector<std::shared_ptr<Ink>> Ink::inks;
