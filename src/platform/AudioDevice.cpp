#include "platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/MusicMixer.h"
#include "platform/Trace.h"

namespace {

constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_SAMPLES = 1024;
constexpr int EFFECT_CHANNELS = 32;

struct Device {
    bool tried = false;
    bool open = false;
    bool silent = false;
    bool ownsAudioSubsystem = false;
    int rate = OUTPUT_RATE;
    int channels = OUTPUT_CHANNELS;
    // Deliberately never destroyed: the audio thread may still run the music
    // hook while static destructors run at process exit.
    MusicMixer* mixer = new MusicMixer();
    std::map<std::string, std::shared_ptr<Sound>>* effects = new std::map<std::string, std::shared_ptr<Sound>>();
};

Device& device() {
    static Device* d = new Device();
    return *d;
}

void musicHook(void* userData, Uint8* stream, int length) {
    auto* mixer = static_cast<MusicMixer*>(userData);
    int channels = device().channels;
    if (length <= 0 || channels <= 0) return;
    std::size_t frames = static_cast<std::size_t>(length) / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
    mixer->mix(reinterpret_cast<std::int16_t*>(stream), frames, channels);
}

bool openMixer() {
    // Only the frequency may differ from what we ask: the music voices mix
    // signed 16-bit stereo.
    if (Mix_OpenAudioDevice(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, OUTPUT_SAMPLES, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0)
        return false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != OUTPUT_CHANNELS) {
        Mix_CloseAudio();
        return false;
    }
    Device& d = device();
    d.rate = rate;
    d.channels = channels;
    Mix_AllocateChannels(EFFECT_CHANNELS);
    Mix_HookMusic(musicHook, d.mixer);
    return true;
}

double framesToMillis(std::size_t frames) { return static_cast<double>(frames) * 1000.0 / device().rate; }

std::size_t millisToFrames(double ms) {
    if (!(ms > 0)) return 0;  // negative and NaN start at the beginning
    double frames = std::floor(ms * device().rate / 1000.0);
    return frames >= 1e15 ? static_cast<std::size_t>(1e15) : static_cast<std::size_t>(frames);
}

// The file bytes of a sound asset, or nothing (with a trace).
Mix_Chunk* loadChunk(const std::string& id) {
    const Assets::Entry* entry = Assets::find(id);
    if (!entry) {
        TRACE("Sound not found: " + id);
        return nullptr;
    }
    auto bytes = Files::readBytes(entry->path);
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) {
        TRACE("Sound file missing or unreadable: " + entry->path);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) TRACE("Sound could not be decoded: " + entry->path + " (" + Mix_GetError() + ")");
    return chunk;
}

class SilentChannel : public SoundChannel {
public:
    explicit SilentChannel(double start) : position_(start) {}
    double position() const override { return position_; }
    void setPosition(double ms) override { position_ = ms; }
    double volume() const override { return volume_; }
    void setVolume(double v) override { volume_ = v; }
    void stop() override {}

private:
    double position_ = 0;
    double volume_ = 1;
};

// An effect playing on a mixer channel. The mixer reuses channels, so the
// channel is touched only while it still plays this chunk.
class EffectChannel : public SoundChannel {
public:
    EffectChannel(int channel, Mix_Chunk* chunk) : channel_(channel), chunk_(chunk) {}
    double position() const override { return 0; }
    void setPosition(double) override {}
    double volume() const override { return volume_; }
    void setVolume(double v) override {
        volume_ = v;
        if (mine()) Mix_Volume(channel_, toMixVolume(v));
    }
    void stop() override {
        if (mine()) Mix_HaltChannel(channel_);
    }
    static int toMixVolume(double v) {
        if (std::isnan(v)) return 0;
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
    }

private:
    bool mine() const { return channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_; }
    int channel_;
    Mix_Chunk* chunk_;
    double volume_ = 1;
};

