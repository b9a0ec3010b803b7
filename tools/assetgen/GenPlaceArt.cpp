// Placeholder art of the places the forest's art leaves bare: the pirate
// levels' third far layer; the far layers and ground strips of the lighthouse, the port, the sand castle,
// Ubertown and its shop, the Crablantis shop and big head, the moon towns and the two further world maps; the
// far layers of the crab and moon levels; the crab and moon terrain; the image folders those places list that
// hold nothing of their own yet; and the skeletons of the characters who live there (the toasts of Ubertown,
// the crab with its pet, the crab cook, the port's whale and the moon's ghost), and the towns' way-out signs.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DeadlyTile.h"
#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "StandingCharacter.h"

namespace gen_place_art {

using placeholder::savePng;

constexpr std::uint32_t opaque(std::uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto c = [&](int shift) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(va + (vb - va) * t) << shift;
    };
    return c(16) | c(8) | c(0);
}

// A sky from top to bottom colour (left out where the place's page needs the
// room for a stage-wide ground strip), then two far layers of rolling ridges
// in the ridge colour, the nearer one darker. The layers are 480 and 360
// pixels high, as the forest's are: so they stack under the sky on the
// background page and leave a ground strip 960 high its room beside them.
void backdrop(const std::string& folder, std::uint32_t top, std::uint32_t bottom, std::uint32_t ridge,
              bool sky = true) {
    if (sky) {
        Bitmap sky(1920, 1080, 0);
        for (int y = 0; y < 1080; ++y) sky.fillRect({0, y, 1920, 1}, opaque(mix(top, bottom, y / 1079.0)));
        savePng(sky, folder + "bg0.png");
    }
    for (int layer = 1; layer <= 2; ++layer) {
        const int height = layer == 1 ? 480 : 360;
        Bitmap hills(1000, height, 0);
        const std::uint32_t colour = mix(ridge, 0x000000, 0.25 * (layer - 1));
        for (int x = 0; x < 1000; ++x) {
            const double t = 2 * M_PI * x / 1000;
            const int h = 110 + layer * 40 + static_cast<int>(50 * std::sin((layer + 1) * t + layer));
            hills.fillRect({x, height - h, 1, h}, opaque(colour));
        }
        savePng(hills, folder + "bg" + std::to_string(layer) + ".png");
    }
}

// The town's ground: a strip of the given width starting 80 pixels down and
// filling the stage below, with a lighter rim and scattered pebbles.
void ground(const std::string& path, int width, std::uint32_t body, std::uint32_t rim) {
    Bitmap strip(width, 960, opaque(body));
    strip.fillRect({0, 0, width, 24}, opaque(rim));
    for (int k = 0; k < width / 4; ++k) {
        const int x = (k * 97) % width, y = 40 + (k * 389) % 900;
        strip.fillRect({x, y, 6, 4}, opaque(mix(body, 0x000000, 0.2)));
    }
    savePng(strip, path);
}

// A star field for the far layers of the two further world maps.
void stars(const std::string& path, int width, int height, int count, int size) {
    Bitmap field(width, height, 0);
    for (int k = 0; k < count; ++k) {
        const int x = (k * 733) % width, y = (k * 419) % height;
        field.fillRect({x, y, size, size}, opaque(k % 3 == 0 ? 0xFFF4C0 : 0xFFFFFF));
    }
    savePng(field, path);
}

// 121 terrain tiles of an area, 82 by 82 so that neighbours overlap by a
// pixel; the surface row (30 to 32) has its rim; the marker tiles 100 to 104
// stay see-through and cell-sized, the deadly one (102) the spikes every area
// shares.
void terrain(const std::string& out, const std::string& prefix, std::uint32_t body, std::uint32_t rim) {
    for (int id = 0; id <= 120; ++id) {
        const bool marker = id >= 100 && id <= 104;
        Bitmap tile(marker ? 80 : 82, marker ? 80 : 82, 0);
        if (id == 102) {
            placeholder::deadlyTile(tile);
        } else if (marker) {
            tile.fillRect({0, 0, 80, 14}, opaque(rim));
        } else {
            tile.fillRect({0, 0, 82, 82}, opaque(body));
            for (int y = 0; y < 82; y += 8)
                for (int x = (y / 8 % 2) * 4; x < 82; x += 11)
                    tile.fillRect({x, y, 3, 3}, opaque(mix(body, 0, 0.2)));
            if (id % 25 >= 4 && id % 25 <= 8) tile.fillRect({0, 0, 82, 12}, opaque(rim));
        }
        char name[32];
        std::snprintf(name, sizeof name, "%04d.png", id);
        savePng(tile, out + prefix + name);
    }
}

