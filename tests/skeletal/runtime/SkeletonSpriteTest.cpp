#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/OffscreenTarget.h"
#include "platform/Platform.h"
#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/BoundingBoxAttachment.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkinnedMeshAttachment.h"
#include "skeletal/data/Skin.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/SkeletonSprite.h"
#include "skeletal/runtime/Slot.h"
#include "support/SameCommands.h"

using skeletaltest::addBone;
using skeletaltest::addSlot;

namespace {
// A skeleton data under construction with one 64 by 64 page image; slots
// are added with their setup attachment in the default skin.
class SkeletonSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedYDown = Bone::yDown;
        page->rendererObject = image;
        page->width = page->height = 64;
        region->page = page;
        region->u = 0.25;
        region->v = 0.5;
        region->u2 = 0.75;
        region->v2 = 1.0;
        data->defaultSkin = std::make_shared<Skin>("default");
        data->skins.push_back(data->defaultSkin);
        addBone(*data, "root", "", 10, 20);
    }
    void TearDown() override { Bone::yDown = savedYDown; }

    void show(const std::string& slotName, std::shared_ptr<Attachment> attachment,
              const std::string& bone = "root") {
        addSlot(*data, slotName, bone, attachment->name);
        data->defaultSkin->addAttachment(static_cast<Int>(data->slots.size()) - 1, attachment->name, attachment);
    }

    std::shared_ptr<RegionAttachment> quad(const std::string& name, Float width = 8, Float height = 4) {
        auto attachment = std::make_shared<RegionAttachment>(name);
        attachment->rendererObject = region;
        attachment->width = attachment->regionWidth = attachment->regionOriginalWidth = width;
        attachment->height = attachment->regionHeight = attachment->regionOriginalHeight = height;
        attachment->setUVs(region->u, region->v, region->u2, region->v2, false);
        attachment->updateOffset();
        return attachment;
    }

    std::unique_ptr<SkeletonSprite> sprite() {
        return std::make_unique<SkeletonSprite>(data, false, canvas);
    }
    const std::vector<DrawCommand>& commands() const { return canvas->graphics.commands(); }

    bool savedYDown = false;
    std::shared_ptr<Bitmap> image = std::make_shared<Bitmap>(64, 64, 0xFFFFFFFF);
    std::shared_ptr<AtlasPage> page = std::make_shared<AtlasPage>();
    std::shared_ptr<AtlasRegion> region = std::make_shared<AtlasRegion>();
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::shared_ptr<DisplayObject> canvas = std::make_shared<DisplayObject>();
};
}  // namespace

TEST_F(SkeletonSpriteTest, EmptySlotsDrawNothing) {
    addSlot(*data, "empty", "root");
    auto renderer = sprite();
    EXPECT_TRUE(Bone::yDown);
    renderer->draw();
    EXPECT_TRUE(commands().empty());
}

