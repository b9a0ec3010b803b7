// Placeholder assets of the lighthouse town's people besides the granny
// (whose skeleton the tree boss place shares): the fox who brews potions.
#include <string>
#include <utility>

#include "Generator.h"
#include "SkeletonSpec.h"

namespace gen_lighthouse {

void generate(const std::string& out) {
    const std::string animated = out + "art/sprites/animated/";
    // An orange fox standing on four legs with a bushy tail, about as tall
    // as a person's waist. It brews in "makepotion" and holds the bottle
    // out in "givepotion", which runs longer than the 150 frames after
    // which the potion flies into the player's bag; the bottle shows only
    // in those two. Unmirrored it looks left.
    const std::pair<std::string, std::string> noBottle{"bottle", ""}, bottle{"bottle", "bottle"};
    writePlaceholderSkeleton({.name = "friendlyfox",
                              .width = 220,
                              .height = 170,
                              .bones = {{"body", "", 0, 10, Motion::Bob, 3},
                                        {"tail", "body", 70, 60, Motion::Sway, 18},
                                        {"paw", "body", -80, 70, Motion::Sway, 20}},
                              .parts = {{"tail", "tail", {"tail"}, 0xE07A30, 90, 60, 35, 10, "", Shape::Cloud},
                                        {"body", "body", {"fox"}, 0xE07A30, 200, 150, 0, 70, "", Shape::AnimalLeft},
                                        {"bottle", "paw", {"bottle"}, 0xB06AE8, 34, 50, -20, 10, "", Shape::Oval}},
                              .animations = {{.name = "animation", .duration = 1.4, .slots = {noBottle}},
                                             {.name = "talk", .duration = 0.6, .slots = {noBottle}},
                                             {.name = "makepotion", .duration = 2.0, .slots = {bottle}},
                                             {.name = "givepotion", .duration = 3.0, .slots = {bottle}}}},
                             animated);
}

Generator registration("lighthouse", generate);

}  // namespace gen_lighthouse
