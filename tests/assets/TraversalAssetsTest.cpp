#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"

namespace {

// The images the platforms, ropes, launchers and the camera draw, with their
// frame strips, and the training dummy's skeleton with its four animations.
TEST(TraversalAssetsTest, ImagesAndTheDummySkeletonExist) {
    const std::string folder = Files::assetRoot() + "art/sprites/generic/";
    for (const char* file :
         {"Platform_centred.png", "PlatformEnd_centred.png", "MovingPlatform_centred.png", "saw_track_centred.png",
          "saw_track_joint_centred.png", "timeBlock_centred.png", "ConveyorBelt0001_3x1.png", "ZipLine_centred.png",
          "VineBase_centred.png", "VineGrab_centred.png", "Vine_centred.png", "Trampoline_centred.png",
          "GrapplePoint0001_2x1_centred.png", "toaster0001_2x1_centred.png", "slime_0001_centred.png",
          "Rig_centred.png", "camera0001_2x1_centred.png", "camera_light_centred.png",
          "camera_light_active_centred.png", "camera_light_good_centred.png",
          "BombSparkParticle_14x1_centred.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    }
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    auto owner = std::make_shared<GameObject>();
    auto rig = std::make_shared<Rig>("testdummies", owner, 1.0, "animation");
    for (const char* name : {"animation", "animation2", "animation3", "smacked"})
        EXPECT_TRUE(rig->hasAnimation(name)) << name;
    rig->clear(true);
    Trace::setSink(nullptr);
}

// A belt's marks point the way it carries, so a still look tells a belt that
// carries right from one that carries left (the game mirrors the image for a
// belt that carries left): in every frame, each mark's middle row reaches
// further right than the rows near its top and bottom. The belt is a strip of
// floor one cell wide: its top rows are an unbroken lip lighter than the belt
// (the walking surface), so a run of belts joins into one band.
TEST(TraversalAssetsTest, TheConveyorBeltIsAFloorWhoseMarksPointTheWayItCarries) {
    const auto strip = Bitmap::decodeFile(Files::assetRoot() + "art/sprites/generic/ConveyorBelt0001_3x1.png");
    ASSERT_TRUE(strip);
    constexpr int CELL = 80;
    ASSERT_EQ(strip->width(), 3 * CELL);
    const std::uint32_t mark = 0xFFF0C830;
    const auto light = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    int top = strip->height(), bottom = -1;
    for (int y = 0; y < strip->height(); ++y)
        for (int x = 0; x < CELL; ++x)
            if (strip->getPixel(x, y) == mark) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LT(top + 4, bottom);
    const int mid = (top + bottom) / 2;
    for (int frame = 0; frame < 3; ++frame) {
        const int left = frame * CELL;
        for (int x = left; x < left + CELL; ++x) {
            EXPECT_EQ(strip->getPixel(x, 0) >> 24, 0xFFu) << "a gap in the walking surface, frame " << frame;
            EXPECT_GT(light(strip->getPixel(x, 0)), light(strip->getPixel(x, mid)) + 150);
        }
        int marks = 0;
        for (int x = left + 1; x < left + CELL - 2; ++x) {
            // A mark's right edge on the middle row.
            if (strip->getPixel(x, mid) != mark || strip->getPixel(x + 1, mid) == mark) continue;
            ++marks;
            for (int y : {top + 1, bottom - 1}) {
                EXPECT_NE(strip->getPixel(x, y), mark) << "frame " << frame << " x " << x - left << " y " << y;
            }
        }
        EXPECT_GE(marks, 1) << "frame " << frame;
    }
}

// The moving platform reads as a deck to stand on: the collision box is the
// image, a rider's feet sink 8 px into it from the top, so the drawing's
// top edge is opaque within those rows right across, and lighter there than
// the underside at the bottom of its middle column.
TEST(TraversalAssetsTest, TheMovingPlatformsDeckTopsTheImageWhereTheFeetMeetIt) {
    const auto image = Bitmap::decodeFile(Files::assetRoot() + "art/sprites/generic/MovingPlatform_centred.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 90);
    ASSERT_EQ(image->height(), 58);
    const auto alpha = [](std::uint32_t p) { return p >> 24; };
    const auto light = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    int top = -1;
    for (int y = 0; y < image->height() && top < 0; ++y)
        if (alpha(image->getPixel(45, y)) == 0xFF) top = y;
    ASSERT_GE(top, 0);
    EXPECT_LE(top, 8) << "the deck's top lies below the rider's feet";
    for (int x = 4; x < 86; ++x) EXPECT_EQ(alpha(image->getPixel(x, 8)), 0xFFu) << "a gap in the deck at x " << x;
    int bottom = image->height() - 1;
    while (bottom > 0 && alpha(image->getPixel(45, bottom)) != 0xFF) --bottom;
    EXPECT_GT(light(image->getPixel(45, 7)), light(image->getPixel(45, bottom - 2)) + 150);
}

}  // namespace
