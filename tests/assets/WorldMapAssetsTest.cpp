#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Files.h"

namespace {

std::string numbered(const std::string& stem, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits + ".png";
}

// The world-map pack's images, the pointer of the overlay pack, and every
// tile folder with its 25 tiles (a tile byte counts 24 after the first).
TEST(WorldMapAssetsTest, ImagesAndTwentyFiveTilesPerFolder) {
    const std::string root = Files::assetRoot();
    const std::string w = root + "art/sprites/worldmap_generic/";
    for (const char* file : {"dot_centred.png", "MapLocation.png", "MapWater_centred.png", "Port.png",
                             "PortClosed.png", "MapTreevale.png", "MapPirate.png", "MapWastelands.png",
                             "MapCrablantis.png", "MapMoon.png", "WhiteImpactParticle_centred.png"}) {
        EXPECT_TRUE(std::filesystem::exists(w + file)) << file;
    }
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(std::filesystem::exists(w + numbered("girrafeRunSmoke", n))) << n;
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(std::filesystem::exists(w + numbered("playerIcon", n))) << n;
    EXPECT_TRUE(std::filesystem::exists(root + "art/overlay/MapPointer_centred.png"));
    const std::pair<const char*, const char*> folders[] = {
        {"grass", "grass"},           {"grassAlt", "grassAlt"},     {"water", "water"},
        {"sand", "sand"},             {"pirate", "Pirate_Tile"},    {"wastelands", "wastelands"},
        {"wastelandsAlt", "wastelandsAlt"}, {"crablantis", "crablantis"}, {"crablantisAlt", "crablantisAlt"},
        {"moon", "moon"}};
    for (const auto& [folder, stem] : folders) {
        const std::string path = root + "art/map/" + folder + "/";
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(path)) count += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(count, 25) << folder;
        EXPECT_TRUE(std::filesystem::exists(path + numbered(stem, 24))) << folder;
    }
}

}  // namespace
