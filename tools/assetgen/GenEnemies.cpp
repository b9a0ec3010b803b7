// Placeholder art of the melee enemies, the path nodes and the linked level
// objects: the ten enemy skeletons (each with every animation the enemies
// play and the skins their kinds choose) and the images of the game pack
// ("art/sprites/generic/"), with the debris and particles they throw.
#include <cmath>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_enemies {

// The wind-up raises the club and holds it up with the body leaning back, the
// strike brings it down in front with the body leaning in: a wind-up is seen
// coming, and a strike never reads as the foe being hit.
const std::vector<AnimationSpec> ENEMY_ANIMATIONS = {
    {"animation", 1.2},
    {"walking", 0.8},
    {"running", 0.5},
    {.name = "anticipation", .duration = 0.5, .strength = 1.5, .swing = {"arm"}, .windup = true},
    {.name = "attack", .duration = 0.5, .strength = 1.5, .swing = {"arm"}},
    {"hit", 0.33},
    {"jump", 0.6},
    {"panic", 0.4},
    {"animation-extra1", 1.0},
};

// An enemy with its origin at the feet, drawn about as tall as its box
// (75 pixels for the small kinds at scale 0.6, 100 for the big ones).
SkeletonSpec enemy(const std::string& name, std::uint32_t body, double scale, std::vector<std::string> skins) {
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
        .parts = {{"legs", "legs", {"legs"}, 0x4A3A2A, s(50), s(45), 0, s(-22), "", Shape::Legs},
                  {"body", "body", {"body"}, body, s(70), s(75), 0, s(30), "", Shape::Torso},
                  {"head", "head", {"head"}, body ^ 0x303030, s(60), s(54), s(10), s(20), "", Shape::Creature},
                  {"arm", "arm", {"weapon"}, 0xC9CED6, s(70), s(18), s(35), 0, "", Shape::Club}},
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
        enemy("smallEnemy", 0xA0703A, SMALL, deer),
        enemy("bigEnemy", 0x8A5A2A, BIG, deer),
        enemy("pirateCove_smallEnemy", 0x3A5AA0, SMALL, {}),
        enemy("pirateCove_bigEnemy", 0x2A4A90, BIG, {"cat"}),
        enemy("smallEnemy_Moon", 0xB8B8D8, SMALL, {}),
        enemy("bigEnemy_Moon", 0x9898C8, BIG, {"Deer"}),
        enemy("wastelands_smallEnemy", 0x6A9A3A, SMALL, {"dino"}),
        enemy("wastelands_bigEnemy", 0x5A8A2A, BIG, {"dino"}),
        enemy("crablantis_smallEnemy", 0xD0553C, SMALL, {"crab"}),
        enemy("crablantis_bigEnemy", 0xB0452C, BIG, {"crab"}),
    };
    for (const auto& spec : list) writePlaceholderSkeleton(spec, folder);
}

