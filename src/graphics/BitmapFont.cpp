/*
 * Cuts the glyphs of one page image into a texture pack and lays out byte strings with them. The
 * constructor fills maps keyed by character code; advance alone decides the pen steps, so
 * getWidth, maxWidth and draw agree on where each character falls. draw queues glyph tiles in the
 * shared pack and flushes them, drawTimer composes its digits and colons from separate draw calls,
 * and loadOnce turns a throwing construction into a remembered failure.
 */
#include "graphics/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>

#include "app/Main.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"

Float BitmapFont::_givenAlpha = 1;

namespace {

// A missing attribute reads as 0 instead of stopping the load.
Int intAttribute(const pugi::xml_node& node, const char* name) { return node.attribute(name).as_int(0); }

// The last "font" element's first child of that name, as the loader looks
// for "chars" and "kernings".
pugi::xml_node findSection(const pugi::xml_document& document, const char* name) {
    pugi::xml_node found;
    for (pugi::xml_node font : document.children("font"))
        if (pugi::xml_node child = font.child(name)) found = child;
    return found;
}

}  // namespace

BitmapFont::BitmapFont(const std::string& name, std::shared_ptr<TexturePack> pack) {
    TRACE("Bitmap font: " + name);
    tilesheet = std::move(pack);
    auto fail = [&name](const std::string& why) { throw std::runtime_error("Bitmap font " + name + ": " + why); };
    if (!tilesheet || !tilesheet->packer) fail("no texture pack to add the glyphs to");

    const std::string pageId = "fonts/" + name + ".png";
    const std::string descriptionId = "fonts/" + name + ".fnt";
    std::shared_ptr<Bitmap> page = Assets::getBitmap(pageId);
    if (!page) fail("page image " + pageId + " is missing");
    std::optional<std::string> description = Assets::getText(descriptionId);
    if (!description) fail("description " + descriptionId + " is missing");
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(description->data(), description->size());
    if (!parsed) fail(descriptionId + " is not well-formed XML: " + parsed.description());

    Int ordinal = 0;
    for (pugi::xml_node glyph : findSection(document, "chars").children("char")) {
        rect = {intAttribute(glyph, "x"), intAttribute(glyph, "y"), intAttribute(glyph, "width"),
                intAttribute(glyph, "height")};
        charCode = intAttribute(glyph, "id");
        charString = std::string(1, static_cast<char>(charCode));
        // The sums are taken in 64 bits, since an x of 2147483647 plus a width of 1 would overflow
        // an Int before the comparison with the page.
        if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
            static_cast<long long>(rect.x) + rect.width > page->width() ||
            static_cast<long long>(rect.y) + rect.height > page->height())
            fail("glyph " + std::to_string(charCode) + " lies outside its " + std::to_string(page->width()) + " by " +
                 std::to_string(page->height()) + " page");

        if (charCode == 32) {
            // The space is always a transparent 10 by 10 image.
            rect.width = 10;
            rect.height = 10;
        }
        bd = std::make_shared<Bitmap>(rect.width, rect.height, 0u);
        bd->copyPixels(*page, {rect.x, rect.y, rect.width, rect.height}, toInt(point.x), toInt(point.y));

        // Images are named by position in the list, not by character code: the third glyph of font
        // "abc" is "abc2". The same name finds the tile index again below.
        const std::string imageName = name + std::to_string(ordinal);
        // The returned block includes the packer's ring, so an 8 by 12 glyph gets 10 by 14. With
        // no room left the image is not added, but the metrics are still stored, so the character
        // keeps its advance while draw skips it.
        PackedRect placed = tilesheet->packer->quickInsert(rect.width, rect.height);
        if (!placed.empty()) tilesheet->addImage(bd, imageName, placed);
        bd = nullptr;

        // Assignment overwrites, so the last entry wins when a character code is listed twice.
        offsetDictionary[charCode] = {static_cast<Float>(intAttribute(glyph, "xoffset")),
                                      static_cast<Float>(intAttribute(glyph, "yoffset"))};
        spacingDictionary[charCode] = intAttribute(glyph, "xadvance");
        imageDictionary[charCode] = tilesheet->getIndex(imageName);

        ordinal += 1;
        height = std::max(height, intAttribute(glyph, "height"));
    }

    for (pugi::xml_node kerning : findSection(document, "kernings").children("kerning"))
        kerningDictionary[{intAttribute(kerning, "first"), intAttribute(kerning, "second")}] =
            intAttribute(kerning, "amount");

    timerDigits.fill(0);
}

