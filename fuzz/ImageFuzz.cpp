// Feeds arbitrary bytes to the image decoder. Refusing the bytes is an
// accepted outcome; a decoded bitmap must stay within the size limit and
// hold exactly its pixels. Anything else (a crash, a sanitizer report, a
// hang past the per-input timeout) is a finding. The seed corpus also runs
// once as a GoogleTest (tests/platform/ImageFuzzSeedsTest.cpp includes this
// file).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/Bitmap.h"

namespace imagefuzz {

// True when the bytes decoded to a bitmap.
inline bool exercise(const std::uint8_t* data, std::size_t size) {
    auto bitmap = Bitmap::decodeBytes(data, size);
    if (!bitmap) return false;
    const int width = bitmap->width(), height = bitmap->height();
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        bitmap->pixels().size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        std::abort();
    // Read the corners, as a pack copying the image would.
    std::uint32_t sum = bitmap->getPixel(0, 0) ^ bitmap->getPixel(width - 1, height - 1);
    (void)sum;
    return true;
}

}  // namespace imagefuzz

#ifndef IMAGE_FUZZ_NO_ENTRY
// The PNG library writes "libpng error: ..." to standard error for every
// damaged image it is given.
#define FUZZ_QUIET_LIBRARY_STDERR
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    imagefuzz::exercise(data, size);
    return 0;
}
#endif
