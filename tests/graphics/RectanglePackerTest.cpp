/*
 * Checks where the packer puts a requested rectangle on its page and which free rectangles it
 * keeps afterwards. Fixed sequences compare against results written out by hand, random runs check
 * rules that must hold in any state, and long runs compare against a slow packer written out here.
 * Free lists are compared as vectors, so their order counts as well as their content: on a tie the
 * earlier rectangle wins, and a changed order would move later blocks.
 */
#include "graphics/RectanglePacker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "platform/Random.h"

namespace {

using Rect = RectanglePacker::Rect;

// One request and the answer it must get. A default block stands for a refusal. An empty freeAfter
// vector demands that no free space is left, while nullopt skips the check.
struct Step {
    Float width, height;
    PackedRect block;
    std::optional<std::vector<Rect>> freeAfter;  // checked when given
};

struct Sequence {
    const char* name;
    Float binWidth, binHeight;
    std::vector<Step> steps;
};

// A block is the request plus 2 on both sides, and free rectangles are as large as possible, so
// they overlap. In the first sequence, 102 by 52 at the corner leaves areas of 2048 * 1996 =
// 4087808 and 1946 * 2048 = 3985408; the smaller one wins, which puts the second block at x 102.
// The third is 2002 wide, more than the 1844 left there, so it goes below at y 52.
const std::vector<Sequence> SEQUENCES = {
    {"best area fit, then the only wide enough rectangle",
     2048,
     2048,
     {
         {100, 50, {0, 0, 102, 52}, std::vector<Rect>{{0, 52, 2048, 1996}, {102, 0, 1946, 2048}}},
         {100, 50, {102, 0, 102, 52}, std::vector<Rect>{{0, 52, 2048, 1996}, {204, 0, 1844, 2048}}},
         {2000,
          10,
          {0, 52, 2002, 12},
          std::vector<Rect>{{0, 64, 2048, 1984}, {204, 0, 1844, 52}, {2002, 0, 46, 2048}}},
         {50, 50, {204, 0, 52, 52}, std::nullopt},
     }},
    {"a full page refuses everything after",
     2048,
     2048,
     {
         {2046, 2046, {0, 0, 2048, 2048}, std::vector<Rect>{}},
         {0, 0, {}, std::vector<Rect>{}},
     }},
    {"too wide by one pixel leaves the page untouched",
     2048,
     2048,
     {
         {2047, 10, {}, std::vector<Rect>{{0, 0, 2048, 2048}}},
         {10, 2047, {}, std::vector<Rect>{{0, 0, 2048, 2048}}},
     }},
    {"an empty image still takes its gutter", 2048, 2048, {{0, 0, {0, 0, 2, 2}, std::nullopt}}},
    {"a tie keeps the earlier free rectangle",
     10,
     10,
     {
         {3, 3, {0, 0, 5, 5}, std::vector<Rect>{{0, 5, 10, 5}, {5, 0, 5, 10}}},
         {1, 1, {0, 5, 3, 3}, std::nullopt},
     }},
};

TEST(RectanglePacker, InsertionSequencesGiveTheirBlocksAndFreeLists) {
    for (const Sequence& sequence : SEQUENCES) {
        SCOPED_TRACE(sequence.name);
        // One packer serves all steps of a sequence, so a step's result depends on the steps
        // before it.
        RectanglePacker packer(sequence.binWidth, sequence.binHeight);
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(packer.quickInsert(step.width, step.height), step.block);
            if (step.freeAfter) {
                EXPECT_EQ(packer.freeRectangles, *step.freeAfter);
            }
        }
    }
}

TEST(RectanglePacker, InitStartsOverAndPositionSearchChangesNothing) {
    RectanglePacker packer(64, 32);
    packer.quickInsert(10, 10);
    // The search takes sizes as they are: 5 comes back as 5, where quickInsert would have added
    // the gutter and made it 7.
    Rect choice = packer.quickFindPositionForNewNodeBestAreaFit(5, 5);
    std::vector<Rect> before = packer.freeRectangles;
    EXPECT_EQ(choice.width, 5);
    EXPECT_EQ(packer.freeRectangles, before);
    packer.init(64, 32);
    EXPECT_EQ(packer.freeRectangles, (std::vector<Rect>{{0, 0, 64, 32}}));
    // With its gutter this request is exactly 64 by 32, so it fits only if init dropped the
    // earlier block.
    EXPECT_EQ(packer.quickInsert(62, 30), (PackedRect{0, 0, 64, 32}));
}

