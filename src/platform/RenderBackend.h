#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "platform/Graphics.h"

// Where the walk of the display tree sends its triangles. Implemented over
// SDL_Renderer for the window and for the tests' software surfaces, and by a
// recorder in tests.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Called once per presented frame before the first submit; clears to black.
    virtual void beginFrame() = 0;
    // The clip rectangle in output pixels for the following submits.
    virtual void setClip(std::optional<IntRect> clip) = 0;
    // Vertices already in output pixels with their alpha multiplied in.
    virtual void submit(const DrawCommand& command, const std::vector<Vertex>& transformed) = 0;
    // Shows the frame.
    virtual void endFrame() = 0;
};

// Walks the display tree from `root` in drawing order and submits every draw
// command with the accumulated transform and alpha. The root's mask, when
// set, becomes the clip rectangle (the bounds of what the mask draws).
void renderDisplayTree(const class DisplayObject& root, RenderBackend& backend);
