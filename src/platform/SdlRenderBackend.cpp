#include "platform/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Trace.h"

namespace {
// A texture in a bitmap's cache slot. Destroys the SDL texture with the
// bitmap while the renderer that made it still exists.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<int> owner;
    int width = 0;
    int height = 0;

    CachedTexture() = default;
    CachedTexture(const CachedTexture&) = delete;
    CachedTexture& operator=(const CachedTexture&) = delete;
    ~CachedTexture() {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
    }
};

Uint8 toByte(float value) {
    if (!(value > 0)) return 0;
    if (value >= 1) return 255;
    return static_cast<Uint8>(std::lround(value * 255.0f));
}

float clampUnit(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }

// Far outside any output yet safely inside the rasteriser's fixed-point range.
float clampPosition(float value) {
    constexpr float limit = 1 << 20;
    if (!(value > -limit)) return -limit;  // also NaN
    return std::min(value, limit);
}
}  // namespace

void bleedTransparentColours(const Bitmap& bitmap, std::vector<std::uint32_t>& out, int rows) {
    const std::vector<std::uint32_t>& in = bitmap.pixels();
    const int w = bitmap.width(), h = bitmap.storedHeight();
    if (rows < 0) rows = textureRows(bitmap);
    out.assign(in.begin(), in.end());
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(rows, h)), 0u);
    constexpr std::uint32_t ALPHA = 0xFF000000u, RGB = 0x00FFFFFFu;
    // Rows holding any visible pixel; rows with none around them are skipped
    // (texture pages fill from the top, so their lower part is often empty).
    std::vector<char> rowVisible(static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = in.data() + static_cast<std::size_t>(y) * w;
        std::uint32_t any = 0;
        for (int x = 0; x < w; ++x) any |= row[x];
        rowVisible[static_cast<std::size_t>(y)] = (any & ALPHA) != 0;
    }
    for (int y = 0; y < h; ++y) {
        const bool near = rowVisible[static_cast<std::size_t>(y)] ||
                          (y > 0 && rowVisible[static_cast<std::size_t>(y) - 1]) ||
                          (y + 1 < h && rowVisible[static_cast<std::size_t>(y) + 1]);
        if (!near) continue;
        const std::uint32_t* row = in.data() + static_cast<std::size_t>(y) * w;
        const std::uint32_t* above = y > 0 ? row - w : nullptr;
        const std::uint32_t* below = y + 1 < h ? row + w : nullptr;
        std::uint32_t* target = out.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (row[x] & ALPHA) continue;
            // Left, then right, then above, then below.
            if (x > 0 && (row[x - 1] & ALPHA)) target[x] = row[x - 1] & RGB;
            else if (x + 1 < w && (row[x + 1] & ALPHA)) target[x] = row[x + 1] & RGB;
            else if (above && (above[x] & ALPHA)) target[x] = above[x] & RGB;
            else if (below && (below[x] & ALPHA)) target[x] = below[x] & RGB;
        }
    }
    // The first transparent row under the stored ones takes the colours
    // above it.
    if (rows > h && h > 0) {
        const std::uint32_t* last = in.data() + static_cast<std::size_t>(h - 1) * w;
        std::uint32_t* target = out.data() + static_cast<std::size_t>(h) * w;
        for (int x = 0; x < w; ++x) {
            if (last[x] & ALPHA) target[x] = last[x] & RGB;
        }
    }
}

int textureRows(const Bitmap& bitmap, int reach) {
    const int height = bitmap.height(), stored = bitmap.storedHeight();
    if (stored >= height) return height;
    // The height halved as often as it divides while the stored rows, one
    // more and the rows reached still fit: a texture coordinate then maps
    // onto the texture by a power of two, exactly, and every pixel samples
    // the texel it would in a texture of every row.
    const int needed = std::max(stored + 1, reach);
    int rows = height;
    while (rows % 2 == 0 && rows / 2 >= needed) rows /= 2;
    return rows;
}