// A character of the towns: stands idle and talks.
SkeletonSpec talker(const std::string& name, std::uint32_t body, double w, double h, Shape head = Shape::Face) {
    return standingCharacter(name, body, w, h, {{"animation", 1.4}, {"talk", 0.6}}, head);
}

void townArt(const std::string& out) {
    const std::string t = out + "art/towns_bg/";
    backdrop(t + "treevale_lighthouse_bg/", 0x5FA8E0, 0xE0F0F8, 0x3A78A8);
    ground(t + "treevale_lighthouse_bg/townGround.png", 420, 0xC9A46A, 0x5DB83A);
    backdrop(t + "port_bg/", 0x6AB0E0, 0xF0E0B0, 0x3A78A8);
    ground(t + "port_bg/townGround.png", 420, 0xD8B878, 0xB08850);
    ground(t + "port_bg/townGroundEnd.png", 420, 0x8A6A3A, 0x6A4A2A);
    backdrop(t + "port_sandcastle_bg/", 0x7AC0E8, 0xF8E8C0, 0xD8B878);
    ground(t + "port_sandcastle_bg/townGround.png", 520, 0xE8D098, 0xC8A868);
    backdrop(t + "uber_bg/", 0xD89A5A, 0xF0D8A0, 0x7A5A3A);
    ground(t + "uber_bg/townGround.png", 420, 0xA8805A, 0x7A5A3A);
    // The shops and the big head draw one ground strip over the stage's width.
    backdrop(t + "uber_shop_bg/", 0x8A6A4A, 0xC8A070, 0x5A3A2A, false);
    ground(t + "uber_shop_bg/townGround.png", 1960, 0x9A7050, 0x6A4A30);
    Bitmap water(1920, 1080, 0);
    for (int y = 0; y < 1080; ++y)
        water.fillRect({0, y, 1920, 1}, opaque(mix(0x2A6A98, 0x8AC8E0, y / 1079.0)));
    savePng(water, t + "crablantis_shop_bg/bg0.png");
    ground(t + "crablantis_shop_bg/townGround.png", 1960, 0xE3C77A, 0xB8A060);
    backdrop(t + "crablantis_minitown_bg/", 0x3A8AC8, 0xB8E0F0, 0x2A5A7A, false);
    ground(t + "crablantis_minitown_bg/townGround.png", 1960, 0xD8C080, 0xA89050);
    backdrop(t + "moon_bg/", 0x10102A, 0x3A3A6A, 0x8A8A9A);
    ground(t + "moon_bg/townGround.png", 520, 0xB8B8C0, 0x8A8A94);
    for (const char* map : {"world_map_bg_crablantis/", "world_map_bg_moon/"}) {
        stars(t + map + "stars_parralax.png", 1000, 500, 40, 4);
        stars(t + map + "stars.png", 1000, 500, 80, 2);
    }
}

void levelArt(const std::string& out) {
    // The pirate levels' third far layer, nearest of the three: low dunes.
    Bitmap dunes(1000, 240, 0);
    for (int x = 0; x < 1000; ++x) {
        const int h = 60 + static_cast<int>(30 * std::sin(2 * M_PI * x / 250));
        dunes.fillRect({x, 240 - h, 1, h}, opaque(0xC8A060));
    }
    savePng(dunes, out + "art/levels_bg/pirate_bg/bg3.png");
    backdrop(out + "art/levels_bg/crablantis_bg/", 0x2A78B8, 0xA8D8F0, 0x1A5A7A);
    backdrop(out + "art/levels_bg/moon_bg/", 0x0A0A20, 0x2A2A5A, 0x7A7A8A);
    terrain(out, "art/crablantis/Tile_Crablantis", 0xC8A868, 0xE86A4A);
    terrain(out, "art/moon/Tile_Moon", 0x9A9AA6, 0xD0D0DA);
    // Folders the packs of these places list whose images all come from the
    // shared folders for now.
    for (const char* folder :
         {"art/foregrounds/uber/", "art/foregrounds/pirate/", "art/foregrounds/crablantis/",
          "art/foregrounds/map/", "art/foregrounds/map_crablantis/", "art/sprites/wastelands_generic/",
          "art/sprites/pirate_generic/", "art/sprites/crablantis_generic/",
          "art/scenery_tile_decorations/Area2/", "art/scenery_tile_decorations/Area3/",
          "art/scenery_tile_decorations/Area4/", "art/scenery_tile_decorations/Area5/"})
        std::filesystem::create_directories(out + folder);
}

