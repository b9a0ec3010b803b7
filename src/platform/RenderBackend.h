#pragma once

#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Graphics.h"

// Where the walk of the display tree sends its triangles. Implemented over
// SDL_Renderer (SdlRenderBackend) for the window and for off-screen software
// targets, and by a recorder in tests.
//
// Used once per presented frame, after the frame's step has drawn the
// canvases: beginFrame, the tree walk's setClip and submit calls, endFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Called once per presented frame before the first submit; clears to the
    // background colour and removes any clip.
    virtual void beginFrame() = 0;
    // The clip rectangle in output pixels for the following submits (none:
    // the whole output).
    virtual void setClip(std::optional<IntRect> clip) = 0;
    // Vertices already in output pixels with their alpha multiplied in; the
    // command gives the texture, indices, blend mode and filtering.
    virtual void submit(const DrawCommand& command, const std::vector<Vertex>& transformed) = 0;
    // Shows the frame.
    virtual void endFrame() = 0;
};

// Walks the display tree from `root` in drawing order and submits every draw
// command with the accumulated transform and alpha: an object's bitmap (a
// quad at its origin), then its graphics commands, then its children.
// Invisible objects and objects whose accumulated alpha is 0 are skipped with
// their children. An object's mask, when set, becomes the clip rectangle of
// its subtree (the bounds of what the mask draws, in output pixels) and is
// not drawn itself. Leaves the clip as it found it.
void renderDisplayTree(const class DisplayObject& root, RenderBackend& backend);
