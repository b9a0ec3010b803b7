#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// A music track decoded once into signed 16-bit interleaved samples in the
// output device's format.
struct PcmTrack {
    int rate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// The music voices: a few looping PCM tracks mixed into the output stream by
// the audio thread (`mix`), while the main thread starts, stops and moves
// them and changes their volume. Each voice is addressed by a `VoiceId` whose
// generation tells a stale id (its voice since reused) from a live one, so a
// stopped channel can never touch the track that took its voice.
class MusicMixer {
public:
    // Two voices cross-fade; the spare ones cover a channel started before
    // an older one is stopped.
    static constexpr int MAX_VOICES = 4;

    struct VoiceId {
        int index = -1;
        std::uint32_t generation = 0;
    };

    // Starts a voice at `startFrame`, playing the track `loops` times in all
    // (0 or 1: once). An invalid id when every voice is busy or the track is
    // empty.
    VoiceId start(std::shared_ptr<const PcmTrack> track, std::size_t startFrame, int loops, double volume);
    bool playing(VoiceId id) const;
    // The voice's frame within its track; false when the voice has ended.
    bool position(VoiceId id, std::size_t& frame) const;
    void setPosition(VoiceId id, std::size_t frame);
    // Stored as given; clamped to 0..1 only while mixing.
    void setVolume(VoiceId id, double volume);
    void stop(VoiceId id);
    void stopAll();

    // Audio thread: adds every playing voice into `out` (interleaved, the
    // given channel count), saturating at the 16-bit range.
    void mix(std::int16_t* out, std::size_t frames, int channels);

private:
    struct Voice {
        std::shared_ptr<const PcmTrack> track;
        std::size_t frame = 0;
        int loopsLeft = 0;
        double volume = 1;
        std::uint32_t generation = 0;
        bool active = false;
    };

    bool live(VoiceId id) const;

    mutable std::mutex mutex_;
    Voice voices_[MAX_VOICES];
    std::uint32_t nextGeneration_ = 1;
};
