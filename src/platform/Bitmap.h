#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"

// Bitmap data: 32-bit pixels with alpha, kept in memory and uploaded to a
// texture by the renderer when first drawn or after a change.
//
// Pixels are stored as 0xAARRGGBB, straight (not premultiplied) alpha,
// row by row from the top-left corner.
//
// Made and changed at start-up and while texture packs are built; uploaded
// when a presented frame first draws it after a change.
class Bitmap {
public:
    Bitmap(int width, int height, std::uint32_t argb = 0);
    // A bitmap of that size with every pixel transparent whose rows take
    // memory only from the top down to the lowest row drawn into (or kept
    // with storeRows): a texture page filled from the top holds no memory
    // below its lowest image, and neither does its texture.
    static std::shared_ptr<Bitmap> blank(int width, int height);

    // Decodes a PNG or JPEG file; nullptr when the file is missing or not an
    // image, or its header claims more than 16384 pixels on a side or more
    // than 4096 by 4096 pixels in all (checked before decoding). Paths are
    // used as given (see Files::resolve for asset paths).
    static std::shared_ptr<Bitmap> decodeFile(const std::string& path);
    static std::shared_ptr<Bitmap> decodeBytes(const std::uint8_t* data, std::size_t size);
    // The size a PNG or JPEG file's header claims, read without decoding;
    // false when the file is missing, not such an image, or its header or
    // chunk layout is damaged (decodeFile would refuse it too).
    static bool imageSize(const std::string& path, int& width, int& height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The rows from the top that hold pixels in memory; the rows below them
    // are transparent. The height itself, but for a blank bitmap.
    int storedHeight() const { return storedRows_; }
    // Keeps the rows above `rows` (at most the height) in memory, transparent
    // until drawn into: a texture made from the bitmap then covers them.
    void storeRows(int rows);

    std::uint32_t getPixel(int x, int y) const;  // 0 outside the bitmap
    void setPixel(int x, int y, std::uint32_t argb);
    void fillRect(const IntRect& rect, std::uint32_t argb);

    // Copies src's rectangle into this bitmap with its top-left corner at
    // (dx, dy), replacing the pixels there, alpha included (no blending).
    // Parts outside either bitmap are cut off.
    void copyPixels(const Bitmap& src, const IntRect& srcRect, int dx, int dy);

    // Releases the pixel memory; the bitmap is then 0 by 0 and draws nothing.
    void dispose();
    bool disposed() const { return disposed_; }

    // The stored rows' pixels, width by storedHeight.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Raw pixel access to every row (all are stored from then on); call
    // touch() after writing through it.
    std::uint32_t* data() {
        storeRows(height_);
        return pixels_.data();
    }
    // Bumped on every change, so a renderer knows when to upload again.
    std::uint64_t version() const { return version_; }
    void touch() { ++version_; }

    // Renderer-owned texture cache slot; nothing else reads it.
    mutable std::shared_ptr<void> texture;
    mutable std::uint64_t textureVersion = 0;

private:
    int width_ = 0;
    int height_ = 0;
    int storedRows_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
    bool disposed_ = false;
};
