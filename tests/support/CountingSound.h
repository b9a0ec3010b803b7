/*
 * Takes the place of a Sound without making any: each play raises a public counter and hands back
 * a new silent channel.
 */
#pragma once

// A sound that counts how often it was played.
#include <memory>

#include "platform/SoundChannel.h"

class CountingSound : public Sound {
public:
    int plays = 0;

    std::shared_ptr<SoundChannel> play(double, int) override {
        ++plays;
        return std::make_shared<Channel>();
    }

private:
    class Channel : public SoundChannel {
    public:
        // Position and volume stay at 0 and 1 whatever is set.
        double position() const override { return 0; }
        void setPosition(double) override {}
        double volume() const override { return 1; }
        void setVolume(double) override {}
        void stop() override {}
    };
};
