// Placeholder art of the quest scenes: the walking characters (the rock
// dad, the small dinosaur, the dinosaur king, the port's skeleton and Lady
// Pancake, whose bone "bone6" is where her hearts rise from) and the images
// of the game pack: the three shells, the asteroid, the escort crab and the
// bank.
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "StandingCharacter.h"

namespace {

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    writePlaceholderSkeleton(
        standingCharacter("rockdad", "DAD", 0x8A8A8A, 150, 170, {{"animation", 1.2}, {"run", 0.5}}), folder);
    writePlaceholderSkeleton(
        standingCharacter(
            "twistydino", "dino", 0x5AB05A, 130, 170,
            {{"animation", 1.2}, {"run", 0.5}, {"talk", 0.8}, {"pullbook", 1.0}, {"write", 1.2}}),
        folder);
    writePlaceholderSkeleton(
        standingCharacter("dinoking", "KING", 0x3A8A3A, 220, 300, {{"animation", 1.4}, {"run", 0.6}}),
        folder);
    writePlaceholderSkeleton(
        standingCharacter("skeleton", "BONES", 0xE8E4D0, 120, 200, {{"animation", 1.2}, {"withskin", 1.2}}),
        folder);
    SkeletonSpec lady = standingCharacter(
        "pancakeprincess", "LADY", 0xE8B860, 140, 200,
        {{"animation", 1.2}, {"notpicked", 1.0}, {"idlesad", 1.4}, {"breakfree", 1.0}, {"fly", 0.6}});
    lady.bones.push_back({"bone6", "body", 0, 60, Motion::Still, 0});
    lady.parts.push_back({"crown", "bone6", {"crown"}, 0xF0D040, 60, 24, 0, 0, " "});
    writePlaceholderSkeleton(lady, folder);
}

void generateImages(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    placeholder::writeBox(g + "shell0_centred.png", 80, 100, 0xF0A0B0, "S0");
    placeholder::writeBox(g + "shell1_centred.png", 80, 100, 0xA0C0F0, "S1");
    placeholder::writeBox(g + "shell2_centred.png", 80, 100, 0xC0F0A0, "S2");
    placeholder::writeBox(g + "asteroid_centred.png", 120, 120, 0x7A5A3A, "ROCK");
    placeholder::writeBox(g + "escortCrab_centred.png", 140, 90, 0xE05A3A, "CRAB");
    placeholder::writeBox(g + "bank_centred.png", 240, 200, 0xC8B070, "BANK");
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
}

Generator registration("questscenes", generate);

}  // namespace
