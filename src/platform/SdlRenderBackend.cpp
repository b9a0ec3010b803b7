#include "platform/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
    // Whether the bitmap was opaque throughout at the version noted.
    std::uint64_t opaqueVersion = ~std::uint64_t{0};
    bool opaque = false;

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

void bleedTransparentColours(const Bitmap& bitmap, IntRect& area, std::vector<std::uint32_t>& out, int rows) {
    const int w = bitmap.width(), h = bitmap.storedHeight();
    rows = std::max(rows, 0);
    // In 64 bits, so no area overflows on its way in.
    const long long left = area.x, top = area.y;
    const int x0 = static_cast<int>(std::clamp<long long>(left, 0, w));
    const int y0 = static_cast<int>(std::clamp<long long>(top, 0, rows));
    const int x1 = static_cast<int>(std::clamp<long long>(left + std::max(0, area.width), x0, w));
    const int y1 = static_cast<int>(std::clamp<long long>(top + std::max(0, area.height), y0, rows));
    area = {x0, y0, x1 - x0, y1 - y0};
    const std::size_t width = static_cast<std::size_t>(area.width);
    out.resize(width * static_cast<std::size_t>(area.height));
    if (area.width == 0 || area.height == 0) return;
    constexpr std::uint32_t ALPHA = 0xFF000000u, RGB = 0x00FFFFFFu;
    const std::uint32_t* in = bitmap.pixels().data();
    // A row not stored is transparent.
    auto rowAt = [in, w, h](int y) -> const std::uint32_t* {
        return y >= 0 && y < h ? in + static_cast<std::size_t>(y) * w : nullptr;
    };
    // Whether each row from the one above the area to the one below holds a
    // visible pixel within the area's columns or beside them; a row with
    // none around it takes nothing (empty parts of a page are skipped so).
    const int from = std::max(0, x0 - 1), to = std::min(w, x1 + 1);
    std::vector<char> visible(static_cast<std::size_t>(y1 - y0 + 2), 0);
    for (int y = y0 - 1; y <= y1; ++y) {
        const std::uint32_t* row = rowAt(y);
        if (!row) continue;
        std::uint32_t any = 0;
        for (int x = from; x < to; ++x) any |= row[x];
        visible[static_cast<std::size_t>(y - y0 + 1)] = (any & ALPHA) != 0;
    }
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = rowAt(y);
        const std::uint32_t* above = rowAt(y - 1);
        const std::uint32_t* below = rowAt(y + 1);
        std::uint32_t* target = out.data() + static_cast<std::size_t>(y - y0) * width;
        if (!row) {
            // Under the stored rows: the first takes the colours above it.
            std::fill(target, target + width, 0u);
            if (above) {
                for (int x = x0; x < x1; ++x)
                    if (above[x] & ALPHA) target[x - x0] = above[x] & RGB;
            }
            continue;
        }
        std::copy(row + x0, row + x1, target);
        const std::size_t k = static_cast<std::size_t>(y - y0 + 1);
        if (!visible[k - 1] && !visible[k] && !visible[k + 1]) continue;
        for (int x = x0; x < x1; ++x) {
            if (row[x] & ALPHA) continue;
            std::uint32_t& pixel = target[x - x0];
            // Left, then right, then above, then below.
            if (x > 0 && (row[x - 1] & ALPHA)) pixel = row[x - 1] & RGB;
            else if (x + 1 < w && (row[x + 1] & ALPHA)) pixel = row[x + 1] & RGB;
            else if (above && (above[x] & ALPHA)) pixel = above[x] & RGB;
            else if (below && (below[x] & ALPHA)) pixel = below[x] & RGB;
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

namespace {
// The rows of a texture uploaded at a time.
constexpr int UPLOAD_BAND_ROWS = 64;
}  // namespace

namespace {
// One SDL_RenderGeometry call of a frame, kept until the frame ends.
struct Call {
    SDL_Texture* texture = nullptr;
    // The texture's cache entry, held until the frame is replaced: a later
    // call of the same frame may give its bitmap a new texture (one holding
    // more rows), which must not take this one away before it is drawn.
    std::shared_ptr<void> held;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    bool smooth = true;
    bool clipped = false;
    SDL_Rect clip{};
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // An opaque image covering its clip (or the whole output), which hides
    // every call before it drawn within that area.
    bool covers = false;
};

// The calls of a frame in order, with their vertices and indices, and what
// the output was when they were made.
struct Frame {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Call> calls;
    // The first call drawn: those before it are hidden.
    std::size_t first = 0;
    int width = 0, height = 0;
    std::uint32_t background = 0;

    void clear() {
        vertices.clear();
        indices.clear();
        calls.clear();
        first = 0;
    }
};

bool within(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool sameCall(const Frame& a, const Call& x, const Frame& b, const Call& y) {
    if (x.texture != y.texture || x.mode != y.mode || x.smooth != y.smooth || x.clipped != y.clipped ||
        x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
        return false;
    if (x.clipped && (x.clip.x != y.clip.x || x.clip.y != y.clip.y || x.clip.w != y.clip.w || x.clip.h != y.clip.h))
        return false;
    return std::memcmp(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex,
                       x.vertexCount * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex,
                       x.indexCount * sizeof(int)) == 0;
}

// Whether two frames draw the same from their first drawn calls on.
bool sameFrame(const Frame& a, const Frame& b) {
    if (a.width != b.width || a.height != b.height || a.background != b.background ||
        a.calls.size() - a.first != b.calls.size() - b.first)
        return false;
    for (std::size_t i = a.first, j = b.first; i < a.calls.size(); ++i, ++j) {
        if (!sameCall(a, a.calls[i], b, b.calls[j])) return false;
    }
    return true;
}

// Whether the quad of four vertices and two triangles fills an upright
// rectangle that holds `area`: two triangles on the rectangle's corners that
// share one of its diagonals.
bool quadCovers(const SDL_Vertex* v, const int* indices, const SDL_Rect& area) {
    float left = v[0].position.x, right = left, top = v[0].position.y, bottom = top;
    for (int k = 1; k < 4; ++k) {
        left = std::min(left, v[k].position.x);
        right = std::max(right, v[k].position.x);
        top = std::min(top, v[k].position.y);
        bottom = std::max(bottom, v[k].position.y);
    }
    // Every vertex on a corner of its own.
    int corners = 0;
    for (int k = 0; k < 4; ++k) {
        const float x = v[k].position.x, y = v[k].position.y;
        if ((x != left && x != right) || (y != top && y != bottom)) return false;
        corners |= 1 << ((x == right ? 1 : 0) + (y == bottom ? 2 : 0));
    }
    if (corners != 0xF) return false;
    for (int t = 0; t < 6; t += 3) {
        for (int i = t; i < t + 3; ++i) {
            if (indices[i] < 0 || indices[i] > 3) return false;
        }
        if (indices[t] == indices[t + 1] || indices[t] == indices[t + 2] || indices[t + 1] == indices[t + 2])
            return false;
    }
    // The two triangles share two vertices that lie on a diagonal, and
    // each has one vertex the other lacks.
    int shared = 0, sharedCount = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 3; j < 6; ++j) {
            if (indices[i] == indices[j]) {
                shared |= 1 << indices[i];
                ++sharedCount;
            }
        }
    }
    if (sharedCount != 2) return false;
    int a = -1, b = -1;
    for (int k = 0; k < 4; ++k) {
        if (!(shared & (1 << k))) continue;
        (a < 0 ? a : b) = k;
    }
    if (a < 0 || b < 0) return false;
    if (v[a].position.x == v[b].position.x || v[a].position.y == v[b].position.y) return false;
    return left <= static_cast<float>(area.x) && top <= static_cast<float>(area.y) &&
           right >= static_cast<float>(area.x + area.w) && bottom >= static_cast<float>(area.y + area.h);
}
}  // namespace

namespace {
// The software renderer rasterises a triangle in 32-bit integers, from its
// corners truncated to whole pixels and counted in half pixels, and a
// textured one from its corners' texel coordinates times twice its area.
// Past these bounds the products overflow: the triangle is drawn in part, or
// from texels far outside its texture (memory it does not own).
constexpr std::int64_t SOFT_PRODUCT_LIMIT = 0x7fffffff;
// The widest and highest triangle in half pixels, so the edge products of
// every pixel it covers stay within 31 bits.
constexpr std::int64_t SOFT_EXTENT_LIMIT = 1 << 14;
// Halvings of a triangle the software renderer cannot draw whole: enough to
// bring one reaching the far edge of the position range down to size.
constexpr int SOFT_SPLIT_DEPTH = 16;

// A corner as the software renderer places it: truncated to a whole pixel,
// in half pixels.
std::int64_t softCoordinate(float value) {
    return static_cast<std::int64_t>(static_cast<int>(value)) * 2;
}

// Whether the software renderer draws the triangle whole; texWidth and
// texRows are those of its texture (0 without one).
bool softwareDrawsWhole(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texWidth,
                        int texRows) {
    const std::int64_t x0 = softCoordinate(a.position.x), y0 = softCoordinate(a.position.y);
    const std::int64_t x1 = softCoordinate(b.position.x), y1 = softCoordinate(b.position.y);
    const std::int64_t x2 = softCoordinate(c.position.x), y2 = softCoordinate(c.position.y);
    if (std::max({x0, x1, x2}) - std::min({x0, x1, x2}) > SOFT_EXTENT_LIMIT ||
        std::max({y0, y1, y2}) - std::min({y0, y1, y2}) > SOFT_EXTENT_LIMIT)
        return false;
    const std::int64_t area = std::abs((x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0));
    if (texWidth <= 0 || area == 0) return true;
    std::int64_t texel = 0;
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        texel = std::max<std::int64_t>(
            texel, std::abs(static_cast<int>(v->tex_coord.x * static_cast<float>(texWidth))));
        texel = std::max<std::int64_t>(
            texel, std::abs(static_cast<int>(v->tex_coord.y * static_cast<float>(texRows))));
    }
    return texel * area <= SOFT_PRODUCT_LIMIT;
}

// Whether every triangle over these corners is drawn whole: the corners'
// bounding box holds every triangle's area, and its largest texel
// coordinate every corner's.
bool softwareDrawsAllWhole(const SDL_Vertex* v, std::size_t count, int texWidth, int texRows) {
    if (count == 0) return true;
    std::int64_t left = softCoordinate(v[0].position.x), right = left;
    std::int64_t top = softCoordinate(v[0].position.y), bottom = top;
    float texel = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t x = softCoordinate(v[i].position.x), y = softCoordinate(v[i].position.y);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        texel = std::max({texel, v[i].tex_coord.x * static_cast<float>(texWidth),
                          v[i].tex_coord.y * static_cast<float>(texRows)});
    }
    if (right - left > SOFT_EXTENT_LIMIT || bottom - top > SOFT_EXTENT_LIMIT) return false;
    return texWidth <= 0 ||
           static_cast<std::int64_t>(texel + 1) * (right - left) * (bottom - top) <= SOFT_PRODUCT_LIMIT;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether the software renderer copies the triangle `current` and the one
// before it as one upright rectangle (which it does without the limits
// above) rather than drawing them as triangles: they share two corners, both
// have their right angle between the corners it takes for the rectangle's
// top left and bottom right, and all four corners have one colour. The
// corners are picked as the renderer picks them.
bool softwareCopiesAsRectangle(const SDL_Vertex* v, const int* previous, const int* current) {
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        shared += previous[i] == current[0] || previous[i] == current[1] || previous[i] == current[2];
    if (shared != 2) return false;
    const int k0 = current[0], k1 = current[1], k2 = current[2];
    const SDL_FPoint p0 = v[k0].position, p1 = v[k1].position, p2 = v[k2].position;
    const int a = (p0.x <= p1.x && p0.y <= p1.y) ? ((p0.x <= p2.x && p0.y <= p2.y) ? k0 : k2)
                                                 : ((p1.x <= p2.x && p1.y <= p2.y) ? k1 : k2);
    const int b = (p0.x >= p1.x && p0.y >= p1.y) ? ((p0.x >= p2.x && p0.y >= p2.y) ? k0 : k2)
                                                 : ((p1.x >= p2.x && p1.y >= p2.y) ? k1 : k2);
    const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const int c2 = (previous[0] != a && previous[0] != b)   ? previous[0]
                   : (previous[1] != a && previous[1] != b) ? previous[1]
                                                            : previous[2];
    const SDL_FPoint pa = v[a].position, pb = v[b].position;
    for (int corner : {c, c2}) {
        const SDL_FPoint pc = v[corner].position;
        if (!((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x))) return false;
    }
    return sameColour(v[a].color, v[b].color) && sameColour(v[a].color, v[c].color) &&
           sameColour(v[a].color, v[c2].color);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto byte = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {byte(a.color.r, b.color.r), byte(a.color.g, b.color.g), byte(a.color.b, b.color.b),
             byte(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// Appends the triangle to `out` as triangles the software renderer draws
// whole: itself, or the four that the midpoints of its sides cut it into,
// each cut again as it needs, leaving out those that lie off `view`. The
// texture's mapping is affine, so the pieces show what the whole would.
void splitForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texWidth,
                      int texRows, const SDL_Rect& view, int depth, std::vector<SDL_Vertex>& out) {
    const float left = std::min({a.position.x, b.position.x, c.position.x});
    const float right = std::max({a.position.x, b.position.x, c.position.x});
    const float top = std::min({a.position.y, b.position.y, c.position.y});
    const float bottom = std::max({a.position.y, b.position.y, c.position.y});
    if (right < static_cast<float>(view.x) - 1 || left > static_cast<float>(view.x + view.w) + 1 ||
        bottom < static_cast<float>(view.y) - 1 || top > static_cast<float>(view.y + view.h) + 1)
        return;
    if (depth == 0 || softwareDrawsWhole(a, b, c, texWidth, texRows)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    splitForSoftware(a, ab, ca, texWidth, texRows, view, depth - 1, out);
    splitForSoftware(ab, b, bc, texWidth, texRows, view, depth - 1, out);
    splitForSoftware(ca, bc, c, texWidth, texRows, view, depth - 1, out);
    splitForSoftware(ab, bc, ca, texWidth, texRows, view, depth - 1, out);
}

// Gives the call's triangles that the software renderer would draw as
// triangles but not whole (softwareDrawsWhole) as pieces it draws whole, in
// their place in the drawing order. The pieces' corners are new vertices of
// the call, none shared, so the renderer takes no two pieces (nor a piece and
// a neighbour) for a rectangle; the triangles it copies as rectangles, and
// those it draws whole, are left as they are.
void splitForSoftware(Frame& frame, Call& call, int texWidth, int texRows, std::vector<int>& indices,
                      std::vector<SDL_Vertex>& pieces) {
    const SDL_Vertex* v = frame.vertices.data() + call.firstVertex;
    if (softwareDrawsAllWhole(v, call.vertexCount, texWidth, texRows)) return;
    const SDL_Rect view = call.clipped ? call.clip : SDL_Rect{0, 0, frame.width, frame.height};
    const int* in = frame.indices.data() + call.firstIndex;
    indices.clear();
    pieces.clear();
    bool split = false;
    auto place = [&](const int* triangle) {
        const SDL_Vertex &a = v[triangle[0]], &b = v[triangle[1]], &c = v[triangle[2]];
        if (softwareDrawsWhole(a, b, c, texWidth, texRows)) {
            indices.insert(indices.end(), triangle, triangle + 3);
            return;
        }
        split = true;
        const std::size_t first = pieces.size();
        splitForSoftware(a, b, c, texWidth, texRows, view, SOFT_SPLIT_DEPTH, pieces);
        for (std::size_t i = first; i < pieces.size(); ++i)
            indices.push_back(static_cast<int>(call.vertexCount + i));
    };
    // The renderer's own walk: each triangle is tried with the one before
    // it for a rectangle; one that makes none is drawn on its own.
    const int* previous = nullptr;
    for (std::size_t t = 0; t + 3 <= call.indexCount; t += 3) {
        const int* current = in + t;
        if (!previous) {
            previous = current;
        } else if (softwareCopiesAsRectangle(v, previous, current)) {
            indices.insert(indices.end(), previous, previous + 3);
            indices.insert(indices.end(), current, current + 3);
            previous = nullptr;
        } else {
            place(previous);
            previous = current;
        }
    }
    if (previous) place(previous);
    if (!split) return;
    frame.vertices.insert(frame.vertices.end(), pieces.begin(), pieces.end());
    call.vertexCount += pieces.size();
    frame.indices.resize(call.firstIndex);
    frame.indices.insert(frame.indices.end(), indices.begin(), indices.end());
    call.indexCount = indices.size();
}
}  // namespace

struct SdlRenderBackend::Scratch {
    std::vector<std::uint32_t> pixels;
    // A call's indices and its triangles' pieces as they are made.
    std::vector<int> indices;
    std::vector<SDL_Vertex> pieces;
    std::vector<IntRect> areas;
    // The frame being made, and the one the output shows (valid when it
    // shows nothing else).
    Frame next, shown;
    bool shownValid = false;
    // A texture was made or uploaded since the frame began.
    bool texturesChanged = false;
    // The clip of the calls to come.
    bool clipped = false;
    SDL_Rect clip{};
};

void SdlRenderBackend::frameLost() { scratch_->shownValid = false; }

bool SdlRenderBackend::opaqueTexture(const Bitmap& bitmap) {
    auto* cached = static_cast<CachedTexture*>(bitmap.texture.get());
    if (!cached) return false;
    if (cached->opaqueVersion != bitmap.version()) {
        cached->opaqueVersion = bitmap.version();
        bool opaque = bitmap.storedHeight() == bitmap.height() && cached->height == bitmap.height();
        if (opaque) {
            std::uint32_t all = 0xFF000000u;
            for (std::uint32_t pixel : bitmap.pixels()) all &= pixel;
            opaque = (all & 0xFF000000u) == 0xFF000000u;
        }
        cached->opaque = opaque;
    }
    return cached->opaque;
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), alive_(std::make_shared<int>(0)), scratch_(std::make_unique<Scratch>()) {
    // The overlay image brightens where it is light and darkens where it is
    // dark: result = src * dst + dst * src = 2 * src * dst, destination alpha kept.
    SDL_BlendMode overlay =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (renderer_) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    Frame& next = scratch_->next;
    next.clear();
    next.background = background_;
    SDL_GetRendererOutputSize(renderer_, &next.width, &next.height);
    scratch_->texturesChanged = false;
    scratch_->clipped = false;
}

void SdlRenderBackend::setClip(std::optional<IntRect> clip) {
    if (!renderer_) return;
    scratch_->clipped = clip.has_value();
    if (clip) scratch_->clip = SDL_Rect{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
}

void SdlRenderBackend::upload(SDL_Texture* texture, const Bitmap& bitmap, IntRect area, int rows) {
    bleedTransparentColours(bitmap, area, scratch_->pixels, rows);
    if (area.width == 0 || area.height == 0) return;
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateTexture(texture, &rect, scratch_->pixels.data(), area.width * 4);
}

SDL_Texture* SdlRenderBackend::textureFor(const Bitmap& bitmap, int reach, int& rows) {
    auto* cached = static_cast<CachedTexture*>(bitmap.texture.get());
    const bool ours = cached && cached->owner.lock() == alive_;
    // A texture of a blank bitmap holds the rows it needs (textureRows);
    // one that already holds more keeps them.
    rows = textureRows(bitmap, std::max(reach, ours ? cached->height : 0));
    if (ours && bitmap.textureVersion == bitmap.version() && cached->height == rows) return cached->texture;

    // The texture in place and the changes since its upload listed: only
    // their areas (with the ring around each that their colours bleed into)
    // are uploaded, so images read into a page one at a time as play first
    // draws them do not upload the whole page each time.
    scratch_->texturesChanged = true;
    if (ours && cached->texture && cached->width == bitmap.width() && cached->height == rows &&
        bitmap.changesListed(scratch_->areas)) {
        bitmap.textureVersion = bitmap.version();
        bitmap.takeChanges();
        for (const IntRect& area : scratch_->areas)
            upload(cached->texture, bitmap, {area.x - 1, area.y - 1, area.width + 2, area.height + 2}, rows);
        return cached->texture;
    }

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
    bitmap.takeChanges();
    if (!cached->texture) return nullptr;
    // In bands of rows, so the pixels on their way hold a band's memory
    // rather than a second copy of the whole page.
    for (int top = 0; top < rows; top += UPLOAD_BAND_ROWS) {
        IntRect band{0, top, bitmap.width(), std::min(UPLOAD_BAND_ROWS, rows - top)};
        upload(cached->texture, bitmap, band, rows);
    }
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
    int textureRowCount = 0;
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
        textureRowCount = rows;
    }

    auto mode = static_cast<SDL_BlendMode>(command.blend == BlendMode::Overlay    ? overlayMode_
                                           : command.blend == BlendMode::Multiply ? SDL_BLENDMODE_MUL
                                                                                  : SDL_BLENDMODE_BLEND);
    Frame& frame = scratch_->next;
    Call call;
    call.texture = texture;
    if (texture) call.held = command.texture->texture;
    call.smooth = command.smooth;
    call.clipped = scratch_->clipped;
    call.clip = scratch_->clip;
    call.firstVertex = frame.vertices.size();
    call.vertexCount = static_cast<std::size_t>(count);
    call.firstIndex = frame.indices.size();
    call.indexCount = command.indices.size();
    frame.vertices.resize(call.firstVertex + call.vertexCount);
    SDL_Vertex* out = frame.vertices.data() + call.firstVertex;
    bool opaque = true;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = transformed[static_cast<std::size_t>(i)];
        out[i] = {{clampPosition(v.x), clampPosition(v.y)},
                  {toByte(v.r), toByte(v.g), toByte(v.b), toByte(v.a)},
                  {clampUnit(v.u), clampUnit(v.v * vScale)}};
        opaque = opaque && out[i].color.a == 255;
    }
    frame.indices.insert(frame.indices.end(), command.indices.begin(), command.indices.end());
    // An opaque fill blended gives its own colour: it is drawn without the
    // blend, the same pixels, which the software renderer draws in place
    // instead of through a surface of the triangles' size made and cleared
    // for every triangle (two of the screen's size for a fill of the screen,
    // every frame).
    if (!texture && opaque && command.blend == BlendMode::Normal) mode = SDL_BLENDMODE_NONE;
    call.mode = mode;
    // An opaque image blended over what lies under it gives its own
    // colours: it hides what was drawn there before.
    if (texture && opaque && command.blend == BlendMode::Normal && count == 4 && call.indexCount == 6 &&
        opaqueTexture(*command.texture)) {
        const SDL_Rect area = call.clipped ? call.clip : SDL_Rect{0, 0, frame.width, frame.height};
        call.covers = quadCovers(out, frame.indices.data() + call.firstIndex, area);
    }
    if (software_) {
        splitForSoftware(frame, call, texture ? command.texture->width() : 0, textureRowCount,
                         scratch_->indices, scratch_->pieces);
    }
    frame.calls.push_back(call);
}

void SdlRenderBackend::endFrame() {
    if (!renderer_) return;
    Frame& next = scratch_->next;
    // The last call that covers everything drawn before it: all of those
    // lie within its area.
    for (std::size_t i = next.calls.size(); i-- > 0;) {
        const Call& cover = next.calls[i];
        if (!cover.covers) continue;
        bool hides = true;
        if (cover.clipped) {
            for (std::size_t j = 0; j < i && hides; ++j)
                hides = next.calls[j].clipped && within(next.calls[j].clip, cover.clip);
        }
        if (hides) {
            next.first = i;
            break;
        }
    }
    if (scratch_->shownValid && !scratch_->texturesChanged && sameFrame(next, scratch_->shown)) return;
    drawFrame();
    std::swap(scratch_->shown, scratch_->next);
    scratch_->shownValid = true;
}

void SdlRenderBackend::drawFrame() {
    const Frame& frame = scratch_->next;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (frame.background >> 16) & 0xff, (frame.background >> 8) & 0xff,
                           frame.background & 0xff, 255);
    SDL_RenderClear(renderer_);
    bool clipped = false;
    SDL_Rect clip{};
    for (std::size_t i = frame.first; i < frame.calls.size(); ++i) {
        const Call& call = frame.calls[i];
        if (call.clipped != clipped || (clipped && std::memcmp(&call.clip, &clip, sizeof clip) != 0)) {
            clipped = call.clipped;
            clip = call.clip;
            SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        }
        if (call.texture) {
            SDL_SetTextureScaleMode(call.texture, call.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(call.texture, call.mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, call.mode);
        }
        SDL_RenderGeometry(renderer_, call.texture, frame.vertices.data() + call.firstVertex,
                           static_cast<int>(call.vertexCount), frame.indices.data() + call.firstIndex,
                           static_cast<int>(call.indexCount));
    }
    SDL_RenderPresent(renderer_);
}
