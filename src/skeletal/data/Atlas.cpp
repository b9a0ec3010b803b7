/*
 * Parses the line-based atlas text into pages and the regions that follow them. A blank line
 * closes the current page, the next filled line names a new one, and further filled lines name
 * regions on it. The texture loader is called for each page before its regions are read, and for
 * each region once its fields are set. Since the format has optional lines, load reads a tuple
 * ahead and uses its entry count to tell which line it holds.
 */
#include "skeletal/data/Atlas.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/Reader.h"
#include "skeletal/data/TextureLoader.h"

namespace {
// The lowest Int has no positive counterpart, so it is mapped to the highest instead of being
// passed to std::abs.
Int absolute(Int value) {
    return value == std::numeric_limits<Int>::min() ? std::numeric_limits<Int>::max() : std::abs(value);
}

// The 64-bit numerator lets callers add a position and a size without overflowing Int.
Float ratio(std::int64_t numerator, Int denominator) {
    return static_cast<Float>(numerator) / static_cast<Float>(denominator);
}

// Needs a tuple with four entries, so load calls it only after readTuple has returned 4.
std::shared_ptr<IntArray> fourInts(const StringArray& tuple) {
    auto values = std::make_shared<IntArray>();
    for (Int i = 0; i < 4; i++) values->push(Reader::parseInt(tuple[i]));
    return values;
}
}  // namespace

Atlas::Atlas(std::string_view text, std::shared_ptr<TextureLoader> textureLoader) {
    load(text, std::move(textureLoader));
}

// Pages and regions are appended as they are finished, so an exception midway leaves the earlier
// ones in the lists.
void Atlas::load(std::string_view text, std::shared_ptr<TextureLoader> loader) {
    if (!loader) throw Exception("textureLoader cannot be null.");
    textureLoader = std::move(loader);
    Reader reader(text);
    // One tuple for the whole text: a short line leaves the entries of an
    // earlier, longer one in place.
    StringArray tuple;
    auto number = [&tuple](Int i) { return Reader::parseInt(tuple[i]); };
    auto textAt = [&tuple](Int i) { return tuple[i].value_or(std::string()); };
    std::shared_ptr<AtlasPage> page;
    while (const std::string* read = reader.readLine()) {
        std::string line = Reader::trim(*read);
        if (line.empty()) {
            page = nullptr;
            continue;
        }
        if (!page) {
            page = std::make_shared<AtlasPage>();
            page->name = line;
            // The size line is optional. With two entries, such as "512,256", it is the size and
            // the format is read next; otherwise this tuple already holds the format.
            if (reader.readTuple(tuple) == 2) {
                page->width = number(0);
                page->height = number(1);
                reader.readTuple(tuple);
            }
            page->format = textAt(0);
            reader.readTuple(tuple);
            page->minFilter = textAt(0);
            page->magFilter = textAt(1);
            std::string direction = reader.readValue();
            page->uWrap = "clampToEdge";
            page->vWrap = "clampToEdge";
            if (direction == "x") page->uWrap = "repeat";
            else if (direction == "y") page->vWrap = "repeat";
            else if (direction == "xy") page->uWrap = page->vWrap = "repeat";
            textureLoader->loadPage(*page, line);
            pages.push_back(page);
            continue;
        }
        // The page is set by now, because the first filled line after a blank one creates it and
        // continues.
        auto region = std::make_shared<AtlasRegion>();
        region->name = line;
        region->page = page;
        region->rotate = reader.readValue() == "true";
        reader.readTuple(tuple);
        Int x = number(0);
        Int y = number(1);
        reader.readTuple(tuple);
        Int w = number(0);
        Int h = number(1);
        region->u = ratio(x, page->width);
        region->v = ratio(y, page->height);
        // A rotated region lies on its side, so its height runs along the page's x axis. With x
        // 10, w 30, h 20 and a page width of 100, u2 is 0.3 when rotated and 0.4 when not.
        if (region->rotate) {
            region->u2 = ratio(static_cast<std::int64_t>(x) + h, page->width);
            region->v2 = ratio(static_cast<std::int64_t>(y) + w, page->height);
        } else {
            region->u2 = ratio(static_cast<std::int64_t>(x) + w, page->width);
            region->v2 = ratio(static_cast<std::int64_t>(y) + h, page->height);
        }
        region->x = x;
        region->y = y;
        region->width = absolute(w);
        region->height = absolute(h);
        // Splits and pads are optional lines of four entries, pads only after splits. Each match
        // reads one tuple further, so afterwards the tuple holds the original size.
        if (reader.readTuple(tuple) == 4) {
            region->splits = fourInts(tuple);
            if (reader.readTuple(tuple) == 4) {
                region->pads = fourInts(tuple);
                reader.readTuple(tuple);
            }
        }
        region->originalWidth = number(0);
        region->originalHeight = number(1);
        reader.readTuple(tuple);
        region->offsetX = number(0);
        region->offsetY = number(1);
        region->index = Reader::parseInt(reader.readValue());
        textureLoader->loadRegion(*region);
        regions.push_back(region);
    }
}

std::shared_ptr<AtlasRegion> Atlas::findRegion(const std::string& name) const {
    for (const auto& region : regions)
        if (region->name == name) return region;
    return nullptr;
}

void Atlas::dispose() {
    for (const auto& page : pages) textureLoader->unloadPage(*page);
}
