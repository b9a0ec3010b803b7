// Placeholder assets of the tree boss place: the tree's skeleton (its three
// attacks fire the events that make fists, root pairs and treelings), the
// ruby box, the granny (caged here, free at the lighthouse; her punch runs
// longer than the 135 frames of the pull, so the blow lands before it ends), and the images of the roots,
// the treelings, the villain's bomb and the cage splinters
// ("art/sprites/boss/treevale/").
#include <cstdint>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"

namespace gen_tree_boss {

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    // The tree: a knot low on its trunk that only the "vulnerable" pose
    // opens into a glowing heart, beating four times over the three seconds
    // the tree can be hurt while the tree stands still, arms out, and
    // shrinking away as it recovers; every other pose shows the dark knot.
    const std::pair<std::string, std::string> knot{"heart", "treeKnot"}, open{"heart", "treeHeart"};
    const std::vector<std::string> closing = {"trunk", "crown", "armLeft", "armRight", "heart"};
    writePlaceholderSkeleton(
        {.name = "treeBoss",
         .width = 900,
         .height = 1400,
         .bones = {{"trunk", "", 0, 0, Motion::Sway, 3},
                   {"crown", "trunk", 0, 900, Motion::Sway, 6},
                   {"armLeft", "trunk", -200, 700, Motion::Sway, 20},
                   {"armRight", "trunk", 200, 700, Motion::Sway, 20},
                   {"face", "trunk", 0, 500, Motion::Pulse, 0.1},
                   {"heart", "trunk", 0, 250, Motion::Pulse, 0.12}},
         .parts = {{"trunk", "trunk", {"trunk"}, 0x6A4A2A, 300, 900, 0, 450, ""},
                   {"crown", "crown", {"crown"}, 0x3A8A3A, 900, 500, 0, 200, "", Shape::Cloud},
                   {"armLeft", "armLeft", {"branch"}, 0x5A3A1A, 300, 80, -150, 0, "", Shape::Club},
                   {"armRight", "armRight", {"branch"}, 0x5A3A1A, 300, 80, 150, 0, "", Shape::Club},
                   {"heart", "heart", {"treeKnot", "treeHeart"}, 0x3A2410, 420, 420, 0, 0, "", Shape::Lit},
                   {"face", "face", {"face"}, 0xE0C080, 200, 140, 0, 0, "", Shape::Creature}},
         .animations = {{.name = "intro", .duration = 7.0, .slots = {knot}},
                        {.name = "animation", .duration = 1.5, .slots = {knot}},
                        {.name = "near-death", .duration = 1.5, .slots = {knot}},
                        {.name = "hit", .duration = 0.5, .slots = {knot}},
                        {.name = "attack_fists", .duration = 1.7, .events = {"fistSpawn", "fistSpawn", "fistSpawn"},
                         .slots = {knot}},
                        {.name = "attack_roots", .duration = 1.5, .events = {"rootSpawn"}, .slots = {knot}},
                        {.name = "attack_spawn", .duration = 1.5, .events = {"enemySpawn"}, .slots = {knot}},
                        {.name = "vulnerable", .duration = 3.0, .bones = {"trunk", "crown", "heart"},
                         .strength = 2, .slots = {open}, .cycles = 4},
                        {.name = "vulnerable-recovery", .duration = 0.6, .bones = closing, .shrinks = true,
                         .slots = {open}},
                        {.name = "taunt_laugh", .duration = 1.3, .slots = {knot}},
                        {.name = "taunt-angry", .duration = 2.1, .slots = {knot}},
                        {.name = "death", .duration = 4.0, .slots = {knot}}}},
        folder);
    writePlaceholderSkeleton({.name = "rubybox",
                              .width = 160,
                              .height = 160,
                              .bones = {{"box", "", 0, 0, Motion::Bob, 4}, {"gem", "box", 0, 120, Motion::Pulse, 0.2}},
                              .parts = {{"box", "box", {"box"}, 0x8A5A2A, 160, 120, 0, 60, ""},
                                        {"gem", "gem", {"gem"}, 0xE02050, 40, 40, 0, 0, "", Shape::Gem}},
                              .animations = {{"animation", 1.2},
                                             {"rubyadd", 1.0},
                                             {"rubyadd2", 1.0},
                                             {"rubyadd3", 1.0},
                                             {"rubyadd4", 1.0},
                                             {"last", 1.5}}},
                             folder);
    // The granny: caged here (the mum of the last scene: "cage" until the
    // cage breaks, then "animation", "punch" and "transform"), and free at
    // the lighthouse, where she idles holding the villain's note
    // ("ransomnote"). The cage shows only in "cage", the note only in
    // "ransomnote". Unmirrored she looks left, toward a player on her left.
    const std::pair<std::string, std::string> noCage{"cage", ""}, noNote{"note", ""};
    writePlaceholderSkeleton({.name = "treevalegranny",
                              .width = 260,
                              .height = 400,
                              .bones = {{"cage", "", 0, 0, Motion::Still, 0},
                                        {"granny", "cage", 0, 40, Motion::Bob, 6},
                                        {"arm", "granny", -40, 150, Motion::Sway, 25}},
                              .parts = {{"granny", "granny", {"granny"}, 0xC080C0, 120, 220, 0, 110, "",
                                         Shape::PersonLeft},
                                        {"note", "arm", {"letter"}, 0xEDE3C8, 70, 90, -50, 10, ""},
                                        {"arm", "arm", {"fist"}, 0xE0B0A0, 60, 30, -45, 0, "", Shape::Hand},
                                        {"cage", "cage", {"bars"}, 0x707070, 260, 400, 0, 200, "", Shape::Cage}},
                              .animations = {{.name = "cage", .duration = 1.0, .slots = {{"cage", "bars"}, noNote}},
                                             {.name = "animation", .duration = 1.2, .slots = {noCage, noNote}},
                                             {.name = "transform", .duration = 0.5, .slots = {noCage, noNote}},
                                             {.name = "punch", .duration = 2.6, .slots = {noCage, noNote}},
                                             {.name = "ransomnote", .duration = 1.6, .slots = {noCage, {"note", "letter"}}}}},
                             folder);
}

