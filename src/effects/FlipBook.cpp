#include "effects/FlipBook.h"

#include <algorithm>

#include "graphics/TexturePack.h"
#include "world/Flags.h"

Int FlipBook::runLength(const TexturePack& pack, const std::string& name, Int image) {
    if (image < 0) return 0;
    const Int grid = std::max<Int>(1, pack.getData(image, Flags::DATA_NUM_FRAMES));
    // A numbered name: the following numbers are the following frames while
    // the pack holds them right after one another.
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    const std::size_t width = name.size() - digits;
    if (width == 0 || width > 6) return grid;
    const std::string stem = name.substr(0, digits);
    const Int first = parseLeadingInt(name.substr(digits)).value_or(0);
    Int length = 1;
    // Runs are short; the cap keeps a pathological pack from a long walk.
    while (length < 1000) {
        std::string next = std::to_string(first + length);
        if (next.size() < width) next.insert(0, width - next.size(), '0');
        // The pack's name list answers at once where it has one; a lookup by
        // name walks the whole list.
        const auto tile = static_cast<std::size_t>(image + length);
        const bool follows = tile < pack.fileNames.size() ? pack.fileNames[tile] == stem + next
                                                          : pack.getIndex(stem + next) == image + length;
        if (!follows) break;
        ++length;
    }
    return std::max(length, grid);
}
