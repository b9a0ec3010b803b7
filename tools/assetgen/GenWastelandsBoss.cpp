// The placeholder skeleton of the wastelands boss ("wastelandboss"): a huge
// beast drawn 320 above its feet line, its body hanging down to the level's
// ground, the head (bone "Head", where the toxic ball leaves) at its front
// with a snapping jaw.
#include <string>

#include "Generator.h"
#include "SkeletonSpec.h"

namespace {

void generate(const std::string& out) {
    writePlaceholderSkeleton({.name = "wastelandboss",
                              .width = 900,
                              .height = 700,
                              .bones = {{"body", "", 0, -250, Motion::Bob, 12},
                                        {"Head", "body", 330, 110, Motion::Sway, 6},
                                        {"jaw", "Head", 40, -110, Motion::Sway, 14}},
                              .parts = {{"body", "body", {"body"}, 0x6A7A3A, 720, 520, 0, 0, "WASTELANDS BOSS"},
                                        {"head", "Head", {"head"}, 0x8FA04A, 300, 240, 0, 0, "HEAD"},
                                        {"jaw", "jaw", {"jaw"}, 0xC8402A, 260, 60, 0, 0, " "}},
                              .animations = {{"chase", 0.6},
                                             {"chomp", 0.4},
                                             {"taunt", 1.5},
                                             {"bombspawn", 1.2},
                                             {"laser", 1.5},
                                             {"stuck", 1.0},
                                             {"hit", 0.5},
                                             {"stuck_escape", 0.6},
                                             {"death", 2.0}}},
                             out + "art/sprites/animated/");
}

Generator registration("wastelandsboss", generate);

}  // namespace
