#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Bitmap;
class Tilesheet;

// One vertex of a draw command, in the coordinates of the display object
// that owns the command (the renderer applies the object's transform).
struct Vertex {
    float x = 0, y = 0;
    float r = 1, g = 1, b = 1, a = 1;  // colour multipliers, 0..1
    float u = 0, v = 0;                // texture coordinates, 0..1
};

enum class BlendMode {
    Normal,   // source over
    Overlay,  // the overlay image: multiplies the destination by twice the source
    Multiply, // multiplies the destination by the source (white leaves it as it is)
};

// A retained draw command: indexed triangles, textured when `texture` is set,
// solid-coloured otherwise.
struct DrawCommand {
    std::shared_ptr<Bitmap> texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend = BlendMode::Normal;
    bool smooth = true;  // linear texture filtering
    // Kept by Graphics: the indices are those of quads 0, 1, 2, ... in order
    // throughout, so a command of quads reusing this one's storage next step
    // keeps them instead of writing them again.
    bool quadIndices = false;
};

// A display object's vector surface: an ordered list of draw commands that
// stays until it is cleared. Drawing order is the order of the calls.
// Cleared and drawn into during a step (the canvases every step); read by the
// display-tree walk when the frame is presented.
class Graphics {
public:
    // Batch tile flags, summed into the flag word of drawTiles.
    static constexpr int TILE_SCALE = 1;
    static constexpr int TILE_ROTATION = 2;
    static constexpr int TILE_RGB = 4;
    static constexpr int TILE_ALPHA = 8;
    static constexpr int TILE_TRANS_2x2 = 16;
    static constexpr int TILE_BLEND_MULTIPLY = 0x20000;
    static constexpr int TILE_BLEND_OVERLAY = 0x400000;

    // Empties the list. The commands' vertex and index storage is kept for
    // the commands drawn after it, so a canvas redrawn every step stops
    // allocating once it has seen its busiest step. A texture is let go at
    // the latest by the clear after this one.
    void clear();

    // A solid rectangle of colour 0xRRGGBB.
    void fillRect(double x, double y, double width, double height, std::uint32_t rgb, double alpha = 1.0);

    // Draws a flat list of tiles of one sheet in one command. Per tile the
    // list holds x, y and the tile index, then as the flags select either the
    // four values a, b, c, d of a 2-by-2 transform (TILE_TRANS_2x2) or a
    // uniform scale (TILE_SCALE) and a rotation in radians (TILE_ROTATION),
    // then red, green and blue multipliers (TILE_RGB), then an alpha
    // (TILE_ALPHA). With TILE_TRANS_2x2 set, scale and rotation are not read.
    // Each tile becomes four vertices and six indices placed about the tile's
    // centre point: vertex = (x, y) + M * (corner - centre), where M maps
    // (px, py) to (a*px + c*py, b*px + d*py); scale s and rotation r give
    // a = s cos r, b = s sin r, c = -s sin r, d = s cos r (clockwise on
    // screen). Tiles with an index outside the sheet or a value that is not
    // finite are skipped; a list cut short ends the batch; the overlay flag
    // selects BlendMode::Overlay, the multiply flag BlendMode::Multiply, for the
    // whole batch.
    void drawTiles(const Tilesheet& sheet, const std::vector<double>& data, bool smooth, int flags);

    // Textured triangles: vertices as x, y pairs, uvs as u, v pairs in 0..1,
    // indices into the vertex list (three per triangle). Triangles naming a
    // vertex that does not exist are skipped, as are trailing indices; a
    // vertex without uvs gets (0, 0). The colour multipliers apply to every
    // vertex. Without a texture the triangles are filled with the colour.
    // The arguments are read after the command is appended, so none of them
    // may belong to one of this surface's own commands.
    void drawTriangles(const std::shared_ptr<Bitmap>& texture, const std::vector<float>& vertices,
                       const std::vector<int>& indices, const std::vector<float>& uvs, bool smooth = true,
                       float r = 1, float g = 1, float b = 1, float a = 1,
                       BlendMode blend = BlendMode::Normal);
    // The same from lists held anywhere (a caller's own arrays, say).
    void drawTriangles(const std::shared_ptr<Bitmap>& texture, std::span<const float> vertices,
                       std::span<const int> indices, std::span<const float> uvs, bool smooth = true,
                       float r = 1, float g = 1, float b = 1, float a = 1,
                       BlendMode blend = BlendMode::Normal);

