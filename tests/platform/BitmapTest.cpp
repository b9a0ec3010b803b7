#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"

namespace {
// A bitmap whose every pixel is distinct: 0xff000000 | (y << 8) | x, plus a tag.
Bitmap numbered(int width, int height, std::uint32_t tag) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b.setPixel(x, y, 0xff000000u | tag | static_cast<std::uint32_t>(y << 8 | x));
    return b;
}

// copyPixels one pixel at a time, in 64 bits: the reference result.
std::vector<std::uint32_t> reference(const Bitmap& dst, const Bitmap& src, const IntRect& r, int dx, int dy) {
    std::vector<std::uint32_t> out = dst.pixels();
    for (std::int64_t y = 0; y < r.height && y < 64; ++y) {
        for (std::int64_t x = 0; x < r.width && x < 64; ++x) {
            std::int64_t sx = std::int64_t(r.x) + x, sy = std::int64_t(r.y) + y;
            std::int64_t tx = std::int64_t(dx) + x, ty = std::int64_t(dy) + y;
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
            if (tx < 0 || ty < 0 || tx >= dst.width() || ty >= dst.height()) continue;
            out[static_cast<std::size_t>(ty * dst.width() + tx)] = src.getPixel(int(sx), int(sy));
        }
    }
    return out;
}
}  // namespace

TEST(BitmapTest, CopyPixelsClipsToBothBitmaps) {
    const Bitmap src = numbered(6, 5, 0x00100000);
    struct Case {
        IntRect rect;
        int dx, dy;
    } cases[] = {
        {{0, 0, 6, 5}, 0, 0},        {{1, 1, 3, 2}, 2, 1},       {{-2, -1, 4, 4}, 0, 0},
        {{4, 3, 5, 5}, 1, 1},        {{0, 0, 6, 5}, -3, -2},     {{0, 0, 6, 5}, 3, 2},
        {{0, 0, 6, 5}, 7, 0},        {{0, 0, 0, 5}, 0, 0},       {{0, 0, -3, 5}, 0, 0},
        {{10, 10, 4, 4}, 0, 0},      {{-2, 0, 6, 5}, -1, 0},
        // Extreme values must clip, not overflow.
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MAX},
        {{INT_MIN, 0, INT_MAX, 5}, 0, 0},
        {{0, 0, INT_MAX, INT_MAX}, INT_MIN, INT_MIN},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x"
                                        << c.rect.height << " to " << c.dx << "," << c.dy);
        Bitmap dst = numbered(5, 4, 0x00200000);
        auto expected = reference(dst, src, c.rect, c.dx, c.dy);
        dst.copyPixels(src, c.rect, c.dx, c.dy);
        EXPECT_EQ(dst.pixels(), expected);
    }
}

TEST(BitmapTest, CopyPixelsReplacesAlphaWithoutBlending) {
    Bitmap dst(2, 1, 0xffffffff);
    Bitmap src(1, 1, 0x00000000);
    std::uint64_t version = dst.version();
    dst.copyPixels(src, {0, 0, 1, 1}, 1, 0);
    EXPECT_EQ(dst.getPixel(0, 0), 0xffffffffu);
    EXPECT_EQ(dst.getPixel(1, 0), 0x00000000u);
    EXPECT_GT(dst.version(), version);
}

TEST(BitmapTest, FillRectAndPixelAccessStayInside) {
    Bitmap b(4, 3);
    b.fillRect({-2, 1, 4, 10}, 0xff00ff00);
    b.fillRect({INT_MAX, 0, INT_MAX, 1}, 0xffffffff);
    b.fillRect({INT_MIN, 0, INT_MAX, 1}, 0xffffffff);
    b.setPixel(4, 0, 0xffffffff);
    b.setPixel(-1, 0, 0xffffffff);
    EXPECT_EQ(b.getPixel(0, 1), 0xff00ff00u);
    EXPECT_EQ(b.getPixel(1, 2), 0xff00ff00u);
    EXPECT_EQ(b.getPixel(2, 1), 0u);
    EXPECT_EQ(b.getPixel(0, 0), 0u);
    EXPECT_EQ(b.getPixel(9, 9), 0u);
}

TEST(BitmapTest, DisposeReleasesPixelsAndBadImagesDecodeToNothing) {
    Bitmap b(3, 3, 0xffffffff);
    b.dispose();
    EXPECT_TRUE(b.disposed());
    EXPECT_EQ(b.width(), 0);
    EXPECT_TRUE(b.pixels().empty());
    b.setPixel(0, 0, 1);
    EXPECT_EQ(b.getPixel(0, 0), 0u);

    const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    EXPECT_EQ(Bitmap::decodeBytes(garbage, sizeof garbage), nullptr);
    EXPECT_EQ(Bitmap::decodeBytes(nullptr, 0), nullptr);
    EXPECT_EQ(Bitmap::decodeFile("/nonexistent/picture.png"), nullptr);
}

namespace {
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, crc32(typed.data(), typed.size()));
}

// A PNG whose well-formed header claims the size; its pixel data is a stub.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    chunk(out, "IEND", {});
    return out;
}
}  // namespace

// A header asking for a picture far larger than any texture is refused before
// the decoder reserves memory for it, from bytes and from a file alike.
TEST(BitmapTest, ImagesClaimingAHugeSizeAreRefusedBeforeDecoding) {
    for (auto [width, height] : {std::pair{1000000u, 1000000u}, {16385u, 1u}, {1u, 0x7fffffffu}}) {
        SCOPED_TRACE(testing::Message() << width << " by " << height);
        auto bytes = pngClaiming(width, height);
        EXPECT_EQ(Bitmap::decodeBytes(bytes.data(), bytes.size()), nullptr);
        auto path = testing::TempDir() + "huge.png";
        {
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        }
        EXPECT_EQ(Bitmap::decodeFile(path), nullptr);
        std::remove(path.c_str());
    }
}

// A JPEG frame header claiming 65535 by 65535 pixels is refused before the
// decoder runs; formats other than PNG and JPEG are not decoded at all.
TEST(BitmapTest, HugeJpegsAndOtherFormatsAreRefused) {
    const std::vector<std::uint8_t> jpeg = {
        0xFF, 0xD8,                                      // start of image
        0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,              // an application segment to skip
        0xFF, 0xC0, 0x00, 0x0B, 0x08, 0xFF, 0xFF, 0xFF,  // frame: 8 bits, height, width...
        0xFF, 0x01, 0x01, 0x11, 0x00,
        0xFF, 0xD9};
    EXPECT_EQ(Bitmap::decodeBytes(jpeg.data(), jpeg.size()), nullptr);

    // A valid 1 by 1 BMP.
    const std::vector<std::uint8_t> bmp = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
        0, 0, 255, 0};                                                // one red pixel, padded
    EXPECT_EQ(Bitmap::decodeBytes(bmp.data(), bmp.size()), nullptr);
}