void characters(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    writePlaceholderSkeleton(talker("toast", 0xD8A860, 120, 180), folder);
    writePlaceholderSkeleton(talker("crabwithpet", 0xE05A3A, 160, 150, Shape::Creature), folder);
    writePlaceholderSkeleton(talker("crabcook", 0xF0F0F0, 150, 190), folder);
    // The port's whale: its hat slot shows one of six hats and its bikini slot
    // the bikini once it has been given.
    SkeletonSpec whale{
        .name = "whale",
        .width = 420,
        .height = 260,
        .bones = {{"body", "", 0, 100, Motion::Bob, 6},
                  {"head", "body", 120, 60, Motion::Sway, 4},
                  {"tail", "body", -170, 20, Motion::Sway, 14}},
        .parts = {{"tail", "tail", {"tail"}, 0x2E4A78, 90, 60, -30, 0, "", Shape::Wing},
                  {"body", "body", {"body"}, 0x3A5A8C, 340, 150, 0, 0, "", Shape::Animal},
                  {"pirateWhaleBikini", "body", {"pirateWhaleBikini"}, 0xE04A8A, 120, 40, 0, -40, "", Shape::Oval},
                  {"pirateWhaleHats0001",
                   "head",
                   {"pirateWhaleHats0001", "pirateWhaleHats0002", "pirateWhaleHats0003",
                    "pirateWhaleHats0004", "pirateWhaleHats0005", "pirateWhaleHats0006"},
                   0x2A2A2A,
                   100,
                   50,
                   0,
                   90,
                   "",
                   Shape::Hat}},
        .animations = {{"animation", 2.0}, {"talk", 0.6}},
    };
    writePlaceholderSkeleton(whale, folder);
    // The moon's ghost: a pale sheet, its round top the head with the eyes,
    // floating a hand's breadth over its shadow and bobbing, its stubby arms
    // waving as it talks.
    constexpr std::uint32_t PALE = 0xE4ECFA;
    SkeletonSpec ghost{
        .name = "moonghost",
        .width = 170,
        .height = 240,
        .bones = {{"float", "", 0, 40, Motion::Bob, 12},
                  {"body", "float", 0, 0, Motion::Sway, 4},
                  {"armleft", "body", -62, 95, Motion::Sway, 22},
                  {"armright", "body", 62, 95, Motion::Sway, 22}},
        .parts = {{"armleft", "armleft", {"armleft"}, PALE, 34, 64, -8, -16, "", Shape::Hand},
                  {"armright", "armright", {"armright"}, PALE, 34, 64, 8, -16, "", Shape::Hand},
                  {"body", "body", {"body"}, PALE, 140, 190, 0, 95, "", Shape::Ghost}},
        .animations = {{"animation", 2.4}, {"talk", 0.7}},
    };
    writePlaceholderSkeleton(ghost, folder);
    // A town's way-out sign: a light plank on a post, the game writing where
    // the way leads on it. The arrow slots show one arrow at a time (the
    // left end for the ways left, up and down, the right end for right).
    constexpr std::uint32_t ARROW = 0x8A5A2A;
    SkeletonSpec sign{
        .name = "townsign",
        .width = 320,
        .height = 230,
        .bones = {{"post", "", 0, 0, Motion::Still, 0}, {"board", "post", 0, 175, Motion::Still, 0}},
        .parts = {{"post", "post", {"post"}, 0x7A5030, 22, 180, 0, 90, "", Shape::Box},
                  {"board", "board", {"board"}, 0xF2E2B8, 300, 64, 0, 0, "", Shape::Box},
                  {"arrowstart", "board", {"arrowleft", "arrowright", "arrowup", "arrowdown"}, ARROW, 40, 40, -120,
                   0, "", Shape::Arrow},
                  {"arrowend", "board", {"endleft", "endright", "endup", "enddown"}, ARROW, 40, 40, 120, 0, "",
                   Shape::Arrow}},
        .animations = {{"animation", 2.0}},
    };
    writePlaceholderSkeleton(sign, folder);
}

void generate(const std::string& out) {
    townArt(out);
    levelArt(out);
    characters(out);
}

Generator registration("placeart", generate);

}  // namespace gen_place_art