TEST_F(SkeletonSpriteTest, RegionIsTwoTrianglesAtItsWorldCornersMovedByThePosition) {
    auto body = quad("body");
    show("body", body);
    auto renderer = sprite();
    renderer->x = 100;
    renderer->y = 50;
    renderer->draw();
    ASSERT_EQ(commands().size(), 1u);
    const DrawCommand& command = commands()[0];
    EXPECT_EQ(command.texture, image);
    EXPECT_TRUE(command.smooth);
    EXPECT_EQ(command.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    FloatArray world;
    body->computeWorldVertices(0, 0, *renderer->skeleton->bones[0], world);
    ASSERT_EQ(command.vertices.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const Vertex& v = command.vertices[k];
        EXPECT_NEAR(v.x, world[static_cast<Int>(2 * k)] + 100, 1e-4) << k;
        EXPECT_NEAR(v.y, world[static_cast<Int>(2 * k + 1)] + 50, 1e-4) << k;
        EXPECT_NEAR(v.u, body->uvs[static_cast<Int>(2 * k)], 1e-6) << k;
        EXPECT_NEAR(v.v, body->uvs[static_cast<Int>(2 * k + 1)], 1e-6) << k;
    }
    // World y grows downward: the bone at data y 20 sits at canvas y 50 - 20.
    EXPECT_NEAR((command.vertices[0].y + command.vertices[2].y) / 2, 30, 1e-4);
}

TEST_F(SkeletonSpriteTest, VisibleAttachmentsInDrawOrderWithoutTint) {
    auto box = std::make_shared<BoundingBoxAttachment>("hitbox");
    box->vertices = FloatArray{0, 0, 4, 0, 4, 4};
    show("back", quad("back", 8, 4));
    show("hitbox", box);
    show("front", quad("front", 2, 2));
    auto noRegion = quad("lost");
    noRegion->rendererObject = nullptr;
    show("lost", noRegion);
    auto renderer = sprite();
    // Slot colours do not tint the drawing.
    renderer->skeleton->slots[2]->r = 1;
    renderer->skeleton->slots[2]->g = 0;
    renderer->skeleton->slots[2]->b = 0;
    renderer->skeleton->slots[2]->a = 0.5;
    renderer->draw();
    // Both regions lie on one page: one command, back before front.
    ASSERT_EQ(commands().size(), 1u);
    const DrawCommand& command = commands()[0];
    ASSERT_EQ(command.vertices.size(), 8u);
    EXPECT_EQ(command.indices, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_NEAR(std::abs(command.vertices[2].x - command.vertices[0].x), 8, 1e-4);
    EXPECT_NEAR(std::abs(command.vertices[6].x - command.vertices[4].x), 2, 1e-4);
    for (const Vertex& v : command.vertices) {
        EXPECT_EQ(v.g, 1.0f);
        EXPECT_EQ(v.a, 1.0f);
    }
    // Drawing again appends; only the frame loop clears the canvas.
    renderer->draw();
    EXPECT_EQ(commands().size(), 2u);
}

// Regions of consecutive slots on one page image share a command; another
// page image (also on a region skipped for a corner that is not finite) or a
// mesh between them starts a new one, so the triangles stay in draw order.
TEST_F(SkeletonSpriteTest, RegionsShareACommandUntilThePageImageChangesOrAMeshComesBetween) {
    auto otherImage = std::make_shared<Bitmap>(64, 64, 0xFF00FF00);
    auto otherPage = std::make_shared<AtlasPage>();
    otherPage->rendererObject = otherImage;
    auto otherRegion = std::make_shared<AtlasRegion>();
    otherRegion->page = otherPage;
    auto mesh = std::make_shared<MeshAttachment>("cloth");
    mesh->rendererObject = region;
    mesh->vertices = FloatArray{0, 0, 10, 0, 10, 10};
    mesh->uvs = FloatArray{0, 0, 1, 0, 1, 1};
    mesh->triangles = IntArray{0, 1, 2};
    auto elsewhere = quad("elsewhere", 6, 6);
    elsewhere->rendererObject = otherRegion;
    show("a", quad("a", 1, 1));
    show("b", quad("b", 2, 2));
    show("c", elsewhere);
    show("d", quad("d", 3, 3));
    show("cloth", mesh);
    show("e", quad("e", 4, 4));
    show("f", quad("f", 5, 5));
    auto hidden = quad("hidden", 6, 6);
    hidden->rendererObject = otherRegion;
    hidden->offset.set(0, std::numeric_limits<Float>::quiet_NaN());
    show("hidden", hidden);
    show("g", quad("g", 7, 7));
    auto renderer = sprite();
    renderer->draw();

    struct Expected {
        std::shared_ptr<Bitmap> texture;
        std::vector<float> widths;  // of each quad, in order; empty for the mesh
    };
    const Expected expected[] = {
        {image, {1, 2}}, {otherImage, {6}}, {image, {3}}, {image, {}}, {image, {4, 5}}, {image, {7}},
    };
    ASSERT_EQ(commands().size(), std::size(expected));
    for (std::size_t c = 0; c < std::size(expected); ++c) {
        const DrawCommand& command = commands()[c];
        EXPECT_EQ(command.texture, expected[c].texture) << c;
        if (expected[c].widths.empty()) {
            EXPECT_EQ(command.vertices.size(), 3u) << c;
            continue;
        }
        ASSERT_EQ(command.vertices.size(), 4 * expected[c].widths.size()) << c;
        ASSERT_EQ(command.indices.size(), 6 * expected[c].widths.size()) << c;
        for (std::size_t k = 0; k < expected[c].widths.size(); ++k) {
            const int first = static_cast<int>(4 * k);
            EXPECT_NEAR(std::abs(command.vertices[4 * k + 2].x - command.vertices[4 * k].x), expected[c].widths[k],
                        1e-4)
                << c << " " << k;
            EXPECT_EQ(std::vector<int>(command.indices.begin() + static_cast<long>(6 * k),
                                       command.indices.begin() + static_cast<long>(6 * k + 6)),
                      (std::vector<int>{first, first + 1, first + 2, first + 2, first + 3, first}))
                << c << " " << k;
        }
    }
}

// A run of regions in one command puts the same pixels on the screen as the
// regions one command each, also where half-transparent regions overlap
// (so the order shows) and where a region is an upright rectangle, which
// the software renderer copies instead of drawing its triangles.
TEST_F(SkeletonSpriteTest, ARunOfRegionsDrawsThePixelsOfOneCommandPerRegion) {
    // Four half-transparent colours, one per quarter of the page.
    image->fillRect({0, 0, 32, 32}, 0x80FF0000);
    image->fillRect({32, 0, 32, 32}, 0xC000FF00);
    image->fillRect({0, 32, 32, 32}, 0x800000FF);
    image->fillRect({32, 32, 32, 32}, 0xFFFFFF00);
    const struct {
        Float x, y, rotation, width, height;
    } parts[] = {
        {0, 0, 0, 24, 16}, {6, -4, 30, 20, 10}, {-10, 8, 90, 18, 12}, {4, 10, 200, 26, 8},
        {-6, -10, 0, 12, 12}, {12, 6, -45, 16, 16},
    };
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        const std::string name = "part" + std::to_string(i);
        addBone(*data, name, "root", parts[i].x, parts[i].y, parts[i].rotation);
        auto part = quad(name, parts[i].width, parts[i].height);
        // Each region samples its own corner of the page.
        const Float u = 0.25 * static_cast<Float>(i % 4), v = 0.25 * static_cast<Float>(i % 3);
        part->setUVs(u, v, u + 0.5, v + 0.5, i % 2 == 1);
        show(name, part, name);
    }
    auto renderer = sprite();
    renderer->x = 24;
    renderer->y = 44;
    renderer->draw();
    ASSERT_EQ(commands().size(), 1u);
    ASSERT_EQ(commands()[0].vertices.size(), 4 * std::size(parts));

    // The same quads, one command each, as drawn before runs were made.
    auto separate = std::make_shared<DisplayObject>();
    const DrawCommand& run = commands()[0];
    for (std::size_t k = 0; k < std::size(parts); ++k) {
        std::vector<float> corners, uvs;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const Vertex& v = run.vertices[4 * k + corner];
            corners.insert(corners.end(), {v.x, v.y});
            uvs.insert(uvs.end(), {v.u, v.v});
        }
        separate->graphics.drawTriangles(run.texture, corners, {0, 1, 2, 2, 3, 0}, uvs, run.smooth);
    }

    OffscreenTarget batched(64, 64), single(64, 64);
    ASSERT_TRUE(batched.valid() && single.valid());
    batched.render(*canvas);
    single.render(*separate);
    int covered = 0;
    for (int py = 0; py < 64; ++py) {
        for (int px = 0; px < 64; ++px) {
            ASSERT_EQ(batched.pixel(px, py), single.pixel(px, py)) << px << ", " << py;
            covered += batched.pixel(px, py) != batched.pixel(0, 0);
        }
    }
    EXPECT_GT(covered, 400);
}

