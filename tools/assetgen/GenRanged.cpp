// Placeholder art of the ranged enemies, their shots and the critters: the
// squids and their ink, the winged cannon with its wings, flashes and the
// rainbow beam texture, the three-ball flyer, the blue ghost with its arms and
// blob, the pirate and barrel throwers with what they throw, and the bee,
// squirrel and dove frames. Frame strips ("<name>_<n>x1") give consecutive
// indices in the game pack; "_centred" puts the pivot in the middle, so the
// images that turn (guns, cannon, cutlass, barrel) spin about their centre.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "platform/Bitmap.h"

namespace gen_ranged {

// A gun or cannon: a body with a barrel, pointing right at rotation 0, or
// left. The squids' gun points left: the walker turns it by the direction
// from its target toward it, and the fixed gun draws it mirrored.
void gun(const std::string& path, int width, int height, std::uint32_t rgb, bool left = false) {
    Bitmap bitmap(width, height, 0);
    const int body = left ? width / 3 : 0;
    const int barrel = left ? 0 : width / 2;
    placeholder::outlinedBox(bitmap, {body, height / 4, width * 2 / 3, height / 2}, rgb);
    placeholder::outlinedBox(bitmap, {barrel, height * 3 / 8, width / 2, height / 4}, rgb ^ 0x202020);
    placeholder::savePng(bitmap, path);
}

void dot(const std::string& path, int size, std::uint32_t rgb) {
    Bitmap bitmap(size, size, 0);
    placeholder::outlinedBox(bitmap, {0, 0, size, size}, rgb);
    placeholder::savePng(bitmap, path);
}

// Seven colour bands across the texture's width: the beam's width.
void rainbow(const std::string& path) {
    const std::uint32_t bands[] = {0xE03030, 0xF08020, 0xF0E030, 0x40C040, 0x3080F0, 0x5040C0, 0xA040C0};
    Bitmap bitmap(70, 8, 0);
    for (int i = 0; i < 7; ++i) bitmap.fillRect({i * 10, 0, 10, 8}, 0xFF000000 | bands[i]);
    placeholder::savePng(bitmap, path);
}

void generate(const std::string& out) {
    using namespace placeholder;
    const std::string g = out + "art/sprites/generic/";
    // Ink squids, tentacles up and down, and their shot.
    strip(g, "squid0001", 2, 80, 80, true, [](Bitmap& f, int i, double) {
        for (int k = 0; k < 4; ++k)
            outlinedLine(f, 22 + k * 12, 50, 18 + k * 14, i == 0 ? 78 : 70, 7, 0x6A40A8, 1.5);
        creature(f, {6, 2, 68, 58}, 0x8050C0, -1, 1);
    });
    strip(g, "squidBottom", 1, 70, 30, true, [](Bitmap& f, int, double) {
        for (int k = 0; k < 5; ++k) outlinedLine(f, 10 + k * 12, 4, 8 + k * 13, 26, 7, 0x603A90, 1.5);
    });
    gun(g + "squidShootTop_centred.png", 70, 40, 0xA070E0, true);
    dot(g + "InkBullet_centred.png", 20, 0x201830);
    dot(g + "InkParticle_centred.png", 14, 0x302040);
    // The winged cannon: a hot dog in its bun, bobbing, and its wings.
    strip(g, "HotDogCannon0001", 3, 60, 130, true, [](Bitmap& f, int i, double) {
        const double bob = (i == 1 ? 3 : 0);
        outlinedBox(f, 4, 20 + bob, 52, 100, 24, 0xE8B060, 3);
        outlinedBox(f, 16, 4 + bob, 28, 122, 14, 0xC05030, 3);
        eye(f, 24, 34 + bob, 5, 0);
        eye(f, 37, 34 + bob, 5, 0);
    });
    strip(g, "HotDogCannonWings0001", 3, 70, 40, true, [](Bitmap& f, int i, double) {
        wing(f, {2, 4.0 + i * 8, 30, 16});
        wing(f, {38, 4.0 + i * 8, 30, 16});
    });
    gun(g + "Cannon_centred.png", 90, 40, 0x707880);
    Bitmap impact(40, 40, 0);
    softDot(impact, 20, 20, 20, 0xFFFFFF, 1);
    savePng(impact, g + "WhiteImpact_centred.png");
    Bitmap spark(12, 12, 0);
    softDot(spark, 6, 6, 6, 0xF8F8F8, 1);
    savePng(spark, g + "WhiteImpactParticle_centred.png");
    for (int i = 1; i <= 3; ++i) dot(g + numbered("hotDogParticles", i) + "_centred.png", 12 + 6 * i, 0xC06030);
    // The three-ball flyer and its minion.
    strip(g, "threeBall", 1, 80, 80, true, [](Bitmap& f, int, double) {
        outlinedEllipse(f, 16, 16, 14, 14, 0xE07090, 2);
        outlinedEllipse(f, 64, 16, 14, 14, 0xE07090, 2);
        creature(f, {10, 14, 60, 64}, 0xC04060, 0, 1);
    });
    strip(g, "threeBallMinion", 1, 50, 50, true, [](Bitmap& f, int, double) { creature(f, whole(f), 0xE07090, 0); });
    // Critters: the squirrel, the dove's flight frames after its first, the bee.
    strip(g, "critter_squirrel", 1, 50, 38, true, [](Bitmap& f, int, double) {
        outlinedEllipse(f, 9, 14, 8, 13, 0xC07840, 1.5);
        animal(f, {8, 8, 42, 30}, 0xA06030);
    });
    strip(g, "critter_bird0002", 1, 30, 26, true, [](Bitmap& f, int, double) { dove(f, whole(f), false); });
    strip(g, "critter_bird0003", 1, 30, 26, true, [](Bitmap& f, int, double) { dove(f, whole(f), true); });
    strip(g, "critter_bee0001", 2, 30, 30, false,
          [](Bitmap& f, int i, double) { bee(f, {1, 1.0 + i * 2, 28, 26}, 1); });
    // The blue ghost, its arms swinging through twelve frames, and its blob.
    strip(g, "BlueGhost0001", 3, 70, 120, true, [](Bitmap& f, int i, double) {
        ghost(f, {4, 2.0 + i * 3, 62, 110}, 0x4080E0, 0);
    });
    strip(g, "BlueGhostArms0001", 12, 30, 60, true, [](Bitmap& f, int, double t) {
        const double a = std::sin(t * 2 * M_PI) * 0.5;
        outlinedLine(f, 15, 6, 15 + std::sin(a) * 40, 6 + std::cos(a) * 44, 10, 0x3060C0, 2);
    });
    // The blob hurts: spiked on top (the spikes point down at the player once it
    // turns over to drop), angry, and darker than the ghost, so it reads as a foe
    // and never as a gem or a pickup.
    strip(g, "BlueSpawn0001", 6, 50, 50, true, [](Bitmap& f, int, double t) {
        const double squash = std::sin(t * M_PI) * 6;
        const Box body{4 - squash / 2, 12 + squash, 42 + squash, 36 - squash};
        for (double fx : {0.2, 0.5, 0.8}) {
            const double sx = body.x + body.w * fx, base = body.y + body.h * (fx == 0.5 ? 0.12 : 0.22);
            outlinedPolygon(f, {{sx - 6, base + 4}, {sx, base - 11}, {sx + 6, base + 4}}, 0xD8E4F0, 1.5);
        }
        creature(f, body, 0x3050C0, 0, 1);
    });
    // The throwers and what they throw.
    strip(g, "PirateProjectile0001", 2, 70, 80, true, [](Bitmap& f, int i, double) {
        person(f, {12, 4, 46, 76}, 0x3A5AA0, -1);
        hat(f, {16, i == 0 ? 0.0 : 2.0, 38, 14}, 6);
    });
    strip(g, "Cutlass", 1, 50, 50, true, [](Bitmap& f, int, double) { sword(f, {2, 18, 46, 14}, 3); });
    strip(g, "BarrelThrower0001", 2, 80, 80, true, [](Bitmap& f, int i, double) {
        person(f, {18, i == 0 ? 4.0 : 8.0, 44, 72}, 0x7A5A3A, -1);
    });
    strip(g, "Barrel0001", 1, 80, 80, true, [](Bitmap& f, int, double) { barrel(f, whole(f)); });
    rainbow(out + "art/textures/RainbowTexture.png");
}

Generator registration("ranged", generate);

}  // namespace gen_ranged
