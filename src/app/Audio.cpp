#include "app/Audio.h"

bool Audio::mutedMusic = false;

void Audio::update() {}

void Audio::muteMusic() { mutedMusic = !mutedMusic; }

void Audio::loopMusic(const std::string&, Float, Float, bool) {}

void Audio::playSound(const std::shared_ptr<SoundEffect>& /*sound*/) {}

void Audio::playHitSound() {}
