#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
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

// A blank bitmap stores rows from the top down to the lowest one written or
// kept; the rows below read as transparent, copy as transparent (clearing
// what they land on) and take no memory until written.
TEST(BitmapTest, BlankBitmapStoresRowsDownToTheLowestWritten) {
    auto blank = Bitmap::blank(4, 100);
    EXPECT_EQ(blank->width(), 4);
    EXPECT_EQ(blank->height(), 100);
    EXPECT_EQ(blank->storedHeight(), 0);
    blank->fillRect({0, 50, 4, 10}, 0);  // transparent over transparent stores nothing
    EXPECT_EQ(blank->storedHeight(), 0);
    blank->setPixel(1, 2, 0xff00ff00);
    EXPECT_EQ(blank->storedHeight(), 3);
    EXPECT_EQ(blank->getPixel(1, 2), 0xff00ff00u);
    EXPECT_EQ(blank->getPixel(1, 80), 0u);
    blank->storeRows(10);
    EXPECT_EQ(blank->storedHeight(), 10);
    EXPECT_EQ(blank->pixels().size(), 40u);

    // Copied from, its rows below the stored ones clear the destination.
    Bitmap dst(4, 20, 0xffffffff);
    dst.copyPixels(*blank, {0, 0, 4, 20}, 0, 0);
    EXPECT_EQ(dst.getPixel(1, 2), 0xff00ff00u);
    EXPECT_EQ(dst.getPixel(0, 2), 0u);
    EXPECT_EQ(dst.getPixel(3, 19), 0u);
    // Copied into, it stores the rows the copy reaches with pixels.
    auto into = Bitmap::blank(4, 100);
    into->copyPixels(dst, {0, 0, 4, 20}, 0, 30);
    EXPECT_EQ(into->storedHeight(), 50);
    into->copyPixels(*blank, {0, 50, 4, 40}, 0, 55);  // only transparent rows, below the stored ones
    EXPECT_EQ(into->getPixel(1, 32), 0xff00ff00u);
    EXPECT_EQ(into->storedHeight(), 50);
    // Raw access stores every row.
    into->data()[99 * 4] = 0xff0000ffu;
    EXPECT_EQ(into->storedHeight(), 100);
    EXPECT_EQ(into->getPixel(0, 99), 0xff0000ffu);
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

namespace {
std::vector<std::uint8_t> seed(const char* name) {
    std::ifstream in(std::string(LANTERN_TEST_DATA) + "/fuzz/image/" + name, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::size_t find(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t> pattern) {
    auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return at == bytes.end() ? std::string::npos : static_cast<std::size_t>(at - bytes.begin());
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

// The decoders skip bytes before a marker and fill bytes (0xFF) in front of
// its code; the size check must find the frame header they will read, or
// refuse the file. Each variant of a valid 8 by 8 JPEG claims 16385 by 1.
TEST(BitmapTest, JpegFrameHeadersBehindFillOrStrayBytesStillMeetTheSizeCheck) {
    const std::vector<std::uint8_t> jpeg = seed("small.jpg");
    ASSERT_GT(jpeg.size(), 100u);
    auto valid = Bitmap::decodeBytes(jpeg.data(), jpeg.size());
    ASSERT_NE(valid, nullptr);
    EXPECT_EQ(valid->width(), 8);

    const std::size_t frame = find(jpeg, {0xFF, 0xC0});
    ASSERT_NE(frame, std::string::npos);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> before;  // inserted in front of the frame marker
        bool takenForJpeg;  // by the image library's own format check
    } cases[] = {{"no padding", {}, true},
                 {"a fill byte", {0xFF}, true},
                 {"three fill bytes", {0xFF, 0xFF, 0xFF}, true},
                 {"stray bytes", {0x00, 0x17}, false},
                 {"a stuffed zero", {0xFF, 0x00}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(frame));
        bytes.insert(bytes.end(), c.before.begin(), c.before.end());
        bytes.insert(bytes.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(frame), jpeg.end());
        // Marker, length, precision, then height and width.
        const std::size_t size = frame + c.before.size() + 5;
        bytes[size] = 0, bytes[size + 1] = 1, bytes[size + 2] = 0x40, bytes[size + 3] = 0x01;
        EXPECT_EQ(Bitmap::decodeBytes(bytes.data(), bytes.size()), nullptr);
        const std::string path = testing::TempDir() + "wide.jpg";
        writeFile(path, bytes);
        int width = 0, height = 0;
        if (Bitmap::imageSize(path, width, height)) {
            EXPECT_EQ(width, 16385);
            EXPECT_EQ(height, 1);
        } else {
            EXPECT_FALSE(c.takenForJpeg) << "the frame header was not found";
        }
        EXPECT_EQ(Bitmap::decodeFile(path), nullptr);
        std::remove(path.c_str());
    }

    // More than 4096 by 4096 pixels in all, each side well below the limit:
    // the decoder would fill a 17-megapixel picture from eight by eight.
    std::vector<std::uint8_t> large(jpeg);
    large[frame + 5] = 0x10, large[frame + 6] = 0x04, large[frame + 7] = 0x10, large[frame + 8] = 0x04;
    EXPECT_EQ(Bitmap::decodeBytes(large.data(), large.size()), nullptr);

    // Without any frame header before the scan the size cannot be checked.
    std::vector<std::uint8_t> headless(jpeg);
    const std::size_t length = std::size_t(headless[frame + 2]) << 8 | headless[frame + 3];
    headless.erase(headless.begin() + static_cast<std::ptrdiff_t>(frame),
                   headless.begin() + static_cast<std::ptrdiff_t>(frame + 2 + length));
    EXPECT_EQ(Bitmap::decodeBytes(headless.data(), headless.size()), nullptr);
}

// Every chunk length is checked against the bytes that remain before the
// decoder runs: a chunk claiming a gigabyte in a hundred-byte file, whether
// the decoder would read it or stop before it, refuses the file.
TEST(BitmapTest, PngChunksLongerThanTheBytesThatRemainAreRefused) {
    const std::vector<std::uint8_t> png = seed("small.png");
    auto valid = Bitmap::decodeBytes(png.data(), png.size());
    ASSERT_NE(valid, nullptr);
    EXPECT_EQ(valid->width(), 4);
    EXPECT_EQ(valid->height(), 3);

    const std::size_t data = find(png, {'I', 'D', 'A', 'T'}) - 4;
    const std::size_t end = find(png, {'I', 'E', 'N', 'D'}) - 4;
    auto claim = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t length) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = std::uint8_t(length >> (24 - 8 * i));
    };
    std::vector<std::uint8_t> longData(png);
    claim(longData, data, 0x3FFFFFFF);
    // A text chunk after the image data, which the decoder never reaches.
    std::vector<std::uint8_t> longText(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(end));
    chunk(longText, "tEXt", {'a', 0, 'b'});
    claim(longText, end, 0x40000000);
    longText.insert(longText.end(), png.begin() + static_cast<std::ptrdiff_t>(end), png.end());
    std::vector<std::uint8_t> oneByteShort(png);
    claim(oneByteShort, end, 1);

    for (const auto* bytes : {&longData, &longText, &oneByteShort}) {
        EXPECT_EQ(Bitmap::decodeBytes(bytes->data(), bytes->size()), nullptr);
        const std::string path = testing::TempDir() + "long.png";
        writeFile(path, *bytes);
        int width = 0, height = 0;
        EXPECT_FALSE(Bitmap::imageSize(path, width, height));
        EXPECT_EQ(Bitmap::decodeFile(path), nullptr);
        std::remove(path.c_str());
    }
}
