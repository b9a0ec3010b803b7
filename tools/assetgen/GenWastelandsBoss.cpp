// The placeholder skeleton of the wastelands boss ("wastelandboss"): a huge
// beast drawn 320 above its feet line, its body hanging down to the level's
// ground, the head (bone "Head", where the toxic ball leaves) at its front
// with a snapping jaw and a bump that glows while the beast can be struck. Also what its place and the town after it are drawn
// on: the wastelands terrain tiles (dusty earth with a lighter crust on the
// surface tiles, one image per tile id) and sky, and the town's backdrop.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "DeadlyTile.h"
#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_wastelands_boss {

constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

// The 121 area tiles (ids 0 to 120), as the other areas have: 82 by 82 so
// that neighbours overlap by a pixel, speckled so the ground reads as ground;
// the deadly one (102) is the cell-sized spikes every area shares.
void terrain(const std::string& out) {
    char name[64];
    for (int id = 0; id <= 120; ++id) {
        std::snprintf(name, sizeof name, "art/wasteland/Tile_Wasteland%04d.png", id);
        if (id == 102) {
            Bitmap spikes(80, 80, 0);
            placeholder::deadlyTile(spikes);
            placeholder::savePng(spikes, out + name);
            continue;
        }
        Bitmap b(82, 82, opaque(0x7A5A3A));
        for (int y = 0; y < 82; y += 6)
            for (int x = (y / 6 % 2) * 3; x < 82; x += 9) b.fillRect({x, y, 3, 3}, opaque(0x6A4A2E));
        if (id >= 30 && id <= 32) b.fillRect({0, 0, 82, 10}, opaque(0xB89A5A));  // the surface row
        placeholder::savePng(b, out + name);
    }
}

// A sky shading from top to bottom, and two far layers of low ridges.
void backdrop(const std::string& folder, std::uint32_t top, std::uint32_t bottom, std::uint32_t ridge) {
    Bitmap sky(1920, 1080, 0);
    for (int y = 0; y < 1080; ++y) {
        const double t = y / 1079.0;
        auto mix = [t](std::uint32_t a, std::uint32_t b, int shift) {
            const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
            return static_cast<std::uint32_t>(va + (vb - va) * t) << shift;
        };
        sky.fillRect({0, y, 1920, 1}, opaque(mix(top, bottom, 16) | mix(top, bottom, 8) | mix(top, bottom, 0)));
    }
    placeholder::savePng(sky, folder + "bg0.png");
    for (int layer = 1; layer <= 2; ++layer) {
        // 480 and 360 high, as the forest's: stacked under the sky on the
        // background page, they leave a town's ground strip its room.
        const int height = layer == 1 ? 480 : 360;
        Bitmap hills(1000, height, 0);
        for (int x = 0; x < 1000; ++x) {
            const int period = 250 + layer * 70;
            const int p = x % period;
            const int h = 120 + layer * 40 + (p < period / 2 ? p : period - p) * 80 / period;
            hills.fillRect({x, height - h, 1, h}, opaque(ridge + static_cast<std::uint32_t>(layer * 0x101010)));
        }
        placeholder::savePng(hills, folder + "bg" + std::to_string(layer) + ".png");
    }
}

void generate(const std::string& out) {
    terrain(out);
    backdrop(out + "art/levels_bg/wasteland_bg/", 0xD89A5A, 0xF0D8A0, 0x5A3A2A);
    // The town after the fight: a sea-blue sky and its sandy ground strip.
    backdrop(out + "art/towns_bg/crablantis_bg/", 0x4A9AD8, 0xC8E8F0, 0x3A6A8A);
    Bitmap ground(420, 960, opaque(0xE3C77A));
    ground.fillRect({0, 0, 420, 24}, opaque(0xB8A060));
    placeholder::savePng(ground, out + "art/towns_bg/crablantis_bg/townGround.png");
    // The boss place's own image folder and its foreground folder, empty for
    // now: its images come from the shared folders.
    for (const char* folder : {"art/sprites/boss/wastelands/", "art/foregrounds/wasteland/"})
        std::filesystem::create_directories(out + folder);
    // The beast: while it is stuck at a road block ("stuck"), the one pose in
    // which it can be struck, its jaw hangs slack and a bump on its head
    // glows and throbs; every other pose shows the bump dark, so a player sees
    // when a blow will tell.
    const std::pair<std::string, std::string> dark{"bump", "beastBump"}, lit{"bump", "beastBumpLit"};
    writePlaceholderSkeleton({.name = "wastelandboss",
                              .width = 900,
                              .height = 700,
                              .bones = {{"body", "", 0, -250, Motion::Bob, 12},
                                        {"Head", "body", 330, 110, Motion::Sway, 6},
                                        {"jaw", "Head", 40, -110, Motion::Sway, 14},
                                        {"bump", "Head", -20, 110, Motion::Pulse, 0.15}},
                              .parts = {{"body", "body", {"body"}, 0x6A7A3A, 720, 520, 0, 0, "", Shape::Oval},
                                        {"head", "Head", {"head"}, 0x8FA04A, 300, 240, 0, 0, "", Shape::Creature},
                                        {"bump", "bump", {"beastBump", "beastBumpLit"}, 0x4A5A2A, 150, 110, 0, 0, "",
                                         Shape::Lit},
                                        {"jaw", "jaw", {"jaw"}, 0xC8402A, 260, 60, 0, 0, ""}},
                              .animations = {{.name = "chase", .duration = 0.6, .slots = {dark}},
                                             {.name = "chomp", .duration = 0.4, .slots = {dark}},
                                             {.name = "taunt", .duration = 1.5, .slots = {dark}},
                                             {.name = "bombspawn", .duration = 1.2, .slots = {dark}},
                                             {.name = "laser", .duration = 1.5, .slots = {dark}},
                                             {.name = "stuck", .duration = 1.0, .bones = {"body", "jaw", "bump"},
                                              .strength = 2, .slots = {lit}, .cycles = 2},
                                             {.name = "hit", .duration = 0.5, .slots = {dark}},
                                             {.name = "stuck_escape", .duration = 0.6, .slots = {dark}},
                                             {.name = "death", .duration = 2.0, .slots = {dark}}}},
                             out + "art/sprites/animated/");
}

Generator registration("wastelandsboss", generate);

}  // namespace gen_wastelands_boss
