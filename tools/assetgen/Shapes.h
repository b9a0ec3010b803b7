#pragma once

// Shapes for the placeholder art: smooth-edged (4 by 4 samples a pixel)
// ellipses, rounded boxes, polygons and thick lines blended source-over,
// the same with a dark outline, soft fading dots for effects, and colour
// arithmetic. Coordinates are pixels of the bitmap, y down.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"

namespace placeholder {

struct Pt {
    double x, y;
};

constexpr std::uint32_t argb(std::uint32_t rgb, std::uint32_t alpha = 0xFF) {
    return (alpha << 24) | (rgb & 0xFFFFFF);
}

// The colour's channels times f, kept in range.
inline std::uint32_t shade(std::uint32_t rgb, double f) {
    auto c = [&](int shift) {
        const double v = ((rgb >> shift) & 0xFF) * f;
        return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
    };
    return (c(16) << 16) | (c(8) << 8) | c(0);
}

// From a to b by t (0 to 1).
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto c = [&](int shift) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::clamp(va + (vb - va) * t, 0.0, 255.0));
    };
    return (c(16) << 16) | (c(8) << 8) | c(0);
}

// The outline colour of a fill: a third of its brightness.
inline std::uint32_t rimOf(std::uint32_t rgb) { return shade(rgb, 0.33); }

// Blends the colour over one pixel with the coverage (0 to 1).
inline void blendPixel(Bitmap& b, int x, int y, std::uint32_t colour, double coverage = 1) {
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height() || coverage <= 0) return;
    const double sa = ((colour >> 24) & 0xFF) / 255.0 * std::min(1.0, coverage);
    if (sa <= 0) return;
    const std::uint32_t d = b.getPixel(x, y);
    const double da = ((d >> 24) & 0xFF) / 255.0;
    const double oa = sa + da * (1 - sa);
    auto channel = [&](int shift) {
        const double sc = (colour >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::clamp((sc * sa + dc * da * (1 - sa)) / oa + 0.5, 0.0, 255.0));
    };
    const auto alpha = static_cast<std::uint32_t>(std::clamp(oa * 255 + 0.5, 0.0, 255.0));
    b.setPixel(x, y, (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0));
}

// Paints the pixels of the box whose sample points lie inside the shape,
// each with the share of its 16 samples that do.
template <class Inside>
void paint(Bitmap& b, double x0, double y0, double x1, double y1, std::uint32_t colour, Inside inside) {
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(b.width() - 1, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(b.height() - 1, static_cast<int>(std::ceil(y1)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
            if (hits) blendPixel(b, x, y, colour, hits / 16.0);
        }
}

inline void ellipse(Bitmap& b, double cx, double cy, double rx, double ry, std::uint32_t colour) {
    if (rx <= 0 || ry <= 0) return;
    paint(b, cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

inline void roundBox(Bitmap& b, double x, double y, double w, double h, double r, std::uint32_t colour) {
    if (w <= 0 || h <= 0) return;
    r = std::min({r, w / 2, h / 2});
    paint(b, x, y, x + w, y + h, colour, [&](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h) return false;
        const double qx = std::max({x + r - px, 0.0, px - (x + w - r)});
        const double qy = std::max({y + r - py, 0.0, py - (y + h - r)});
        return qx * qx + qy * qy <= r * r;
    });
}

inline bool insidePolygon(const std::vector<Pt>& pts, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > y) != (pts[j].y > y) &&
            x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}

inline void polygon(Bitmap& b, const std::vector<Pt>& pts, std::uint32_t colour) {
    if (pts.size() < 3) return;
    double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    paint(b, x0, y0, x1, y1, colour, [&](double x, double y) { return insidePolygon(pts, x, y); });
}

// A line `width` thick with round ends.
inline void line(Bitmap& b, double ax, double ay, double bx, double by, double width, std::uint32_t colour) {
    const double r = width / 2;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    paint(b, std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r, colour,
          [&](double x, double y) {
              const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
              const double ex = x - (ax + t * dx), ey = y - (ay + t * dy);
              return ex * ex + ey * ey <= r * r;
          });
}

// A star of `points` points between the two radii, its first point up.
inline std::vector<Pt> starPoints(double cx, double cy, double outer, double inner, int points, double turn = 0) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return pts;
}

// Makes a rounded box of the bitmap transparent: a window in a frame.
inline void clearRoundBox(Bitmap& b, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    for (int py = std::max(0, static_cast<int>(y)); py < std::min(b.height(), static_cast<int>(y + h)); ++py)
        for (int px = std::max(0, static_cast<int>(x)); px < std::min(b.width(), static_cast<int>(x + w)); ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            const double qx = std::max({x + r - cx, 0.0, cx - (x + w - r)});
            const double qy = std::max({y + r - cy, 0.0, cy - (y + h - r)});
            if (qx * qx + qy * qy <= r * r) b.setPixel(px, py, 0);
        }
}

// The same shapes with a dark rim `rim` pixels wide around the fill.
inline void outlinedEllipse(Bitmap& b, double cx, double cy, double rx, double ry, std::uint32_t rgb, double rim = 3) {
    ellipse(b, cx, cy, rx, ry, argb(rimOf(rgb)));
    ellipse(b, cx, cy, rx - rim, ry - rim, argb(rgb));
}

inline void outlinedBox(Bitmap& b, double x, double y, double w, double h, double r, std::uint32_t rgb, double rim = 3) {
    roundBox(b, x, y, w, h, r, argb(rimOf(rgb)));
    roundBox(b, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::max(0.0, r - rim), argb(rgb));
}

inline void outlinedPolygon(Bitmap& b, const std::vector<Pt>& pts, std::uint32_t rgb, double rim = 3) {
    polygon(b, pts, argb(rgb));
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        line(b, pts[j].x, pts[j].y, pts[i].x, pts[i].y, rim, argb(rimOf(rgb)));
}

inline void outlinedLine(Bitmap& b, double ax, double ay, double bx, double by, double width, std::uint32_t rgb,
                         double rim = 3) {
    line(b, ax, ay, bx, by, width, argb(rimOf(rgb)));
    line(b, ax, ay, bx, by, std::max(1.0, width - 2 * rim), argb(rgb));
}

// A soft round dot that fades to nothing at radius r: dust, smoke, glows.
inline void softDot(Bitmap& b, double cx, double cy, double r, std::uint32_t rgb, double alpha = 1) {
    if (r <= 0) return;
    const int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(b.width() - 1, static_cast<int>(cx + r + 1));
    const int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(b.height() - 1, static_cast<int>(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            const double d = dx * dx + dy * dy;
            if (d >= 1) continue;
            const double a = alpha * (1 - d) * (1 - d);
            blendPixel(b, x, y, argb(rgb), a);
        }
}

// A small deterministic hash for speckles and scatter.
constexpr std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace placeholder
