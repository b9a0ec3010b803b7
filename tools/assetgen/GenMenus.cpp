// Placeholder art of the title screen and the menus: the start button and
// the play button of the menu pack, the black strip of the pause menu, the
// title's rising hearts and sparkles, and the title's full-stage multiply
// overlay (white leaves a pixel as it is; the edges darken).
#include <algorithm>
#include <cmath>
#include <string>

#include "Generator.h"
#include "Placeholder.h"

namespace gen_menus {

std::uint32_t grey(int level) {
    const auto v = static_cast<std::uint32_t>(std::clamp(level, 0, 255));
    return 0xFF000000u | v << 16 | v << 8 | v;
}

// A heart of two circles over a triangle, its shade by its number.
Bitmap heart(int number) {
    const std::uint32_t colours[] = {0xFFE23C5A, 0xFFF06C8C, 0xFFC8284C, 0xFFFF90B0};
    const std::uint32_t colour = colours[(number - 1) % 4];
    Bitmap bitmap(56, 52, 0);
    for (int y = 0; y < 52; ++y) {
        for (int x = 0; x < 56; ++x) {
            const double lx = x - 16, rx = x - 40, cy = y - 16;
            const bool lobes = lx * lx + cy * cy < 15 * 15 || rx * rx + cy * cy < 15 * 15;
            const bool point = y >= 16 && std::abs(x - 28) < (50 - y) * 28.0 / 34;
            if (lobes || point) bitmap.setPixel(x, y, colour);
        }
    }
    return bitmap;
}

// A four-pointed star, pale yellow, a little larger by its number.
Bitmap sparkle(int number) {
    const double reach = 3.5 + number * 0.5;
    Bitmap bitmap(40, 40, 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const double dx = std::abs(x - 19.5), dy = std::abs(y - 19.5);
            if (std::sqrt(dx) + std::sqrt(dy) < reach) bitmap.setPixel(x, y, 0xFFFFF4B0);
        }
    }
    return bitmap;
}

// White in the middle, darkening toward the edges and corners.
Bitmap titleOverlay() {
    constexpr int W = 1920, H = 1080;
    Bitmap bitmap(W, H, 0xFFFFFFFF);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double dx = (x - W / 2.0) / (W / 2.0), dy = (y - H / 2.0) / (H / 2.0);
            const double d = std::max(0.0, std::sqrt(dx * dx + dy * dy) - 0.6);
            bitmap.setPixel(x, y, grey(255 - static_cast<int>(d * d * 260)));
        }
    }
    return bitmap;
}

void generate(const std::string& out) {
    placeholder::ScreenArt screen;
    // The title's start prompt and the menu's play button. The title draws
    // it turning to and fro about its middle, 75 pixels above the stage's
    // bottom edge, after a pop-in that swells it by a third: small enough
    // to stay whole inside the stage at every turn.
    Bitmap lantern(360, 60, 0);
    placeholder::outlinedBox(lantern, {0, 0, 360, 60}, 0xF0B030);
    placeholder::label(lantern, "PRESS START", 36, 180, 30, 0xFFF6D8);
    placeholder::savePng(lantern, out + "art/menu/lanternText_centred.png");
    placeholder::writeBox(out + "art/menu/btn_play.png", 220, 90, 0x4CB050, "PLAY");

    // The pause menu's darkening strip, drawn 20 by 2 times its size.
    placeholder::savePng(Bitmap(100, 544, 0xFF000000), out + "art/overlay/flash_strip_black.png");
    for (int i = 1; i <= 4; ++i) placeholder::savePng(heart(i), out + "art/overlay/heart000" + std::to_string(i) + "_centred.png");
    for (int i = 1; i <= 3; ++i)
        placeholder::savePng(sparkle(i), out + "art/overlay/sparkle000" + std::to_string(i) + "_centred.png");

    placeholder::savePng(titleOverlay(), out + "art/foregrounds/menu/Overlay.png");
}

Generator registration("menus", generate);

}  // namespace gen_menus
