#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Numbers.h"

class Sound;
class SoundChannel;

// Every sound of the program (statics only): one-shot effects from the
// handles Sounds loads at start-up, one looping music channel whose volume
// eases toward MusicTargetVol every frame, and a fade-out channel through
// which the previous track of an area fades while the next one rises from
// the same position. One mute flag silences effects at once and fades the
// music out.
class Audio {
public:
    // The track last started by loopMusic, and the channel playing it (kept
    // after it is stopped).
    static std::shared_ptr<Sound> music;
    static std::shared_ptr<SoundChannel> current_music_channel;
    // The channel of the track fading out, or null.
    static std::shared_ptr<SoundChannel> fadeout_music_channel;
    // The volume last given to the music channel.
    static Float MusicVol;
    // The current track's own volume, as passed to loopMusic.
    static Float _MusicTargetVol;
    // What MusicVol eases toward: 0 ducks the music, a positive value brings
    // it back. Other parts write it.
    static Float MusicTargetVol;
    // The volume of the fade-out channel.
    static Float MusicFade;
    // Mutes music and effects. Starts false at every start.
    static bool mutedMusic;

    // Once per frame, right after the input update: eases the volumes.
    static void update();
    // Plays an effect once from its start; nothing while muted.
    static void playSound(const std::shared_ptr<Sound>& sound);
    static void playHitSound();
    static void playCoinSound();
    static void playSwipeSound();
    // Starts a looping track. With fade, the previous track is started again
    // at `startPosition` on the fade-out channel and the new one rises from
    // 0.01 toward `volume`.
    static void loopMusic(const std::shared_ptr<Sound>& sound, Float volume = 0.6, Float startPosition = 0,
                          bool fade = false);
    // The track of a place and level; the level screen calls it with
    // Map::place and its current level when the level's packs are ready.
    static void playGameMusic(Int place, Int level);
    // Stops the current music channel, keeping it and the track.
    static void stopMusic();
    // Toggles muting and rewrites the options file.
    static void muteMusic();

    // The track of a place and level, as played by playGameMusic: its asset
    // id ("" for none) and volume; `area` is true for the five area places,
    // whose later levels cross-fade.
    struct Track {
        std::string id;
        Float volume = 0;
        bool area = false;
    };
    static Track trackFor(Int place, Int level);

    // Fetches a music track by asset id; every start fetches anew. Tests
    // replace it.
    static std::function<std::shared_ptr<Sound>(const std::string&)> fetchMusic;

    // Puts every static back to its start value (tests).
    static void reset();
};
