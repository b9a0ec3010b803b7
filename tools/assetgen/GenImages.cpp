// Placeholder images of the texture packs: every image folder the start-up
// and the forest levels read (empty ones too, as git keeps no empty
// folders) and the transition strip. The world-map tiles are GenWorldMap's.
#include <filesystem>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace gen_images {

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

void generate(const std::string& out) {
    for (const char* folder : FOLDERS) std::filesystem::create_directories(out + folder);

    // The transition strip, drawn 20 by 2 times its size over the stage.
    Bitmap strip(100, 544, 0xFFFFFFFF);
    placeholder::savePng(strip, out + "art/overlay/flash_strip.png");
}

Generator registration("images", generate);

}  // namespace gen_images
