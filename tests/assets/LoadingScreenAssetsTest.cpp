/*
 * Fetches the loading pictures by asset id, as decoded bitmaps, and checks their sizes and that
 * the two backgrounds differ.
 */
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Bitmap.h"

namespace {

// The pictures the pre-renderer fetches by id while texture packs are built.
TEST(LoadingScreenAssetsTest, PicturesAndBarAreListedAndDecode) {
    ASSERT_TRUE(Assets::init());
    struct Case {
        const char* id;
        int width;
    };
    const Case cases[] = {
        {"art/loadingbarBG0001.png", 1920}, {"art/loadingbarBG0002.png", 1920}, {"art/loadingbar.png", 1920}};
    for (const Case& c : cases) {
        auto bitmap = Assets::getBitmap(c.id);
        // Stops the test on a null bitmap, before the width is read through it and before the
        // checks after the loop.
        ASSERT_TRUE(bitmap) << c.id;
        EXPECT_EQ(bitmap->width(), c.width) << c.id;
    }
    EXPECT_EQ(Assets::getBitmap("art/loadingbarBG0001.png")->height(), 1080);
    // Compares one corner pixel, so the backgrounds must differ there, not just somewhere.
    EXPECT_NE(Assets::getBitmap("art/loadingbarBG0001.png")->getPixel(0, 0),
              Assets::getBitmap("art/loadingbarBG0002.png")->getPixel(0, 0));
}

}  // namespace
