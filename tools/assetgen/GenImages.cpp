// Placeholder images of the texture packs and the loading screen: every
// image folder the start-up and the forest levels read (empty ones too, as
// git keeps no empty folders), the loading pictures and bar, the transition
// strip, the terrain tiles the pack registry looks up and the world-map tiles.
#include <filesystem>
#include <string>

#include "Generator.h"
#include "Placeholder.h"

namespace {

const char* FOLDERS[] = {
    // The start-up packs of the menu place.
    "art/sprites/generic/", "art/controls/gamepad/", "art/title/", "art/levelup/", "art/towns_bg/world_map_bg/",
    "art/endoflevel/", "art/scenery_tile_decorations/Area1/", "art/menu/", "art/overlay/", "art/foregrounds/menu/",
    "art/forest/", "art/tiles_generic/", "art/scenery/scenery1/", "art/map/grass/", "art/map/grassAlt/",
    "art/map/water/", "art/map/sand/", "art/map/pirate/", "art/map/wastelands/", "art/map/wastelandsAlt/",
    "art/map/crablantis/", "art/map/crablantisAlt/", "art/map/moon/",
    // The packs of the forest levels.
    "art/sprites/forest_generic/", "art/sprites/levels_generic/", "art/controls/keyboard/",
    "art/levels_bg/forest_bg/", "art/foregrounds/treevale/"};

struct Tile {
    const char* path;
    std::uint32_t rgb;
    const char* text;
};

// Terrain and world-map tiles: one colour per kind of ground.
const Tile TILES[] = {
    {"art/forest/Tile_GrasslandsOrange0000.png", 0xD9822B, "grass"},
    {"art/tiles_generic/Tile_Slime.png", 0x6BCB3B, "slime"},
    {"art/tiles_generic/Tile_Water.png", 0x2F7FD8, "water"},
    {"art/sprites/generic/tile_divider.png", 0x8A8A8A, "div"},
    {"art/map/grass/grass0000.png", 0x4FA84A, "grass"},
    {"art/map/grassAlt/grassAlt0000.png", 0x3E8C3A, "grass2"},
    {"art/map/water/water0000.png", 0x2A62B8, "ocean"},
    {"art/map/sand/sand0000.png", 0xE3C77A, "sand"},
    {"art/map/pirate/Pirate_Tile0000.png", 0xB07A4A, "pirate"},
    {"art/map/wastelands/wastelands0000.png", 0x9C6B3E, "waste"},
    {"art/map/wastelandsAlt/wastelandsAlt0000.png", 0x7E5631, "waste2"},
    {"art/map/crablantis/crablantis0000.png", 0xD8566B, "crab"},
    {"art/map/crablantisAlt/crablantisAlt0000.png", 0xB04358, "crab2"},
    {"art/map/moon/moon0000.png", 0xB8B8C8, "moon"},
};

void loadingPicture(const std::string& out, int number, std::uint32_t top, std::uint32_t bottom) {
    Bitmap bitmap(1920, 1080, 0);
    for (int y = 0; y < 1080; ++y) {
        auto channel = [y](std::uint32_t a, std::uint32_t b, int shift) {
            int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            return static_cast<std::uint32_t>(ca + (cb - ca) * y / 1079);
        };
        std::uint32_t argb =
            0xFF000000 | channel(top, bottom, 16) << 16 | channel(top, bottom, 8) << 8 | channel(top, bottom, 0);
        bitmap.fillRect({0, y, 1920, 1}, argb);
    }
    placeholder::label(bitmap, "The Lantern Rovers", 120, 960, 440, 0xFFE9A0);
    placeholder::label(bitmap, "Loading " + std::to_string(number), 56, 960, 600);
    placeholder::savePng(bitmap, out + "art/loadingbarBG000" + std::to_string(number) + ".png");
}

void generate(const std::string& out) {
    for (const char* folder : FOLDERS) std::filesystem::create_directories(out + folder);

    loadingPicture(out, 1, 0x1B3A5C, 0x0B1624);
    loadingPicture(out, 2, 0x3C2052, 0x140A1E);

    Bitmap bar(1920, 24, 0);
    placeholder::outlinedBox(bar, {0, 0, 1920, 24}, 0xF2A33A);
    placeholder::savePng(bar, out + "art/loadingbar.png");

    // The transition strip, drawn 20 by 2 times its size over the stage.
    Bitmap strip(100, 544, 0xFFFFFFFF);
    placeholder::savePng(strip, out + "art/overlay/flash_strip.png");

    for (const Tile& tile : TILES) placeholder::writeBox(out + tile.path, 80, 80, tile.rgb, tile.text);
}

Generator registration("images", generate);

}  // namespace
