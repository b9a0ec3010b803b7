// Placeholder assets of the world map: the skeletons of its locations,
// padlock, guide, whale and animals; the images of the world-map game pack
// ("art/sprites/worldmap_generic/": run smoke, trail dot, crossing icons,
// location box, water glint, harbours, the whale menu's region pictures,
// the location sparkle); the pointer arrow of the overlay pack; and 24 more
// tiles in every world-map tile folder, so each holds 0000 to 0024.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace {

std::string numbered(const std::string& stem, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits;
}

// A small animal standing on its feet: body and head, bobbing.
SkeletonSpec animal(const std::string& name, std::uint32_t rgb, const std::string& label,
                    std::vector<std::string> skins = {}) {
    return SkeletonSpec{
        .name = name,
        .width = 70,
        .height = 60,
        .bones = {{"body", "", 0, 20, Motion::Bob, 3}, {"head", "body", 22, 18, Motion::Sway, 10}},
        .parts = {{"body", "body", {"body"}, rgb, 56, 34, 0, 0, label},
                  {"head", "head", {"head"}, rgb ^ 0x202020, 24, 22, 0, 0, " "}},
        .skins = std::move(skins),
        .animations = {{"idle", 1.4}, {"animation", 0.5}},
    };
}

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    // A location: a round pad with a marker post, drawn up from the ground.
    writePlaceholderSkeleton({.name = "location",
                              .width = 200,
                              .height = 260,
                              .bones = {{"pad", "", 0, 20, Motion::Pulse, 0.04},
                                        {"post", "pad", 0, 40, Motion::Sway, 6}},
                              .parts = {{"pad", "pad", {"pad"}, 0xF0E6C8, 180, 60, 0, 0, " "},
                                        {"post", "post", {"post"}, 0x4FA84A, 60, 140, 0, 70, "GO"}},
                              .skins = {"grasslands", "grasslandsBoss"},
                              .animations = {{"animation", 1.6},
                                             {"idleover", 0.8},
                                             {"jumpin", 0.8},
                                             {"unlock", 1.0},
                                             {"justwhite", 2.0}}},
                             folder);
    writePlaceholderSkeleton({.name = "lock",
                              .width = 90,
                              .height = 110,
                              .bones = {{"lock", "", 0, 60, Motion::Sway, 4}},
                              .parts = {{"lock", "lock", {"padlock"}, 0xC9A43A, 70, 80, 0, 0, "LOCK"}},
                              .animations = {{"animation", 1.2}, {"unlock", 0.8}}},
                             folder);
    // The guide, a small robot; the villain of the boss and quest scenes too.
    writePlaceholderSkeleton({.name = "mrb",
                              .width = 90,
                              .height = 140,
                              .bones = {{"body", "", 0, 40, Motion::Bob, 4}, {"head", "body", 0, 60, Motion::Sway, 8}},
                              .parts = {{"body", "body", {"body"}, 0x8A8AA0, 60, 70, 0, 20, "B"},
                                        {"head", "head", {"head"}, 0xB0B0C8, 50, 40, 0, 20, " "}},
                              .animations = {{"idle", 1.2},
                                             {"run", 0.5},
                                             {"enterworld", 0.8},
                                             {"animation", 1.2},
                                             {"laugh", 1.0},
                                             {"standspawn", 1.0},
                                             {"knockback", 0.6},
                                             {"knockedout", 1.2},
                                             {"knockedouthelp", 1.2},
                                             {"portalin", 0.8},
                                             {"portalout", 0.8},
                                             {"workingonbee", 1.4}}},
                             folder);
    writePlaceholderSkeleton({.name = "whalemap",
                              .width = 360,
                              .height = 200,
                              .bones = {{"body", "", 0, 30, Motion::Bob, 6}, {"tail", "body", -150, 20, Motion::Sway, 14}},
                              .parts = {{"body", "body", {"body"}, 0x3A5A8C, 280, 110, 0, 20, "WHALE"},
                                        {"tail", "tail", {"tail"}, 0x2E4A78, 80, 50, -30, 0, " "}},
                              .animations = {{"underwater", 2.0},
                                             {"underwaterhidden", 1.0},
                                             {"submerge", 1.0},
                                             {"emerge", 1.0},
                                             {"openmouth", 0.5},
                                             {"openmouthidle", 1.2},
                                             {"closemouth", 0.5},
                                             {"eatroversfloating", 1.2},
                                             {"eatroversubmerge", 1.2}}},
                             folder);
    writePlaceholderSkeleton(animal("townAnimal", 0xF0F0E8, "baa", {"Sheep", "Yak"}), folder);
    writePlaceholderSkeleton(animal("townAnimalOctopus", 0xC04A8A, "oct"), folder);
    writePlaceholderSkeleton(animal("townAnimalCrab", 0xD8563C, "crab"), folder);
    writePlaceholderSkeleton(animal("townAnimalToast", 0xD8A050, "toast"), folder);
    writePlaceholderSkeleton(animal("townAnimalDino", 0x6A9A3A, "dino"), folder);
}

