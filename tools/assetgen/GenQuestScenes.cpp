// Placeholder art of the quest scenes: the walking characters (the rock
// dad, the small dinosaur, the dinosaur king, the port's skeleton and Lady
// Pancake, whose bone "bone6" is where her hearts rise from) and the images
// of the game pack: the three shells, the asteroid, the escort crab and the
// bank.
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>
#include <string>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "StandingCharacter.h"

namespace gen_quest_scenes {

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    writePlaceholderSkeleton(standingCharacter("rockdad", 0x8A8A8A, 150, 170, {{"animation", 1.2}, {"run", 0.5}}, Shape::Rock),
                             folder);
    writePlaceholderSkeleton(standingCharacter("twistydino", 0x5AB05A, 130, 170,
                                       {{"animation", 1.2},
                                        {"run", 0.5},
                                        {"talk", 0.8},
                                        {"pullbook", 1.0},
                                        {"write", 1.2}},
                                       Shape::Creature),
                             folder);
    writePlaceholderSkeleton(standingCharacter("dinoking", 0x3A8A3A, 220, 300, {{"animation", 1.4}, {"run", 0.6}}, Shape::Creature),
                             folder);
    writePlaceholderSkeleton(standingCharacter("skeleton", 0xE8E4D0, 120, 200, {{"animation", 1.2}, {"withskin", 1.2}}),
                             folder);
    SkeletonSpec lady = standingCharacter("pancakeprincess", 0xE8B860, 140, 200,
                                  {{"animation", 1.2},
                                   {"notpicked", 1.0},
                                   {"idlesad", 1.4},
                                   {"breakfree", 1.0},
                                   {"fly", 0.6}});
    lady.bones.push_back({"bone6", "body", 0, 60, Motion::Still, 0});
    lady.parts.push_back({"crown", "bone6", {"crown"}, 0xF0D040, 60, 30, 0, 0, "", Shape::Crown});
    writePlaceholderSkeleton(lady, folder);
}

void generateImages(const std::string& out) {
    using namespace placeholder;
    const std::string g = out + "art/sprites/generic/";
    // The three shells: scallops with ribs, one colour each.
    const std::uint32_t shells[] = {0xF0A0B0, 0xA0C0F0, 0xC0F0A0};
    for (int i = 0; i < 3; ++i) {
        Bitmap shell(80, 100, 0);
        std::vector<Pt> fan = {{40, 96}};
        for (int k = 0; k <= 10; ++k) {
            const double a = M_PI + k * M_PI / 10;
            fan.push_back({40 + std::cos(a) * 38, 52 + std::sin(a) * 48 + (k % 2 ? 4 : 0)});
        }
        outlinedPolygon(shell, fan, shells[i], 3);
        for (int k = 1; k < 5; ++k) line(shell, 40, 94, 40 + std::cos(M_PI + k * M_PI / 5) * 34,
                                         52 + std::sin(M_PI + k * M_PI / 5) * 42, 2, argb(shade(shells[i], 0.7)));
        savePng(shell, g + "shell" + std::to_string(i) + "_centred.png");
    }
    Bitmap asteroid(120, 120, 0);
    outlinedPolygon(asteroid, {{10, 60}, {30, 14}, {76, 4}, {112, 40}, {108, 92}, {60, 116}, {18, 98}}, 0x7A5A3A, 4);
    for (const auto& [x, y, r] : {std::tuple{44.0, 40.0, 12.0}, std::tuple{78.0, 74.0, 16.0}, std::tuple{36.0, 84.0, 8.0}})
        outlinedEllipse(asteroid, x, y, r, r, 0x5A4028, 2);
    savePng(asteroid, g + "asteroid_centred.png");
    // The escort crab: a red creature with claws raised.
    Bitmap crab(140, 90, 0);
    outlinedEllipse(crab, 18, 24, 16, 14, 0xE05A3A, 3);
    outlinedEllipse(crab, 122, 24, 16, 14, 0xE05A3A, 3);
    creature(crab, {24, 18, 92, 70}, 0xE05A3A, 0);
    savePng(crab, g + "escortCrab_centred.png");
    // The bank: a stone building with columns under a roof.
    Bitmap bank(240, 200, 0);
    outlinedPolygon(bank, {{10, 60}, {120, 4}, {230, 60}}, 0xB09860, 4);
    outlinedBox(bank, 20, 60, 200, 130, 4, 0xC8B070, 4);
    for (int k = 0; k < 4; ++k) outlinedBox(bank, 36 + k * 48, 74, 22, 104, 3, 0xE8D8A8, 3);
    savePng(bank, g + "bank_centred.png");
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
}

Generator registration("questscenes", generate);

}  // namespace gen_quest_scenes
