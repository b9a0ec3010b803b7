/*
 * Checks how atlas pages get their images through BitmapDataTextureLoader and when a shared image
 * is released. Each case lists PNG files as assets, builds an atlas from a small text or calls the
 * loader directly, and then looks at the page, its bitmap and the number of users. The user count
 * is kept per asset id across all loaders, so cases that share an image also depend on how earlier
 * atlases were disposed or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/runtime/BitmapDataTexture.h"
#include "skeletal/runtime/BitmapDataTextureLoader.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"

namespace {
// Joined in front of a page name to form the asset id, so it has to end with the slash.
const std::string PREFIX = "art/sprites/animated/";

// Page images in a temporary folder, listed as image assets under the
// skeleton folder's prefix: "hero.png" (40 by 20, not a power of two) and
// "shared.png" (16 by 16).
class BitmapDataTextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testpng::solid(folder.path() + "hero.png", 40, 20, 0xFF336699);
        testpng::solid(folder.path() + "shared.png", 16, 16, 0xFFFF0000);
        Assets::setEntries({{PREFIX + "hero.png", folder.path() + "hero.png", Assets::Kind::Image},
                            {PREFIX + "shared.png", folder.path() + "shared.png", Assets::Kind::Image}});
    }
    // The entries are set through a static call and name files in this case's own folder, so they
    // must not stay listed for the next case.
    void TearDown() override { Assets::init(); }

    // Describes one page with a single 8 by 8 region at 8, 4. Each call makes its own loader, so
    // an image shared by two atlases is shared between loaders too.
    static std::unique_ptr<Atlas> atlas(const std::string& page) {
        std::string text = page + "\nsize: 1,1\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                                  "part\n  rotate: false\n  xy: 8, 4\n  size: 8, 8\n  orig: 8, 8\n"
                                  "  offset: 0, 0\n  index: -1\n";
        return std::make_unique<Atlas>(text, std::make_shared<BitmapDataTextureLoader>(PREFIX));
    }

    TempFolder folder;
};
}  // namespace

TEST_F(BitmapDataTextureLoaderTest, PageGetsTheImagePaddedToPowersOfTwoAndRegionsUseThatSize) {
    auto hero = atlas("hero.png");
    const AtlasPage& page = *hero->pages[0];
    ASSERT_NE(page.rendererObject, nullptr);
    // The image's own size, padded; the size line's 1 by 1 is replaced.
    EXPECT_EQ(page.width, 64);
    // 40 and 20 are rounded up to the next powers of two, 64 and 32.
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.rendererObject->width(), 64);
    // The last pixel of the image keeps its colour. The first column and the first row beyond it
    // are zero, so the padding lies to the right and below.
    EXPECT_EQ(page.rendererObject->getPixel(39, 19), 0xFF336699u);
    EXPECT_EQ(page.rendererObject->getPixel(40, 0), 0u);
    EXPECT_EQ(page.rendererObject->getPixel(0, 20), 0u);
    const AtlasRegion& part = *hero->regions[0];
    // Texture coordinates are divided by the padded size: the left edge is 8 / 64 = 0.125 and the
    // bottom edge (4 + 8) / 32 = 0.375. The 1 by 1 of the size line would give 8 and 12.
    EXPECT_DOUBLE_EQ(part.u, 8.0 / 64);
    EXPECT_DOUBLE_EQ(part.v2, 12.0 / 32);
}

TEST_F(BitmapDataTextureLoaderTest, MissingImageRaisesWithTheWholeAssetIdAndLeavesThePage) {
    BitmapDataTextureLoader loader(PREFIX);
    AtlasPage page;
    // A marker value: still finding 7 after the exception shows that the page is written only once
    // the image has been found.
    page.width = 7;
    EXPECT_EXCEPTION_MSG(loader.loadPage(page, "nope.png"),
                         "BitmapData not found with name: art/sprites/animated/nope.png");
    EXPECT_EQ(page.rendererObject, nullptr);
    EXPECT_EQ(page.width, 7);
    // The exception also passes out of the atlas constructor, so no half-loaded atlas is left.
    EXPECT_THROW(atlas("nope.png"), Exception);
}

TEST_F(BitmapDataTextureLoaderTest, DisposingOneAtlasLeavesTheSharedImageToTheOthers) {
    const std::string id = PREFIX + "shared.png";
    auto first = atlas("shared.png");
    auto second = atlas("shared.png");
    // Keeps the bitmap object alive past both atlases, so its disposed state can still be read
    // after they let go.
    auto image = first->pages[0]->rendererObject;
    EXPECT_EQ(second->pages[0]->rendererObject, image);
    EXPECT_EQ(BitmapDataTextureLoader::users(id), 2);

    // Disposing the same atlas twice releases its use once.
    first->dispose();
    first->dispose();
    // A second release by the first atlas would bring the count to 0 and dispose the image the
    // second one still uses.
    EXPECT_EQ(BitmapDataTextureLoader::users(id), 1);
    EXPECT_FALSE(image->disposed());
    EXPECT_EQ(second->pages[0]->rendererObject->width(), 16);

    second->dispose();
    // The last user is gone, and this is the moment the pixels are released.
    EXPECT_EQ(BitmapDataTextureLoader::users(id), 0);
    EXPECT_TRUE(image->disposed());

    // A later atlas decodes the image anew.
    auto third = atlas("shared.png");
    // The old bitmap is still held by this case, so its address cannot be reused and different
    // pointers do mean different images.
    EXPECT_NE(third->pages[0]->rendererObject, image);
    EXPECT_EQ(third->pages[0]->width, 16);
    EXPECT_FALSE(third->pages[0]->rendererObject->disposed());
}

TEST_F(BitmapDataTextureLoaderTest, AtlasDroppedWithoutDisposingKeepsTheImageCached) {
    const std::string id = PREFIX + "shared.png";
    std::shared_ptr<Bitmap> image;
    {
        auto dropped = atlas("shared.png");
        image = dropped->pages[0]->rendererObject;
        EXPECT_EQ(BitmapDataTextureLoader::users(id), 1);
    }
    // Destroying the atlas gives back its use, but only an explicit dispose frees the image. It
    // therefore stays cached with no users.
    EXPECT_EQ(BitmapDataTextureLoader::users(id), 0);
    EXPECT_FALSE(image->disposed());
    auto next = atlas("shared.png");
    // The same object comes back, so the file was not decoded again.
    EXPECT_EQ(next->pages[0]->rendererObject, image);
    // Disposes the last use, so the cached image does not outlive this case.
    next->dispose();
}

TEST_F(BitmapDataTextureLoaderTest, TextureOverAnAssetAndOverNothing) {
    BitmapDataTextureLoader loader(PREFIX);
    auto texture = loader.loadTexture("hero.png");
    // A texture reports the image's own size, 40 by 20, not the padded 64 by 32 that an atlas page
    // gets.
    EXPECT_EQ(texture->get_width(), 40);
    EXPECT_EQ(texture->get_height(), 20);
    texture->setWrap("repeat", "repeat");
    texture->setFilter("Nearest", "Nearest");
    EXPECT_EQ(texture->get_width(), 40);

    // Unlike loadPage, loadTexture does not raise for an unknown image. It returns a texture of
    // width 0 that can still be disposed.
    auto missing = loader.loadTexture("nope.png");
    EXPECT_EQ(std::static_pointer_cast<BitmapDataTexture>(missing)->bd, nullptr);
    EXPECT_EQ(missing->get_width(), 0);
    missing->dispose();
}