Float BitmapFont::advance(const std::string& text, std::size_t i) const {
    // Without the unsigned cast, bytes above 127 would turn negative where char is signed and miss
    // their map keys.
    Int code = static_cast<unsigned char>(text[i]);
    Float width = 0;
    // A character the font does not define advances by nothing.
    auto offset = offsetDictionary.find(code);
    auto spacing = spacingDictionary.find(code);
    // With xoffset 1, xadvance 9 and a kerning of -2 towards the next character, the step is 10 -
    // 2 = 8. The last character has no successor and so gets no kerning.
    if (offset != offsetDictionary.end() && spacing != spacingDictionary.end())
        width = std::ceil(offset->second.x + spacing->second);
    if (i + 1 < text.size()) {
        auto kerning = kerningDictionary.find({code, static_cast<unsigned char>(text[i + 1])});
        if (kerning != kerningDictionary.end()) width += kerning->second;
    }
    return width;
}

Int BitmapFont::getWidth(const std::string& text) const {
    Float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) width += advance(text, i);
    return toInt(width);
}

std::string BitmapFont::maxWidth(const std::string& text, Int limit) const {
    Float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += advance(text, i);
        if (width >= limit) {
            // The search starts at the character that reached the limit and stops before index 0,
            // so a leading space is no break point. With steps of 10 and a limit of 45, "ab cd"
            // reaches 50 at 'd' and becomes "ab". With no space the cut falls before the current
            // character, which gives an empty string if the first one already reaches the limit.
            for (std::size_t n = i; n >= 1; --n)
                if (text[n] == ' ') return text.substr(0, n);
            return text.substr(0, i);
        }
    }
    return text;
}

void BitmapFont::draw(std::string text, Float x, Float y, Int alignment, Float alpha, Float rotation, Float scaleX,
                      Float scaleY, Float red, Float green, Float blue, Int widthLimit, Int visibleChars,
                      const std::shared_ptr<DisplayObject>& canvas, bool fadeIn) {
    // Cutting comes before measuring, so that the alignment is computed from the text that is
    // actually drawn.
    if (widthLimit != -1) text = maxWidth(text, widthLimit);
    Float penX = x + Gfx::alignX(alignment, getWidth(text));
    Float top = y + Gfx::alignY(alignment, height);
    _givenAlpha = alpha;
    Int reveal = visibleChars == -1 ? static_cast<Int>(text.size()) : visibleChars;

    for (std::size_t i = 0; i < text.size(); ++i) {
        Int code = static_cast<unsigned char>(text[i]);
        auto image = imageDictionary.find(code);
        if (static_cast<Int>(i) <= reveal && image != imageDictionary.end() && image->second >= 0) {
            Float opacity = alpha;
            // For a reveal of 10, character 10 gets 0, character 9 gets 1/7, and character 3 and
            // those before it get 1. The fade applies only at full alpha; any other alpha is used
            // unchanged.
            if (fadeIn && _givenAlpha == 1) opacity = std::min((reveal - static_cast<Int>(i)) / 7.0, 1.0);
            // Only the yoffset is applied to the position here; the xoffset is already counted in
            // the pen step from advance.
            tilesheet->draw(image->second, penX, top + offsetDictionary[code].y, Gfx::TOP_LEFT, false, opacity,
                            rotation, scaleX, scaleY, red, green, blue);
        }
        // The pen also moves past characters that are not drawn, so revealing more of a text does
        // not shift the part already visible.
        penX += advance(text, i);
    }
    tilesheet->drawTileData(canvas ? canvas : Main::HUD_CANVAS);
}

