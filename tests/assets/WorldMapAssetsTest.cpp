/*
 * Checks the world-map art against the code that shows it, from three sides: files on disk,
 * skeletal animations stepped frame by frame, and the vertices that drawing leaves in a canvas's
 * command list. The drawing tests set the camera to zero, so vertex coordinates can be compared
 * directly with an object's ground point. The camera, the trace sink, the game sheet and the town
 * flag are statics shared with other tests, so each test that changes them puts the camera, sheet
 * and flag back and resets the sink to null at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/data/SlotData.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"
#include "support/TempFolder.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "worldmap/MapLocation.h"

namespace {

// Pads the number to four digits: "grass" and 24 give "grass0024.png". The buffer holds seven
// characters and the terminator, ample for the numbers used here.
std::string numbered(const std::string& stem, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits + ".png";
}

// The world-map pack's images, the pointer of the overlay pack, and every
// tile folder with its 25 tiles (a tile byte counts 24 after the first).
TEST(WorldMapAssetsTest, ImagesAndTwentyFiveTilesPerFolder) {
    // Paths are made by plain joining, so the root has to end with a separator.
    const std::string root = Files::assetRoot();
    const std::string w = root + "art/sprites/worldmap_generic/";
    for (const char* file :
         {"dot_centred.png", "MapLocation.png", "MapSign_centred.png", "MapWater_centred.png", "Port.png",
          "PortClosed.png", "MapTreevale_centred.png", "MapPirate_centred.png", "MapWastelands_centred.png",
          "MapCrablantis_centred.png", "MapMoon_centred.png", "WhiteImpactParticle_centred.png"}) {
        EXPECT_TRUE(std::filesystem::exists(w + file)) << file;
    }
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(std::filesystem::exists(w + numbered("girrafeRunSmoke", n))) << n;
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(std::filesystem::exists(w + numbered("playerIcon", n))) << n;
    EXPECT_TRUE(std::filesystem::exists(root + "art/overlay/MapPointer_centred.png"));
    // Folder and file stem are listed apart because they can differ: the files in "pirate" start
    // with "Pirate_Tile".
    const std::pair<const char*, const char*> folders[] = {
        {"grass", "grass"},           {"grassAlt", "grassAlt"},     {"water", "water"},
        {"sand", "sand"},             {"pirate", "Pirate_Tile"},    {"wastelands", "wastelands"},
        {"wastelandsAlt", "wastelandsAlt"}, {"crablantis", "crablantis"}, {"crablantisAlt", "crablantisAlt"},
        {"moon", "moon"}};
    for (const auto& [folder, stem] : folders) {
        const std::string path = root + "art/map/" + folder + "/";
        int count = 0;
        // Counts regular files whatever their name, so a stray file fails the test just as a
        // missing tile does. A missing folder makes the iterator throw.
        for (const auto& entry : std::filesystem::directory_iterator(path)) count += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(count, 25) << folder;
        // The count alone would accept 25 misnamed files; asking for number 0024 also ties the
        // folder to its stem.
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
            // The reference is the setup pose, not the animation's first frame, so an animation
            // that is tilted or shifted from its start is caught too.
            rig->skeleton->setToSetupPose();
            rig->skeleton->updateWorldTransform();
            const FloatPoint hip0 = *rig->getBonePosition("hip");
            const FloatPoint head0 = *rig->getBonePosition("head");
            // The hip-to-head angle at rest. Lean is measured against it, so the head need not be
            // exactly above the hip, and the direction of the y axis does not matter.
            const double upright = std::atan2(head0.y - hip0.y, head0.x - hip0.x);
            for (int frame = 0; frame < 120; ++frame) {
                rig->step();
                const FloatPoint hip = *rig->getBonePosition("hip");
                const FloatPoint head = *rig->getBonePosition("head");
                const double lean = std::abs(std::atan2(head.y - hip.y, head.x - hip.x) - upright) * 180 / M_PI;
                // The distance counts in every direction, not only upward: 3 across and 5 up is
                // about 5.8 and passes, 4 across and 5 up is about 6.4 and fails.
                ASSERT_LE(std::hypot(hip.x - hip0.x, hip.y - hip0.y), MOST_LIFT)
                    << skeleton << " " << animation << " frame " << frame;
                // atan2 jumps between 180 and -180 degrees, so a small lean can look huge: 170
                // against -175 differs by 345, and 360 - 345 gives the real 15.
                ASSERT_LE(std::min(lean, 360 - lean), MOST_LEAN) << skeleton << " " << animation << " frame " << frame;
            }
            rig->clear(true);
        }
    }
    Trace::setSink(nullptr);
}

// A location's pad covers the ground where the location answers a token
// (its prompt and its entry), centred on the location's ground point: a
// player who stops on the pad stands where X enters, and nowhere else.
TEST(WorldMapAssetsTest, ALocationsPadCoversTheGroundWhereItAnswersTheToken) {
    constexpr double SLACK = 8;  // pixels
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    const Float left = Map::cameraLeft, top = Map::cameraTop;
    Map::cameraLeft = Map::cameraTop = 0;
    auto owner = std::make_shared<GameObject>();
    for (const char* animation : {"animation", "idleover"}) {
        auto rig = std::make_shared<Rig>("location", owner, 1.0, animation);
        ASSERT_EQ(rig->skeleton->drawOrder.front()->data->name, "pad");
        for (int frame = 0; frame < 120; frame += 10) {
            // Ten updates come before each drawing, so the pass labelled frame 0 shows the pose
            // after ten updates and the last one the pose after 120.
            for (int k = 0; k < 10; ++k) rig->update();
            // Without this the first command could still belong to an earlier pose.
            Main::CANVAS->graphics.clear();
            rig->draw();
            // The pad is drawn first: the first quad of the first command.
            const auto& drawn = Main::CANVAS->graphics.commands().front().vertices;
            ASSERT_GE(drawn.size(), 4u);
            // A view into the canvas's own vertices, valid only until the canvas is cleared again.
            const std::span<const Vertex> pad(drawn.data(), 4);
            float x0 = pad[0].x, x1 = x0, y0 = pad[0].y, y1 = y0;
            // Taking the extremes makes the order of the corners irrelevant.
            for (const auto& v : pad) {
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            }
            SCOPED_TRACE(std::string(animation) + " frame " + std::to_string(frame));
            EXPECT_NEAR((x0 + x1) / 2, 0, SLACK);
            EXPECT_NEAR((y0 + y1) / 2, 0, SLACK);
            // Half the pad's width is compared with the reach: edges at -50 and 54 would give a
            // centre of 2 and a half width of 52.
            EXPECT_NEAR((x1 - x0) / 2, MapLocation::STAND_ON, SLACK);
            EXPECT_NEAR((y1 - y0) / 2, MapLocation::STAND_ON, SLACK);
        }
        Main::CANVAS->graphics.clear();
        rig->clear(true);
    }
    Map::cameraLeft = left;
    Map::cameraTop = top;
    Trace::setSink(nullptr);
}

// The shadow a town object or world-map token casts lies centred under its
// ground point, facing either way (the token stands in the middle of it).
TEST(WorldMapAssetsTest, AShadowLiesCentredUnderItsObjectFacingEitherWay) {
    TempFolder folder;
    const std::string generic = Files::assetRoot() + "art/sprites/generic/";
    for (const auto& entry : std::filesystem::directory_iterator(generic)) {
        // Only the shadow images are copied, so the pack under test holds nothing else.
        if (TexturePack::parseImageName(entry.path().filename().string()).name == "shadow")
            std::filesystem::copy_file(entry.path(), folder.path() + entry.path().filename().string());
    }
    auto shadows = std::make_shared<TexturePack>(std::vector<std::string>{folder.path()});
    const auto savedGame = Tilesheets::game;
    const Int savedTown = Map::inTown;
    const Float left = Map::cameraLeft, top = Map::cameraTop;
    Tilesheets::game = shadows;
    Map::inTown = 1;
    Map::cameraLeft = Map::cameraTop = 0;
    GameObject o;
    o.hasShadow = true;
    o.init();
    ASSERT_GE(o.IMAGE_SHADOW, 0);
    for (const Int facing : {1, -1}) {
        // The ground point is x and z; the two values differ, so swapped axes would fail.
        o.x = 500;
        o.z = 400;
        o.facing = facing;
        o.draw();
        // A new canvas for each facing keeps the first pass's quad out of the second's
        // measurement.
        auto canvas = std::make_shared<DisplayObject>();
        shadows->drawTileData(canvas);
        ASSERT_EQ(canvas->graphics.commands().size(), 1u);
        const auto& quad = canvas->graphics.commands().front().vertices;
        float x0 = quad[0].x, x1 = x0, y0 = quad[0].y, y1 = y0;
        for (const auto& v : quad) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        EXPECT_NEAR((x0 + x1) / 2, 500, 1) << "facing " << facing;
        EXPECT_NEAR((y0 + y1) / 2, 400, 1) << "facing " << facing;
    }
    Tilesheets::game = savedGame;
    Map::inTown = savedTown;
    Map::cameraLeft = left;
    Map::cameraTop = top;
}

}  // namespace
