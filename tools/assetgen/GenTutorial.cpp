// Placeholder assets of the tutorial: the guide's skeleton ("playerdad",
// with his hat in slot "playerHat"), the cake's skeleton ("cake", its wick
// bone "wick"), the hat the player picks up and the cake's crumbs.
#include <string>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"

namespace gen_tutorial {

// Builds the guide's description as plain data; nothing is written until generate() hands it to
// writePlaceholderSkeleton. Bones form a tree: each names its parent second, "hip" has none, and a
// parent is listed before its children. Parts name the bone that carries them, which need not
// share their name: "playerHat" rides on "head" and "weapon" on "hand". A renamed bone must
// therefore be renamed in both lists.
SkeletonSpec guideSkeleton() {
    return SkeletonSpec{
        .name = "playerdad",
        .width = 90,
        .height = 150,
        .bones = {{"hip", "", 0, 45, Motion::Bob, 4},
                  {"torso", "hip", 0, 12, Motion::Sway, 4},
                  {"head", "torso", 0, 58, Motion::Sway, 6},
                  {"hand", "torso", 20, 30, Motion::Sway, 30},
                  {"legs", "hip", 0, -6, Motion::Sway, 8}},
        .parts = {{"legs", "legs", {"legs"}, 0x4A3A2A, 34, 52, 0, -14, "", Shape::Legs},
                  {"torso", "torso", {"torso"}, 0x2E7D4F, 50, 58, 0, 26, "", Shape::Torso},
                  {"head", "head", {"head"}, 0xE8B890, 44, 40, 0, 19, "", Shape::Face},
                  {"playerHat", "head", {"dadHat"}, 0x5A2E8A, 50, 26, 0, 44, "", Shape::Hat},
                  {"weapon", "hand", {"dadSword"}, 0xC9CED6, 70, 12, 35, 0, "", Shape::Sword}},
        .animations = {{"idle", 1.2},        {"idle2run", 0.3},   {"run", 0.6},         {"jump", 0.5},
                       {"fall", 0.6},        {"underwater_bomb", 0.5}, {"attack1", 0.3}, {"attack2", 0.3},
                       {"attack3", 0.3},     {"attack4", 0.5},    {"attack1air", 0.3},  {"attack2air", 0.3},
                       {"attack3air", 0.5},  {"attack4air", 0.5}, {"attacklaunch", 0.4}, {"hit_right", 0.4},
                       {"wave", 1.0},        {"caught", 0.8}},
    };
}

// The cake body hangs on the still "base", so the pulse of "top" reaches just the wick, whose bone
// is a child of "top". No part is attached to "top" itself.
SkeletonSpec cakeSkeleton() {
    return SkeletonSpec{
        .name = "cake",
        .width = 140,
        .height = 170,
        .bones = {{"base", "", 0, 0, Motion::Still},
                  {"top", "base", 0, 90, Motion::Pulse, 0.04},
                  {"wick", "top", 0, 70, Motion::Sway, 8},
                  {"giraffe", "base", 0, 60, Motion::Bob, 6}},
        .parts = {{"giraffe", "giraffe", {"cakeGiraffe"}, 0xE8B43A, 40, 90, 0, 30, "", Shape::Creature},
                  {"cake", "base", {"cakeBody"}, 0xF0B0C8, 130, 110, 0, 55, "", Shape::Cake},
                  {"wick", "wick", {"cakeWick"}, 0x303030, 8, 30, 0, -15, ""}},
        .animations = {{"idle", 1.0},
                       {"bomb", 1.0},
                       {"explode", 1.2},
                       {"idlegiraffe", 1.2},
                       {"idlegiraffetaken", 1.2}},
    };
}

void generate(const std::string& out) {
    writePlaceholderSkeleton(guideSkeleton(), out + "art/sprites/animated/");
    writePlaceholderSkeleton(cakeSkeleton(), out + "art/sprites/animated/");

    const std::string g = out + "art/sprites/generic/";
    // This image is drawn apart from the guide's "dadHat" part, so a new size or colour there does
    // not change the hat lying in the level.
    Bitmap hat(44, 24, 0);
    placeholder::hat(hat, placeholder::whole(hat), 1);
    placeholder::savePng(hat, g + "Hat_centred.png");
    // One colour per crumb: the loop below runs to 6 and must match this list's length.
    const std::uint32_t crumbs[] = {0xF0B0C8, 0xFFF0F0, 0xE04060, 0x8B5A2B, 0xFFE060, 0xC8E0F0};
    for (int i = 1; i <= 6; ++i) {
        // File names count from 1 and the list from 0, hence i - 1. Sizes grow with i, from 16 by
        // 13 to 26 by 18. The fixed "000" gives four digits only while i stays below 10.
        placeholder::writeBox(g + "cakeparticles000" + std::to_string(i) + "_centred.png", 14 + 2 * i, 12 + i,
                              crumbs[i - 1], "");
    }
}

// An object at namespace scope, so its constructor receives generate during static initialization;
// no call to generate appears here.
Generator registration("tutorial", generate);

}  // namespace gen_tutorial