void generateImages(const std::string& out) {
    const std::string w = out + "art/sprites/worldmap_generic/";
    for (int i = 1; i <= 7; ++i) {
        placeholder::writeBox(w + numbered("girrafeRunSmoke", i) + ".png", 40, 24, 0xD8D0C0, std::to_string(i));
    }
    placeholder::writeBox(w + "dot_centred.png", 12, 12, 0xF4F4F4, "");
    for (int i = 1; i <= 4; ++i) {
        placeholder::writeBox(w + numbered("playerIcon", i) + ".png", 70, 60, 0x3F7FBF, "P" + std::to_string(i));
    }
    placeholder::writeBox(w + "MapLocation.png", 240, 400, 0xF0E6C8, "place");
    placeholder::writeBox(w + "MapWater_centred.png", 30, 12, 0xDDF4FF, "");
    placeholder::writeBox(w + "Port.png", 80, 80, 0x8B5A2B, "port");
    placeholder::writeBox(w + "PortClosed.png", 80, 80, 0x5A4030, "shut");
    const struct {
        const char* name;
        std::uint32_t rgb;
        const char* text;
    } regions[] = {{"MapTreevale", 0x4FA84A, "Treevale"},
                   {"MapPirate", 0xB07A4A, "Pirate"},
                   {"MapWastelands", 0x9C6B3E, "Waste"},
                   {"MapCrablantis", 0xD8566B, "Crab"},
                   {"MapMoon", 0xB8B8C8, "Moon"}};
    for (const auto& region : regions) placeholder::writeBox(w + region.name + ".png", 120, 90, region.rgb, region.text);
    placeholder::writeBox(w + "WhiteImpactParticle_centred.png", 16, 16, 0xFFFFFF, "");
    placeholder::writeBox(out + "art/overlay/MapPointer.png", 40, 50, 0xFFD23C, "v");
}

// Tiles 0001 to 0024 of every world-map folder: the ground colour of the
// folder's first tile with a few darker specks, a different pattern each.
void generateTiles(const std::string& out) {
    const struct {
        const char* folder;
        const char* stem;
        std::uint32_t rgb;
    } folders[] = {{"grass", "grass", 0x4FA84A},
                   {"grassAlt", "grassAlt", 0x3E8C3A},
                   {"water", "water", 0x2A62B8},
                   {"sand", "sand", 0xE3C77A},
                   {"pirate", "Pirate_Tile", 0xB07A4A},
                   {"wastelands", "wastelands", 0x9C6B3E},
                   {"wastelandsAlt", "wastelandsAlt", 0x7E5631},
                   {"crablantis", "crablantis", 0xD8566B},
                   {"crablantisAlt", "crablantisAlt", 0xB04358},
                   {"moon", "moon", 0xB8B8C8}};
    for (const auto& f : folders) {
        const std::uint32_t ground = 0xFF000000 | f.rgb;
        const std::uint32_t speck = 0xFF000000 | ((f.rgb >> 1) & 0x7F7F7F);
        for (int n = 1; n <= 24; ++n) {
            Bitmap tile(80, 80, ground);
            for (int k = 0; k < 4; ++k) {
                const int sx = (n * 17 + k * 23) % 70, sy = (n * 29 + k * 31) % 70;
                tile.fillRect({sx, sy, 6, 6}, speck);
            }
            placeholder::savePng(tile, out + "art/map/" + f.folder + "/" + numbered(f.stem, n) + ".png");
        }
    }
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
    generateTiles(out);
}

Generator registration("worldmap", generate);

}  // namespace
