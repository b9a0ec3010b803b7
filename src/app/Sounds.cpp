#include "app/Sounds.h"

std::shared_ptr<SoundEffect> Sounds::die;
std::shared_ptr<SoundEffect> Sounds::explosion;

void Sounds::init() {}
