// The "endOfLevel" character shared by the level-up screen and the results
// panel: one skeleton with every animation both play and the numbered hat,
// weapon and rock attachments they preview.
#include <string>
#include <vector>

#include "Generator.h"
#include "SkeletonSpec.h"
#include "player/PlayerAnimations.h"

namespace {

// The four-digit names of the game's attachment rule, first to last.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(PlayerAnimations::attachmentName(prefix, n));
    return names;
}

void generate(const std::string& out) {
    writePlaceholderSkeleton(
        SkeletonSpec{
            .name = "endOfLevel",
            .width = 260,
            .height = 360,
            .bones = {{"hip", "", 0, 90, Motion::Bob, 6},
                      {"torso", "hip", 0, 20, Motion::Sway, 4},
                      {"head", "torso", 0, 110, Motion::Sway, 6},
                      {"hand", "torso", 50, 60, Motion::Sway, 25},
                      {"rock", "", 110, 30, Motion::Bob, 8}},
            .parts = {{"torso", "torso", {"torso"}, 0x4A7BD0, 110, 130, 0, 55, "rover"},
                      {"head", "head", {"head"}, 0xF2C9A0, 100, 80, 0, 35, "head"},
                      {"hat", "head", numbered("hat", 1, 15), 0x7A2E1F, 110, 36, 0, 90, "hat"},
                      {"weapon", "hand", numbered("weapon", 1, 15), 0xC9CED6, 140, 22, 70, 0, "sword"},
                      {"rockUpgrades", "rock", numbered("rockUpgrades", 2, 15), 0x8C8C94, 90, 80, 0, 0, "rock"}},
            .animations = {{"animation", 1.2},
                           {"levelUpIntro", 0.8},
                           {"heatlhSelected", 0.8},
                           {"swordSelected", 0.8},
                           {"rockSelected", 0.8},
                           {"levelUpChosen", 1.0},
                           {"endOfLevelIntro", 0.8},
                           {"goodScore", 1.0}},
        },
        out + "art/sprites/animated/");
}

Generator registration("endOfLevelSkeleton", generate);

}  // namespace