class EffectSound : public Sound {
public:
    explicit EffectSound(Mix_Chunk* chunk) : chunk_(chunk) {}
    // Safe with the output closed: the mixer then has no channel to halt.
    ~EffectSound() override { Mix_FreeChunk(chunk_); }
    std::shared_ptr<SoundChannel> play(double, int loops) override {
        // A handle kept past close must not reach the closed mixer, which
        // has no channels left to play on.
        if (!device().open) return std::make_shared<EffectChannel>(-1, chunk_);
        int channel = Mix_PlayChannel(-1, chunk_, std::max(loops, 1) - 1);
        if (channel >= 0) Mix_Volume(channel, MIX_MAX_VOLUME);
        return std::make_shared<EffectChannel>(channel, chunk_);
    }

private:
    Mix_Chunk* chunk_;
};

// A music channel: one voice of the music mixer. After it stops (or its
// voice ends) it keeps its volume and the position it had reached.
class MusicChannel : public SoundChannel {
public:
    MusicChannel(MusicMixer::VoiceId id, double volume) : id_(id), volume_(volume) {}
    double position() const override {
        std::size_t frame = 0;
        if (device().mixer->position(id_, frame)) last_ = framesToMillis(frame);
        return last_;
    }
    void setPosition(double ms) override {
        last_ = std::isnan(ms) ? 0 : ms;
        device().mixer->setPosition(id_, millisToFrames(ms));
    }
    double volume() const override { return volume_; }
    void setVolume(double v) override {
        volume_ = v;
        device().mixer->setVolume(id_, v);
    }
    void stop() override {
        position();
        device().mixer->stop(id_);
    }

private:
    MusicMixer::VoiceId id_;
    double volume_;
    mutable double last_ = 0;
};

class MusicSound : public Sound {
public:
    explicit MusicSound(std::shared_ptr<const PcmTrack> track) : track_(std::move(track)) {}
    std::shared_ptr<SoundChannel> play(double startMs, int loops) override {
        auto id = device().mixer->start(track_, millisToFrames(startMs), loops, 1.0);
        return std::make_shared<MusicChannel>(id, 1.0);
    }

private:
    std::shared_ptr<const PcmTrack> track_;
};

}  // namespace

std::shared_ptr<SoundChannel> SilentSound::play(double startMilliseconds, int) {
    return std::make_shared<SilentChannel>(startMilliseconds);
}

namespace AudioDevice {

bool open() {
    Device& d = device();
    if (d.tried) return d.open;
    d.tried = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        d.ownsAudioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) && openMixer()) {
        d.open = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        d.silent = driver && std::strcmp(driver, "dummy") == 0;
        return true;
    }
    TRACE(std::string("No sound device (") + SDL_GetError() + "); sound plays on silently");
    d.silent = true;
    // Switch the audio subsystem to the dummy driver and try once more. The
    // hint also covers a subsystem that could not start at all: the mixer
    // then starts it itself, and must find the dummy driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") != 0) return false;
    } else {
        d.ownsAudioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!d.ownsAudioSubsystem) return false;
    }
    if (openMixer()) {
        d.open = true;
        return true;
    }
    return false;
}

void close() {
    Device& d = device();
    if (d.open) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        d.mixer->stopAll();
        d.effects->clear();
        Mix_CloseAudio();
    }
    if (d.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
    d.tried = false;
    d.ownsAudioSubsystem = false;
}

bool isOpen() { return device().open; }

bool isSilent() { return device().silent; }

std::shared_ptr<Sound> getSound(const std::string& id) {
    Device& d = device();
    auto it = d.effects->find(id);
    if (it != d.effects->end()) return it->second;
    std::shared_ptr<Sound> sound;
    Mix_Chunk* chunk = open() ? loadChunk(id) : nullptr;
    if (chunk)
        sound = std::make_shared<EffectSound>(chunk);
    else
        sound = std::make_shared<SilentSound>();
    (*d.effects)[id] = sound;
    return sound;
}

std::shared_ptr<Sound> getMusic(const std::string& id) {
    Mix_Chunk* chunk = open() ? loadChunk(id) : nullptr;
    if (!chunk) return std::make_shared<SilentSound>();
    // The chunk is already in the output format: keep its samples and let
    // the chunk go.
    auto track = std::make_shared<PcmTrack>();
    track->rate = device().rate;
    track->channels = device().channels;
    track->samples.resize(chunk->alen / sizeof(std::int16_t));
    std::memcpy(track->samples.data(), chunk->abuf, track->samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return std::make_shared<MusicSound>(std::move(track));
}

MusicMixer& musicMixer() { return *device().mixer; }

}  // namespace AudioDevice
