#include "platform/Graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Numbers.h"
#include "platform/Tilesheet.h"

namespace {
// Appends the two triangles of the quad made of the last four vertices.
void addQuadIndices(DrawCommand& command) {
    int first = static_cast<int>(command.vertices.size()) - 4;
    for (int corner : {0, 1, 2, 0, 2, 3}) command.indices.push_back(first + corner);
}

// The two triangles of a quad over its corners 0 to 3.
constexpr int QUAD_TRIANGLES[6] = {0, 1, 2, 2, 3, 0};

// 1 when the value is infinite or not a number (its exponent bits are all
// set), else 0: a test without a branch, so that the compiler can test
// many values side by side.
std::uint32_t notFinite(float value) {
    return (std::bit_cast<std::uint32_t>(value) & 0x7f800000u) == 0x7f800000u;
}

bool allFinite(const double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}
}  // namespace

void Graphics::clear() {
    quadsOpen_ = false;
    // Spare commands that no call took since the last clear let go of their
    // textures now; the ones cleared here keep theirs until they are reused
    // or the next clear, so a command drawn again with the same texture
    // costs no reference counting.
    // The cleared commands become the spares as they lie, followed by the
    // spares no call took; both lists keep their storage from step to step.
    for (std::size_t i = nextSpare_; i < spare_.size(); ++i) {
        spare_[i].texture.reset();
        commands_.push_back(std::move(spare_[i]));
    }
    spare_.swap(commands_);
    commands_.clear();
    nextSpare_ = 0;
}

DrawCommand& Graphics::appendCommand(const std::shared_ptr<Bitmap>& texture, bool keepQuadIndices) {
    endQuads();
    if (nextSpare_ == spare_.size()) {
        DrawCommand& command = commands_.emplace_back();
        command.texture = texture;
        return command;
    }
    DrawCommand& command = commands_.emplace_back(std::move(spare_[nextSpare_++]));
    if (command.texture != texture) command.texture = texture;
    command.vertices.clear();
    if (!(keepQuadIndices && command.quadIndices)) {
        command.indices.clear();
        command.quadIndices = false;
    }
    command.blend = BlendMode::Normal;
    command.smooth = true;
    return command;
}

void Graphics::dropLastCommand() {
    // Back into the place it was taken from (a spare taken earlier has left
    // an empty shell there), so the next call takes it first.
    DrawCommand& command = commands_.back();
    command.texture.reset();
    if (nextSpare_ > 0) spare_[--nextSpare_] = std::move(command);
    else spare_.insert(spare_.begin(), std::move(command));
    commands_.pop_back();
}

void Graphics::fillRect(double x, double y, double width, double height, std::uint32_t rgb, double alpha) {
    const double values[] = {x, y, width, height, alpha};
    if (!allFinite(values, 5) || width == 0 || height == 0) return;
    DrawCommand& command = appendCommand(nullptr);
    float r = static_cast<float>((rgb >> 16) & 0xff) / 255.0f;
    float g = static_cast<float>((rgb >> 8) & 0xff) / 255.0f;
    float b = static_cast<float>(rgb & 0xff) / 255.0f;
    float a = static_cast<float>(alpha);
    const double corners[4][2] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    for (const auto& c : corners) {
        command.vertices.push_back({static_cast<float>(c[0]), static_cast<float>(c[1]), r, g, b, a, 0, 0});
    }
    addQuadIndices(command);
}

