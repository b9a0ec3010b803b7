#include "platform/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

Bitmap::Bitmap(int width, int height, std::uint32_t argb)
    : width_(std::max(0, width)), height_(std::max(0, height)), storedRows_(height_),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), argb) {}

std::shared_ptr<Bitmap> Bitmap::blank(int width, int height) {
    auto bitmap = std::make_shared<Bitmap>(0, 0);
    bitmap->width_ = std::max(0, width);
    bitmap->height_ = std::max(0, height);
    // Room for every row, taken from the system as rows are stored: the
    // pages of the part never stored are never touched, and the rows stored
    // later are appended without moving the ones before.
    bitmap->pixels_.reserve(static_cast<std::size_t>(bitmap->width_) * static_cast<std::size_t>(bitmap->height_));
    return bitmap;
}

void Bitmap::storeRows(int rows) {
    rows = std::min(rows, height_);
    if (rows <= storedRows_) return;
    storedRows_ = rows;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows), 0u);
    // A texture of the bitmap must grow too.
    ++version_;
}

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

// Larger than any texture a renderer takes, and than any picture the game
// draws (its largest are 2048 by 2048 pages); a header claiming more is
// refused before the decoder allocates room for its pixels.
constexpr std::uint32_t MAX_DECODED_SIDE = 16384;
constexpr std::uint64_t MAX_DECODED_PIXELS = 4096 * 4096;

int readByte(SDL_RWops* rw) {
    std::uint8_t byte;
    return SDL_RWread(rw, &byte, 1, 1) == 1 ? byte : -1;
}

// The size a JPEG's frame header gives. Markers are found as the decoders
// find them: bytes other than 0xFF before a marker are skipped, and so are
// the fill bytes (further 0xFF) in front of its code, so a frame header the
// decoder will read cannot hide from this walk. False when the stream ends,
// or its scan or end comes, before any frame header.
bool jpegSize(SDL_RWops* rw, std::uint32_t& width, std::uint32_t& height) {
    if (readByte(rw) != 0xFF || readByte(rw) != 0xD8) return false;
    for (;;) {
        int code = readByte(rw);
        while (code >= 0 && code != 0xFF) code = readByte(rw);
        while (code == 0xFF) code = readByte(rw);
        if (code < 0) return false;
        if (code == 0x00) continue;  // a stuffed zero, not a marker
        // Markers without a length: restarts, a repeated start of image, TEM.
        if ((code >= 0xD0 && code <= 0xD8) || code == 0x01) continue;
        // The scan or the end of the image before any frame header.
        if (code == 0xD9 || code == 0xDA) return false;
        std::uint8_t head[2];
        if (SDL_RWread(rw, head, 1, 2) != 2) return false;
        const int length = head[0] << 8 | head[1];
        if (length < 2) return false;
        // Frame headers: C0 to CF except the table markers C4, C8 and CC.
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
            std::uint8_t frame[5];
            if (SDL_RWread(rw, frame, 1, 5) != 5) return false;
            height = std::uint32_t(frame[1]) << 8 | frame[2];
            width = std::uint32_t(frame[3]) << 8 | frame[4];
            return true;
        }
        if (SDL_RWseek(rw, length - 2, RW_SEEK_CUR) < 0) return false;
    }
}

std::uint32_t bigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

// The size a PNG's header chunk gives, after checking that every chunk up to
// the end chunk fits in the bytes that remain: a chunk claiming more than the
// stream holds would keep the decoder waiting for data that never comes.
bool pngSize(SDL_RWops* rw, std::uint32_t& width, std::uint32_t& height) {
    const Sint64 start = SDL_RWtell(rw);
    const Sint64 size = SDL_RWsize(rw);
    std::uint8_t header[24];
    if (start < 0 || size < 0 || SDL_RWread(rw, header, 1, sizeof header) != sizeof header) return false;
    width = bigEndian(header + 16);
    height = bigEndian(header + 20);
    Sint64 at = start + 8;
    while (at < size) {
        std::uint8_t chunk[8];
        if (SDL_RWseek(rw, at, RW_SEEK_SET) < 0 || SDL_RWread(rw, chunk, 1, 8) != 8) return false;
        const std::uint32_t length = bigEndian(chunk);
        // The length, the type, the data and the check value.
        if (length > 0x7fffffffu || Sint64(length) + 12 > size - at) return false;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return true;
        at += Sint64(length) + 12;
    }
    return false;
}

