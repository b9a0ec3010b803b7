#include "app/Audio.h"

void Audio::playSound(const std::shared_ptr<SoundEffect>& /*sound*/) {}

void Audio::playHitSound() {}
