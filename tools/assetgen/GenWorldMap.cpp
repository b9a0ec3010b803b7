// Placeholder assets of the world map: the skeletons of its locations,
// padlock, guide, whale and animals; the images of the world-map game pack
// ("art/sprites/worldmap_generic/": run smoke, trail dot, crossing icons,
// location box, location name board, water glint, harbours, the whale
// menu's region pictures, the location sparkle); the pointer arrow of the
// overlay pack; and the tiles 0000 to 0024 of every world-map tile folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_world_map {

// A small animal standing on its feet: body and head, bobbing.
SkeletonSpec animal(const std::string& name, std::uint32_t rgb, std::vector<std::string> skins = {}) {
    return SkeletonSpec{
        .name = name,
        .width = 70,
        .height = 60,
        .bones = {{"body", "", 0, 20, Motion::Bob, 3}, {"head", "body", 22, 18, Motion::Sway, 10}},
        .parts = {{"body", "body", {"body"}, rgb, 56, 40, 0, -3, "", Shape::Animal},
                  {"head", "head", {"head"}, rgb ^ 0x202020, 16, 12, 4, -2, "", Shape::Oval}},
        .skins = std::move(skins),
        .animations = {{"idle", 1.4}, {"animation", 0.5}},
    };
}

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    // A location: a round pad on the ground with a marker post standing up
    // from its middle. The pad is the ground within which the location
    // answers a token (80 pixels from its point), drawn 1:1 on the map.
    writePlaceholderSkeleton({.name = "location",
                              .width = 200,
                              .height = 260,
                              .bones = {{"pad", "", 0, 0, Motion::Pulse, 0.02},
                                        {"post", "pad", 0, 0, Motion::Sway, 6}},
                              .parts = {{"pad", "pad", {"pad"}, 0xF0E6C8, 160, 160, 0, 0, "", Shape::Oval},
                                        {"post", "post", {"post"}, 0x4FA84A, 60, 140, 0, 70, "", Shape::Pennant}},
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
                              .parts = {{"lock", "lock", {"padlock"}, 0xC9A43A, 70, 80, 0, 0, "", Shape::Padlock}},
                              .animations = {{"animation", 1.2}, {"unlock", 0.8}}},
                             folder);
    // The guide, a small robot; the villain of the boss and quest scenes too.
    writePlaceholderSkeleton({.name = "mrb",
                              .width = 90,
                              .height = 140,
                              .bones = {{"body", "", 0, 40, Motion::Bob, 4}, {"head", "body", 0, 60, Motion::Sway, 8}},
                              .parts = {{"body", "body", {"body"}, 0x8A8AA0, 60, 70, 0, 20, "", Shape::Torso},
                                        {"head", "head", {"head"}, 0xB0B0C8, 50, 44, 0, 20, "", Shape::Face}},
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
                              .parts = {{"tail", "tail", {"tail"}, 0x2E4A78, 80, 50, -30, 0, "", Shape::Wing},
                                        {"body", "body", {"body"}, 0x3A5A8C, 280, 110, 0, 20, "", Shape::Creature}},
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
    writePlaceholderSkeleton(animal("townAnimal", 0xF0F0E8, {"Sheep", "Yak"}), folder);
    writePlaceholderSkeleton(animal("townAnimalOctopus", 0xC04A8A), folder);
    writePlaceholderSkeleton(animal("townAnimalCrab", 0xD8563C), folder);
    writePlaceholderSkeleton(animal("townAnimalToast", 0xD8A050), folder);
    writePlaceholderSkeleton(animal("townAnimalDino", 0x6A9A3A), folder);
}

void generateImages(const std::string& out) {
    using namespace placeholder;
    const std::string w = out + "art/sprites/worldmap_generic/";
    // The token's dust as it runs.
    flipBook(w, "girrafeRunSmoke", 7, 40, 24, [](Bitmap& b, int, double t) { puff(b, t, 0xE8E0D0, 0.45); });
    Bitmap trail(12, 12, 0);
    outlinedEllipse(trail, 6, 6, 6, 6, 0xF4F4F4, 1.5);
    savePng(trail, w + "dot_centred.png");
    // The players' map icons: each rover's face over its shirt colour.
    const std::uint32_t shirts[] = {0x3F7FBF, 0xBF4F3F, 0x4FA84A, 0xE8C22A};
    for (int i = 1; i <= 4; ++i) {
        Bitmap icon(70, 60, 0);
        outlinedEllipse(icon, 35, 48, 26, 12, shirts[i - 1], 2);
        face(icon, {13, 2, 44, 42}, 0xF2C9A0, 0, 0, 0x6A4426);
        savePng(icon, w + numbered("playerIcon", i) + ".png");
    }
    // The location box: a parchment panel.
    Bitmap panel(240, 400, 0);
    outlinedBox(panel, 0, 0, 240, 400, 24, 0xF0E6C8, 5);
    outlinedBox(panel, 20, 20, 200, 150, 12, 0xD8C8A0, 3);
    savePng(panel, w + "MapLocation.png");
    // A location's name board: a light plank, stretched sideways to the
    // name the game writes on it.
    Bitmap board(100, 44, 0);
    outlinedBox(board, 2, 2, 96, 40, 10, 0xF2E2B8, 3);
    savePng(board, w + "MapSign_centred.png");
    Bitmap glint(30, 12, 0);
    line(glint, 3, 8, 10, 4, 2.5, argb(0xDDF4FF));
    line(glint, 10, 4, 18, 8, 2.5, argb(0xDDF4FF));
    line(glint, 18, 8, 27, 4, 2.5, argb(0xDDF4FF));
    savePng(glint, w + "MapWater_centred.png");
    // The harbours: a pier with a mooring post; shut, a red bar across.
    for (const bool open : {true, false}) {
        Bitmap port(80, 80, 0);
        for (int k = 0; k < 4; ++k) outlinedBox(port, 6, 30 + k * 12, 68, 10, 2, open ? 0x8B5A2B : 0x5A4030, 2);
        outlinedBox(port, 58, 10, 12, 66, 3, 0x6A4426, 2);
        if (!open) line(port, 8, 72, 72, 20, 8, argb(0xD03030));
        savePng(port, w + (open ? "Port.png" : "PortClosed.png"));
    }
    // The whale menu's region pictures: each region's ground with its sign
    // and its name under it on a dark plate, in letters a rider reads across
    // the room (about 28 pixels), so a rider knows where each one goes. The
    // menu draws them as they are, never mirrored, turned by a hair about
    // their centre, so they are packed centred.
    const std::uint32_t regions[] = {0x4FA84A, 0xB07A4A, 0x9C6B3E, 0xD8566B, 0xB8B8C8};
    const char* names[] = {"MapTreevale", "MapPirate", "MapWastelands", "MapCrablantis", "MapMoon"};
    const char* places[] = {"Treevale", "Pirate Coast", "Wastelands", "Crablantis", "Moon"};
    {
        ScreenArt menuArt;
        // The picture, 120 by 90, centred above a name plate as wide as the
        // image.
        constexpr int X = 40;
        for (int r = 0; r < 5; ++r) {
            Bitmap b(200, 150, 0);
            outlinedBox(b, X, 0, 120, 90, 12, regions[r], 3);
            switch (r) {
                case 0:  // a tree
                    outlinedBox(b, X + 54, 44, 12, 34, 3, 0x7A5030, 2);
                    outlinedEllipse(b, X + 60, 36, 26, 22, 0x2E7A3A, 2);
                    break;
                case 1:  // a sail
                    outlinedPolygon(b, {{X + 60, 12}, {X + 90, 62}, {X + 60, 62}}, 0xF4F0E0, 2);
                    outlinedBox(b, X + 30, 62, 64, 14, 6, 0x6A4426, 2);
                    break;
                case 2:  // a cactus
                    outlinedBox(b, X + 52, 18, 16, 60, 8, 0x4A8A3A, 2);
                    outlinedBox(b, X + 34, 34, 12, 26, 6, 0x4A8A3A, 2);
                    break;
                case 3: creature(b, {X + 30, 20, 60, 50}, 0xF07A8A, 0); break;
                default:  // a crescent
                    ellipse(b, X + 60, 45, 28, 28, argb(0xF4F4E0));
                    ellipse(b, X + 72, 38, 24, 24, argb(regions[r]));
                    break;
            }
            outlinedBox(b, 0, 96, 200, 52, 12, 0x2A2A30, 2);
            label(b, places[r], 30, 100, 122);
            savePng(b, w + names[r] + "_centred.png");
        }
    }
    Bitmap sparkle(16, 16, 0);
    softDot(sparkle, 8, 8, 8, 0xFFFFFF, 1);
    savePng(sparkle, w + "WhiteImpactParticle_centred.png");
    // The screen-edge pointer: a golden arrow head pointing up, the way it
    // points when the game turns it by nothing.
    Bitmap pointer(40, 50, 0);
    outlinedPolygon(pointer, {{20, 3}, {37, 46}, {3, 46}}, 0xFFD23C, 3);
    savePng(pointer, out + "art/overlay/MapPointer_centred.png");
}

// Tiles 0000 to 0024 of every world-map folder: the folder's ground colour
// with a few darker specks, a different pattern each (no words or numbers:
// the map is made of them).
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
        for (int n = 0; n <= 24; ++n) {
            Bitmap tile(80, 80, ground);
            for (int k = 0; k < 4; ++k) {
                const int sx = (n * 17 + k * 23) % 70, sy = (n * 29 + k * 31) % 70;
                tile.fillRect({sx, sy, 6, 6}, speck);
            }
            placeholder::savePng(tile, out + "art/map/" + f.folder + "/" + placeholder::numbered(f.stem, n) + ".png");
        }
    }
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
    generateTiles(out);
}

Generator registration("worldmap", generate);

}  // namespace gen_world_map
