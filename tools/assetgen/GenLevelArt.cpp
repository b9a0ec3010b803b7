// Placeholder art of the side-view levels and towns: the terrain tile sets
// of the forest area laid out so that tile id t lands on image t, the
// generic tiles (slime, water, rails), the forest level and Treevale town
// backgrounds and foregrounds, the overlay images (overlay, smoke, ink), the
// letterbox bar, and the entrance well, exits, town edge and gems.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "DeadlyTile.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Shapes.h"
#include "quests/Conversation.h"

namespace gen_level_art {

using placeholder::savePng;

using placeholder::argb;
using placeholder::hash;
using placeholder::mix;
using placeholder::shade;

void fillCircle(Bitmap& b, double cx, double cy, double r, std::uint32_t colour) {
    for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(b.height() - 1, static_cast<int>(cy + r)); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r)); x <= std::min(b.width() - 1, static_cast<int>(cx + r)); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) b.setPixel(x, y, colour);
}

// The open sides of the 25 variants of a terrain set, as the auto-tiler
// picks them: top, left, right, bottom, and an inner corner (1 upper right,
// 2 upper left, 3 lower left, 4 lower right).
struct Sides {
    bool top, left, right, bottom;
    int corner;
};
const Sides VARIANTS[25] = {
    {false, false, false, false, 0}, {false, false, false, false, 0}, {false, false, false, false, 0},
    {false, false, false, false, 0}, {true, true, false, false, 0},   {true, false, false, false, 0},
    {true, false, false, false, 0},  {true, false, false, false, 0},  {true, false, true, false, 0},
    {false, false, true, false, 0},  {false, false, true, true, 0},   {false, false, false, true, 0},
    {false, true, false, true, 0},   {false, true, false, false, 0},  {true, true, false, true, 0},
    {true, false, false, true, 0},   {true, false, true, true, 0},    {true, true, true, false, 0},
    {false, true, true, false, 0},   {false, true, true, true, 0},    {true, true, true, true, 0},
    {false, false, false, false, 1}, {false, false, false, false, 2}, {false, false, false, false, 3},
    {false, false, false, false, 4},
};

struct Palette {
    std::uint32_t body, top;
};
const Palette SETS[4] = {{0xB8692F, 0x5DB83A}, {0x8C8C96, 0x6FA04A}, {0x7A4E2D, 0x4F9A3A}, {0xD9B86C, 0x9CC25A}};

void terrainTile(Bitmap& b, int set, int variant) {
    const Sides& s = VARIANTS[variant];
    const Palette& p = SETS[set];
    const std::uint32_t edge = shade(p.body, 0.45);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            std::uint32_t h = hash(static_cast<std::uint32_t>(x / 6 + 97 * (y / 6) + 7919 * variant + 104729 * set));
            double f = 0.9 + (h % 100) / 500.0;
            b.setPixel(x, y, argb(shade(p.body, f)));
        }
    // A few stones in the body.
    for (int k = 0; k < 3; ++k) {
        std::uint32_t h = hash(static_cast<std::uint32_t>(variant * 31 + k * 131 + set * 7));
        fillCircle(b, 12 + h % 56, 28 + (h >> 8) % 40, 4 + (h >> 16) % 4, argb(shade(p.body, 0.7)));
    }
    const int e = 5;
    if (s.left) b.fillRect({0, 0, e, 80}, argb(edge));
    if (s.right) b.fillRect({80 - e, 0, e, 80}, argb(edge));
    if (s.bottom) b.fillRect({0, 80 - e, 80, e}, argb(edge));
    if (s.top) {
        // Grass with a ragged lower edge and a light rim.
        for (int x = 0; x < 80; ++x) {
            int depth = 16 + static_cast<int>(hash(static_cast<std::uint32_t>(x / 4 + variant * 13)) % 6);
            for (int y = 0; y < depth; ++y) b.setPixel(x, y, argb(y < 4 ? shade(p.top, 1.25) : p.top));
            b.setPixel(x, depth, argb(shade(p.top, 0.6)));
        }
        if (s.left) b.fillRect({0, 0, 3, 20}, argb(shade(p.top, 0.6)));
        if (s.right) b.fillRect({77, 0, 3, 20}, argb(shade(p.top, 0.6)));
    }
    const int n = 10;
    switch (s.corner) {
        case 1: b.fillRect({80 - n, 0, n, n}, argb(edge)); break;
        case 2: b.fillRect({0, 0, n, n}, argb(edge)); break;
        case 3: b.fillRect({0, 80 - n, n, n}, argb(edge)); break;
        case 4: b.fillRect({80 - n, 80 - n, n, n}, argb(edge)); break;
        default: break;
    }
}

