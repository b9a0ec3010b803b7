// Placeholder images of the effects, prompts, items and props: the particle
// flip-books of the game pack (numbered runs of images, or one image cut
// into a frame grid where the code names the image without a number), the
// game-pad and keyboard prompts, the inventory's pictures in the overlay
// pack, the results panel's fireworks, the tile decorations and the scenery
// props of the forest levels, and the water surface texture.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace {

using placeholder::label;
using placeholder::savePng;
using placeholder::writeBox;

std::uint32_t opaque(std::uint32_t rgb, std::uint32_t alpha = 0xFF) { return (alpha << 24) | (rgb & 0xFFFFFF); }

void disc(Bitmap& b, double cx, double cy, double r, std::uint32_t colour) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) b.setPixel(x, y, colour);
}

// A round particle with a dark rim; `size` pixels square.
Bitmap dot(int size, std::uint32_t rgb, std::uint32_t alpha = 0xFF) {
    Bitmap b(size, size, 0);
    const double c = (size - 1) / 2.0;
    disc(b, c, c, size / 2.0, opaque(0x202020, alpha));
    disc(b, c, c, size / 2.0 - std::max(1, size / 10), opaque(rgb, alpha));
    return b;
}

std::string numbered(const std::string& stem, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits;
}

// A flip-book of numbered images "<stem>0001.png" ..., each a box labelled
// with its frame number.
void boxRun(const std::string& folder, const std::string& stem, int frames, int w, int h, std::uint32_t rgb) {
    for (int i = 1; i <= frames; ++i) writeBox(folder + numbered(stem, i) + ".png", w, h, rgb, std::to_string(i));
}

// A flip-book of numbered round particles that grow and fade.
void dotRun(const std::string& folder, const std::string& stem, int frames, int size, std::uint32_t rgb) {
    for (int i = 1; i <= frames; ++i) {
        const double t = frames > 1 ? (i - 1.0) / (frames - 1) : 0;
        const auto alpha = static_cast<std::uint32_t>(255 - 160 * t);
        Bitmap b(size, size, 0);
        const double c = (size - 1) / 2.0;
        disc(b, c, c, size * (0.25 + 0.25 * t), opaque(rgb, alpha));
        if (size >= 40) label(b, std::to_string(i), size / 4, size / 2, size / 2);
        savePng(b, folder + numbered(stem, i) + ".png");
    }
}

