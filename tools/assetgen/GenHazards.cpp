// Placeholder art of the hazards and puzzles ("art/sprites/generic/"):
// breakable, crusher, four-light, explosive and laser blocks with the beam
// and its glow, saws and their pieces, spikes, the swinging axe with its
// screw block and the flying jelly, the colour-pattern board and its pads,
// the underwater hoop's halves, and the remote-control bee, console and
// bumper.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "Shapes.h"
#include "Sheets.h"
#include "platform/Bitmap.h"

namespace gen_hazards {

constexpr std::uint32_t OPAQUE = 0xFF000000;

// A strip of `count` frames ("<name>_<count>x1"), each drawn by `paint`.
template <class Paint>
void frames(const std::string& folder, const std::string& name, int count, int width, int height, bool centred,
            Paint paint) {
    placeholder::strip(folder, name, count, width, height, centred, [&](Bitmap& f, int i, double) { paint(f, i); });
}

// Plain blocks; a block's later frames are lighter, so a change of frame
// shows.
void boxes(const std::string& folder, const std::string& name, int count, int width, int height, std::uint32_t rgb,
           bool centred = true) {
    frames(folder, name, count, width, height, centred, [&](Bitmap& f, int i) {
        placeholder::outlinedBox(f, 0, 0, width, height, 6, placeholder::shade(rgb, 1 + 0.25 * i), 3);
    });
}

// A filled disc with a dark rim.
void disc(Bitmap& b, int cx, int cy, int radius, std::uint32_t rgb) {
    const std::uint32_t dark = OPAQUE | (((rgb >> 16) & 0xFF) / 3 << 16) | (((rgb >> 8) & 0xFF) / 3 << 8) |
                               ((rgb & 0xFF) / 3);
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            const int d = x * x + y * y;
            if (d > radius * radius) continue;
            b.setPixel(cx + x, cy + y, d > (radius - 3) * (radius - 3) ? dark : (OPAQUE | rgb));
        }
    }
}

// Upward teeth along the bottom `height` pixels of the bitmap, drawn to stand
// out from any ground behind them: each tooth outlined in near-black and
// filled red at its root, turning orange and yellow toward its point, on a
// dark red plate.
void teeth(Bitmap& b, int height) {
    const int w = b.width(), h = b.height();
    constexpr std::uint32_t OUTLINE = 0x1C0606, PLATE = 0x6A1010;
    constexpr std::uint32_t ROOT = 0xC8201A, MIDDLE = 0xF06A1E, POINT = 0xFFD23A;
    for (int tooth = 0; tooth < w; tooth += 16) {
        for (int row = 0; row < height; ++row) {
            const int half = 8 * (row + 1) / height;
            b.fillRect({tooth + 8 - half - 1, h - height + row, 2 * half + 2, 1}, OPAQUE | OUTLINE);
            if (half < 2) continue;
            const double along = static_cast<double>(row) / height;  // 0 at the point, 1 at the root
            const std::uint32_t fill = along < 0.3 ? POINT : along < 0.65 ? MIDDLE : ROOT;
            b.fillRect({tooth + 8 - half + 1, h - height + row, 2 * half - 2, 1}, OPAQUE | fill);
        }
    }
    b.fillRect({0, h - 5, w, 5}, OPAQUE | OUTLINE);
    b.fillRect({1, h - 4, w - 2, 3}, OPAQUE | PLATE);
}

constexpr int HOOP_HALF_WIDTH = 40;
constexpr int HOOP_HEIGHT = 110;

// The part of an oval band between two ellipses about (cx, HOOP_HEIGHT / 2)
// on one side of its centre line (the right side when `right`).
void hoopBand(Bitmap& f, double cx, bool right, double outerX, double outerY, double innerX, double innerY,
              std::uint32_t rgb) {
    const double cy = HOOP_HEIGHT / 2.0;
    placeholder::paint(f, cx - outerX, cy - outerY, cx + outerX, cy + outerY, OPAQUE | rgb, [=](double x, double y) {
        if (right ? x < cx : x > cx) return false;
        const double ox = (x - cx) / outerX, oy = (y - cy) / outerY;
        const double ix = (x - cx) / innerX, iy = (y - cy) / innerY;
        return ox * ox + oy * oy <= 1 && ix * ix + iy * iy > 1;
    });
}