// Tile ids 100 to 120: ledge, invisible block, deadly spikes, water fill,
// invisible block in water, rock blocks and passable background earth.
void fixedTile(Bitmap& b, int id) {
    switch (id) {
        case 100:  // one-way ledge: a plank (the play view leaves it to the level's art)
            b.fillRect({0, 0, 80, 18}, argb(0x5A3A1E));
            b.fillRect({2, 2, 76, 14}, argb(0x9A6B3A));
            break;
        case 101:  // invisible block, shown in the editor only
            b.fillRect({0, 0, 80, 80}, argb(0x808080, 0x50));
            for (int i = 0; i < 80; ++i) {
                b.setPixel(i, i, argb(0xFFFFFF, 0xA0));
                b.setPixel(79 - i, i, argb(0xFFFFFF, 0xA0));
            }
            break;
        case 102: placeholder::deadlyTile(b); break;
        case 103: b.fillRect({0, 0, 80, 80}, argb(0x2F7FD8, 0x60)); break;  // water fill, editor only
        case 104:  // invisible block in water: a faint frame
            b.fillRect({0, 0, 80, 3}, argb(0xFFFFFF, 0x30));
            b.fillRect({0, 77, 80, 3}, argb(0xFFFFFF, 0x30));
            break;
        default:
            if (id <= 116) {  // rock blocks
                b.fillRect({0, 0, 80, 80}, argb(0x55555E));
                b.fillRect({3, 3, 74, 74}, argb(shade(0x8A8A96, 0.9 + (id % 4) * 0.05)));
                fillCircle(b, 28, 30, 8, argb(0x6E6E78));
            } else {  // 117 to 120: passable earth behind the terrain
                for (int y = 0; y < 80; ++y)
                    for (int x = 0; x < 80; ++x) {
                        std::uint32_t h = hash(static_cast<std::uint32_t>(x / 8 + 53 * (y / 8) + id * 1000));
                        b.setPixel(x, y, argb(shade(0x5A3A22, 0.85 + (h % 100) / 400.0)));
                    }
            }
            break;
    }
}

// An 80 by 80 tile with its outermost pixels repeated once more on every
// side (82 by 82). Drawn centred on its cell, each opaque tile then reaches
// one pixel under its neighbours, so the filtered edges of two tiles never
// leave a hairline gap when the camera stands between whole pixels.
Bitmap extruded(const Bitmap& tile) {
    Bitmap out(82, 82, 0);
    for (int y = 0; y < 82; ++y)
        for (int x = 0; x < 82; ++x)
            out.setPixel(x, y, tile.getPixel(std::clamp(x - 1, 0, 79), std::clamp(y - 1, 0, 79)));
    return out;
}

