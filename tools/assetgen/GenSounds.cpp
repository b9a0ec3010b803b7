// Placeholder sounds: every sound effect and music track the game loads,
// synthesised as quiet 16-bit mono WAV files. Effects are short and each one
// distinct (its own pitch, sweep, noise and length, derived from its index);
// music tracks are four-second note patterns whose notes each fade in and
// out, so the end meets the start and the track loops without a click.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generator.h"

namespace gen_sounds {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

const char* const EFFECTS[] = {
    "ui_begin", "ui_denied", "ui_startconversation", "ui_continueconversation", "ui_select", "ui_mouseover",
    "ui_levelup", "coin0", "coin1", "exp0", "exp1", "exp2", "die", "evillaugh", "explosion", "grappleconnect",
    "hit0", "hit1", "hit2", "hit3", "levelcomplete", "jelly", "swipe0", "swipe1", "swipe2", "swipe3", "throwrock",
    "turnswitch", "treasurechest", "collectible", "levelexit", "squeak", "falling", "jump", "playerhit1",
    "playerhit2", "grunt2", "grunt3", "grunt4",
};

const char* const TRACKS[] = {
    "mainMusic", "mapMusic", "townforest", "townpirate", "townwastelands", "towncrablantis", "townmoon",
    "forest0", "forest1", "forest2", "piratemusic0", "piratemusic1", "piratemusic2", "crablantis0", "crablantis1",
    "crablantis2", "wasteland0", "wasteland1", "wasteland2", "moonmusic0", "moonmusic1", "moonmusic2", "boss0",
    "boss1",
};

void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void writeWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, RATE);
    put32(out, RATE * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (double s : samples) {
        double clamped = std::fmax(-1.0, std::fmin(1.0, s));
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767))));
    }
}

// A small deterministic noise source.
struct Noise {
    std::uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// One effect: a tone sweeping from `from` to `to` Hz with some noise mixed
// in, under an attack-decay envelope.
std::vector<double> effect(int index) {
    double length = 0.08 + 0.04 * (index % 7);
    double from = 220.0 * std::pow(2.0, (index * 5 % 24) / 12.0);
    double to = from * (index % 3 == 0 ? 0.5 : index % 3 == 1 ? 1.5 : 1.0);
    double noise = (index % 5 == 2) ? 0.6 : (index % 4 == 1 ? 0.2 : 0.0);
    bool square = index % 2 == 1;
    int n = static_cast<int>(length * RATE);
    std::vector<double> out(static_cast<std::size_t>(n));
    Noise rng{static_cast<std::uint32_t>(index * 7919 + 17)};
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        double freq = from + (to - from) * t;
        phase += 2 * PI * freq / RATE;
        double tone = square ? (std::sin(phase) >= 0 ? 0.6 : -0.6) : std::sin(phase);
        double envelope = std::fmin(1.0, t * 20) * (1 - t) * (1 - t);
        out[static_cast<std::size_t>(i)] = 0.25 * envelope * ((1 - noise) * tone + noise * rng.next());
    }
    return out;
}

// One music track: sixteen notes of a quarter second over a bass note, the
// pattern and key chosen by the track's index.
std::vector<double> track(int index) {
    const int steps[] = {0, 2, 4, 7, 9, 12, 7, 4};
    double root = 110.0 * std::pow(2.0, (index * 3 % 12) / 12.0);
    int noteLength = RATE / 4;
    int notes = 16;
    std::vector<double> out(static_cast<std::size_t>(noteLength * notes));
    for (int note = 0; note < notes; ++note) {
        int step = steps[(note * (index % 3 + 1) + index) % 8];
        double freq = root * 2 * std::pow(2.0, step / 12.0);
        double bass = root * ((note / 4) % 2 == 0 ? 1.0 : std::pow(2.0, 5 / 12.0));
        for (int i = 0; i < noteLength; ++i) {
            double t = static_cast<double>(i) / RATE;
            double u = static_cast<double>(i) / noteLength;
            // Zero at both ends of every note: the loop point is silent.
            double envelope = std::sin(PI * u);
            double s = 0.12 * std::sin(2 * PI * freq * t) + 0.08 * std::sin(2 * PI * bass * t);
            out[static_cast<std::size_t>(note * noteLength + i)] = envelope * s;
        }
    }
    return out;
}

void generate(const std::string& outputRoot) {
    int i = 0;
    for (const char* id : EFFECTS) writeWav(outputRoot + "sounds/" + id + ".wav", effect(i++));
    i = 0;
    for (const char* id : TRACKS) writeWav(outputRoot + "music/" + id + ".wav", track(i++));
}

Generator g("sounds", generate);

}  // namespace gen_sounds