// One half of the hoop's ring: a band of the colour in a dark outline, with a
// bright stripe along its outer edge so the ring stands out from the water.
void hoopHalf(Bitmap& f, double cx, bool right, std::uint32_t rgb, std::uint32_t bright) {
    constexpr double RX = 32, RY = 53, BAND = 12;
    hoopBand(f, cx, right, RX, RY, RX - BAND, RY - BAND, placeholder::rimOf(rgb));
    hoopBand(f, cx, right, RX - 2, RY - 2, RX - BAND + 2, RY - BAND + 2, rgb);
    hoopBand(f, cx, right, RX - 3, RY - 3, RX - 6, RY - 6, bright);
}

void blocks(const std::string& g) {
    boxes(g, "BreakBlock0001", 2, 90, 90, 0xA07040);
    boxes(g, "deathBlock", 1, 70, 70, 0x502020);
    boxes(g, "FourBlock0001", 5, 80, 80, 0x7080A0, false);
    boxes(g, "ExplosiveBlock0001", 2, 84, 84, 0xD04020);
    boxes(g, "LaserBlock0001", 3, 90, 90, 0x606878);
    frames(g, "RainbowTexture0001", 2, 24, 12, true, [](Bitmap& f, int i) {
        const std::uint32_t bands[3] = {0xF04040, 0x40F040, 0x4040F0};
        for (int y = 0; y < 12; ++y) f.fillRect({0, y, 24, 1}, (i == 0 ? OPAQUE : 0x80000000) | bands[y / 4]);
    });
    frames(g, "WhiteImpact", 1, 40, 40, true, [](Bitmap& f, int) { disc(f, 20, 20, 19, 0xFFFFFF); });
    frames(g, "WhiteImpactParticle", 1, 10, 10, true, [](Bitmap& f, int) { disc(f, 5, 5, 4, 0xFFFFF0); });
}

void blades(const std::string& g) {
    frames(g, "sawRotate0001", 2, 70, 70, true, [](Bitmap& f, int i) {
        disc(f, 35, 35, 34, i == 0 ? 0xB0B8C0 : 0x98A0A8);
        for (int k = 0; k < 8; ++k) {  // teeth marks, so the spin shows
            const double a = k * 3.14159265 / 4;
            f.fillRect({35 + static_cast<int>(std::cos(a) * 28) - 3, 35 + static_cast<int>(std::sin(a) * 28) - 3, 6, 6},
                       OPAQUE | 0x303030);
        }
    });
    frames(g, "sawMiddle0001", 2, 24, 24, true, [](Bitmap& f, int) { disc(f, 12, 12, 11, 0x505860); });
    for (int i = 1; i <= 7; ++i)
        frames(g, "sawBrokenParticles000" + std::to_string(i), 1, 10 + 2 * i, 10 + 2 * i, true,
               [i](Bitmap& f, int) { placeholder::outlinedBox(f, {0, 0, 10 + 2 * i, 10 + 2 * i}, 0xA0A8B0); });
    // Spikes: an 80 by 80 image with the teeth in its bottom 30 pixels, so
    // that it turns about its top-left corner onto any side of the cell.
    frames(g, "spikes_0001", 1, 80, 80, false, [](Bitmap& f, int) { teeth(f, 30); });
    // The axe turns about the bottom of its handle; the blade's middle is 80 px
    // above it.
    placeholder::savePng([] {
        Bitmap b(60, 140, 0);
        b.fillRect({26, 60, 8, 80}, OPAQUE | 0x7A5A3A);
        placeholder::outlinedBox(b, {0, 30, 60, 60}, 0xC0C8D0);
        return b;
    }(), g + "axe_bottom.png");
    boxes(g, "axeBlock", 1, 50, 50, 0x404850);
    frames(g, "axeJelly", 1, 80, 80, true, [](Bitmap& f, int) { disc(f, 40, 40, 38, 0x60C0F0); });
}