void terrain(const std::string& out) {
    char name[64];
    for (int id = 0; id <= 120; ++id) {
        Bitmap b(80, 80, 0);
        if (id < 100) terrainTile(b, id / 25, id % 25);
        else fixedTile(b, id);
        std::snprintf(name, sizeof name, "art/forest/Tile_GrasslandsOrange%04d.png", id);
        // The solid sets and the rock and earth blocks; the marker tiles of
        // ids 100 to 104 are see-through and stay cell-sized.
        savePng(id < 100 || id > 104 ? extruded(b) : b, out + name);
    }
    // The generic tiles follow the area's 121 images: slime 121, water 122,
    // then the six rail pieces.
    Bitmap slime(80, 80, argb(0x6BCB3B, 0xE0));
    for (int x = 0; x < 80; ++x) slime.fillRect({x, 0, 1, 6 + static_cast<int>(hash(x / 5) % 8)}, argb(0x9BEB6B));
    savePng(slime, out + "art/tiles_generic/Tile_Slime.png");
    Bitmap water(80, 80, argb(0x2F7FD8, 0xA0));
    savePng(water, out + "art/tiles_generic/Tile_Water.png");
    for (int k = 1; k <= 6; ++k) {
        Bitmap rail(80, 80, 0);
        int y0 = k <= 3 ? 30 : 6;  // ground rails and top rails
        int slope = (k == 2 || k == 6) ? 1 : (k == 3 || k == 5) ? -1 : 0;
        for (int x = 0; x < 80; ++x) {
            int y = y0 + (slope == 1 ? x / 2 : slope == -1 ? 40 - x / 2 : 0);
            rail.fillRect({x, y, 1, 8}, argb(0x505058));
            rail.fillRect({x, y + 1, 1, 3}, argb(0xC0C0C8));
        }
        savePng(rail, out + "art/tiles_generic/urail_000" + std::to_string(k) + ".png");
    }
}

// A horizontally seamless silhouette: a filled band under a wavy line.
void silhouette(Bitmap& b, std::uint32_t rgb, double base, double amp, int waves, int phase, bool trees) {
    int w = b.width(), h = b.height();
    for (int x = 0; x < w; ++x) {
        double t = 2 * M_PI * x / w;
        double top = base - amp * (0.6 * std::sin(waves * t + phase) + 0.4 * std::sin(2 * waves * t + 1.3 * phase));
        if (trees) {
            // Pointed tree tops every 50 pixels.
            int cx = x % 50;
            top -= 60 - std::abs(cx - 25) * 2.4;
        }
        for (int y = std::max(0, static_cast<int>(top)); y < h; ++y) {
            double f = 1.0 - 0.25 * (y - top) / h;
            b.setPixel(x, y, argb(shade(rgb, f)));
        }
    }
}

void backgrounds(const std::string& out, const std::string& folder, bool town) {
    Bitmap sky(1920, 1080, 0);
    for (int y = 0; y < 1080; ++y) sky.fillRect({0, y, 1920, 1}, argb(mix(0x5FA8E0, 0xD8EEF6, y / 1079.0)));
    fillCircle(sky, 1500, 220, 90, argb(0xFFF4C0));
    for (int k = 0; k < 5; ++k)  // clouds
        for (int j = 0; j < 4; ++j)
            fillCircle(sky, 200 + k * 380 + j * 45, 160 + (k % 2) * 90 + (j % 2) * 12, 40 + (j % 3) * 8,
                       argb(0xFFFFFF, 0xE0));
    savePng(sky, out + folder + "bg0.png");

    Bitmap hills(1000, 480, 0);
    silhouette(hills, 0x8DB8A4, 200, 80, 2, 0, false);
    savePng(hills, out + folder + "bg1.png");
    Bitmap forest(1000, 360, 0);
    silhouette(forest, 0x3F7A45, 170, 40, 3, 2, true);
    savePng(forest, out + folder + "bg2.png");

    if (town) {
        // The town's ground strip: a road of packed earth with a grass edge.
        // One row of strips starts 80 pixels down and has to fill the stage
        // below that; 960 rows is also the most that still fits on the
        // background page under the sky and the two far layers. Seven strips
        // side by side cover Treevale's 36 columns.
        Bitmap ground(420, 960, argb(0xC9A46A));
        ground.fillRect({0, 0, 420, 24}, argb(0x5DB83A));
        for (int k = 0; k < 100; ++k) {
            std::uint32_t h = hash(static_cast<std::uint32_t>(k * 7 + 3));
            fillCircle(ground, h % 420, 40 + (h >> 9) % 910, 3 + (h >> 20) % 4, argb(0xA88650));
        }
        savePng(ground, out + folder + "townGround.png");
    }
}

