// Stand-in for the vector surface's commands until the platform's own lands:
// tile batches, filled rectangles and textured triangles become retained
// draw commands as Graphics.h describes.
#include "platform/Graphics.h"

#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Tilesheet.h"

void Graphics::fillRect(double x, double y, double width, double height, std::uint32_t rgb, double alpha) {
    DrawCommand command;
    float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    float a = static_cast<float>(alpha);
    auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    command.vertices = {{fx, fy, r, g, b, a}, {fx + fw, fy, r, g, b, a}, {fx + fw, fy + fh, r, g, b, a},
                        {fx, fy + fh, r, g, b, a}};
    command.indices = {0, 1, 2, 0, 2, 3};
    commands_.push_back(std::move(command));
}

void Graphics::drawTiles(const Tilesheet& sheet, const std::vector<double>& data, bool smooth, int flags) {
    DrawCommand command;
    command.texture = sheet.bitmap();
    command.smooth = smooth;
    command.blend = (flags & TILE_BLEND_OVERLAY) ? BlendMode::Overlay : BlendMode::Normal;
    std::size_t stride = 3;
    if (flags & TILE_TRANS_2x2) stride += 4;
    else stride += ((flags & TILE_SCALE) ? 1 : 0) + ((flags & TILE_ROTATION) ? 1 : 0);
    if (flags & TILE_RGB) stride += 3;
    if (flags & TILE_ALPHA) stride += 1;
    double pageWidth = sheet.bitmap() ? sheet.bitmap()->width() : 0;
    double pageHeight = sheet.bitmap() ? sheet.bitmap()->height() : 0;

    for (std::size_t at = 0; at + stride <= data.size(); at += stride) {
        const double* v = &data[at];
        double index = v[2];
        if (!(index >= 0 && index < sheet.count())) continue;
        const Tilesheet::Tile* tile = sheet.tile(static_cast<int>(index));
        std::size_t k = 3;
        double a = 1, b = 0, c = 0, d = 1;
        if (flags & TILE_TRANS_2x2) {
            a = v[k], b = v[k + 1], c = v[k + 2], d = v[k + 3];
            k += 4;
        } else {
            double scale = (flags & TILE_SCALE) ? v[k++] : 1;
            double rotation = (flags & TILE_ROTATION) ? v[k++] : 0;
            a = scale * std::cos(rotation), b = scale * std::sin(rotation);
            c = -scale * std::sin(rotation), d = scale * std::cos(rotation);
        }
        float red = 1, green = 1, blue = 1, alpha = 1;
        if (flags & TILE_RGB) {
            red = static_cast<float>(v[k]), green = static_cast<float>(v[k + 1]), blue = static_cast<float>(v[k + 2]);
            k += 3;
        }
        if (flags & TILE_ALPHA) alpha = static_cast<float>(v[k]);

        const IntRect& rect = tile->rect;
        double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        int base = static_cast<int>(command.vertices.size());
        for (auto& corner : corners) {
            double lx = corner[0] * rect.width - tile->centre.x;
            double ly = corner[1] * rect.height - tile->centre.y;
            Vertex vertex;
            vertex.x = static_cast<float>(v[0] + a * lx + c * ly);
            vertex.y = static_cast<float>(v[1] + b * lx + d * ly);
            vertex.r = red, vertex.g = green, vertex.b = blue, vertex.a = alpha;
            if (pageWidth > 0 && pageHeight > 0) {
                vertex.u = static_cast<float>((rect.x + corner[0] * rect.width) / pageWidth);
                vertex.v = static_cast<float>((rect.y + corner[1] * rect.height) / pageHeight);
            }
            command.vertices.push_back(vertex);
        }
        command.indices.insert(command.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    commands_.push_back(std::move(command));
}

void Graphics::drawTriangles(const std::shared_ptr<Bitmap>& texture, const std::vector<float>& vertices,
                             const std::vector<int>& indices, const std::vector<float>& uvs, bool smooth, float r,
                             float g, float b, float a, BlendMode blend) {
    DrawCommand command;
    command.texture = texture;
    command.smooth = smooth;
    command.blend = blend;
    int count = static_cast<int>(vertices.size() / 2);
    for (int i = 0; i < count; ++i) {
        Vertex vertex{vertices[2 * i], vertices[2 * i + 1], r, g, b, a};
        if (static_cast<std::size_t>(2 * i + 1) < uvs.size()) vertex.u = uvs[2 * i], vertex.v = uvs[2 * i + 1];
        command.vertices.push_back(vertex);
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < 0 || indices[i] >= count || indices[i + 1] < 0 || indices[i + 1] >= count ||
            indices[i + 2] < 0 || indices[i + 2] >= count)
            continue;
        command.indices.insert(command.indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    commands_.push_back(std::move(command));
}
