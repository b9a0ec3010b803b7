// Placeholder art of the ranged enemies, their shots and the critters: the
// squids and their ink, the winged cannon with its wings, flashes and the
// rainbow beam texture, the three-ball flyer, the blue ghost with its arms and
// blob, the pirate and barrel throwers with what they throw, and the bee,
// squirrel and dove frames. Frame strips ("<name>_<n>x1") give consecutive
// indices in the game pack; "_centred" puts the pivot in the middle, so the
// images that turn (guns, cannon, cutlass, barrel) spin about their centre.
#include <algorithm>
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace {

void strip(const std::string& folder, const std::string& name, int count, int width, int height, std::uint32_t rgb,
           const std::string& text, bool centred = true) {
    Bitmap bitmap(width * count, height, 0);
    for (int i = 0; i < count; ++i) {
        Bitmap frame(width, height, 0);
        placeholder::outlinedBox(frame, {0, 0, width, height}, rgb);
        const std::string label = count > 1 ? text + std::to_string(i + 1) : text;
        const int size = std::max(8, std::min(height / 3, width * 2 / std::max<int>(2, static_cast<int>(label.size()) + 1)));
        placeholder::label(frame, label, size, width / 2, height / 2);
        bitmap.copyPixels(frame, {0, 0, width, height}, i * width, 0);
    }
    std::string file = folder + name;
    if (count > 1) file += "_" + std::to_string(count) + "x1";
    if (centred) file += "_centred";
    placeholder::savePng(bitmap, file + ".png");
}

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
    const std::string g = out + "art/sprites/generic/";
    // Ink squids and their shot.
    strip(g, "squid0001", 2, 80, 80, 0x8050C0, "sq");
    strip(g, "squidBottom", 1, 70, 30, 0x603A90, "legs");
    gun(g + "squidShootTop_centred.png", 70, 40, 0xA070E0, true);
    dot(g + "InkBullet_centred.png", 20, 0x201830);
    dot(g + "InkParticle_centred.png", 14, 0x302040);
    // The winged cannon.
    strip(g, "HotDogCannon0001", 3, 60, 130, 0xD08040, "HD");
    strip(g, "HotDogCannonWings0001", 3, 70, 40, 0xF0F0F0, "w");
    gun(g + "Cannon_centred.png", 90, 40, 0x707880);
    dot(g + "WhiteImpact_centred.png", 40, 0xFFFFFF);
    dot(g + "WhiteImpactParticle_centred.png", 12, 0xF8F8F8);
    for (int i = 1; i <= 3; ++i) dot(g + "hotDogParticles000" + std::to_string(i) + "_centred.png", 12 + 6 * i, 0xC06030);
    // The three-ball flyer.
    strip(g, "threeBall", 1, 80, 80, 0xC04060, "3B");
    strip(g, "threeBallMinion", 1, 50, 50, 0xE07090, "m");
    // Critters: the squirrel, the dove's flight frames after its first, the bee.
    strip(g, "critter_squirrel", 1, 50, 38, 0xA06030, "sq");
    strip(g, "critter_bird0002", 1, 30, 26, 0xE0E0F0, "2");
    strip(g, "critter_bird0003", 1, 30, 26, 0xE0E0F0, "3");
    strip(g, "critter_bee0001", 2, 30, 30, 0xF0C020, "b", false);
    // The blue ghost, its arms and its blob.
    strip(g, "BlueGhost0001", 3, 70, 120, 0x4080E0, "G");
    strip(g, "BlueGhostArms0001", 12, 30, 60, 0x3060C0, "");
    strip(g, "BlueSpawn0001", 6, 50, 50, 0x50A0F0, "b");
    // The throwers and what they throw.
    strip(g, "PirateProjectile0001", 2, 70, 80, 0x3A5AA0, "P");
    strip(g, "Cutlass", 1, 50, 50, 0xC9CED6, "X");
    strip(g, "BarrelThrower0001", 2, 80, 80, 0x7A5A3A, "BT");
    strip(g, "Barrel0001", 1, 80, 80, 0x9A6A3A, "B");
    rainbow(out + "art/textures/RainbowTexture.png");
}

Generator registration("ranged", generate);

}  // namespace
