/*
 * Renders display trees into a memory surface and reads single pixels back. If setup fails,
 * backend_ stays null, and rendering then does nothing while pixel reads give 0.
 */
#include "platform/OffscreenTarget.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/SdlRenderBackend.h"
#include "platform/Trace.h"

OffscreenTarget::OffscreenTarget(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    // This format packs each pixel into one 32-bit value, which lets pixel return it without
    // conversion.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        TRACE(std::string("cannot create an off-screen surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        TRACE(std::string("cannot create a software renderer: ") + SDL_GetError());
        return;
    }
    backend_ = std::make_unique<SdlRenderBackend>(renderer);
}

OffscreenTarget::~OffscreenTarget() {
    backend_.reset();  // the renderer draws into the surface, so it goes first
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::render(const DisplayObject& root) {
    if (!backend_) return;
    backend_->beginFrame();
    renderDisplayTree(root, *backend_);
    backend_->endFrame();
}

std::uint32_t OffscreenTarget::pixel(int x, int y) const {
    if (!backend_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // SDL may still hold queued draw commands; without the flush the surface could show an older
    // state.
    SDL_RenderFlush(backend_->renderer());
    SDL_LockSurface(surface_);
    // pitch is the row length in bytes and may include padding, so rows are stepped in bytes
    // before the cast to pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    SDL_UnlockSurface(surface_);
    return value;
}
