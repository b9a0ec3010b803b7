// Placeholder images of the texture packs: every image folder the start-up
// and the forest levels read (empty ones too, as git keeps no empty
// folders), the transition strip, the terrain tiles the pack registry looks
// up and the world-map tiles.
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

// The world-map tiles (the level terrain is
// GenLevelArt's): one colour per kind of ground.
const Tile TILES[] = {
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

void generate(const std::string& out) {
    for (const char* folder : FOLDERS) std::filesystem::create_directories(out + folder);

    // The transition strip, drawn 20 by 2 times its size over the stage.
    Bitmap strip(100, 544, 0xFFFFFFFF);
    placeholder::savePng(strip, out + "art/overlay/flash_strip.png");

    for (const Tile& tile : TILES) placeholder::writeBox(out + tile.path, 80, 80, tile.rgb, tile.text);
}

Generator registration("images", generate);

}  // namespace