void Graphics::drawTiles(const Tilesheet& sheet, const std::vector<double>& data, bool smooth, int flags) {
    const std::shared_ptr<Bitmap>& bitmap = sheet.bitmap();
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) return;

    // The per-tile record: x, y, index, then the values the flags select. The
    // 2-by-2 transform replaces scale and rotation when both are asked for.
    const bool trans2x2 = (flags & TILE_TRANS_2x2) != 0;
    const bool scale = !trans2x2 && (flags & TILE_SCALE) != 0;
    const bool rotation = !trans2x2 && (flags & TILE_ROTATION) != 0;
    const bool rgb = (flags & TILE_RGB) != 0;
    const bool alpha = (flags & TILE_ALPHA) != 0;
    const std::size_t stride = 3 + (trans2x2 ? 4 : 0) + (scale ? 1 : 0) + (rotation ? 1 : 0) + (rgb ? 3 : 0) +
                               (alpha ? 1 : 0);

    DrawCommand& command = appendCommand(bitmap);
    command.smooth = smooth;
    command.blend = (flags & TILE_BLEND_OVERLAY) != 0    ? BlendMode::Overlay
                    : (flags & TILE_BLEND_MULTIPLY) != 0 ? BlendMode::Multiply
                                                         : BlendMode::Normal;
    const double texWidth = bitmap->width();
    const double texHeight = bitmap->height();

    // A record cut short ends the batch: the loop only reads whole records.
    for (std::size_t pos = 0; pos + stride <= data.size(); pos += stride) {
        const double* record = data.data() + pos;
        if (!allFinite(record, stride)) continue;
        const Tilesheet::Tile* tile = sheet.tile(toInt(record[2]));
        if (!tile) continue;

        std::size_t field = 3;
        // The tile's transform: x' = a*px + c*py, y' = b*px + d*py.
        double a = 1, b = 0, c = 0, d = 1;
        if (trans2x2) {
            a = record[field];
            b = record[field + 1];
            c = record[field + 2];
            d = record[field + 3];
            field += 4;
        } else {
            double s = 1, angle = 0;
            if (scale) s = record[field++];
            if (rotation) angle = record[field++];
            double cosA = std::cos(angle), sinA = std::sin(angle);
            a = s * cosA;
            b = s * sinA;
            c = -s * sinA;
            d = s * cosA;
        }
        float red = 1, green = 1, blue = 1, opacity = 1;
        if (rgb) {
            red = static_cast<float>(record[field]);
            green = static_cast<float>(record[field + 1]);
            blue = static_cast<float>(record[field + 2]);
            field += 3;
        }
        if (alpha) opacity = static_cast<float>(record[field]);

        const IntRect& rect = tile->rect;
        const double corners[4][2] = {{0, 0}, {double(rect.width), 0}, {double(rect.width), double(rect.height)},
                                      {0, double(rect.height)}};
        for (const auto& corner : corners) {
            double px = corner[0] - tile->centre.x;
            double py = corner[1] - tile->centre.y;
            Vertex v;
            v.x = static_cast<float>(record[0] + a * px + c * py);
            v.y = static_cast<float>(record[1] + b * px + d * py);
            v.r = red;
            v.g = green;
            v.b = blue;
            v.a = opacity;
            v.u = static_cast<float>((rect.x + corner[0]) / texWidth);
            v.v = static_cast<float>((rect.y + corner[1]) / texHeight);
            command.vertices.push_back(v);
        }
        addQuadIndices(command);
    }
    if (command.indices.empty()) dropLastCommand();
}

void Graphics::drawTriangles(const std::shared_ptr<Bitmap>& texture, const std::vector<float>& vertices,
                             const std::vector<int>& indices, const std::vector<float>& uvs, bool smooth, float r,
                             float g, float b, float a, BlendMode blend) {
    drawTriangles(texture, std::span<const float>(vertices), std::span<const int>(indices),
                  std::span<const float>(uvs), smooth, r, g, b, a, blend);
}