// Near layers: dark foliage along the bottom, transparent above.
void foregrounds(const std::string& out, const std::string& folder, const char* const* names, int count) {
    for (int k = 0; k < count; ++k) {
        Bitmap fg(480, 200, 0);
        for (int j = 0; j < 7; ++j) {
            std::uint32_t h = hash(static_cast<std::uint32_t>(k * 17 + j * 5 + 1));
            fillCircle(fg, j * 80 + h % 40, 200 - (h >> 8) % 50, 50 + (h >> 16) % 40, argb(shade(0x1F3F22, 0.8 + j % 3 * 0.15)));
        }
        savePng(fg, out + folder + names[k] + ".png");
    }
}

void overlays(const std::string& out) {
    // The overlay image: 50 % grey is neutral under the overlay blend; the
    // edges darken (a vignette) and the top warms a little.
    Bitmap overlay(480, 270, 0);
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x) {
            double dx = (x - 240) / 240.0, dy = (y - 135) / 135.0;
            double d = std::min(1.0, std::sqrt(dx * dx + dy * dy) / 1.3);
            std::uint32_t grey = mix(0x808080, 0x585858, d * d);
            overlay.setPixel(x, y, argb(mix(grey, 0x8A8276, 0.3 * (1 - y / 270.0))));
        }
    savePng(overlay, out + "art/overlay/overlay.png");

    Bitmap smoke(300, 180, 0);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 300; ++x) {
            double dx = (x - 150) / 150.0, dy = (y - 90) / 90.0;
            double d = dx * dx + dy * dy;
            if (d < 1) smoke.setPixel(x, y, argb(0xF4F4F4, static_cast<std::uint32_t>(70 * (1 - d))));
        }
    savePng(smoke, out + "art/overlay/SmokeCircle.png");

    // An ink splat: a blot with drops around it. Twelve come with each ink
    // hit, and hits add up, so one hit's splats blot about a twentieth of
    // the stage.
    Bitmap ink(140, 140, 0);
    fillCircle(ink, 70, 70, 38, argb(0x101018));
    for (int k = 0; k < 9; ++k) {
        double a = k * 0.7 + 0.3;
        fillCircle(ink, 70 + std::cos(a) * 50, 70 + std::sin(a) * 50, 7 + k % 3 * 4, argb(0x101018));
    }
    savePng(ink, out + "art/overlay/ink_centred.png");

    // The letterbox bar: 98 pixels wide, scaled 20 times across the stage,
    // and as tall as the band a talk keeps its speakers out of.
    Bitmap bar(98, Conversation::BAR_HEIGHT, argb(0x000000));
    savePng(bar, out + "art/endoflevel/blackbar.png");
}

// A rising spark of one colour.
void particle(const std::string& path, std::uint32_t rgb) {
    Bitmap b(16, 16, 0);
    fillCircle(b, 7.5, 7.5, 7, argb(rgb, 0x90));
    fillCircle(b, 7.5, 7.5, 4, argb(shade(rgb, 1.4)));
    savePng(b, path);
}

void gem(const std::string& path, std::uint32_t rgb) {
    Bitmap b(60, 60, 0);
    for (int y = 0; y < 60; ++y) {
        int half = y < 20 ? 12 + y : 32 - (y - 20) * 32 / 40;
        for (int x = 30 - half; x < 30 + half; ++x)
            b.setPixel(x, y, argb(x < 30 ? shade(rgb, y < 20 ? 1.3 : 1.0) : shade(rgb, y < 20 ? 1.0 : 0.7)));
    }
    savePng(b, path);
}