    // Quads, all in one command: four vertices per quad (its corners in
    // order, each with its colour and texture coordinates) and the two
    // triangles 4k, 4k + 1, 4k + 2 and 4k + 2, 4k + 3, 4k of each quad k.
    // As drawTriangles does, it leaves out a triangle with a corner whose
    // position is not finite; vertices past the last whole quad are not
    // read. Without a texture the quads are filled with their colours.
    // Skeletons draw most of their parts this way, thousands a frame.
    void drawQuads(const std::shared_ptr<Bitmap>& texture, std::span<const Vertex> corners, bool smooth = true);
    // The same one quad at a time, for a caller that finds its quads one by
    // one: beginQuads starts the command, each addQuad appends a quad's four
    // corners to it in place, and endQuads ends it (taking it back when no
    // triangle came of it). Any other drawing call, or a clear, ends the
    // command first; addQuad without a command begun does nothing.
    void beginQuads(const std::shared_ptr<Bitmap>& texture, bool smooth = true);
    void addQuad(std::span<const Vertex, 4> corners);
    // addQuad for corners whose positions the caller has found finite
    // already (a skeleton checks its corners as it converts them).
    void addFiniteQuad(std::span<const Vertex, 4> corners);
    void endQuads();

    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    // A command with this texture appended to the list, otherwise in its
    // default state, with storage taken over from a cleared command when
    // there is one.
    // keepQuadIndices keeps the indices of a reused command that holds
    // quad indices (for a command of quads, which trims or extends them).
    DrawCommand& appendCommand(const std::shared_ptr<Bitmap>& texture, bool keepQuadIndices = false);
    // Takes back the last command appended (one that came out empty).
    void dropLastCommand();

    std::vector<DrawCommand> commands_;
    // The last command is one of quads that addQuad appends to, and its
    // triangles are made when it ends: all of them at once unless
    // quadsNotFinite_ says a position is not finite.
    bool quadsOpen_ = false;
    // How many vertices past the last quad added addQuad fetches for writing.
    static constexpr std::size_t QUAD_PREFETCH_AHEAD = 16;
    std::uint32_t quadsNotFinite_ = 0;
    // Cleared commands whose storage appendCommand reuses in order, from
    // nextSpare_ on, so a step that draws as the one before reuses each
    // command's own storage. Entries before nextSpare_ are the empty shells
    // of the commands taken.
    std::vector<DrawCommand> spare_;
    std::size_t nextSpare_ = 0;
};

// Defined here so that a caller building its corners as it goes has them
// written straight into the command: skeletons add thousands a frame.
inline void Graphics::addQuad(std::span<const Vertex, 4> corners) {
    if (!quadsOpen_) return;
    addFiniteQuad(corners);
    // x - x is 0 for a finite x and not a number otherwise, so the sum is 0
    // exactly when every position is finite.
    float zeros = 0;
    for (const Vertex& corner : corners) zeros += (corner.x - corner.x) + (corner.y - corner.y);
    quadsNotFinite_ |= zeros != 0;
}

inline void Graphics::addFiniteQuad(std::span<const Vertex, 4> corners) {
    if (!quadsOpen_) return;
    std::vector<Vertex>& vertices = commands_.back().vertices;
    // A command redrawn every step keeps its storage, which is rarely still
    // in cache: the lines four quads on are fetched for writing now, so the
    // corners find them there instead of waiting for each.
    if (vertices.size() + QUAD_PREFETCH_AHEAD < vertices.capacity()) {
        const Vertex* ahead = vertices.data() + vertices.size() + QUAD_PREFETCH_AHEAD;
        __builtin_prefetch(ahead, 1);
        __builtin_prefetch(ahead + 2, 1);
    }
    vertices.insert(vertices.end(), corners.begin(), corners.end());
}