void Graphics::drawTriangles(const std::shared_ptr<Bitmap>& texture, std::span<const float> vertices,
                             std::span<const int> indices, std::span<const float> uvs, bool smooth, float r, float g,
                             float b, float a, BlendMode blend) {
    DrawCommand& command = appendCommand(texture);
    command.smooth = smooth;
    command.blend = blend;
    const std::size_t count = vertices.size() / 2;
    // A vertex without texture coordinates samples the texture's corner.
    const std::size_t textured = std::min(count, uvs.size() / 2);
    // Reserved and appended rather than resized: every vertex is written
    // once, with no zero fill before it.
    command.vertices.reserve(count);
    std::vector<Vertex>& outList = command.vertices;
    const float* xy = vertices.data();
    const float* uv = uvs.data();
    bool finite = true;
    for (std::size_t i = 0; i < textured; ++i) {
        const float x = xy[2 * i], y = xy[2 * i + 1];
        finite &= std::isfinite(x) & std::isfinite(y);
        outList.push_back(Vertex{x, y, r, g, b, a, uv[2 * i], uv[2 * i + 1]});
    }
    for (std::size_t i = textured; i < count; ++i) {
        const float x = xy[2 * i], y = xy[2 * i + 1];
        finite &= std::isfinite(x) & std::isfinite(y);
        outList.push_back(Vertex{x, y, r, g, b, a, 0.0f, 0.0f});
    }
    const Vertex* out = outList.data();
    // Whole triangles only, each naming existing vertices with finite
    // positions; when every position is finite only the range is checked.
    auto usable = [&](int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= count) return false;
        if (finite) return true;
        const Vertex& v = out[static_cast<std::size_t>(index)];
        return std::isfinite(v.x) && std::isfinite(v.y);
    };
    const std::size_t whole = indices.size() - indices.size() % 3;
    std::vector<int>& kept = command.indices;
    kept.reserve(whole);
    const int* in = indices.data();
    for (std::size_t i = 0; i < whole; i += 3) {
        const int i0 = in[i], i1 = in[i + 1], i2 = in[i + 2];
        if (usable(i0) && usable(i1) && usable(i2)) {
            kept.push_back(i0);
            kept.push_back(i1);
            kept.push_back(i2);
        }
    }
    if (command.indices.empty()) dropLastCommand();
}

void Graphics::drawQuads(const std::shared_ptr<Bitmap>& texture, std::span<const Vertex> corners, bool smooth) {
    const std::size_t quads = corners.size() / 4;
    if (quads == 0) return;
    beginQuads(texture, smooth);
    commands_.back().vertices.reserve(4 * quads);
    for (std::size_t k = 0; k < quads; ++k) addQuad(std::span<const Vertex, 4>(corners.data() + 4 * k, 4));
    endQuads();
}

void Graphics::beginQuads(const std::shared_ptr<Bitmap>& texture, bool smooth) {
    DrawCommand& command = appendCommand(texture, true);
    command.smooth = smooth;
    quadsOpen_ = true;
    quadsNotFinite_ = 0;
    // The first quads' lines, which addQuad does not fetch ahead for.
    const std::vector<Vertex>& vertices = command.vertices;
    const std::size_t first = std::min(vertices.capacity(), QUAD_PREFETCH_AHEAD);
    for (std::size_t i = 0; i < first; i += 2) __builtin_prefetch(vertices.data() + i, 1);
}

void Graphics::endQuads() {
    if (!quadsOpen_) return;
    quadsOpen_ = false;
    DrawCommand& command = commands_.back();
    const std::size_t quads = command.vertices.size() / 4;
    const Vertex* vertex = command.vertices.data();
    std::vector<int>& indices = command.indices;
    if (quadsNotFinite_ == 0) {
        // A reused command of quads holds the indices of its last step's
        // quads: those are kept, the list trimmed or the quads past them
        // written in place (a reused command has room already).
        std::size_t kept = command.quadIndices ? indices.size() / 6 : 0;
        if (kept > quads) kept = quads;
        indices.resize(6 * quads);
        int* index = indices.data() + 6 * kept;
        for (std::size_t k = kept; k < quads; ++k) {
            for (int corner : QUAD_TRIANGLES) *index++ = static_cast<int>(4 * k) + corner;
        }
        command.quadIndices = true;
    } else {
        // Some quad has a position that is not finite: triangle by triangle.
        indices.clear();
        command.quadIndices = false;
        for (std::size_t k = 0; k < quads; ++k) {
            for (std::size_t t = 0; t < 6; t += 3) {
                bool finite = true;
                for (std::size_t c = t; c < t + 3; ++c) {
                    const Vertex& v = vertex[4 * k + static_cast<std::size_t>(QUAD_TRIANGLES[c])];
                    finite &= (notFinite(v.x) | notFinite(v.y)) == 0;
                }
                if (!finite) continue;
                for (std::size_t c = t; c < t + 3; ++c) indices.push_back(static_cast<int>(4 * k) + QUAD_TRIANGLES[c]);
            }
        }
    }
    if (indices.empty()) dropLastCommand();
}
