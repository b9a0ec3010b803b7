#include <gtest/gtest.h>

#include "skeletal/FreeAttachmentLoader.h"
#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/BoneData.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkeletonFileCache.h"
#include "skeletal/data/SkeletonJson.h"

namespace {

using skeletaltest::FreeAttachmentLoader;

// The message of what the read raises, or "" when it reads.
template <typename Read>
std::string failureOfRead(Read read) {
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class SkeletonFileCacheTest : public ::testing::Test {
protected:
    std::shared_ptr<FreeAttachmentLoader> loader = std::make_shared<FreeAttachmentLoader>();
    SkeletonJson reader{loader};
};

// A kept tree gives a new skeleton for every read, through the reader of that
// read, equal to what a fresh read of the text gives.
TEST_F(SkeletonFileCacheTest, KeptTextReadsAsAFreshReadDoes) {
    const std::string text = skeletaltest::fixtureFileText();
    const auto fresh = reader.readSkeletonData(text, "hero");
    const std::size_t before = SkeletonFileCache::size();
    const auto first = SkeletonFileCache::read(reader, text, "hero");
    SkeletonJson scaled(loader);
    scaled.scale = 2;
    const auto second = SkeletonFileCache::read(scaled, text, "other");
    EXPECT_LE(SkeletonFileCache::size(), before + 1);
    EXPECT_NE(first, second);
    EXPECT_NE(first->bones[1], second->bones[1]);
    EXPECT_EQ(first->name, "hero");
    EXPECT_EQ(second->name, "other");
    ASSERT_EQ(first->bones.size(), fresh->bones.size());
    for (std::size_t i = 0; i < fresh->bones.size(); ++i) {
        EXPECT_EQ(first->bones[i]->name, fresh->bones[i]->name);
        EXPECT_EQ(first->bones[i]->x, fresh->bones[i]->x);
        EXPECT_EQ(second->bones[i]->x, fresh->bones[i]->x * 2);
    }
    EXPECT_EQ(first->animations.size(), fresh->animations.size());
}

// A file changed between reads is read as it now is.
TEST_F(SkeletonFileCacheTest, ChangedTextIsReadAgain) {
    const std::string before = R"({"bones": [{"name": "root", "x": 1}], "slots": []})";
    const std::string after = R"({"bones": [{"name": "root", "x": 5}], "slots": []})";
    EXPECT_EQ(SkeletonFileCache::read(reader, before, "a")->bones[0]->x, 1);
    EXPECT_EQ(SkeletonFileCache::read(reader, after, "a")->bones[0]->x, 5);
    EXPECT_EQ(SkeletonFileCache::read(reader, before, "a")->bones[0]->x, 1);
}

// A text that fails raises what a fresh read raises, every time, and is not
// kept.
TEST_F(SkeletonFileCacheTest, FailedTextRaisesAsAFreshReadAndIsNotKept) {
    const std::string cases[] = {
        "",
        R"({"bones": [{"name": "root"})",
        R"({"bones": [{"name": "root"}, {"name": "leg", "parent": "nope"}]})",
        R"({"bones": 3})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        const std::string expected = failureOfRead([&] { reader.readSkeletonData(text, "bad"); });
        ASSERT_NE(expected, "");
        const std::size_t before = SkeletonFileCache::size();
        EXPECT_EQ(failureOfRead([&] { SkeletonFileCache::read(reader, text, "bad"); }), expected);
        EXPECT_EQ(SkeletonFileCache::size(), before);
        EXPECT_EQ(failureOfRead([&] { SkeletonFileCache::read(reader, text, "bad"); }), expected);
    }
}

}  // namespace
