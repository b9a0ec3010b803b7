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

// Decodes the stream and closes it. A PNG's size is read from its header
// first, so a damaged or hostile header cannot ask for gigabytes.
SDL_Surface* decodeStream(SDL_RWops* rw) {
    if (!rw) return nullptr;
    std::uint8_t header[24] = {};
    const Sint64 start = SDL_RWtell(rw);
    const bool full = SDL_RWread(rw, header, 1, sizeof header) == sizeof header;
    SDL_RWseek(rw, start, RW_SEEK_SET);
    static const std::uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (full && std::equal(PNG, PNG + 8, header)) {
        auto bigEndian = [&](int at) {
            return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
                   std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
        };
        if (bigEndian(16) > MAX_DECODED_SIDE || bigEndian(20) > MAX_DECODED_SIDE) {
            SDL_RWclose(rw);
            SDL_SetError("image of %u by %u pixels is too large", bigEndian(16), bigEndian(20));
            return nullptr;
        }
    }
    return IMG_Load_RW(rw, 1);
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
