// Placeholder assets of the harbour boss place: the breakfast pirate boss
// ("pirateboss", its yolk in six slots that the boss hides while the yolk is
// out, over a dark socket that then shows), its two walking minions, the
// villain's stand, the bombs, the sauce blobs and the stand's debris, and the
// terrain tiles and far layers of the pirate area.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "DeadlyTile.h"
#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_pirate_boss {

std::string numbered(const char* stem, int n, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d%s", stem, n, suffix);
    return name;
}

void skeletons(const std::string& out) {
    const std::string a = out + "art/sprites/animated/";
    // Facing 1 looks toward smaller x: the mouth and the sauce nozzle point left.
    writePlaceholderSkeleton({.name = "pirateboss",
                              .width = 420,
                              .height = 520,
                              .bones = {{"body", "", 0, 200, Motion::Bob, 8},
                                        {"mouth", "body", -150, 180, Motion::Sway, 6},
                                        {"Yolk", "body", 0, 60, Motion::Pulse, 0.05},
                                        {"bone", "body", -190, 40, Motion::Sway, 12}},
                              .parts = {{"body", "body", {"body"}, 0xE8E0C8, 380, 420, 0, 0, "", Shape::CreatureLeft},
                                        {"hat", "body", {"hat"}, 0x30303A, 300, 90, 0, 250, "", Shape::Hat},
                                        {"nozzle", "bone", {"nozzle"}, 0xB03020, 70, 40, 0, 0, ""},
                                        {"mouthpart", "mouth", {"mouthpart"}, 0x802020, 80, 40, 0, 0, "", Shape::Oval},
                                        // The yolk's socket, under the yolk: a dark hollow in the
                                        // body while the yolk is out, when the boss can be struck.
                                        {"yolkHole", "Yolk", {"yolkHole"}, 0x2A0E08, 176, 144, 0, 0, "", Shape::Oval},
                                        {"yolk", "Yolk", {"yolk"}, 0xF0B020, 150, 120, 0, 0, "", Shape::Oval},
                                        {"yolkArm", "Yolk", {"yolkArm"}, 0xE0A010, 30, 60, -80, 0, "", Shape::Hand},
                                        {"yolkFace", "Yolk", {"yolkFace"}, 0xF8D060, 70, 44, 0, 10, "", Shape::FaceLeft},
                                        {"yolkFlag", "Yolk", {"yolkFlag"}, 0xC02020, 40, 50, 60, 60, "", Shape::Pennant},
                                        {"yolkLeg1", "Yolk", {"yolkLeg1"}, 0xE0A010, 20, 40, -30, -70, ""},
                                        {"yolkLeg2", "Yolk", {"yolkLeg2"}, 0xE0A010, 20, 40, 30, -70, ""}},
                              .animations = {{"animation", 1.2},
                                             {"intro", 4.0},
                                             {"turn_anim(in)", 0.5},
                                             {"turn_anim(out)", 0.4},
                                             {"anticipation_small", 0.8},
                                             {"attack_small", 0.8},
                                             {"anticipation_big", 1.2},
                                             {"attack_big", 3.0},
                                             {"anticipation_saucefront", 0.8},
                                             {"attack_saucefront", 2.0},
                                             {"pushyolk", 0.5},
                                             {"taunt-laugh", 2.0},
                                             {"hit", 0.8},
                                             {"death", 1.5},
                                             {"attackmrb", 1.5}}},
                             a);
    const std::vector<AnimationSpec> minionAnimations = {{"jump", 0.6},         {"run", 0.5},    {"animation", 1.0},
                                                         {"anticipation", 0.5}, {"attack", 0.4}, {"hit", 0.6}};
    writePlaceholderSkeleton({.name = "yolk",
                              .width = 160,
                              .height = 112,
                              .bones = {{"body", "", 0, 56, Motion::Bob, 6}},
                              .parts = {{"body", "body", {"body"}, 0xF0B020, 150, 104, 0, 0, "", Shape::CreatureLeft}},
                              .animations = minionAnimations},
                             a);
    writePlaceholderSkeleton({.name = "croissant",
                              .width = 160,
                              .height = 112,
                              .bones = {{"body", "", 0, 56, Motion::Bob, 6}},
                              .parts = {{"body", "body", {"body"}, 0xC88A3A, 150, 96, 0, 0, "", Shape::CreatureLeft}},
                              .animations = minionAnimations},
                             a);
    writePlaceholderSkeleton({.name = "mrbstand",
                              .width = 240,
                              .height = 40,
                              .bones = {{"stand", "", 0, 18, Motion::Pulse, 0.03}},
                              .parts = {{"stand", "stand", {"stand"}, 0x7A5A3A, 240, 36, 0, 0, ""}},
                              .animations = {{"stand", 1.0}, {"standspawn", 1.0}}},
                             a);
}

