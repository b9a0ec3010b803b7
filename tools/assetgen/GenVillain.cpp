// The placeholder skeleton of the villain riding his bee ("mrbonbee"), shared
// by the tutorial, the tree boss place and the wastelands chase: the carried
// guide hangs from bone "dad".
#include <string>

#include "Generator.h"
#include "SkeletonSpec.h"

namespace gen_villain {

void generate(const std::string& out) {
    writePlaceholderSkeleton({.name = "mrbonbee",
                              .width = 180,
                              .height = 220,
                              .bones = {{"bee", "", 0, 60, Motion::Bob, 10},
                                        {"rider", "bee", 0, 70, Motion::Sway, 6},
                                        {"dad", "bee", 0, -60, Motion::Sway, 4}},
                              .parts = {{"bee", "bee", {"bee"}, 0xE8C030, 150, 90, 0, 0, "", Shape::BeeLeft},
                                        {"rider", "rider", {"rider"}, 0x8A8AA0, 60, 80, 0, 24, "", Shape::PersonLeft}},
                              .animations = {{"animation", 1.2},
                                             {"wave", 1.0},
                                             {"laugh", 1.0},
                                             {"grabdad", 1.0},
                                             {"withdad", 1.2}}},
                             out + "art/sprites/animated/");
}

Generator registration("villain", generate);

}  // namespace gen_villain