void generic(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    boxRun(g, "explosionStar", 4, 40, 40, 0xFFE066);
    savePng(Bitmap(10, 10, 0xFFFFFFFF), g + "white_square.png");
    dotRun(g, "deathSmoke", 29, 100, 0xB8B8C0);
    dotRun(g, "normalExplosion", 25, 200, 0xFF8A2A);
    writeBox(g + "ExplosionSparkle.png", 60, 60, 0xFFF2A0, "*");
    writeBox(g + "PoisonIcon.png", 50, 50, 0x7AD04A, "P");
    savePng(dot(16, 0x6BCB3B), g + "SlimeParticle.png");
    savePng(dot(20, 0xBFE6FF, 0xC0), g + "Bubble.png");
    savePng(dot(16, 0x5FA8F0), g + "WaterParticle.png");
    dotRun(g, "flameParticle", 17, 50, 0xFF6A1A);
    savePng(dot(12, 0xFFF6D0, 0xD0), g + "atmosphericParticles0001.png");
    const std::uint32_t leaves[] = {0x5FA83A, 0x7DBF3F, 0xC8A030, 0xD07030, 0x3F8A3A, 0xA0C040};
    for (int i = 0; i < 6; ++i) {
        Bitmap leaf(30, 20, 0);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const double dx = (x - 14.5) / 15, dy = (y - 9.5) / 7;
                if (dx * dx + dy * dy <= 1) leaf.setPixel(x, y, opaque(leaves[i]));
            }
        leaf.fillRect({2, 9, 26, 2}, opaque(0x3A5A20));
        savePng(leaf, g + numbered("leaf_particle_", i + 1) + ".png");
    }
    for (int i = 1; i <= 5; ++i) {
        Bitmap drop(8, 30 + 2 * i, 0);
        drop.fillRect({2, 0, 4, 30 + 2 * i}, opaque(0xA8D0FF, 0xC0));
        savePng(drop, g + numbered("rain_", i) + ".png");
    }
    for (int i = 1; i <= 25; ++i) {
        const double t = (i - 1) / 24.0;
        const auto alpha = static_cast<std::uint32_t>(230 - 180 * t);
        Bitmap splash(60, 40, 0);
        for (int k = 0; k < 5; ++k) disc(splash, 8 + k * 11, 36 - 20 * t * (k % 2 ? 1 : 0.6), 3, opaque(0xA8D0FF, alpha));
        savePng(splash, g + numbered("rain_splash_", i) + ".png");
        Bitmap wall(40, 60, 0);
        for (int k = 0; k < 5; ++k) disc(wall, 36 - 20 * t * (k % 2 ? 1 : 0.6), 8 + k * 11, 3, opaque(0xA8D0FF, alpha));
        savePng(wall, g + numbered("rain_wall_splash_", i) + ".png");
    }
    Bitmap cloud(400, 180, 0);
    for (int k = 0; k < 5; ++k) disc(cloud, 80 + k * 60, 110 - (k % 2) * 30, 60, opaque(0xF4F8FC, 0xE0));
    savePng(cloud, g + "mapCloudMain.png");
    Bitmap shade(400, 120, 0);
    for (int k = 0; k < 5; ++k) disc(shade, 80 + k * 60, 60, 45, opaque(0x203040, 0x50));
    savePng(shade, g + "mapCloud.png");
    writeBox(g + "firework.png", 20, 40, 0xE04080, "");
    Bitmap shadow(80, 30, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const double dx = (x - 39.5) / 40, dy = (y - 14.5) / 15;
            if (dx * dx + dy * dy <= 1) shadow.setPixel(x, y, opaque(0x000000, 0x60));
        }
    savePng(shadow, g + "shadow.png");
}

void controls(const std::string& out) {
    const std::string pad = out + "art/controls/gamepad/";
    struct Button {
        const char* name;
        const char* text;
        std::uint32_t rgb;
    };
    const Button buttons[] = {{"A_DOWN", "A", 0x3CB043}, {"A_LEFT", "X", 0x3A7BD5}, {"A_UP", "Y", 0xE8C22A},
                              {"A_RIGHT", "B", 0xD03030}, {"LEFT_SHOULDER", "LB", 0x707080},
                              {"A_UP_HOLD", "hold Y", 0xE8C22A}};
    for (const Button& button : buttons) {
        writeBox(pad + button.name + ".png", 60, 60, button.rgb, button.text);
        for (int i = 1; i <= 2; ++i) {
            writeBox(pad + numbered(button.name, i) + ".png", 60, 60, i == 1 ? button.rgb : 0xF0F0F0, button.text);
        }
    }
    for (int i = 1; i <= 2; ++i) writeBox(pad + numbered("RIGHT_SHOULDER", i) + ".png", 70, 50, 0x707080, "RB");
    const std::string keys = out + "art/controls/keyboard/";
    writeBox(keys + "control0001.png", 60, 60, 0xE0E0E0, "");
    writeBox(keys + "space0001.png", 140, 60, 0xE0E0E0, "space");
    writeBox(keys + "SHIFT0001.png", 100, 60, 0xE0E0E0, "shift");
    writeBox(keys + "UpArrow0001.png", 60, 60, 0xE0E0E0, "^");
    writeBox(keys + "KEYBOARD_HOLD.png", 80, 40, 0xF0D070, "hold");
    writeBox(keys + "arrows.png", 140, 90, 0xE0E0E0, "< ^ v >");
}

