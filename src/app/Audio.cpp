/*
 * Picks the music for a place and level, starts it on a looping channel and moves the volumes a
 * step per frame; effects are simply started and not tracked. playGameMusic asks trackFor for the
 * track, fetches it and hands it to loopMusic, which sets the volumes that update then eases.
 * Muting works through the same target volume, so the music fades out only while update keeps
 * being called.
 */
#include "app/Audio.h"

#include "app/Options.h"
#include "app/Sounds.h"
#include "platform/AudioDevice.h"
#include "platform/SoundChannel.h"
#include "world/Utils.h"

namespace {
// A track loops "forever": far longer than anyone listens.
constexpr int MUSIC_LOOPS = 99999;
// Each frame a music volume moves by this fraction of the gap to its target.
constexpr Float EASE = 30;
// The fade-out channel stops once its volume is at or below this.
constexpr Float FADE_END = 0.1;
}  // namespace

std::shared_ptr<Sound> Audio::music;
std::shared_ptr<SoundChannel> Audio::current_music_channel;
std::shared_ptr<SoundChannel> Audio::fadeout_music_channel;
Float Audio::MusicVol = 1.0;
Float Audio::_MusicTargetVol = 1.0;
Float Audio::MusicTargetVol = 1.0;
Float Audio::MusicFade = 1.0;
bool Audio::mutedMusic = false;
std::function<std::shared_ptr<Sound>(const std::string&)> Audio::fetchMusic = AudioDevice::getMusic;

void Audio::reset() {
    music.reset();
    current_music_channel.reset();
    fadeout_music_channel.reset();
    MusicVol = _MusicTargetVol = MusicTargetVol = MusicFade = 1.0;
    mutedMusic = false;
    fetchMusic = AudioDevice::getMusic;
}

void Audio::update() {
    // While muted the music is left alone, unless something has ducked it
    // to 0, which it then still eases toward.
    if (current_music_channel && !(mutedMusic && MusicTargetVol > 0)) {
        // From 0.01 toward 1.2 the first step adds 1.19 / 30, about 0.04, and later steps shrink
        // as the gap closes.
        MusicVol = MusicVol + (MusicTargetVol - MusicVol) / EASE;
        current_music_channel->setVolume(MusicVol);
    }
    if (fadeout_music_channel) {
        // Each frame leaves 29/30 of the volume, which would approach zero without ending, hence
        // the cut at FADE_END: a fade from 1.2 falls below 0.1 after 74 frames.
        MusicFade = MusicFade - MusicFade / EASE;
        fadeout_music_channel->setVolume(MusicFade);
        if (fadeout_music_channel->volume() <= FADE_END) {
            fadeout_music_channel->stop();
            fadeout_music_channel.reset();
        }
    }
}

void Audio::playSound(const std::shared_ptr<Sound>& sound) {
    if (mutedMusic || !sound) return;
    sound->play(0, 0);
}

void Audio::playHitSound() {
    switch (Utils::randomInt(4)) {
        case 0: playSound(Sounds::hit0); break;
        case 1: playSound(Sounds::hit1); break;
        case 2: playSound(Sounds::hit2); break;
        default: playSound(Sounds::hit3); break;
    }
}

void Audio::playCoinSound() { playSound(Utils::randomInt(2) == 0 ? Sounds::coin0 : Sounds::coin1); }

void Audio::playSwipeSound() {
    switch (Utils::randomInt(4)) {
        case 0: playSound(Sounds::swipe0); break;
        case 1: playSound(Sounds::swipe1); break;
        case 2: playSound(Sounds::swipe2); break;
        default: playSound(Sounds::swipe3); break;
    }
}

// Replaces the current track. The old sound needs a second channel to fade on because its own is
// stopped here; a null sound leaves no current channel and no track.
void Audio::loopMusic(const std::shared_ptr<Sound>& sound, Float volume, Float startPosition, bool fade) {
    if (fade) {
        if (music && fadeout_music_channel) {
            fadeout_music_channel->stop();
            fadeout_music_channel.reset();
        }
        // Taken before MusicVol is overwritten below, so the old track fades from the volume it
        // had reached.
        MusicFade = MusicVol;
        // The old track restarts where the new one will start, and fades.
        if (music) {
            fadeout_music_channel = music->play(startPosition, MUSIC_LOOPS);
            fadeout_music_channel->setVolume(MusicFade);
        }
    }
    if (current_music_channel) current_music_channel->stop();
    current_music_channel = sound ? sound->play(0, MUSIC_LOOPS) : nullptr;
    MusicTargetVol = volume;
    _MusicTargetVol = volume;
    MusicVol = fade ? 0.01 : volume;
    if (current_music_channel) {
        // A track started while muted stays at 0, since update skips it as long as its target is
        // above 0.
        current_music_channel->setVolume(mutedMusic ? 0 : MusicVol);
        current_music_channel->setPosition(startPosition);
    }
    // Set last: the fade above still needs the previous track.
    music = sound;
}

Audio::Track Audio::trackFor(Int place, Int level) {
    static const char* const areaTracks[5][3] = {
        {"forest0", "forest1", "forest2"},
        {"piratemusic0", "piratemusic1", "piratemusic2"},
        {"crablantis0", "crablantis1", "crablantis2"},
        {"wasteland0", "wasteland1", "wasteland2"},
        {"moonmusic0", "moonmusic1", "moonmusic2"},
    };
    if (place >= 0 && place <= 4) {
        if (level < 1) return {};
        // Level 1 takes the first track, 2 and 3 the second, later ones the third: place 1 at
        // level 3 gives piratemusic1.
        int index = level == 1 ? 0 : level <= 3 ? 1 : 2;
        return {areaTracks[place][index], 1.2, true};
    }
    if (place == 900 || place == 934 || place == 935) return {"mapMusic", 1.2, false};
    if (place >= 901 && place <= 904) return {"townforest", 0.5, false};
    if (place >= 905 && place <= 908) return {"townpirate", 0.5, false};
    if (place >= 909 && place <= 912) return {"townwastelands", 0.5, false};
    if (place >= 913 && place <= 916) return {"towncrablantis", 0.5, false};
    if (place >= 917 && place <= 920) return {"townmoon", 0.5, false};
    if (place == 921) return {"forest2", 1.2, false};
    if (place == 922 || place == 923 || place == 924 || place == 926) return {"boss0", 1.2, false};
    if (place == 927) return {"boss1", 1.2, false};
    return {};
}

void Audio::playGameMusic(Int place, Int level) {
    Track track = trackFor(place, level);
    if (track.id.empty()) {
        // An area level below 1 changes nothing; every other place without a
        // track silences the music.
        if (!(place >= 0 && place <= 4)) stopMusic();
        return;
    }
    if (track.area && level > 1) {
        // Read before loopMusic stops the channel, so the new track picks up where the old one
        // was; without a channel it starts at 0.
        Float position = current_music_channel ? current_music_channel->position() : 0;
        loopMusic(fetchMusic(track.id), track.volume, position, true);
    } else {
        loopMusic(fetchMusic(track.id), track.volume, 0, false);
    }
}

void Audio::stopMusic() {
    // A track still fading out is left to update, which ends it.
    if (current_music_channel) current_music_channel->stop();
}

void Audio::muteMusic() {
    // Tests the flag before it flips: muting sets the target to 0, unmuting brings back the
    // track's own volume, such as 0.5 in a town.
    if (current_music_channel) MusicTargetVol = mutedMusic ? _MusicTargetVol : 0;
    mutedMusic = !mutedMusic;
    Options::save();
}