void puzzles(const std::string& g) {
    boxes(g, "SimonSays0001", 3, 80, 80, 0x707070);
    boxes(g, "SimonSaysRed", 1, 80, 80, 0xE04040);
    boxes(g, "SimonSaysGreen", 1, 80, 80, 0x40C040);
    boxes(g, "SimonSaysBlue", 1, 80, 80, 0x4060E0);
    boxes(g, "ColourLinkRed", 1, 88, 30, 0xE04040, false);
    boxes(g, "ColourLinkGreen", 1, 88, 30, 0x40C040, false);
    boxes(g, "ColourLinkBlue", 1, 88, 30, 0x4060E0, false);
    // The hoop's halves: the right (front) and left (back) arcs of one oval
    // ring seen at an angle. The front half is drawn 15 pixels right of the
    // hoop's middle and the back half 20 left of it (the rotated hoop takes
    // the same offsets down and up), so each image puts the ring's centre
    // line where the two meet, 2.5 pixels left of the hoop's middle.
    frames(g, "UnderwaterHoopFront0001", 2, HOOP_HALF_WIDTH, HOOP_HEIGHT, true, [](Bitmap& f, int i) {
        hoopHalf(f, 2.5, true, i == 0 ? 0xE0A020 : 0xFFF060, i == 0 ? 0xFFF0B0 : 0xFFFFFF);
    });
    frames(g, "UnderwaterHoopBack", 1, HOOP_HALF_WIDTH, HOOP_HEIGHT, true,
           [](Bitmap& f, int) { hoopHalf(f, HOOP_HALF_WIDTH - 2.5, false, 0xC08818, 0xE8B850); });
}

void remoteControl(const std::string& g) {
    frames(g, "RemoteBee0001", 2, 40, 34, true, [](Bitmap& f, int i) {
        f.fillRect({4, i == 0 ? 0 : 6, 14, 10}, 0xC0FFFFFF);  // a wing, up or down
        disc(f, 20, 20, 13, 0xF0C020);
        f.fillRect({14, 12, 4, 16}, OPAQUE | 0x202020);
        f.fillRect({24, 12, 4, 16}, OPAQUE | 0x202020);
    });
    // The console: a low desk with a screen showing the bee it flies and a
    // stick to steer it, so a player tells it from a crate; a finished one's
    // screen goes dark.
    frames(g, "remoteControl0001", 2, 104, 30, true, [](Bitmap& f, int i) {
        placeholder::outlinedBox(f, 0, 8, 104, 22, 5, i == 0 ? 0x3E9A9A : 0x5E7A7A, 3);
        placeholder::outlinedBox(f, 8, 0, 44, 26, 4, 0x203038, 3);
        if (i == 0) {
            placeholder::roundBox(f, 12, 4, 36, 18, 3, placeholder::argb(0x70E8FF));
            disc(f, 30, 13, 6, 0xF0C020);
        }
        placeholder::line(f, 80, 24, 86, 6, 4, placeholder::argb(0x303038));
        disc(f, 86, 6, 5, 0xE03C3C);
        disc(f, 66, 20, 4, i == 0 ? 0x40E060 : 0x406050);
    });
    frames(g, "remoteBumper0001", 2, 88, 88, true,
           [](Bitmap& f, int i) { disc(f, 44, 44, 43, i == 0 ? 0x705060 : 0xF060C0); });
}

void generate(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    blocks(g);
    blades(g);
    puzzles(g);
    remoteControl(g);
}

Generator registration("hazards", generate);

}  // namespace gen_hazards
