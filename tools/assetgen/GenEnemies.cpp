// Placeholder art of the melee enemies, the path nodes and the linked level
// objects: the ten enemy skeletons (each with every animation the enemies
// play and the skins their kinds choose) and the images of the game pack
// ("art/sprites/generic/"), with the debris and particles they throw.
#include <cstdint>
#include <string>
#include <vector>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace {

const std::vector<AnimationSpec> ENEMY_ANIMATIONS = {
    {"animation", 1.2},    {"walking", 0.8}, {"running", 0.5}, {"anticipation", 0.5},      {"attack", 0.5},
    {"hit", 0.33},         {"jump", 0.6},    {"panic", 0.4},   {"animation-extra1", 1.0},
};

// An enemy with its origin at the feet, drawn about as tall as its box
// (75 pixels for the small kinds at scale 0.6, 100 for the big ones).
SkeletonSpec enemy(const std::string& name, const std::string& label, std::uint32_t body, double scale,
                   std::vector<std::string> skins) {
    auto s = [scale](double v) { return v * scale; };
    return SkeletonSpec{
        .name = name,
        .width = s(110),
        .height = s(150),
        .bones = {{"hip", "", 0, s(45), Motion::Bob, s(5)},
                  {"body", "hip", 0, s(10), Motion::Sway, 6},
                  {"head", "body", s(10), s(70), Motion::Sway, 10},
                  {"arm", "body", s(25), s(40), Motion::Sway, 40},
                  {"legs", "hip", 0, 0, Motion::Sway, 12}},
        .parts = {{"legs", "legs", {"legs"}, 0x4A3A2A, s(50), s(45), 0, s(-22), "legs"},
                  {"body", "body", {"body"}, body, s(70), s(75), 0, s(30), label},
                  {"head", "head", {"head"}, body ^ 0x303030, s(60), s(50), s(10), s(20), "head"},
                  {"arm", "arm", {"weapon"}, 0xC9CED6, s(70), s(16), s(35), 0, "club"}},
        .skins = std::move(skins),
        .animations = ENEMY_ANIMATIONS,
    };
}

constexpr double SMALL = 0.6;
constexpr double BIG = 0.8;

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    const std::vector<std::string> deer = {"Deer", "Deer2", "Deer3", "Deer4", "Deer5"};
    const std::vector<SkeletonSpec> list = {
        enemy("smallEnemy", "deer", 0xA0703A, SMALL, deer),
        enemy("bigEnemy", "DEER", 0x8A5A2A, BIG, deer),
        enemy("pirateCove_smallEnemy", "pirate", 0x3A5AA0, SMALL, {}),
        enemy("pirateCove_bigEnemy", "PIRATE", 0x2A4A90, BIG, {"cat"}),
        enemy("smallEnemy_Moon", "moon", 0xB8B8D8, SMALL, {}),
        enemy("bigEnemy_Moon", "MOON", 0x9898C8, BIG, {"Deer"}),
        enemy("wastelands_smallEnemy", "dino", 0x6A9A3A, SMALL, {"dino"}),
        enemy("wastelands_bigEnemy", "DINO", 0x5A8A2A, BIG, {"dino"}),
        enemy("crablantis_smallEnemy", "crab", 0xD0553C, SMALL, {"crab"}),
        enemy("crablantis_bigEnemy", "CRAB", 0xB0452C, BIG, {"crab"}),
    };
    for (const auto& spec : list) writePlaceholderSkeleton(spec, folder);
}

// A strip of outlined, numbered frames: "<name>_<n>x1.png", with the centre
// as its pivot when asked ("_centred" comes last, as the pack reads it).
void frames(const std::string& folder, const std::string& name, int count, int width, int height, std::uint32_t rgb,
            bool centred = false) {
    Bitmap strip(width * count, height, 0);
    for (int i = 0; i < count; ++i) {
        Bitmap frame(width, height, 0);
        placeholder::outlinedBox(frame, {0, 0, width, height}, rgb);
        placeholder::label(frame, std::to_string(i + 1), std::max(8, height / 2), width / 2, height / 2);
        strip.copyPixels(frame, {0, 0, width, height}, i * width, 0);
    }
    placeholder::savePng(strip, folder + name + (count > 1 ? "_" + std::to_string(count) + "x1" : "") +
                                    (centred ? "_centred" : "") + ".png");
}

// A small filled square with a dark rim, for particles.
void particle(const std::string& path, int size, std::uint32_t rgb) {
    Bitmap bitmap(size, size, 0);
    placeholder::outlinedBox(bitmap, {0, 0, size, size}, rgb);
    placeholder::savePng(bitmap, path);
}

void generateImages(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    // The enemies' tile images (their skeletons are what is drawn).
    placeholder::writeBox(g + "Enemy1.png", 50, 75, 0xA0703A, "E1");
    placeholder::writeBox(g + "Enemy2.png", 70, 100, 0x8A5A2A, "E2");
    placeholder::writeBox(g + "Enemy3.png", 50, 75, 0x3A5AA0, "E3");
    placeholder::writeBox(g + "Enemy4.png", 70, 100, 0x2A4A90, "E4");
    // Editor marks of the invisible path objects.
    placeholder::writeBox(g + "PathNode.png", 40, 40, 0x40C0F0, "N");
    placeholder::writeBox(g + "PathFinder.png", 60, 60, 0x2080C0, "PF");
    // The lever: its base off and on, and the bolt that spins on it.
    placeholder::writeBox(g + "switch.png", 104, 30, 0x8A6A4A, "off");
    placeholder::writeBox(g + "switchOpen.png", 104, 30, 0x5AB04A, "on");
    placeholder::writeBox(g + "switchBolt_centred.png", 20, 70, 0xD0C060, "");
    placeholder::writeBox(g + "switchSmash_centred.png", 100, 100, 0xC08040, "smash");
    frames(g, "critter_bird0001", 2, 30, 26, 0xF0F0F0, true);
    frames(g, "PressurePad0001", 2, 88, 20, 0xB04040);
    frames(g, "door0001", 2, 80, 80, 0x705030, true);
    // Particles and debris.
    const std::uint32_t particleColours[] = {0xE04040, 0xE0A040, 0xE0E040, 0x40E040,
                                             0x40E0E0, 0x4040E0, 0xA040E0, 0xE040A0};
    for (int i = 0; i < 8; ++i)
        particle(g + "playerParticles000" + std::to_string(i + 1) + "_centred.png", 12 + 2 * i, particleColours[i]);
    for (int i = 1; i <= 3; ++i)
        particle(g + "BreakBlockParticle000" + std::to_string(i) + "_centred.png", 14 + 6 * i, 0xA07040);
    frames(g, "BreakBlockSmoke0001", 11, 60, 60, 0xB0B0B0, true);
    frames(g, "pouncer0001", 2, 80, 60, 0x9040A0, true);
    particle(g + "JellyBombParticle_centred.png", 16, 0x60E0A0);
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
}

Generator registration("enemies", generate);

}  // namespace
