// Placeholder assets of the tree boss place: the tree's skeleton (its three
// attacks fire the events that make fists, root pairs and treelings), the
// ruby box, the caged granny (its punch runs longer than the 135 frames of
// the pull, so the blow lands before it ends), and the images of the roots,
// the treelings, the villain's bomb and the cage splinters
// ("art/sprites/boss/treevale/").
#include <cstdint>
#include <cstdio>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"

namespace {

std::string numbered(const std::string& name, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return name + digits;
}

// Frames first..last of a strip, each labelled with its number.
void strip(const std::string& folder, const std::string& name, int first, int last, int width, int height,
           std::uint32_t rgb, bool centred) {
    for (int i = first; i <= last; ++i) {
        placeholder::writeBox(folder + numbered(name, i) + (centred ? "_centred" : "") + ".png", width, height, rgb,
                              std::to_string(i));
    }
}

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    writePlaceholderSkeleton(
        {.name = "treeBoss",
         .width = 900,
         .height = 1400,
         .bones = {{"trunk", "", 0, 0, Motion::Sway, 3},
                   {"crown", "trunk", 0, 900, Motion::Sway, 6},
                   {"armLeft", "trunk", -200, 700, Motion::Sway, 20},
                   {"armRight", "trunk", 200, 700, Motion::Sway, 20},
                   {"face", "trunk", 0, 500, Motion::Pulse, 0.1}},
         .parts = {{"trunk", "trunk", {"trunk"}, 0x6A4A2A, 300, 900, 0, 450, "TREE"},
                   {"crown", "crown", {"crown"}, 0x3A8A3A, 900, 500, 0, 200, ""},
                   {"armLeft", "armLeft", {"branch"}, 0x5A3A1A, 300, 80, -150, 0, ""},
                   {"armRight", "armRight", {"branch"}, 0x5A3A1A, 300, 80, 150, 0, ""},
                   {"face", "face", {"face"}, 0xE0C080, 200, 140, 0, 0, "face"}},
         .animations = {{"intro", 7.0},
                        {"animation", 1.5},
                        {"near-death", 1.5},
                        {"hit", 0.5},
                        {"attack_fists", 1.7, {"fistSpawn", "fistSpawn", "fistSpawn"}},
                        {"attack_roots", 1.5, {"rootSpawn"}},
                        {"attack_spawn", 1.5, {"enemySpawn"}},
                        {"vulnerable", 2.8},
                        {"vulnerable-recovery", 0.6},
                        {"taunt_laugh", 1.3},
                        {"taunt-angry", 2.1},
                        {"death", 4.0}}},
        folder);
    writePlaceholderSkeleton({.name = "rubybox",
                              .width = 160,
                              .height = 160,
                              .bones = {{"box", "", 0, 0, Motion::Bob, 4}, {"gem", "box", 0, 120, Motion::Pulse, 0.2}},
                              .parts = {{"box", "box", {"box"}, 0x8A5A2A, 160, 120, 0, 60, "RUBIES"},
                                        {"gem", "gem", {"gem"}, 0xE02050, 40, 40, 0, 0, ""}},
                              .animations = {{"animation", 1.2},
                                             {"rubyadd", 1.0},
                                             {"rubyadd2", 1.0},
                                             {"rubyadd3", 1.0},
                                             {"rubyadd4", 1.0},
                                             {"last", 1.5}}},
                             folder);
    writePlaceholderSkeleton({.name = "treevalegranny",
                              .width = 260,
                              .height = 400,
                              .bones = {{"cage", "", 0, 0, Motion::Still, 0},
                                        {"granny", "cage", 0, 40, Motion::Bob, 6},
                                        {"arm", "granny", 40, 180, Motion::Sway, 40}},
                              .parts = {{"granny", "granny", {"granny"}, 0xC080C0, 120, 220, 0, 110, "GRAN"},
                                        {"arm", "arm", {"fist"}, 0xE0B0A0, 90, 30, 45, 0, ""},
                                        {"cage", "cage", {"bars"}, 0x707070, 260, 400, 0, 200, "CAGE"}},
                              .animations = {{"cage", 1.0}, {"animation", 1.2}, {"transform", 0.5}, {"punch", 2.6}}},
                             folder);
}

void generateImages(const std::string& out) {
    const std::string t = out + "art/sprites/boss/treevale/";
    strip(t, "root_spawn", 1, 15, 40, 120, 0x7A5A2A, false);
    placeholder::writeBox(t + "root_moving.png", 40, 120, 0x7A5A2A, "root");
    strip(t, "treeRun", 1, 19, 80, 80, 0x5A9A3A, true);
    strip(t, "treeJumpOut", 1, 22, 80, 80, 0x4A8A3A, true);
    strip(t, "treeAtk", 3, 18, 100, 80, 0x8AB03A, true);
    placeholder::writeBox(t + "mrbbossbomb_centred.png", 44, 44, 0x303040, "B");
    strip(t, "cageParticles", 1, 4, 24, 10, 0x808080, true);
}

Generator skeletons("treeboss_skeletons", generateSkeletons);
Generator images("treeboss_images", generateImages);

}  // namespace