TEST_F(SkeletonSpriteTest, MeshesDrawOnePointPerVertexPairAndTurnRenderMeshesOn) {
    auto mesh = std::make_shared<MeshAttachment>("cloth");
    mesh->rendererObject = region;
    mesh->vertices = FloatArray{0, 0, 10, 0, 10, 10, 0, 10};
    mesh->uvs = FloatArray{0, 0, 1, 0, 1, 1, 0, 1};
    mesh->triangles = IntArray{0, 1, 2, 2, 3, 0};
    auto skinned = std::make_shared<SkinnedMeshAttachment>("skin");
    skinned->rendererObject = region;
    // Three points of one influence each on bone 0, with weight 1.
    skinned->bones = IntArray{1, 0, 1, 0, 1, 0};
    skinned->weights = FloatArray{0, 0, 1, 5, 0, 1, 5, 5, 1};
    skinned->uvs = FloatArray{0, 0, 1, 0, 1, 1};
    skinned->triangles = IntArray{0, 1, 2};
    show("cloth", mesh);
    show("skin", skinned);
    auto renderer = sprite();
    EXPECT_TRUE(renderer->renderMeshes);
    renderer->draw();
    ASSERT_EQ(commands().size(), 2u);
    EXPECT_EQ(commands()[0].vertices.size(), 4u);
    EXPECT_EQ(commands()[0].indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(commands()[1].vertices.size(), 3u);
    EXPECT_EQ(commands()[1].indices, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(commands()[1].vertices[1].x - commands()[1].vertices[0].x, 5, 1e-4);
}

TEST_F(SkeletonSpriteTest, NonFinitePointsOrMissingPageImageSkipOnlyThatAttachment) {
    addBone(*data, "other", "root", 5, 5);
    show("broken", quad("broken"));
    show("fine", quad("fine"), "other");
    auto renderer = sprite();
    EXPECT_FALSE(renderer->renderMeshes);
    // A bone posed to a non-finite place takes its attachment off the canvas.
    renderer->skeleton->slots[0]->bone->worldX = std::numeric_limits<Float>::quiet_NaN();
    renderer->draw();
    ASSERT_EQ(commands().size(), 1u);

    canvas->graphics.clear();
    renderer->skeleton->updateWorldTransform();
    page->rendererObject = nullptr;
    renderer->draw();
    EXPECT_TRUE(commands().empty());
}

TEST_F(SkeletonSpriteTest, RegionsWithCornersOrTextureCoordinatesNotFiniteAreSkipped) {
    struct Case {
        const char* name;
        bool corner;  // else a texture coordinate
        Int index;
        Float value;
    };
    const Case cases[] = {
        {"corner x not a number", true, 0, std::numeric_limits<Float>::quiet_NaN()},
        {"corner y infinite", true, 5, std::numeric_limits<Float>::infinity()},
        {"texture coordinate not a number", false, 3, std::numeric_limits<Float>::quiet_NaN()},
        {"texture coordinate infinite", false, 7, -std::numeric_limits<Float>::infinity()},
        {"texture coordinate past the four corners not a number", false, 9, std::numeric_limits<Float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        data = std::make_shared<SkeletonData>();
        SetUp();
        auto broken = quad("broken");
        (c.corner ? broken->offset : broken->uvs).set(c.index, c.value);
        show("broken", broken);
        show("fine", quad("fine", 2, 2));
        canvas->graphics.clear();
        sprite()->draw();
        ASSERT_EQ(commands().size(), 1u) << c.name;
        EXPECT_NEAR(std::abs(commands()[0].vertices[2].x - commands()[0].vertices[0].x), 2, 1e-4) << c.name;
    }
}

// A corner finite as a double but too large for a float is drawn, and the
// canvas leaves out the triangles it is a corner of (here both of its
// region's), as it does for any position a float cannot hold.
TEST_F(SkeletonSpriteTest, ACornerTooLargeForAFloatLeavesOutItsTriangles) {
    auto huge = quad("huge");
    huge->offset.set(0, 1e300);
    show("huge", huge);
    show("fine", quad("fine", 2, 2));
    canvas->graphics.clear();
    sprite()->draw();
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].vertices.size(), 8u);
    EXPECT_EQ(commands()[0].indices, (std::vector<int>{4, 5, 6, 6, 7, 4}));
}

// The renderer and the canvas keep their lists from frame to frame; a frame
// drawn after a clear must hold only what that frame shows, as a new canvas
// would, when a slot's attachment changed kind or size or went away.
TEST_F(SkeletonSpriteTest, ARedrawAfterAClearHoldsOnlyThatFramesPose) {
    addBone(*data, "other", "root", 5, 5);
    auto cloth = std::make_shared<MeshAttachment>("cloth");
    cloth->rendererObject = region;
    cloth->vertices = FloatArray{0, 0, 10, 0, 10, 10, 0, 10, 5, 15};
    cloth->uvs = FloatArray{0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0.5};
    cloth->triangles = IntArray{0, 1, 2, 2, 3, 0, 3, 2, 4};
    auto rag = std::make_shared<MeshAttachment>("rag");
    rag->rendererObject = region;
    rag->vertices = FloatArray{0, 0, 3, 0, 0, 3};
    rag->uvs = FloatArray{0, 0, 1, 0, 0, 1};
    rag->triangles = IntArray{0, 1, 2};
    show("arm", quad("arm", 8, 4));
    show("cloth", cloth, "other");
    show("head", quad("head", 2, 2), "other");
    data->defaultSkin->addAttachment(0, "rag", rag);
    auto renderer = sprite();
    renderer->draw();
    ASSERT_EQ(commands().size(), 3u);

    canvas->graphics.clear();
    auto& slots = renderer->skeleton->slots;
    slots[0]->set_attachment(rag);       // a region becomes a smaller mesh
    slots[1]->set_attachment(nullptr);   // the big mesh goes away
    renderer->skeleton->bones[1]->x = 40;  // the head moves
    renderer->skeleton->updateWorldTransform();
    renderer->draw();

    auto fresh = std::make_shared<DisplayObject>();
    renderer->canvas = fresh;
    renderer->draw();
    ASSERT_EQ(fresh->graphics.commands().size(), 2u);
    EXPECT_EQ(fresh->graphics.commands()[0].vertices.size(), 3u);
    EXPECT_TRUE(sameCommands(commands(), fresh->graphics.commands()));
}

TEST_F(SkeletonSpriteTest, ClockUpdateCountsAcrossTheMillisecondWrap) {
    auto renderer = sprite();
    // The millisecond stamp is a 32-bit value that wraps; a stamp taken
    // just before the wrap still gives the short time since.
    renderer->lastTime = static_cast<Int>(Platform::millis() - 16u);
    renderer->update();
    EXPECT_GE(renderer->skeleton->time, 0.016);
    EXPECT_LT(renderer->skeleton->time, 10.0);
    // Half the range apart: no overflow, and the stamp moves on.
    renderer->lastTime = std::numeric_limits<Int>::min();
    renderer->update();
    EXPECT_GE(renderer->lastTime, 0);
}
