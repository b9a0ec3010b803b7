/*
 * Adds a small fixed set of PCM voices into an output buffer. Starting claims an idle voice and
 * returns its index with a fresh generation; later calls act only while both still match, and
 * otherwise change nothing. One mutex guards the voices, so a change made during a mix waits until
 * that whole block is done. An active voice holds a non-empty track and a frame inside it, which
 * lets the mixer read a sample before it checks for the end.
 */
#include "platform/MusicMixer.h"

#include <algorithm>
#include <cmath>

MusicMixer::VoiceId MusicMixer::start(std::shared_ptr<const PcmTrack> track, std::size_t startFrame, int loops,
                                      double volume) {
    if (!track || track->frames() == 0) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < MAX_VOICES; ++i) {
        Voice& v = voices_[i];
        if (v.active) continue;
        v.track = std::move(track);
        // A start past the end becomes the last frame: 5000 in a 1000-frame track gives 999. Empty
        // tracks were refused above, so the subtraction cannot wrap.
        v.frame = std::min(startFrame, v.track->frames() - 1);
        v.loopsLeft = std::max(loops, 1);
        v.volume = volume;
        v.generation = nextGeneration_++;
        v.active = true;
        return {i, v.generation};
    }
    return {};
}

// The caller must already hold mutex_, which cannot be locked twice by one thread. The index is
// checked first, so a default id of -1 never reaches the array.
bool MusicMixer::live(VoiceId id) const {
    return id.index >= 0 && id.index < MAX_VOICES && voices_[id.index].active &&
           voices_[id.index].generation == id.generation;
}

bool MusicMixer::playing(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return live(id);
}

bool MusicMixer::position(VoiceId id, std::size_t& frame) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!live(id)) return false;
    frame = voices_[id.index].frame;
    return true;
}

void MusicMixer::setPosition(VoiceId id, std::size_t frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!live(id)) return;
    Voice& v = voices_[id.index];
    // Only the place moves; the number of loops left stays as it was.
    v.frame = std::min(frame, v.track->frames() - 1);
}

void MusicMixer::setVolume(VoiceId id, double volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (live(id)) voices_[id.index].volume = volume;
}

void MusicMixer::stop(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!live(id)) return;
    voices_[id.index].active = false;
    voices_[id.index].track.reset();
}

void MusicMixer::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        v.active = false;
        v.track.reset();
    }
}

void MusicMixer::mix(std::int16_t* out, std::size_t frames, int channels) {
    if (!out || channels <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const PcmTrack& t = *v.track;
        // A NaN volume is silence, like any volume at or below 0.
        double gain = std::isnan(v.volume) ? 0.0 : std::clamp(v.volume, 0.0, 1.0);
        std::size_t length = t.frames();
        // v.active is tested again for each frame because the last loop releases the track, after
        // which t must not be read.
        for (std::size_t f = 0; f < frames && v.active; ++f) {
            const std::int16_t* in = &t.samples[v.frame * static_cast<std::size_t>(t.channels)];
            for (int c = 0; c < channels; ++c) {
                // Mono tracks feed every output channel; extra channels of the
                // track beyond the output's are dropped.
                int sample = in[std::min(c, t.channels - 1)];
                std::int16_t& o = out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                // The sum is made in a wider type and limited after each voice: 30000 plus 20000
                // at gain 0.5 is 40000, stored as 32767.
                long mixed = static_cast<long>(o) + std::lround(sample * gain);
                o = static_cast<std::int16_t>(std::clamp(mixed, -32768L, 32767L));
            }
            if (++v.frame >= length) {
                v.frame = 0;
                // loopsLeft includes the pass now playing: from 2, the first end leaves 1 and
                // plays on from frame 0 within the same block, and the second ends the voice.
                if (--v.loopsLeft <= 0) {
                    v.active = false;
                    v.track.reset();
                }
            }
        }
    }
}
