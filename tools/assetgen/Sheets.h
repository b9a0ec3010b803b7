#pragma once

// How the placeholder generators lay out animation frames: a flip-book of
// numbered images ("<stem>0001.png" ...) or a strip cut into a frame grid
// ("<name>_<n>x1.png", "_centred" last when the image turns about its
// middle). Each frame is painted by a callback given the bitmap, the frame's
// index and t, which runs from 0 on the first frame to 1 on the last.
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
