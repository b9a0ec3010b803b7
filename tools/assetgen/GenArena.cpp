// Placeholder images of the arenas: the entrance circle on a town's floor
// (the ellipse fills the lower half of its image, so that, drawn about the
// image centre 80 pixels above the circle's depth, it covers the band a
// player must stand in), the editor marks of the arena director and its
// spawn points, and the round banner's shield with its two broken halves
// (end-of-level pack; drawn turned a little, so placed by their centres).
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "Shapes.h"
#include "platform/Bitmap.h"

namespace gen_arena {

constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

// A filled ellipse of the given colour with a darker rim, inside `area`.
void ellipse(Bitmap& bitmap, IntRect area, std::uint32_t rgb, std::uint32_t rim) {
    const double rx = area.width / 2.0, ry = area.height / 2.0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1) continue;
            bitmap.setPixel(area.x + x, area.y + y, d > 0.8 ? opaque(rim) : 0xB0000000u | (rgb & 0xFFFFFFu));
        }
    }
}

// A shield: a pointed red plate with a gold ring at its middle; `part` -1
// the left half, 1 the right half, 0 the whole.
Bitmap shield(int part) {
    constexpr int W = 140, H = 160;
    const int width = part == 0 ? W : W / 2;
    const int from = part == 1 ? W / 2 : 0;
    Bitmap bitmap(width, H, 0);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = x + from;
            // The lower third narrows to a point.
            const double half = y < H * 2 / 3 ? W / 2.0 : (W / 2.0) * (H - y) / (H / 3.0);
            const double dx = sx + 0.5 - W / 2.0;
            if (dx * dx > half * half) continue;
            const bool rim = (half - (dx < 0 ? -dx : dx)) < 8 || y < 8;
            const double dy = y + 0.5 - 64;
            const double d2 = dx * dx + dy * dy;
            const bool ring = d2 > 22.0 * 22.0 && d2 < 34.0 * 34.0;
            bitmap.setPixel(x, y, opaque(rim ? 0x5A5A66 : ring ? 0xE8C040 : 0xB0302A));
        }
    }
    return bitmap;
}

void generate(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    Bitmap circle(180, 180, 0);
    ellipse(circle, {0, 90, 180, 90}, 0xF0F0F0, 0xC0C0D0);
    placeholder::savePng(circle, g + "whiteCircle_centred.png");
    // The editor's marks of the director (a star in a red ring) and of a
    // spawn point (a cross in a green ring).
    Bitmap director(60, 60, 0);
    placeholder::outlinedEllipse(director, 30, 30, 29, 29, 0xC04060, 4);
    placeholder::polygon(director, placeholder::starPoints(30, 31, 20, 9, 5), 0xFFFFF0C0);
    placeholder::savePng(director, g + "Arena.png");
    Bitmap spawn(60, 60, 0);
    placeholder::outlinedEllipse(spawn, 30, 30, 29, 29, 0x60C040, 4);
    placeholder::line(spawn, 30, 14, 30, 46, 8, 0xFFFFFFFF);
    placeholder::line(spawn, 14, 30, 46, 30, 8, 0xFFFFFFFF);
    placeholder::savePng(spawn, g + "ArenaSpawn.png");

    placeholder::ScreenArt screen;
    const std::string e = out + "art/endoflevel/";
    placeholder::savePng(shield(0), e + "Shield_centred.png");
    placeholder::savePng(shield(-1), e + "BrokenShieldLeft_centred.png");
    placeholder::savePng(shield(1), e + "BrokenShieldRight_centred.png");
}

Generator registration("arena", generate);

}  // namespace gen_arena