// Edges that merely touch do not count: a rectangle ending at x 5 and a block starting at x 5
// share no pixel.
bool overlaps(const Rect& a, const PackedRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// After every request: blocks lie on the page without overlapping, no free
// rectangle overlaps a block or lies inside another, and every free pixel is
// covered by a free rectangle.
TEST(RectanglePacker, InvariantsHoldAfterEveryInsert) {
    constexpr int SIZE = 96;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Random::seed(seed);
        RectanglePacker packer(SIZE, SIZE);
        std::vector<PackedRect> blocks;
        // One counter per pixel, stored row by row, records which pixels the blocks have taken.
        std::vector<int> used(SIZE * SIZE, 0);
        for (int request = 0; request < 80; ++request) {
            Float w = std::floor(Random::next() * 20), h = std::floor(Random::next() * 20);
            PackedRect block = packer.quickInsert(w, h);
            // A refusal must equal the default block in all its fields, not just have no area.
            if (block.empty()) {
                EXPECT_EQ(block, PackedRect{});
                continue;
            }
            ASSERT_EQ(block.width, w + 2);
            ASSERT_EQ(block.height, h + 2);
            ASSERT_GE(block.x, 0);
            ASSERT_GE(block.y, 0);
            ASSERT_LE(block.x + block.width, SIZE);
            ASSERT_LE(block.y + block.height, SIZE);
            // The post-increment tests and marks a pixel at once: a count other than 0 means an
            // earlier block already holds it.
            for (int y = block.y; y < block.y + block.height; ++y)
                for (int x = block.x; x < block.x + block.width; ++x) ASSERT_EQ(used[y * SIZE + x]++, 0);
            blocks.push_back(block);

            const auto& list = packer.freeRectangles;
            for (std::size_t i = 0; i < list.size(); ++i) {
                for (const PackedRect& b : blocks) ASSERT_FALSE(overlaps(list[i], b));
                // All ordered pairs are tried, so containment is caught in both directions.
                for (std::size_t j = 0; j < list.size(); ++j)
                    if (i != j) {
                        ASSERT_FALSE(RectanglePacker::isContainedIn(list[i], list[j]));
                    }
            }
            for (int y = 0; y < SIZE; ++y)
                for (int x = 0; x < SIZE; ++x) {
                    if (used[y * SIZE + x]) continue;
                    // A free pixel outside the whole list would be space lost for good, since
                    // requests are placed only inside free rectangles.
                    bool covered = false;
                    for (const Rect& f : list)
                        covered = covered || (x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height);
                    ASSERT_TRUE(covered) << "free pixel " << x << "," << y << " after request " << request;
                }
        }
        // Keeps a packer that refuses nearly everything from passing the checks above without
        // being tested.
        EXPECT_GT(blocks.size(), 5u);
    }
}

// The packer as its rules state it: the free list split in place, then
// every pair of free rectangles compared. Slow, and the measure of every
// placement and free list the packer must give.
class PlainPacker {
public:
    std::vector<Rect> free;

    PlainPacker(Float width, Float height) : free{{0, 0, width, height}} {}

    // The best fit is the free rectangle with the least area left over. The strict comparison
    // keeps the earlier one on a tie: a 3 by 3 block leaves 41 in both a 10 by 5 and a 5 by 10
    // rectangle, and the first is used.
    PackedRect insert(Float width, Float height) {
        const Float w = width + 2, h = height + 2;
        Rect node;
        Float bestFit = INFINITY;
        for (const Rect& f : free) {
            if (w <= f.width && h <= f.height && f.width * f.height - w * h < bestFit) {
                node = {f.x, f.y, w, h};
                bestFit = f.width * f.height - w * h;
            }
        }
        // Height includes the gutter and is at least 2 for a placed block, so 0 means nothing
        // fitted.
        if (node.height == 0) return {};
        // Counts only the rectangles from before the split. Pieces are appended behind them and
        // already avoid the node, so they need no visit. After an erase the next rectangle slides
        // into slot i, hence the step back of both i and n.
        std::size_t n = free.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (split(free[i], node)) {
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                --n;
            }
        }
        // When i goes, the inner loop must stop, because slot i now holds another rectangle. Were
        // two rectangles to contain each other, this order of tests drops the earlier one.
        for (std::size_t i = 0; i < free.size(); ++i) {
            for (std::size_t j = i + 1; j < free.size(); ++j) {
                if (RectanglePacker::isContainedIn(free[i], free[j])) {
                    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
                    --i;
                    break;
                }
                if (RectanglePacker::isContainedIn(free[j], free[i])) {
                    free.erase(free.begin() + static_cast<std::ptrdiff_t>(j));
                    --j;
                }
            }
        }
        return {static_cast<Int>(node.x), static_cast<Int>(node.y), static_cast<Int>(node.width),
                static_cast<Int>(node.height)};
    }

