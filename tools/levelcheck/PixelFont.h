#pragma once

#include <cstdint>
#include <string>

class Bitmap;

// A small fixed font of 5 by 7 pixel letters, for the words and marks on
// the checker's map pictures: capital letters (small ones are drawn as
// capitals), digits, the space and . , % - / : ( ) @ + # _. Other characters
// draw as a box.
namespace PixelFont {

// Pixels one letter takes across and down at scale 1, its gap included.
constexpr int ADVANCE = 6;
constexpr int HEIGHT = 7;

// Draws `text` with its top-left corner at (x, y), each font pixel a square
// of `scale` pixels; what falls outside the bitmap is cut off.
void draw(Bitmap& bitmap, int x, int y, const std::string& text, std::uint32_t argb, int scale = 1);
// The width `text` takes at `scale`.
int width(const std::string& text, int scale = 1);

}  // namespace PixelFont
