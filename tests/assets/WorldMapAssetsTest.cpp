#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/Skeleton.h"
#include "world/GameObject.h"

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

// The token stands on its feet in every world-map animation: its hip stays
// over the ground point, where its shadow lies, and its body upright, at
// every moment of the animation (drawn at the token's scale of one half).
TEST(WorldMapAssetsTest, TheTokenStandsUprightOverItsShadowInEveryMapAnimation) {
    constexpr double MOST_LIFT = 6;   // pixels
    constexpr double MOST_LEAN = 25;  // degrees
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    auto owner = std::make_shared<GameObject>();
    for (const char* skeleton : {"player", "player2"}) {
        for (const char* animation :
             {"worldmap_idle", "worldmap_idle2run", "worldmap_run", "worldmap_enterlevel", "worldmap_exitlevel"}) {
            auto rig = std::make_shared<Rig>(skeleton, owner, 0.5, animation);
            rig->skeleton->setToSetupPose();
            rig->skeleton->updateWorldTransform();
            const FloatPoint hip0 = *rig->getBonePosition("hip");
            const FloatPoint head0 = *rig->getBonePosition("head");
            const double upright = std::atan2(head0.y - hip0.y, head0.x - hip0.x);
            for (int frame = 0; frame < 120; ++frame) {
                rig->step();
                const FloatPoint hip = *rig->getBonePosition("hip");
                const FloatPoint head = *rig->getBonePosition("head");
                const double lean = std::abs(std::atan2(head.y - hip.y, head.x - hip.x) - upright) * 180 / M_PI;
                ASSERT_LE(std::hypot(hip.x - hip0.x, hip.y - hip0.y), MOST_LIFT)
                    << skeleton << " " << animation << " frame " << frame;
                ASSERT_LE(std::min(lean, 360 - lean), MOST_LEAN) << skeleton << " " << animation << " frame " << frame;
            }
            rig->clear(true);
        }
    }
    Trace::setSink(nullptr);
}

}  // namespace