private:
    // Takes f by value because push_back may move the list that it came from. Pieces are added in
    // the order above, below, left, right, and span the full width or height of f: cutting {0, 0,
    // 5, 5} from {0, 0, 10, 10} adds {0, 5, 10, 5} and {5, 0, 5, 10}.
    bool split(Rect f, const Rect& u) {
        if (u.x >= f.x + f.width || u.x + u.width <= f.x || u.y >= f.y + f.height || u.y + u.height <= f.y) return false;
        if (u.y > f.y && u.y < f.y + f.height) free.push_back({f.x, f.y, f.width, u.y - f.y});
        if (u.y + u.height < f.y + f.height) free.push_back({f.x, u.y + u.height, f.width, f.y + f.height - (u.y + u.height)});
        if (u.x > f.x && u.x < f.x + f.width) free.push_back({f.x, f.y, u.x - f.x, f.height});
        if (u.x + u.width < f.x + f.width) free.push_back({u.x + u.width, f.y, f.x + f.width - (u.x + u.width), f.height});
        return true;
    }
};

// Long runs of requests of mixed sizes, pages starting over when full, as
// the texture pages and fonts make them: every block and every free list
// after every request is the plain packer's.
TEST(RectanglePacker, PlacesEveryRequestAsThePlainRulesDo) {
    struct Run {
        unsigned seed;
        int page, smallest, largest, requests;
    };
    for (const Run& run : {Run{1, 2048, 8, 400, 300}, Run{2, 1024, 1, 60, 400}, Run{3, 512, 1, 30, 300},
                           Run{4, 256, 10, 10, 200}, Run{5, 1024, 0, 200, 300}}) {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        std::mt19937 random(run.seed);
        // The standard library decides how this maps the generator's numbers, so sizes may differ
        // between platforms; both packers still get the same ones.
        std::uniform_int_distribution<int> side(run.smallest, run.largest);
        RectanglePacker packer(run.page, run.page);
        PlainPacker plain(run.page, run.page);
        for (int request = 0; request < run.requests; ++request) {
            const Float w = side(random), h = side(random);
            PackedRect expected = plain.insert(w, h);
            // On a full page both packers must refuse, then both start over and repeat the
            // request. The repeat always fits, since the largest block, 402 on a page of 2048, is
            // far smaller than an empty page.
            if (expected.empty()) {
                ASSERT_TRUE(packer.quickInsert(w, h).empty()) << "request " << request;
                packer.init(run.page, run.page);
                plain = PlainPacker(run.page, run.page);
                expected = plain.insert(w, h);
            }
            ASSERT_EQ(packer.quickInsert(w, h), expected) << "request " << request;
            ASSERT_EQ(packer.freeRectangles, plain.free) << "request " << request;
        }
    }
}

// A split made from outside a request leaves the list unpruned; the next
// request prunes all of it, not only the pieces it cut.
TEST(RectanglePacker, RequestAfterAnOutsideSplitPrunesTheWholeList) {
    RectanglePacker packer(10, 10);
    EXPECT_TRUE(packer.splitFreeNode(packer.freeRectangles[0], {0, 0, 5, 5}));
    EXPECT_EQ(packer.freeRectangles, (std::vector<Rect>{{0, 0, 10, 10}, {0, 5, 10, 5}, {5, 0, 5, 10}}));
    // The 3 by 3 block leaves 91 in the uncut page but 41 in {0, 5, 10, 5}, so it goes there.
    EXPECT_EQ(packer.quickInsert(1, 1), (PackedRect{0, 5, 3, 3}));
    // {5, 0, 5, 10} does not touch the block and so is not cut, yet it lies inside the new {3, 0,
    // 7, 10} and has to go. Pruning that looked at fresh pieces alone would keep it.
    EXPECT_EQ(packer.freeRectangles, (std::vector<Rect>{{0, 0, 10, 5}, {3, 0, 7, 10}, {0, 8, 10, 2}}));
}

}  // namespace