struct SdlRenderBackend::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<std::uint32_t> pixels;
};

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), alive_(std::make_shared<int>(0)), scratch_(std::make_unique<Scratch>()) {
    // The overlay image brightens where it is light and darkens where it is
    // dark: result = src * dst + dst * src = 2 * src * dst, destination alpha kept.
    SDL_BlendMode overlay =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (renderer_) {
        if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
            if (SDL_SetTextureBlendMode(probe, overlay) == 0) {
                overlaySupported_ = true;
                overlayMode_ = overlay;
            }
            SDL_DestroyTexture(probe);
        }
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures still cached in bitmaps go with the renderer.
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderBackend::beginFrame() {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (background_ >> 16) & 0xff, (background_ >> 8) & 0xff, background_ & 0xff, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::setClip(std::optional<IntRect> clip) {
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_Texture* SdlRenderBackend::textureFor(const Bitmap& bitmap, int reach, int& rows) {
    auto* cached = static_cast<CachedTexture*>(bitmap.texture.get());
    const bool ours = cached && cached->owner.lock() == alive_;
    // A texture of a blank bitmap holds the rows it needs (textureRows);
    // one that already holds more keeps them.
    rows = textureRows(bitmap, std::max(reach, ours ? cached->height : 0));
    if (ours && bitmap.textureVersion == bitmap.version() && cached->height == rows) return cached->texture;

    if (!ours || cached->width != bitmap.width() || cached->height != rows) {
        auto fresh = std::make_shared<CachedTexture>();
        fresh->owner = alive_;
        fresh->width = bitmap.width();
        fresh->height = rows;
        fresh->texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width(), rows);
        if (!fresh->texture) {
            TRACE("cannot create a texture of " + std::to_string(bitmap.width()) + " by " + std::to_string(rows) +
                  ": " + SDL_GetError());
        }
        cached = fresh.get();
        bitmap.texture = std::move(fresh);
    }
    // A failed texture is remembered with the version, so it is not retried
    // (and traced) every frame until the bitmap changes.
    bitmap.textureVersion = bitmap.version();
    if (!cached->texture) return nullptr;
    bleedTransparentColours(bitmap, scratch_->pixels, rows);
    SDL_UpdateTexture(cached->texture, nullptr, scratch_->pixels.data(), bitmap.width() * 4);
    return cached->texture;
}

void SdlRenderBackend::submit(const DrawCommand& command, const std::vector<Vertex>& transformed) {
    if (!renderer_ || command.indices.empty()) return;
    // No other blend stands in for the overlay: a multiply would darken the
    // whole picture by the overlay's neutral grey.
    if (command.blend == BlendMode::Overlay && !overlaySupported_) return;
    const int count = static_cast<int>(std::min<std::size_t>(transformed.size(), 0x7fffffff));
    for (int index : command.indices) {
        if (index < 0 || index >= count) return;
    }
    if (command.indices.size() % 3 != 0 || command.indices.size() > 0x7fffffff) return;

    SDL_Texture* texture = nullptr;
    // Texture coordinates are fractions of the bitmap's height; the texture
    // holds its rows from the top (textureRows) down to the lowest the
    // triangles reach, the height divided by a power of two, by which the
    // coordinates are multiplied exactly.
    float vScale = 1;
    if (command.texture) {
        const Bitmap& bitmap = *command.texture;
        if (bitmap.width() <= 0 || bitmap.storedHeight() <= 0) return;
        float lowest = 0;
        for (int i = 0; i < count; ++i) lowest = std::max(lowest, clampUnit(transformed[static_cast<std::size_t>(i)].v));
        // With the row below, which a smoothed sample there blends in.
        const int reach = static_cast<int>(std::ceil(lowest * static_cast<float>(bitmap.height()))) + 1;
        int rows = 0;
        texture = textureFor(bitmap, reach, rows);
        if (!texture) return;
        vScale = static_cast<float>(bitmap.height()) / static_cast<float>(rows);
    }

    auto mode = static_cast<SDL_BlendMode>(command.blend == BlendMode::Overlay    ? overlayMode_
                                           : command.blend == BlendMode::Multiply ? SDL_BLENDMODE_MUL
                                                                                  : SDL_BLENDMODE_BLEND);
    if (texture) {
        SDL_SetTextureScaleMode(texture, command.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }

    std::vector<SDL_Vertex>& out = scratch_->vertices;
    out.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& v = transformed[static_cast<std::size_t>(i)];
        out[static_cast<std::size_t>(i)] = {{clampPosition(v.x), clampPosition(v.y)},
                                            {toByte(v.r), toByte(v.g), toByte(v.b), toByte(v.a)},
                                            {clampUnit(v.u), clampUnit(v.v * vScale)}};
    }
    SDL_RenderGeometry(renderer_, texture, out.data(), count, command.indices.data(),
                       static_cast<int>(command.indices.size()));
}

void SdlRenderBackend::endFrame() {
    if (renderer_) SDL_RenderPresent(renderer_);
}
