#include "app/Audio.h"

bool Audio::mutedMusic = false;

void Audio::update() {}

void Audio::muteMusic() { mutedMusic = !mutedMusic; }

void Audio::loopMusic(const std::string&, Float, Float, bool) {}
