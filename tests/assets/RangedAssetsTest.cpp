/*
 * Checks that a fixed list of sprite files and one texture exist under the asset root, then scans
 * the manifest there for a line that lists the texture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"

namespace {

// The game pack's images of the ranged enemies, their shots and the critters,
// with the frame strips their code counts on, and the beam's texture.
TEST(RangedAssetsTest, ImagesAndTheBeamTextureExist) {
    const std::string folder = Files::assetRoot() + "art/sprites/generic/";
    // Only existence is tested, so an image whose size disagrees with the strip in its name, such
    // as 3x1, still passes; a missing file doesn't stop the loop.
    for (const char* file :
         {"squid0001_2x1_centred.png", "squidBottom_centred.png", "squidShootTop_centred.png",
          "InkBullet_centred.png", "InkParticle_centred.png", "HotDogCannon0001_3x1_centred.png",
          "HotDogCannonWings0001_3x1_centred.png", "Cannon_centred.png", "WhiteImpact_centred.png",
          "WhiteImpactParticle_centred.png", "hotDogParticles0001_centred.png", "hotDogParticles0003_centred.png",
          "threeBall_centred.png", "threeBallMinion_centred.png", "critter_squirrel_centred.png",
          "critter_bird0002_centred.png", "critter_bird0003_centred.png", "critter_bee0001_2x1.png",
          "BlueGhost0001_3x1_centred.png", "BlueGhostArms0001_12x1_centred.png", "BlueSpawn0001_6x1_centred.png",
          "PirateProjectile0001_2x1_centred.png", "Cutlass_centred.png", "BarrelThrower0001_2x1_centred.png",
          "Barrel0001_centred.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    }
    EXPECT_TRUE(std::filesystem::exists(Files::assetRoot() + "art/textures/RainbowTexture.png"));
    // A manifest that can't be opened yields no lines, so the flag stays false and the last check
    // fails.
    std::ifstream manifest(Files::assetRoot() + "manifest");
    std::string line;
    // Stays true after the first line that starts with the path and a tab; the tab keeps a longer
    // path from matching.
    bool listed = false;
    while (std::getline(manifest, line)) listed = listed || line.rfind("art/textures/RainbowTexture.png\t", 0) == 0;
    EXPECT_TRUE(listed);
}

}  // namespace
