#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Files.h"

namespace shop_assets_test {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A region's place on its page, read from a written atlas file.
std::optional<Rect> region(const std::string& atlas, const std::string& name) {
    std::ifstream in(atlas);
    std::string line;
    bool inside = false;
    Rect rect;
    bool placed = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != ' ') {
            if (inside) break;
            inside = line == name;
            continue;
        }
        if (!inside) continue;
        if (std::sscanf(line.c_str(), "  xy: %d, %d", &rect.x, &rect.y) == 2) placed = true;
        std::sscanf(line.c_str(), "  size: %d, %d", &rect.w, &rect.h);
    }
    if (!placed || rect.w <= 0 || rect.h <= 0) return std::nullopt;
    return rect;
}

// Relative luminance of an 0xRRGGBB colour.
double luminance(std::uint32_t rgb) {
    auto channel = [](std::uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most opaque pixels of a font's page have: its letters' fill.
std::uint32_t fontFill(const std::string& font) {
    const auto page = Bitmap::decodeFile(Files::assetRoot() + "fonts/" + font + ".png");
    if (!page) return 0;
    std::map<std::uint32_t, int> count;
    for (int y = 0; y < page->height(); ++y)
        for (int x = 0; x < page->width(); ++x) {
            const std::uint32_t p = page->getPixel(x, y);
            if ((p >> 24) == 0xFF) ++count[p & 0xFFFFFF];
        }
    auto most = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return most == count.end() ? 0 : most->first;
}

// The average colour of the middle of a box's picture.
std::uint32_t boxColour(const std::string& skeleton, const std::string& name) {
    const std::string folder = Files::assetRoot() + "art/sprites/animated/";
    const auto rect = region(folder + skeleton + ".atlas", name);
    const auto page = Bitmap::decodeFile(folder + skeleton + ".png");
    if (!rect || !page) return 0xFFFFFF;
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = rect->y + rect->h / 4; y < rect->y + 3 * rect->h / 4; ++y)
        for (int x = rect->x + rect->w / 4; x < rect->x + 3 * rect->w / 4; ++x) {
            const std::uint32_t p = page->getPixel(x, y);
            r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
        }
    if (n == 0) return 0xFFFFFF;
    return (static_cast<std::uint32_t>(r / n) << 16) | (static_cast<std::uint32_t>(g / n) << 8) |
           static_cast<std::uint32_t>(b / n);
}

// The shops write each good's name and their messages in the HUD's small
// font, and the prices in the menus' font, on their pop-up boxes: both read
// against the box (a contrast of at least 4.5 to 1).
TEST(ShopAssetsTest, TheNamesAndPricesStandOutFromTheShopBoxes) {
    const std::pair<const char*, const char*> boxes[] = {
        {"shopbox", "shopuiback"}, {"blacksmithui", "back"}, {"diamondui", "back"}};
    for (const char* font : {"ammofont", "NormalText"}) {
        const std::uint32_t fill = fontFill(font);
        for (const auto& [skeleton, part] : boxes) {
            const std::uint32_t box = boxColour(skeleton, part);
            EXPECT_GE(contrast(fill, box), 4.5) << font << " on " << skeleton << std::hex << ": " << fill << " on "
                                                << box;
        }
    }
}

}  // namespace shop_assets_test