void images(const std::string& out) {
    using namespace placeholder;
    const std::string p = out + "art/sprites/boss/pirate/";
    // The breakfast bombs: a black bomb, a sausage, an egg and a bun.
    const std::uint32_t colours[] = {0x303030, 0x6A3A1A, 0xD8C8A0, 0xE87A30};
    for (int i = 0; i <= 3; ++i) {
        Bitmap b(40, 40, 0);
        if (i == 0) {
            bomb(b, whole(b), 1);
        } else {
            outlinedEllipse(b, 20, 21, i == 1 ? 18 : 15, i == 1 ? 10 : 17, colours[i], 2);
            ellipse(b, 14, 15, 4, 3, argb(0xFFFFFF, 0x70));
        }
        savePng(b, p + numbered("breakfastbomb", i, "_centred.png"));
    }
    Bitmap red(28, 28, 0), brown(28, 28, 0);
    softDot(red, 14, 14, 14, 0xC02818, 1);
    softDot(brown, 14, 14, 14, 0x8A4A10, 1);
    savePng(red, p + "sauce0001_centred.png");
    savePng(brown, p + "sauce0002_centred.png");
    // The stand's splinters.
    for (int i = 1; i <= 7; ++i) {
        const int w = 20 + 6 * i, h = 16 + 3 * i;
        Bitmap b(w, h, 0);
        outlinedPolygon(b, {{1, h * 0.6}, {w * 0.5, 1.0}, {w - 1.0, h * 0.4}, {w * 0.45, h - 1.0}}, 0x7A5A3A, 2);
        savePng(b, p + numbered("mrbbee_particles", i, "_centred.png"));
    }
}

// The pirate area's terrain: 121 sand-and-plank tiles (the solid sets the
// auto-tiler picks by neighbours, then the marker tiles 100 to 104, which stay
// see-through and cell-sized; the deadly one, 102, the spikes every area
// shares).
void terrain(const std::string& out) {
    for (int id = 0; id <= 120; ++id) {
        const bool marker = id >= 100 && id <= 104;
        Bitmap tile(marker ? 80 : 82, marker ? 80 : 82, 0);
        if (id == 102) {
            placeholder::deadlyTile(tile);
        } else if (marker) {
            tile.fillRect({0, 0, 80, 14}, 0xFF8A5A2A);
        } else {
            tile.fillRect({0, 0, 82, 82}, 0xFFB08850);
            tile.fillRect({0, 0, 82, 12}, 0xFFD8B070);
            tile.fillRect({0, 40, 82, 3}, 0xFF8A6A3A);
        }
        placeholder::savePng(tile, out + numbered("art/pirate/Tile_PirateCove", id, ".png"));
    }
}

// The far layers behind the pirate area's levels: a warm sky, the sea and dunes.
void backdrop(const std::string& out) {
    const std::string b = out + "art/levels_bg/pirate_bg/";
    Bitmap sky(1920, 1080, 0);
    for (int y = 0; y < 1080; ++y) {
        const double t = y / 1079.0;
        const auto mix = [t](int from, int to) { return static_cast<std::uint32_t>(from + (to - from) * t); };
        sky.fillRect({0, y, 1920, 1}, 0xFF000000u | mix(0x58, 0xF0) << 16 | mix(0x9C, 0xD8) << 8 | mix(0xD8, 0xB0));
    }
    placeholder::savePng(sky, b + "bg0.png");
    Bitmap sea(1000, 480, 0);
    sea.fillRect({0, 200, 1000, 280}, 0xFF3A78A8);
    sea.fillRect({0, 200, 1000, 8}, 0xFFA8D0E8);
    placeholder::savePng(sea, b + "bg1.png");
    Bitmap dunes(1000, 360, 0);
    for (int x = 0; x < 1000; ++x) {
        const int top = 200 + ((x / 5) % 40 < 20 ? (x / 5) % 20 : 20 - (x / 5) % 20) * 3;
        dunes.fillRect({x, top, 1, 360 - top}, 0xFFD8B878);
    }
    placeholder::savePng(dunes, b + "bg2.png");
}

void generate(const std::string& out) {
    backdrop(out);
    skeletons(out);
    images(out);
    terrain(out);
}

Generator registration("pirateboss", generate);

}  // namespace gen_pirate_boss
