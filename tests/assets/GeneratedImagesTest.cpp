#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "graphics/TexturePack.h"
#include "platform/Files.h"

namespace {

// Width and height from a PNG's header, or {-1, -1} when it is not one.
std::pair<long, long> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {-1, -1};
    auto word = [&](int at) {
        return (long{header[at]} << 24) | (long{header[at + 1]} << 16) | (long{header[at + 2]} << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}

// Every generated image reaches the game: a folder holds each image name
// once (two generators writing one name under different frame grids would
// leave the pack to pick one), and no image is too large for a texture page,
// which the pack would leave out with only a trace.
TEST(GeneratedImagesTest, EachNameOnceInItsFolderAndEveryImageFitsAPage) {
    const std::filesystem::path art = Files::assetRoot() + "art/";
    ASSERT_TRUE(std::filesystem::is_directory(art));
    std::map<std::string, std::string> seen;  // folder + image name -> file
    int images = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        ++images;
        const std::string file = entry.path().filename().string();
        const std::string key =
            entry.path().parent_path().string() + "/" + TexturePack::parseImageName(file).name;
        const auto [it, fresh] = seen.emplace(key, file);
        EXPECT_TRUE(fresh) << key << ": " << it->second << " and " << file;
        const auto [w, h] = pngSize(entry.path());
        EXPECT_GT(w, 0) << entry.path();
        EXPECT_LE(w, TexturePack::MAX_IMAGE_SIDE) << entry.path();
        EXPECT_LE(h, TexturePack::MAX_IMAGE_SIDE) << entry.path();
    }
    EXPECT_GT(images, 100);
}

}  // namespace
