/*
 * Checks what renderDisplayTree sends to a backend, with no window or graphics device. Each test
 * builds a small DisplayObject tree, walks it into a RecordingBackend and compares the recorded
 * clips and draws with figures worked out by hand. Clip changes and draws go into one list, so
 * their order can be checked as well as their content. Recorded command pointers are compared with
 * addresses in the tree's own command lists, so the tree has to stay alive and its lists unchanged
 * until the checks are done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/RenderBackend.h"

namespace {
// Records what the tree walk sends, in order.
class RecordingBackend : public RenderBackend {
public:
    struct Entry {
        bool isClip = false;
        // Set only for clip entries, where an empty value means that clipping was released.
        std::optional<IntRect> clip;
        // Identifies a retained command; only valid while the tree lives.
        const DrawCommand* command = nullptr;
        std::shared_ptr<Bitmap> texture;
        // A copy of the vertices passed to submit, so the checks do not depend on that argument
        // outliving the call.
        std::vector<Vertex> vertices;
    };
    std::vector<Entry> entries;

    void beginFrame() override {}
    void setClip(std::optional<IntRect> clip) override { entries.push_back({true, clip, nullptr, nullptr, {}}); }
    void submit(const DrawCommand& command, const std::vector<Vertex>& transformed) override {
        entries.push_back({false, std::nullopt, &command, command.texture, transformed});
    }
    void endFrame() override {}

    // Drops the clip entries but keeps the draws in walk order, so a test can index draws without
    // counting the clips between them.
    std::vector<Entry> submits() const {
        std::vector<Entry> out;
        for (const Entry& e : entries) {
            if (!e.isClip) out.push_back(e);
        }
        return out;
    }
};

// The square starts at the object's own origin, so x and y move it only through the object's
// transform. Vertex 0 is its top left corner and vertex 2 its bottom right, which the checks below
// rely on.
std::shared_ptr<DisplayObject> box(double x, double y, double size) {
    auto object = std::make_shared<DisplayObject>();
    object->x = x;
    object->y = y;
    object->graphics.fillRect(0, 0, size, size, 0xffffff);
    return object;
}

// The stage as the letterbox fit leaves it: scaled, offset, masked to the
// 1920 by 1080 area by a white rectangle that is a child of the stage.
std::shared_ptr<DisplayObject> letterboxedStage(double scale, double x, double y) {
    auto stage = std::make_shared<DisplayObject>();
    stage->scaleX = stage->scaleY = scale;
    stage->x = x;
    stage->y = y;
    auto mask = std::make_shared<DisplayObject>();
    mask->graphics.fillRect(0, 0, 1920, 1080, 0xffffff, 1.0);
    stage->addChild(mask);
    // The same object is both child and mask, so it takes the stage's scale and offset, and the
    // walk has to leave it out when drawing the children.
    stage->mask = mask;
    return stage;
}
}  // namespace

TEST(RenderBackendTest, StageMaskGivesTheLetterboxClipInOutputPixels) {
    struct Case {
        const char* window;
        double scale, x, y;
        // Position and size after both edges are rounded. For the 1000x1000 window the mask runs
        // from y 218.75 to 218.75 + 562.5 = 781.25, which gives 219 to 781 and so a height of 562.
        IntRect clip;
    } cases[] = {
        {"1920x1080 at half size", 0.5, 0, 218.75, {0, 219, 960, 540}},
        {"1000x1000", 1000.0 / 1920.0, 0, 218.75, {0, 219, 1000, 562}},
        {"3840x1080", 1.0, 960, 0, {960, 0, 1920, 1080}},
        {"1920x1080", 1.0, 0, 0, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto stage = letterboxedStage(c.scale, c.x, c.y);
        stage->addChild(box(0, 0, 10));
        RecordingBackend backend;
        renderDisplayTree(*stage, backend);
        // Clip, box, release. The assertion stops the test before the indexing below could run
        // past the list.
        ASSERT_EQ(backend.entries.size(), 3u);
        ASSERT_TRUE(backend.entries[0].isClip);
        ASSERT_TRUE(backend.entries[0].clip.has_value());
        EXPECT_EQ(*backend.entries[0].clip, c.clip);
        // The mask itself is not drawn; the box is, under the stage transform.
        ASSERT_FALSE(backend.entries[1].isClip);
        EXPECT_FLOAT_EQ(backend.entries[1].vertices[2].x, static_cast<float>(c.x + 10 * c.scale));
        EXPECT_FLOAT_EQ(backend.entries[1].vertices[2].y, static_cast<float>(c.y + 10 * c.scale));
        // The clip is released after the stage.
        EXPECT_TRUE(backend.entries[2].isClip);
        EXPECT_FALSE(backend.entries[2].clip.has_value());
    }
}

TEST(RenderBackendTest, WalkDrawsInTreeOrderWithAccumulatedTransformAndAlpha) {
    auto stage = letterboxedStage(0.5, 0, 218.75);
    auto a = box(100, 10, 10);
    a->alpha = 0.5;
    auto b = box(0, 0, 1);
    b->scaleX = b->scaleY = 2;
    b->alpha = 0.5;
    // Removes the square that box() filled, so the rectangle added next is commands()[0], the one
    // compared below.
    b->graphics.clear();
    b->graphics.fillRect(1, 1, 1, 1, 0xffffff, 0.8);
    a->addChild(b);
    auto hidden = box(0, 0, 5);
    hidden->visible = false;
    // Visible in itself, so a draw from it would show that the walk skips only the hidden object
    // and not its subtree. The child under the transparent object does the same for alpha 0.
    hidden->addChild(box(0, 0, 5));
    auto transparent = box(0, 0, 5);
    transparent->alpha = 0;
    transparent->addChild(box(0, 0, 5));
    auto picture = box(4, 4, 2);
    picture->bitmap = std::make_shared<Bitmap>(6, 3);
    stage->addChild(a);
    stage->addChild(hidden);
    stage->addChild(transparent);
    stage->addChild(picture);

    RecordingBackend backend;
    renderDisplayTree(*stage, backend);
    auto submits = backend.submits();
    // One draw each for a and b, two for the picture, none for the mask, the hidden box, the
    // transparent box or their children.
    ASSERT_EQ(submits.size(), 4u);

    // a: stage scale 0.5, offset (0, 218.75), own offset (100, 10).
    EXPECT_EQ(submits[0].command, &a->graphics.commands()[0]);
    EXPECT_FLOAT_EQ(submits[0].vertices[0].x, 50);
    EXPECT_FLOAT_EQ(submits[0].vertices[0].y, 223.75f);
    EXPECT_FLOAT_EQ(submits[0].vertices[2].x, 55);
    EXPECT_FLOAT_EQ(submits[0].vertices[0].a, 0.5f);

    // b under a: scale 0.5 * 2 = 1; alpha 0.5 * 0.5 * 0.8.
    EXPECT_EQ(submits[1].command, &b->graphics.commands()[0]);
    // The rectangle starts at 1, doubled to 2 by b, moved to 102 by a and halved to 51 by the
    // stage. Likewise y is (2 + 10) * 0.5 + 218.75 = 224.75.
    EXPECT_FLOAT_EQ(submits[1].vertices[0].x, 51);
    EXPECT_FLOAT_EQ(submits[1].vertices[0].y, 224.75f);
    EXPECT_FLOAT_EQ(submits[1].vertices[2].x, 52);
    EXPECT_FLOAT_EQ(submits[1].vertices[0].a, 0.2f);

    // The picture: its bitmap as a quad at its origin, then its graphics.
    EXPECT_EQ(submits[2].texture, picture->bitmap);
    EXPECT_FLOAT_EQ(submits[2].vertices[0].x, 2);
    EXPECT_FLOAT_EQ(submits[2].vertices[2].x, 5);
    EXPECT_FLOAT_EQ(submits[2].vertices[2].y, 218.75f + 3.5f);
    EXPECT_FLOAT_EQ(submits[2].vertices[2].u, 1);
    EXPECT_FLOAT_EQ(submits[2].vertices[2].v, 1);
    EXPECT_EQ(submits[3].command, &picture->graphics.commands()[0]);

    // The command lists themselves are untouched by the walk.
    EXPECT_FLOAT_EQ(a->graphics.commands()[0].vertices[0].x, 0);
    EXPECT_FLOAT_EQ(a->graphics.commands()[0].vertices[0].a, 1);
}

TEST(RenderBackendTest, NestedMasksIntersectAndAnEmptyMaskHidesItsSubtree) {
    auto stage = letterboxedStage(1, 0, 0);
    auto inner = box(100, 100, 10);
    auto innerMask = std::make_shared<DisplayObject>();
    // Starts left of the stage on purpose: with inner at x 100 it covers -100 to 300, so the
    // expected clip shows the cut at 0.
    innerMask->graphics.fillRect(-200, 50, 400, 20, 0);
    inner->addChild(innerMask);
    inner->mask = innerMask;
    auto blank = box(0, 0, 10);
    blank->mask = std::make_shared<DisplayObject>();  // draws nothing
    stage->addChild(inner);
    stage->addChild(blank);

    RecordingBackend backend;
    renderDisplayTree(*stage, backend);
    std::vector<std::optional<IntRect>> clips;
    for (const auto& e : backend.entries) {
        if (e.isClip) clips.push_back(e.clip);
    }
    // Stage clip, inner clip (mask at x -100..300, y 150..170 cut to the
    // stage), back to the stage clip, then none.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[1], (IntRect{0, 150, 300, 20}));
    EXPECT_EQ(clips[2], (IntRect{0, 0, 1920, 1080}));
    EXPECT_FALSE(clips[3].has_value());
    // Only inner's square is drawn. The blank box sends neither a draw nor a clip change, which is
    // why four clips are expected above.
    EXPECT_EQ(backend.submits().size(), 1u);
}

TEST(RenderBackendTest, NonFiniteTransformsAreSkipped) {
    auto stage = std::make_shared<DisplayObject>();
    auto broken = box(0, 0, 10);
    broken->scaleX = std::nan("");
    auto fine = box(0, 0, 10);
    // A child with finite values of its own, which must still not be drawn because its parent's
    // transform is not finite.
    broken->addChild(box(0, 0, 1));
    stage->addChild(broken);
    stage->addChild(fine);
    RecordingBackend backend;
    renderDisplayTree(*stage, backend);
    ASSERT_EQ(backend.submits().size(), 1u);
    EXPECT_EQ(backend.submits()[0].command, &fine->graphics.commands()[0]);
}