// Which decoder a stream needs and the size its header claims; leaves the
// stream where it was. Null (with the reason set as the SDL error) when the
// stream is not a PNG or JPEG or its header cannot be trusted.
using Loader = SDL_Surface* (*)(SDL_RWops*);
Loader inspect(SDL_RWops* rw, std::uint32_t& width, std::uint32_t& height) {
    const Sint64 start = SDL_RWtell(rw);
    Loader load = nullptr;
    if (IMG_isPNG(rw)) {
        if (pngSize(rw, width, height)) load = IMG_LoadPNG_RW;
        else SDL_SetError("PNG chunk longer than the file");
    } else if (IMG_isJPG(rw)) {
        if (jpegSize(rw, width, height)) load = IMG_LoadJPG_RW;
        else SDL_SetError("JPEG without a frame header");
    } else {
        SDL_SetError("not a PNG or JPEG image");
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return load;
}

// Decodes a PNG or JPEG stream and closes it; other formats are refused. The
// header is read first, so a damaged or hostile one cannot ask for gigabytes
// or for data the stream does not hold.
SDL_Surface* decodeStream(SDL_RWops* rw) {
    if (!rw) return nullptr;
    std::uint32_t width = 0, height = 0;
    Loader load = inspect(rw, width, height);
    if (load && (width > MAX_DECODED_SIDE || height > MAX_DECODED_SIDE ||
                 std::uint64_t(width) * height > MAX_DECODED_PIXELS)) {
        SDL_SetError("image of %u by %u pixels is too large", width, height);
        load = nullptr;
    }
    SDL_Surface* surface = load ? load(rw) : nullptr;
    SDL_RWclose(rw);
    return surface;
}
}  // namespace

std::shared_ptr<Bitmap> Bitmap::decodeFile(const std::string& path) {
    return fromSurface(decodeStream(SDL_RWFromFile(path.c_str(), "rb")));
}

bool Bitmap::imageSize(const std::string& path, int& width, int& height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    std::uint32_t w = 0, h = 0;
    const bool known = inspect(rw, w, h) != nullptr;
    SDL_RWclose(rw);
    if (!known) return false;
    width = static_cast<int>(std::min<std::uint32_t>(w, 0x7fffffff));
    height = static_cast<int>(std::min<std::uint32_t>(h, 0x7fffffff));
    return true;
}

std::shared_ptr<Bitmap> Bitmap::decodeBytes(const std::uint8_t* data, std::size_t size) {
    if (!data || size == 0 || size > 0x7fffffff) return nullptr;
    return fromSurface(decodeStream(SDL_RWFromConstMem(data, static_cast<int>(size))));
}

std::uint32_t Bitmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= storedRows_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    storeRows(y + 1);
    pixels_[static_cast<std::size_t>(y) * width_ + x] = argb;
    ++version_;
}

void Bitmap::fillRect(const IntRect& rect, std::uint32_t argb) {
    // 64-bit edges: any rectangle clips, none overflows.
    const std::int64_t x0 = std::max<std::int64_t>(0, rect.x), y0 = std::max<std::int64_t>(0, rect.y);
    const std::int64_t x1 = std::min<std::int64_t>(width_, std::int64_t(rect.x) + std::max(0, rect.width));
    std::int64_t y1 = std::min<std::int64_t>(height_, std::int64_t(rect.y) + std::max(0, rect.height));
    // Rows not stored are transparent already.
    if (argb == 0) y1 = std::min<std::int64_t>(y1, storedRows_);
    if (x0 >= x1 || y0 >= y1) return;
    storeRows(static_cast<int>(y1));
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
    // The source's rows that are not stored are transparent: they clear
    // what this bitmap holds there, and need no rows of their own here.
    const std::int64_t fromStored = std::clamp<std::int64_t>(src.storedRows_ - sy, 0, h);
    if (fromStored > 0) storeRows(static_cast<int>(ty + fromStored));
    for (std::int64_t row = 0; row < h && ty + row < storedRows_; ++row) {
        std::uint32_t* to = pixels_.data() + (ty + row) * width_ + tx;
        if (row < fromStored) {
            const std::uint32_t* from = src.pixels_.data() + (sy + row) * src.width_ + sx;
            std::copy(from, from + w, to);
        } else {
            std::fill(to, to + w, 0u);
        }
    }
    ++version_;
}

void Bitmap::dispose() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = storedRows_ = 0;
    disposed_ = true;
    texture.reset();
    ++version_;
}
