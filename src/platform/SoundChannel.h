#pragma once

#include <memory>

// A sound that is playing (or has played): what `Sound::play` hands back.
//
// Positions are in milliseconds from the start of the sound. A volume of 1 is
// full level; a volume above 1 is kept as set and read back unchanged, and is
// clamped to 1 only where the samples are mixed. Every operation is safe on a
// channel that has stopped: the volume is still stored, the position reads
// where it stopped, and nothing is heard.
//
// Main thread only; called from game code at any point of the frame.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;

    virtual double position() const = 0;
    virtual void setPosition(double milliseconds) = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual void stop() = 0;
};

// A loaded sound: a short effect or a music track. Playing it starts a new
// channel; `loops` is the number of times it plays in total (0 and 1 both
// mean once).
class Sound {
public:
    virtual ~Sound() = default;

    virtual std::shared_ptr<SoundChannel> play(double startMilliseconds = 0, int loops = 0) = 0;
};
