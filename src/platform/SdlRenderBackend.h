#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
class Bitmap;

// The render backend over an SDL_Renderer: a window's renderer or a software
// renderer drawing onto a memory surface. Every command becomes one
// SDL_RenderGeometry call. Bitmaps are uploaded to textures when first drawn
// and again after they change; the texture lives in the bitmap's cache slot
// and is released with the bitmap or with this backend.
//
// A software renderer works out triangles in 32-bit integers, which a large
// triangle far into a large texture overflows (it would be drawn in part,
// from memory outside the texture): such triangles are cut into pieces it
// draws whole.
//
// A frame's calls are kept until endFrame, which leaves out what an opaque
// image covering everything drawn before it hides (a loading picture over
// the world), and draws and presents nothing when the frame would be the
// one last shown (same calls, same texture contents, same output size):
// the output still shows it, and a software renderer saves drawing every
// pixel again.
//
// Driven once per presented frame by Platform::present (or an
// OffscreenTarget), after the frame's step.
// The pixels a bitmap is uploaded with: its own, except that every fully
// transparent pixel next to a visible one takes that neighbour's colour (still
// at alpha 0). Linear filtering blends an edge texel with its empty neighbour;
// with the neighbour's colour the edge fades out instead of darkening toward
// the black of empty pixels, so tiles laid edge to edge show no dark seams.
// `out` holds `rows` rows of the texture (by default textureRows).
void bleedTransparentColours(const Bitmap& bitmap, std::vector<std::uint32_t>& out, int rows = -1);
// The same pixels for one area of the texture only (clipped to the bitmap's
// width and to `rows`), row by row: what bleedTransparentColours gives there.
// A change to a bitmap reaches the pixels of its area and of the ring one
// pixel around it; the renderer uploads those alone.
void bleedTransparentColours(const Bitmap& bitmap, IntRect& area, std::vector<std::uint32_t>& out, int rows);
// The rows of a bitmap's texture: all of them, or for a blank bitmap its
// stored rows and transparent ones below them, at least one, and at least
// `reach` rows from the top (those the triangles drawn with it sample): the
// height halved as often as that leaves room for them (a 2048-row page
// holding 700 rows has a texture of 1024). Clamping to the texture's edge
// repeats its last, transparent row for the rows further down.
int textureRows(const Bitmap& bitmap, int reach = 0);

class SdlRenderBackend : public RenderBackend {
public:
    // Takes ownership of the renderer. Checks once whether the renderer
    // accepts the overlay blend (twice source times destination); when it
    // does not (the software renderer), overlay commands are not drawn.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The colour beginFrame clears to, 0xRRGGBB.
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    // Whether overlay commands are drawn with the overlay blend (else skipped).
    bool overlaySupported() const { return overlaySupported_; }
    // The renderer lost its textures (a device reset): every bitmap is
    // uploaded anew when next drawn. Called by the event pump.
    void texturesLost() {
        alive_ = std::make_shared<int>(0);
        frameLost();
    }
    // The output lost what it showed (a window exposed or resized): the
    // next frame is drawn and presented even when it is the one shown last.
    void frameLost();

    void beginFrame() override;
    void setClip(std::optional<IntRect> clip) override;
    void submit(const DrawCommand& command, const std::vector<Vertex>& transformed) override;
    void endFrame() override;

private:
    // The bitmap's texture on this renderer, holding at least `reach` rows
    // (textureRows), uploaded when missing, stale or too short; nullptr when
    // the renderer cannot hold it. `rows` receives the texture's rows.
    SDL_Texture* textureFor(const Bitmap& bitmap, int reach, int& rows);
    // Uploads the texture's pixels in the area (clipped to the bitmap and
    // to the texture's rows) as bleedTransparentColours gives them.
    void upload(SDL_Texture* texture, const Bitmap& bitmap, IntRect area, int rows);
    // Whether the texture holds only opaque pixels (every row stored, every
    // alpha full), worked out once for each version of the bitmap.
    static bool opaqueTexture(const Bitmap& bitmap);
    // Draws the frame's calls from the first one not hidden, and presents.
    void drawFrame();

    SDL_Renderer* renderer_;
    // Textures cached in bitmaps hold a weak reference to this token; once it
    // is gone they no longer destroy their SDL texture (the renderer did).
    std::shared_ptr<int> alive_;
    // A software renderer: triangles it would draw in part (too large for
    // its integer arithmetic) are handed to it in pieces.
    bool software_ = false;
    bool overlaySupported_ = false;
    int overlayMode_ = 0;  // SDL_BlendMode of the overlay, when supported
    std::uint32_t background_ = 0x000000;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};
