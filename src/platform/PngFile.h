#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Bitmap;

// Bitmaps written out as PNG files, for the tools that make pictures (the
// level checker's map pictures). The game itself writes no images.
//
// Called outside any frame: every call completes before it returns.
namespace PngFile {

// The bitmap as the bytes of a PNG file (8-bit RGBA), or nothing (with the
// reason in `error`) when it cannot be encoded: an empty bitmap, or a fault
// of the encoder.
std::vector<std::uint8_t> encode(const Bitmap& bitmap, std::string& error);

// Writes the bitmap to `path` as a PNG file: the bytes go to a temporary file
// of this write's own beside it (created exclusively, never through a link),
// which is then renamed over `path`; a failed write leaves any old file
// whole. False, with the reason in `error`, when it fails.
bool write(const Bitmap& bitmap, const std::string& path, std::string& error);

}  // namespace PngFile
