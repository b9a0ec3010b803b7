#include "platform/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

Bitmap::Bitmap(int width, int height, std::uint32_t argb)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), argb) {}

namespace {
std::shared_ptr<Bitmap> fromSurface(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                  static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, bitmap->data() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return bitmap;
}

// Larger than any texture a renderer takes; a PNG header claiming more is
// refused before the decoder allocates room for its pixels.
constexpr std::uint32_t MAX_DECODED_SIDE = 16384;

// The size a JPEG's frame header gives, read by walking its segments; false
// when no frame header is found in the first segments. Leaves the stream
// where it was.
bool jpegSize(SDL_RWops* rw, std::uint32_t& width, std::uint32_t& height) {
    const Sint64 start = SDL_RWtell(rw);
    bool found = false;
    std::uint8_t marker[2];
    if (SDL_RWread(rw, marker, 1, 2) == 2 && marker[0] == 0xFF && marker[1] == 0xD8) {
        for (int segment = 0; segment < 256; ++segment) {
            std::uint8_t head[4];
            if (SDL_RWread(rw, head, 1, 4) != 4 || head[0] != 0xFF) break;
            const int type = head[1];
            const int length = head[2] << 8 | head[3];
            if (length < 2) break;
            // Frame headers: C0 to CF except the table markers C4, C8 and CC.
            if (type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC) {
                std::uint8_t frame[5];
                if (SDL_RWread(rw, frame, 1, 5) != 5) break;
                height = std::uint32_t(frame[1]) << 8 | frame[2];
                width = std::uint32_t(frame[3]) << 8 | frame[4];
                found = true;
                break;
            }
            if (SDL_RWseek(rw, length - 2, RW_SEEK_CUR) < 0) break;
        }
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return found;
}

// Decodes a PNG or JPEG stream and closes it; other formats are refused. The
// size is read from the header first, so a damaged or hostile header cannot
// ask for gigabytes.
SDL_Surface* decodeStream(SDL_RWops* rw) {
    if (!rw) return nullptr;
    std::uint32_t width = 0, height = 0;
    SDL_Surface* (*load)(SDL_RWops*) = nullptr;
    if (IMG_isPNG(rw)) {
        std::uint8_t header[24] = {};
        const Sint64 start = SDL_RWtell(rw);
        const bool full = SDL_RWread(rw, header, 1, sizeof header) == sizeof header;
        SDL_RWseek(rw, start, RW_SEEK_SET);
        auto bigEndian = [&](int at) {
            return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
                   std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
        };
        if (full) width = bigEndian(16), height = bigEndian(20);
        load = IMG_LoadPNG_RW;
    } else if (IMG_isJPG(rw)) {
        jpegSize(rw, width, height);
        load = IMG_LoadJPG_RW;
    }
    if (!load) {
        SDL_RWclose(rw);
        SDL_SetError("not a PNG or JPEG image");
        return nullptr;
    }
    if (width > MAX_DECODED_SIDE || height > MAX_DECODED_SIDE) {
        SDL_RWclose(rw);
        SDL_SetError("image of %u by %u pixels is too large", width, height);
        return nullptr;
    }
    SDL_Surface* surface = load(rw);
    SDL_RWclose(rw);
    return surface;
}
}  // namespace

std::shared_ptr<Bitmap> Bitmap::decodeFile(const std::string& path) {
    return fromSurface(decodeStream(SDL_RWFromFile(path.c_str(), "rb")));
}

std::shared_ptr<Bitmap> Bitmap::decodeBytes(const std::uint8_t* data, std::size_t size) {
    if (!data || size == 0 || size > 0x7fffffff) return nullptr;
    return fromSurface(decodeStream(SDL_RWFromConstMem(data, static_cast<int>(size))));
}

std::uint32_t Bitmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = argb;
    ++version_;
}

void Bitmap::fillRect(const IntRect& rect, std::uint32_t argb) {
    // 64-bit edges: any rectangle clips, none overflows.
    const std::int64_t x0 = std::max<std::int64_t>(0, rect.x), y0 = std::max<std::int64_t>(0, rect.y);
    const std::int64_t x1 = std::min<std::int64_t>(width_, std::int64_t(rect.x) + std::max(0, rect.width));
    const std::int64_t y1 = std::min<std::int64_t>(height_, std::int64_t(rect.y) + std::max(0, rect.height));
    if (x0 >= x1 || y0 >= y1) return;
    for (std::int64_t y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + y * width_ + x0, pixels_.begin() + y * width_ + x1, argb);
    ++version_;
}

void Bitmap::copyPixels(const Bitmap& src, const IntRect& srcRect, int dx, int dy) {
    // In 64 bits, so extreme rectangles and offsets clip instead of overflowing.
    std::int64_t sx = srcRect.x, sy = srcRect.y, w = srcRect.width, h = srcRect.height;
    std::int64_t tx = dx, ty = dy;
    // Clip the source rectangle to the source bitmap, moving the destination along.
    if (sx < 0) { tx -= sx; w += sx; sx = 0; }
    if (sy < 0) { ty -= sy; h += sy; sy = 0; }
    w = std::min<std::int64_t>(w, src.width_ - sx);
    h = std::min<std::int64_t>(h, src.height_ - sy);
    // Then to this bitmap.
    if (tx < 0) { sx -= tx; w += tx; tx = 0; }
    if (ty < 0) { sy -= ty; h += ty; ty = 0; }
    w = std::min<std::int64_t>(w, width_ - tx);
    h = std::min<std::int64_t>(h, height_ - ty);
    if (w <= 0 || h <= 0) return;
    for (std::int64_t row = 0; row < h; ++row) {
        const std::uint32_t* from = src.pixels_.data() + (sy + row) * src.width_ + sx;
        std::copy(from, from + w, pixels_.data() + (ty + row) * width_ + tx);
    }
    ++version_;
}

void Bitmap::dispose() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    disposed_ = true;
    texture.reset();
    ++version_;
}
