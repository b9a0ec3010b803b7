#pragma once

// How the placeholder generators lay out animation frames: a flip-book of
// numbered images ("<stem>0001.png" ...) or a strip cut into a frame grid
// ("<name>_<n>x1.png", "_centred" last when the image turns about its
// middle). Each frame is painted by a callback given the bitmap, the frame's
// index and t, which runs from 0 on the first frame to 1 on the last.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace placeholder {

inline std::string numbered(const std::string& stem, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits;
}

inline double frameTime(int index, int count) { return count > 1 ? index / static_cast<double>(count - 1) : 0.0; }

// Frames first to first + count - 1 of a flip-book; `suffix` ends each name
// (".png", or "_centred.png").
template <class Paint>
void flipBook(const std::string& folder, const std::string& stem, int count, int width, int height, Paint paint,
              const std::string& suffix = ".png", int first = 1) {
    for (int i = 0; i < count; ++i) {
        Bitmap frame(width, height, 0);
        paint(frame, i, frameTime(i, count));
        savePng(frame, folder + numbered(stem, first + i) + suffix);
    }
}

// The frame cut down to the part its picture covers, as much off each side
// as off the opposite one, so a frame drawn by its middle shows the picture
// where the whole frame would; at least 2 by 2 pixels. A page then keeps the
// room the empty corners of a growing or fading burst would take.
inline Bitmap trimmedAboutMiddle(const Bitmap& frame) {
    const int w = frame.width(), h = frame.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (frame.getPixel(x, y) >> 24) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    const int sideCut = right < 0 ? w / 2 - 1 : std::min(left, w - 1 - right);
    const int endCut = bottom < 0 ? h / 2 - 1 : std::min(top, h - 1 - bottom);
    Bitmap cut(w - 2 * sideCut, h - 2 * endCut, 0);
    cut.copyPixels(frame, {sideCut, endCut, cut.width(), cut.height()}, 0, 0);
    return cut;
}

// A flip-book for objects that draw each frame about its middle, its frames
// trimmed (trimmedAboutMiddle).
template <class Paint>
void trimmedFlipBook(const std::string& folder, const std::string& stem, int count, int width, int height, Paint paint,
                     const std::string& suffix = ".png") {
    for (int i = 0; i < count; ++i) {
        Bitmap frame(width, height, 0);
        paint(frame, i, frameTime(i, count));
        savePng(trimmedAboutMiddle(frame), folder + numbered(stem, 1 + i) + suffix);
    }
}

// One image holding `count` frames side by side (no grid suffix for one).
template <class Paint>
void strip(const std::string& folder, const std::string& name, int count, int width, int height, bool centred,
           Paint paint) {
    Bitmap all(width * count, height, 0);
    for (int i = 0; i < count; ++i) {
        Bitmap frame(width, height, 0);
        paint(frame, i, frameTime(i, count));
        all.copyPixels(frame, {0, 0, width, height}, i * width, 0);
    }
    savePng(all, folder + name + (count > 1 ? "_" + std::to_string(count) + "x1" : "") + (centred ? "_centred" : "") +
                     ".png");
}

}  // namespace placeholder