void overlay(const std::string& out) {
    const std::string o = out + "art/overlay/";
    const std::uint32_t bombs[] = {0x303030, 0x8ABF3A, 0xF2C230, 0x3AA0C8, 0xC84A3A};
    for (int i = 1; i <= 5; ++i) {
        Bitmap b = dot(60, bombs[i - 1]);
        label(b, "B" + std::to_string(i), 18, 30, 32);
        savePng(b, o + numbered("bomb", i) + ".png");
    }
    const std::uint32_t potions[] = {0xE05050, 0xB02020, 0xE0E060, 0x60C0E0, 0xE08030};
    for (int i = 1; i <= 5; ++i) writeBox(o + numbered("potion", i) + ".png", 44, 60, potions[i - 1], "P" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) writeBox(o + numbered("diamondItem", i) + ".png", 56, 56, 0x60E0F0, "D" + std::to_string(i));
    writeBox(o + "emptyspace.png", 56, 56, 0x404048, "-");
    Bitmap bg(300, 300, 0);
    disc(bg, 149.5, 149.5, 150, opaque(0x202028, 0xC0));
    savePng(bg, o + "inventory_bg.png");
    Bitmap selector(100, 100, 0);
    selector.fillRect({0, 0, 100, 6}, opaque(0xFFD040));
    selector.fillRect({0, 94, 100, 6}, opaque(0xFFD040));
    selector.fillRect({0, 0, 6, 100}, opaque(0xFFD040));
    selector.fillRect({94, 0, 6, 100}, opaque(0xFFD040));
    savePng(selector, o + "inventory_itemSelector.png");
    Bitmap triangle(30, 20, 0);
    for (int y = 0; y < 20; ++y) triangle.fillRect({15 - (y * 3) / 4, y, 1 + (y * 3) / 2, 1}, opaque(0xFFD040));
    savePng(triangle, o + "inventory_triangle.png");
    savePng(dot(30, 0x202020, 0xD0), o + "ammoBG.png");
    writeBox(o + "noAmmo.png", 30, 30, 0xC03030, "0");
}

void endOfLevel(const std::string& out) {
    const std::string e = out + "art/endoflevel/";
    dotRun(e, "firework", 12, 160, 0xFF70C0);
    writeBox(e + "FireWorkParticle.png", 30, 12, 0xFFE070, "");
    // The tile decorations of the first area: grass tufts, flowers, stones.
    const std::string d = out + "art/scenery_tile_decorations/Area1/";
    const std::uint32_t colours[] = {0x4FA84A, 0xE86A9A, 0xF2D04A, 0x9A9AA0, 0x6FC05A, 0xB070D0};
    for (int i = 0; i <= 21; ++i) {
        writeBox(d + "scenery_" + std::to_string(i) + ".png", 40 + (i % 3) * 10, 30 + (i % 4) * 6, colours[i % 6],
                 std::to_string(i));
    }
}

// The props of the forest levels' scenery pack: trees, rocks, bushes.
void scenery(const std::string& out) {
    const std::string s = out + "art/scenery/scenery1/";
    struct Prop {
        int width, height;
        std::uint32_t rgb;
        const char* text;
    };
    const Prop props[] = {{220, 320, 0x2E7A3A, "tree"}, {180, 260, 0x3C8C46, "tree"}, {160, 100, 0x8A8A90, "rock"},
                          {200, 120, 0x4FA04A, "bush"}, {120, 180, 0x9A6A3A, "stump"}, {260, 200, 0x5A8A9A, "hill"},
                          {100, 140, 0xD0A040, "sign"}, {140, 90, 0x7A7A80, "stones"}};
    int i = 0;
    for (const Prop& prop : props) {
        writeBox(s + "scenery_" + std::to_string(i) + ".png", prop.width, prop.height, prop.rgb,
                 std::string(prop.text) + " " + std::to_string(i));
        ++i;
    }
}

// The water surface texture: one repeat per 20-pixel quad of the strip, a
// bright crest fading into the water's colour.
void waterTop(const std::string& out) {
    Bitmap top(20, 80, 0);
    for (int y = 0; y < 80; ++y) {
        const std::uint32_t rgb = y < 6 ? 0xCFEAFF : 0x2F7FD8;
        top.fillRect({0, y, 20, 1}, opaque(rgb, y < 6 ? 0xE0 : 0xA0));
    }
    savePng(top, out + "art/tiles_generic/Tile_Water_Top.png");
}

void generate(const std::string& out) {
    generic(out);
    controls(out);
    overlay(out);
    endOfLevel(out);
    scenery(out);
    waterTop(out);
}

Generator registration("effects", generate);

}  // namespace