void generateImages(const std::string& out) {
    using namespace placeholder;
    const std::string t = out + "art/sprites/boss/treevale/";
    // A root pushing up out of the ground over fifteen frames.
    flipBook(t, "root_spawn", 15, 40, 120, [](Bitmap& b, int, double s) {
        const double top = 118 - 110 * s;
        outlinedPolygon(b, {{6, 119}, {20, top}, {34, 119}}, 0x7A5A2A, 2.5);
    });
    Bitmap root(40, 120, 0);
    outlinedPolygon(root, {{6, 119}, {20, 4}, {34, 119}}, 0x7A5A2A, 2.5);
    savePng(root, t + "root_moving.png");
    // The treelings: a little tree on legs, running, jumping out of the
    // ground and swinging its branches.
    auto treeling = [](Bitmap& b, double lift, double swing, std::uint32_t leaves) {
        const double w = b.width(), h = b.height();
        line(b, w * 0.4, h * 0.8 - lift, w * 0.35 - swing * 6, h - 2, 5, argb(0x5A3A1A));
        line(b, w * 0.6, h * 0.8 - lift, w * 0.65 + swing * 6, h - 2, 5, argb(0x5A3A1A));
        outlinedBox(b, w * 0.38, h * 0.45 - lift, w * 0.24, h * 0.4, 4, 0x7A5A2A, 2);
        cloud(b, {w * 0.08, h * 0.05 - lift, w * 0.84, h * 0.5}, leaves);
        eye(b, w * 0.42, h * 0.55 - lift, 4, -1);
        eye(b, w * 0.56, h * 0.55 - lift, 4, -1);
    };
    flipBook(t, "treeRun", 19, 80, 80,
             [&](Bitmap& b, int i, double) { treeling(b, std::abs(std::sin(i * 0.7)) * 4, std::sin(i * 0.7), 0x5A9A3A); },
             "_centred.png");
    flipBook(t, "treeJumpOut", 22, 80, 80,
             [&](Bitmap& b, int, double s) { treeling(b, 20 * std::sin(s * M_PI), 0, 0x4A8A3A); }, "_centred.png");
    flipBook(t, "treeAtk", 16, 100, 80, [&](Bitmap& b, int, double s) {
        treeling(b, 0, 0, 0x8AB03A);
        outlinedLine(b, 50, 40, 50 + 45 * std::cos(s * M_PI - M_PI / 2), 40 + 30 * std::sin(s * M_PI - M_PI / 2), 7, 0x6A4A2A, 2);
    }, "_centred.png", 3);
    Bitmap bomb(44, 44, 0);
    placeholder::bomb(bomb, whole(bomb), 1);
    savePng(bomb, t + "mrbbossbomb_centred.png");
    for (int i = 1; i <= 4; ++i) {
        Bitmap splinter(24, 10, 0);
        outlinedPolygon(splinter, {{1, 6}, {8, 1}, {23, 3}, {16, 9}}, 0x808080, 1.5);
        savePng(splinter, t + numbered("cageParticles", i) + "_centred.png");
    }
}

Generator skeletons("treeboss_skeletons", generateSkeletons);
Generator images("treeboss_images", generateImages);

}  // namespace gen_tree_boss
