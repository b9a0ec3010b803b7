// The "endOfLevel" skeleton, shared by the results panel and the level-up
// screen: the player figure whose hat, sword and rock show the levels of
// health, sword and rock. Its attachments are named by the player's own
// naming rule ("hat0001" .. "hat0015"), so the results panel and the
// level-up screen ask for the very names the file holds.
#include <string>
#include <vector>

#include "Generator.h"
#include "SkeletonSpec.h"
#include "player/PlayerAnimations.h"

namespace gen_end_of_level_skeleton {

std::vector<std::string> run(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(PlayerAnimations::attachmentName(prefix, i));
    return names;
}

void generate(const std::string& out) {
    writePlaceholderSkeleton(
        {.name = "endOfLevel",
         .width = 400,
         .height = 500,
         .bones = {{"body", "", 0, 0, Motion::Bob, 8},
                   {"head", "body", 0, 150, Motion::Sway, 6},
                   {"hat", "head", 0, 80, Motion::Sway, 8},
                   {"hand", "body", 110, 60, Motion::Sway, 20},
                   {"rock", "body", -130, 20, Motion::Bob, 10}},
         .parts = {{"legs", "body", {"legs"}, 0x3A3A5A, 90, 100, 0, -50, "", Shape::Legs},
                   {"body", "body", {"body"}, 0x3A7BD5, 140, 180, 0, 40, "", Shape::Torso},
                   {"head", "head", {"head"}, 0xF2C9A0, 120, 110, 0, 30, "", Shape::Face},
                   {"hat", "hat", run("hat", 1, 15), 0x7A4AB0, 120, 60, 0, 20, "", Shape::Hat},
                   {"weapon", "hand", run("weapon", 1, 15), 0xC0C8D0, 40, 180, 0, 90, "", Shape::Sword},
                   {"rockUpgrades", "rock", run("rockUpgrades", 2, 15), 0x9A9AA0, 80, 70, 0, 0, "", Shape::Rock}},
         .animations = {{"animation", 1.5},
                        {"levelUpIntro", 0.8},
                        {"heatlhSelected", 0.6},
                        {"swordSelected", 0.6},
                        {"rockSelected", 0.6},
                        {"levelUpChosen", 0.8},
                        {"endOfLevelIntro", 0.8},
                        {"goodScore", 1.0}},
         .screen = true},
        out + "art/sprites/animated/");
}

Generator registration("endoflevelskeleton", generate);

}  // namespace gen_end_of_level_skeleton