void generateImages(const std::string& out) {
    using namespace placeholder;
    const std::string g = out + "art/sprites/generic/";
    // The enemies' tile images (their skeletons are what is drawn).
    const std::pair<const char*, std::uint32_t> figures[] = {
        {"Enemy1", 0xA0703A}, {"Enemy2", 0x8A5A2A}, {"Enemy3", 0x3A5AA0}, {"Enemy4", 0x2A4A90}};
    for (const auto& [name, coat] : figures) {
        const bool big = name == std::string("Enemy2") || name == std::string("Enemy4");
        Bitmap b(big ? 70 : 50, big ? 100 : 75, 0);
        person(b, whole(b), coat);
        savePng(b, g + name + ".png");
    }
    // Editor marks of the invisible path objects: a dot in a ring, a
    // compass of four dots.
    Bitmap node(40, 40, 0);
    outlinedEllipse(node, 20, 20, 19, 19, 0x40C0F0, 4);
    ellipse(node, 20, 20, 6, 6, argb(0xFFFFFF));
    savePng(node, g + "PathNode.png");
    Bitmap finder(60, 60, 0);
    outlinedEllipse(finder, 30, 30, 29, 29, 0x2080C0, 4);
    for (int k = 0; k < 4; ++k)
        ellipse(finder, 30 + 14 * std::cos(k * M_PI / 2), 30 + 14 * std::sin(k * M_PI / 2), 5, 5, argb(0xFFFFFF));
    savePng(finder, g + "PathFinder.png");
    // The lever: its base off (red lamp) and on (green lamp), and the bolt
    // that spins on it.
    for (const auto& [name, lamp] : {std::pair{"switch.png", 0xD04030u}, std::pair{"switchOpen.png", 0x50D050u}}) {
        Bitmap base(104, 30, 0);
        outlinedBox(base, 0, 4, 104, 26, 8, 0x8A6A4A, 3);
        outlinedEllipse(base, 52, 16, 9, 9, lamp, 2);
        savePng(base, g + name);
    }
    Bitmap bolt(20, 70, 0);
    outlinedBox(bolt, 5, 0, 10, 70, 4, 0xD0C060, 2);
    outlinedEllipse(bolt, 10, 8, 9, 8, 0xE04040, 2);
    savePng(bolt, g + "switchBolt_centred.png");
    // The smashable switch: a cracked stone button.
    Bitmap smash(100, 100, 0);
    outlinedBox(smash, 4, 4, 92, 92, 14, 0xC08040, 4);
    line(smash, 30, 8, 48, 46, 4, argb(0x5A3A1A));
    line(smash, 48, 46, 36, 92, 4, argb(0x5A3A1A));
    line(smash, 48, 46, 88, 60, 4, argb(0x5A3A1A));
    savePng(smash, g + "switchSmash_centred.png");
    // The dove: wings up, then down.
    strip(g, "critter_bird0001", 2, 30, 26, true, [](Bitmap& f, int i, double) { dove(f, whole(f), i == 0); });
    // The pressure pad, up and pressed.
    strip(g, "PressurePad0001", 2, 88, 20, false, [](Bitmap& f, int i, double) {
        outlinedBox(f, 0, 10, 88, 10, 3, 0x6A6A70, 2);
        outlinedBox(f, 10, i == 0 ? 2 : 7, 68, 10, 4, i == 0 ? 0xB04040 : 0x50C050, 2);
    });
    // The door, shut and open.
    strip(g, "door0001", 2, 80, 80, true, [](Bitmap& f, int i, double) {
        outlinedBox(f, 0, 0, 80, 80, 6, 0x705030, 4);
        if (i == 0) {
            for (int k = 1; k < 4; ++k) f.fillRect({4, k * 20, 72, 3}, argb(0x4A3020));
        } else {
            roundBox(f, 8, 8, 64, 64, 4, argb(0x1A1008));
        }
    });
    // Particles and debris.
    const std::uint32_t particleColours[] = {0xE04040, 0xE0A040, 0xE0E040, 0x40E040,
                                             0x40E0E0, 0x4040E0, 0xA040E0, 0xE040A0};
    for (int i = 0; i < 8; ++i) {
        const int size = 12 + 2 * i;
        Bitmap b(size, size, 0);
        polygon(b, starPoints(size / 2.0, size / 2.0, size / 2.0, size / 4.5, 4), argb(particleColours[i]));
        savePng(b, g + numbered("playerParticles", i + 1) + "_centred.png");
    }
    for (int i = 1; i <= 3; ++i) {
        const int size = 14 + 6 * i;
        Bitmap b(size, size, 0);
        outlinedPolygon(b, {{1, size * 0.3}, {size * 0.6, 1.0}, {size - 1.0, size * 0.5}, {size * 0.4, size - 1.0}},
                        0xA07040, 2);
        savePng(b, g + numbered("BreakBlockParticle", i) + "_centred.png");
    }
    strip(g, "BreakBlockSmoke0001", 11, 60, 60, true, [](Bitmap& f, int, double t) { puff(f, t, 0xC8C0B0, 0.7); });
    // The pouncer, crouched and leaping.
    strip(g, "pouncer0001", 2, 80, 60, true, [](Bitmap& f, int i, double) {
        creature(f, {4, i == 0 ? 12.0 : 2.0, 72, i == 0 ? 46.0 : 52.0}, 0x9040A0, 1, 1);
    });
    Bitmap jelly(16, 16, 0);
    softDot(jelly, 8, 8, 8, 0x60E0A0, 1);
    savePng(jelly, g + "JellyBombParticle_centred.png");
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
}

Generator registration("enemies", generate);

}  // namespace gen_enemies
