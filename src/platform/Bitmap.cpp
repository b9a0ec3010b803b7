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
}  // namespace

std::shared_ptr<Bitmap> Bitmap::decodeFile(const std::string& path) { return fromSurface(IMG_Load(path.c_str())); }

std::shared_ptr<Bitmap> Bitmap::decodeBytes(const std::uint8_t* data, std::size_t size) {
    if (!data || size == 0 || size > 0x7fffffff) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    return fromSurface(IMG_Load_RW(rw, 1));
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
    int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    int x1 = std::min(width_, rect.x + std::max(0, rect.width));
    int y1 = std::min(height_, rect.y + std::max(0, rect.height));
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x1, argb);
    ++version_;
}

void Bitmap::copyPixels(const Bitmap& src, const IntRect& srcRect, int dx, int dy) {
    // Clip the source rectangle to the source bitmap, moving the destination along.
    int sx = srcRect.x, sy = srcRect.y, w = srcRect.width, h = srcRect.height;
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, src.width_ - sx);
    h = std::min(h, src.height_ - sy);
    // Then to this bitmap.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min(w, width_ - dx);
    h = std::min(h, height_ - dy);
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* from = src.pixels_.data() + static_cast<std::size_t>(sy + row) * src.width_ + sx;
        std::copy(from, from + w, pixels_.data() + static_cast<std::size_t>(dy + row) * width_ + dx);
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