Int BitmapFont::timerPairWidth(Int spacing) const {
    auto width = [&](char c) -> Float {
        auto it = spacingDictionary.find(static_cast<unsigned char>(c));
        return it == spacingDictionary.end() ? 0 : std::max<Float>(0, it->second);
    };
    Float widestDigit = 0;
    for (char c = '0'; c <= '9'; ++c) widestDigit = std::max(widestDigit, width(c));
    // Each side of a colon holds one digit and half the colon.
    const Float needed = 2 * widestDigit + width(':');
    // Digits 18 wide and a colon of 8 need 44, which replaces a spacing of 40. The upper bound is
    // raised to spacing when that exceeds the maximum, because std::clamp requires its low bound
    // not to lie above its high one.
    return toInt(std::clamp<Float>(needed, spacing, std::max(spacing, MAX_TIMER_PAIR)));
}

void BitmapFont::drawTimer(Int time, Float x, Float y, Int alignment, Int spacing, bool showHours, bool showMinutes,
                           bool showSeconds, bool showHundredths, Float colonAlpha, Float red, Float green,
                           Float blue) {
    // For 3723450 ms this gives 1 hour, 2 minutes, 3 seconds and 45 hundredths. Hidden units are
    // dropped, not carried into smaller ones: without hours the same time reads 02:03:45.
    Int hours = time / 3600000;
    Int rest = time - hours * 3600000;
    Int minutes = rest / 60000;
    rest -= minutes * 60000;
    Int seconds = rest / 1000;
    Int hundredths = (rest - seconds * 1000) / 10;

    const Int values[4] = {hours, minutes, seconds, hundredths};
    const bool shown[4] = {showHours, showMinutes, showSeconds, showHundredths};
    Int pairs = 0;
    for (int p = 0; p < 4; ++p) {
        timerDigits[2 * p] = shown[p] ? values[p] / 10 : -1;
        timerDigits[2 * p + 1] = shown[p] ? values[p] % 10 : -1;
        if (shown[p]) ++pairs;
    }

    Float pen = x + Gfx::alignX(alignment, spacing * pairs);
    for (int p = 0; p < 4; ++p) {
        if (!shown[p]) continue;
        // The tens digit ends at the pair's middle and the units digit starts there, so digits of
        // different widths do not move the pair.
        Float middle = pen + std::floor(spacing / 2.0);
        draw(std::to_string(timerDigits[2 * p]), middle, y, Gfx::RIGHT | Gfx::VCENTRE, 1, 0, 1, 1, red, green, blue,
             -1, -1, Main::HUD_CANVAS);
        draw(std::to_string(timerDigits[2 * p + 1]), middle, y, Gfx::LEFT | Gfx::VCENTRE, 1, 0, 1, 1, red, green,
             blue, -1, -1, Main::HUD_CANVAS);
        pen += spacing;
        // The pen already stands on the border to the next pair, where the colon is centred. It is
        // drawn only if the directly following unit is shown: hours and seconds without minutes
        // get no colon between them. Testing p first keeps the index inside the array.
        if (p < 3 && shown[p + 1])
            draw(":", pen, y, Gfx::CENTRED, colonAlpha, 0, 1, 1, red, green, blue, -1, -1, Main::HUD_CANVAS);
    }
}

std::shared_ptr<BitmapFont> BitmapFont::loadOnce(std::shared_ptr<BitmapFont>& font, bool& failed,
                                                 const std::string& name, const std::shared_ptr<TexturePack>& pack,
                                                 const std::string& who) {
    // A null pack does not set failed, so a later call can still load the font once the pack
    // exists.
    if (!font && !failed && pack) {
        try {
            font = std::make_shared<BitmapFont>(name, pack);
        } catch (const std::exception& e) {
            TRACE(who + ": font not loaded: " + e.what());
            failed = true;
        }
    }
    return font;
}
