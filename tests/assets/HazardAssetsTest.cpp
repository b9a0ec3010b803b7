#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Files.h"

namespace {

// The images the hazards, puzzles and the remote-control bee draw, with the
// frame strips and anchors their code relies on (centred objects turn about
// their middle, the axe about the end of its handle).
TEST(HazardAssetsTest, GenericImagesExist) {
    const std::string folder = Files::assetRoot() + "art/sprites/generic/";
    for (const char* file :
         {"BreakBlock0001_2x1_centred.png", "sawRotate0001_2x1_centred.png", "sawMiddle0001_2x1_centred.png",
          "sawBrokenParticles0001_centred.png", "sawBrokenParticles0007_centred.png", "deathBlock_centred.png",
          "FourBlock0001_5x1.png", "SimonSays0001_3x1_centred.png", "SimonSaysRed_centred.png",
          "SimonSaysGreen_centred.png", "SimonSaysBlue_centred.png", "ColourLinkRed.png", "ColourLinkBlue.png",
          "ColourLinkGreen.png", "UnderwaterHoopFront0001_2x1_centred.png", "UnderwaterHoopBack_centred.png",
          "RemoteBee0001_2x1_centred.png", "remoteControl0001_2x1_centred.png", "remoteBumper0001_2x1_centred.png",
          "spikes_0001.png", "axe_bottom.png", "axeBlock_centred.png", "axeJelly_centred.png",
          "LaserBlock0001_3x1_centred.png", "RainbowTexture0001_2x1_centred.png", "WhiteImpact_centred.png",
          "WhiteImpactParticle_centred.png", "ExplosiveBlock0001_2x1_centred.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    }
}

}  // namespace