void levelObjects(const std::string& out) {
    const std::string lv = "art/sprites/levels_generic/";
    // The entrance well: stone ring with a roof, and its broken form and debris.
    Bitmap well(160, 150, 0);
    well.fillRect({20, 80, 120, 70}, argb(0x6E6E78));
    well.fillRect({26, 86, 108, 58}, argb(0x9A9AA6));
    for (int r = 0; r < 3; ++r) well.fillRect({26, 100 + r * 16, 108, 2}, argb(0x6E6E78));
    well.fillRect({30, 20, 8, 60}, argb(0x6A4426));
    well.fillRect({122, 20, 8, 60}, argb(0x6A4426));
    for (int y = 0; y < 30; ++y) well.fillRect({10 + y / 2 * 0, 0 + y, 140, 1}, argb(y < 4 ? 0x7A2A20 : 0xA83A2C));
    well.fillRect({40, 100, 80, 30}, argb(0x20242C));  // the dark shaft
    savePng(well, out + lv + "entranceWell.png");
    Bitmap broken(160, 150, 0);
    broken.fillRect({20, 110, 120, 40}, argb(0x6E6E78));
    broken.fillRect({26, 116, 108, 28}, argb(0x9A9AA6));
    savePng(broken, out + lv + "entranceWellDestroyed.png");
    for (int k = 1; k <= 19; ++k) {
        Bitmap piece(24, 18, 0);
        piece.fillRect({0, 0, 24, 18}, argb(k % 3 == 0 ? 0xA83A2C : 0x8A8A96));
        char name[64];
        std::snprintf(name, sizeof name, "entranceWellParticles%02d.png", k);
        savePng(piece, out + lv + name);
    }

    // The level's end flag. The exit draws it centred on its x, where its
    // touch box (90 wide) is centred too: the pole stands in the picture's
    // middle, so a player who walks up to the pole is inside the box (with
    // the pole at the picture's left, one who stopped against it was not).
    Bitmap flag(120, 200, 0);
    flag.fillRect({56, 0, 8, 200}, argb(0x6A4426));
    for (int y = 6; y < 76; ++y) flag.fillRect({64, y, 52 - std::abs(y - 41) * 3 / 5, 1}, argb(0xE8C040));
    placeholder::polygon(flag, placeholder::starPoints(86, 41, 15, 7, 5), argb(0xFFFFFF));
    flag.fillRect({42, 190, 36, 10}, argb(0x55555E));
    savePng(flag, out + lv + "level_end.png");

    // The ruby exit's pedestal and its gems.
    Bitmap pedestal(180, 120, 0);
    pedestal.fillRect({10, 90, 160, 30}, argb(0x55555E));
    pedestal.fillRect({40, 20, 100, 70}, argb(0x8A8A96));
    pedestal.fillRect({30, 10, 120, 14}, argb(0x6E6E78));
    pedestal.fillRect({70, 36, 40, 40}, argb(0x55555E));  // the gem's socket
    savePng(pedestal, out + lv + "exit.png");
    gem(out + lv + "ruby.png", 0xD8203A);
    gem(out + lv + "diamond.png", 0x40D8E8);

    particle(out + "art/sprites/generic/TorquoiseParticle.png", 0x30D0C0);
    particle(out + "art/sprites/generic/RedParticle.png", 0xE03040);

    // The town edge marker (invisible in play; the editor shows it): a
    // blue bar with arrows pointing out both ways.
    Bitmap edge(90, 40, 0);
    placeholder::outlinedBox(edge, 0, 0, 90, 40, 8, 0x4060C0, 3);
    placeholder::polygon(edge, {{8, 20}, {24, 8}, {24, 32}}, argb(0xFFFFFF));
    placeholder::polygon(edge, {{82, 20}, {66, 8}, {66, 32}}, argb(0xFFFFFF));
    placeholder::savePng(edge, out + "art/sprites/generic/TownEntrance.png");
}

void generate(const std::string& out) {
    terrain(out);
    backgrounds(out, "art/levels_bg/forest_bg/", false);
    backgrounds(out, "art/towns_bg/treevale_bg/", true);
    static const char* const LEVEL_FG[] = {"fg1", "fg2", "fg3", "fg4", "fg5", "fg6"};
    foregrounds(out, "art/foregrounds/treevale/", LEVEL_FG, 6);
    static const char* const TOWN_FG[] = {"fg0", "fg1", "fg2", "fg3", "fg7", "fg8"};
    foregrounds(out, "art/foregrounds/forest/", TOWN_FG, 6);
    overlays(out);
    levelObjects(out);
    std::filesystem::create_directories(out + "art/sprites/treevale/");
    // The world map has no foreground strip and the lighthouse town no
    // backdrop of its own yet; their packs still look in here.
    std::filesystem::create_directories(out + "art/foregrounds/map/");
    std::filesystem::create_directories(out + "art/towns_bg/treevale_lighthouse_bg/");
}

Generator registration("levelart", generate);

}  // namespace gen_level_art
