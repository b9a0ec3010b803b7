#pragma once

#include <cstdint>
#include <memory>

struct SDL_Surface;
class DisplayObject;
class SdlRenderBackend;

// An off-screen output: a memory surface with a software renderer. The
// headless platform presents into one; tests render a display tree into one
// and read the pixels back. Needs no display and no SDL_Init.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the surface or renderer could not be made (traced).
    bool valid() const { return backend_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SdlRenderBackend* backend() const { return backend_.get(); }

    // Clears to the background and renders the tree from `root`.
    void render(const DisplayObject& root);
    // The pixel at (x, y) as 0xAARRGGBB; 0 outside the target.
    std::uint32_t pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};
