#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "graphics/RectanglePacker.h"
#include "platform/Geometry.h"
#include "platform/Numbers.h"

class Bitmap;
class DisplayObject;
class TexturePack;

// A bitmap font: the glyphs of one page image, described by a "fonts/" name
// ".fnt" file in the XML form of the BMFont format, cut out when the font is
// created and added as images of a texture pack, so text goes out in that
// pack's batch. Text is a byte string: each byte is one character code.
class BitmapFont {
public:
    // Loads the font into the pack at once. A missing or malformed
    // description, a missing page or a glyph outside its page raises a
    // std::runtime_error naming the font.
    BitmapFont(const std::string& name, std::shared_ptr<TexturePack> pack);

    // Loads `name` from `pack` into `font` on first use, for an object that
    // writes on itself (a sign's board): a font that cannot be loaded is
    // traced once under `who`, `failed` is set and the object goes without
    // its words. Returns `font` (null while there is no pack, or after a
    // failure).
    static std::shared_ptr<BitmapFont> loadOnce(std::shared_ptr<BitmapFont>& font, bool& failed,
                                                const std::string& name, const std::shared_ptr<TexturePack>& pack,
                                                const std::string& who);

    std::shared_ptr<TexturePack> tilesheet;
    // The largest glyph height of the font.
    Int height = 0;
    // Loading scratch.
    PackedRect rect;
    Int charCode = 0;
    std::string charString;
    std::shared_ptr<Bitmap> bd;
    FloatPoint point;
    // Character code to the glyph's tile index in `tilesheet`, -1 when the
    // glyph found no room.
    std::map<Int, Int> imageDictionary;
    // Character code to its xadvance.
    std::map<Int, Int> spacingDictionary;
    // (first, second) to the pen's move between the two.
    std::map<std::pair<Int, Int>, Int> kerningDictionary;
    // Character code to (xoffset, yoffset).
    std::map<Int, FloatPoint> offsetDictionary;
    // The digits drawTimer shows, -1 for a hidden one.
    std::array<Int, 8> timerDigits{};

    // The alpha of the draw call in progress.
    static Float _givenAlpha;

    // The advance width of the text.
    Int getWidth(const std::string& text) const;
    // The text, or its beginning cut where the running width reaches the
    // limit, at the last space before that point where there is one.
    std::string maxWidth(const std::string& text, Int limit) const;
    // Queues the glyphs of the text in the pack and flushes the pack onto
    // the canvas (default Main::HUD_CANVAS). Characters 0 through
    // visibleChars are drawn; with fadeIn the last seven fade out.
    void draw(std::string text, Float x, Float y, Int alignment = -1, Float alpha = 1, Float rotation = 0,
              Float scaleX = 1, Float scaleY = 1, Float red = 1, Float green = 1, Float blue = 1,
              Int widthLimit = -1, Int visibleChars = -1, const std::shared_ptr<DisplayObject>& canvas = nullptr,
              bool fadeIn = false);
    // The pair width drawTimer needs: `spacing`, or wider where this font's
    // widest digit and its colon do not fit in it. A pair's digits meet at
    // its middle, so a digit wider than half the pair runs into the next
    // pair's digit and covers the colon between them. Never wider than
    // MAX_TIMER_PAIR, whatever advances a font file gives.
    Int timerPairWidth(Int spacing) const;
    static constexpr Int MAX_TIMER_PAIR = 1000;
    // A digital timer of the milliseconds as hours:minutes:seconds:hundredths
    // pairs, `spacing` wide each, on Main::HUD_CANVAS.
    void drawTimer(Int time, Float x, Float y, Int alignment, Int spacing = 40, bool showHours = true,
                   bool showMinutes = true, bool showSeconds = true, bool showHundredths = true,
                   Float colonAlpha = 1, Float red = 1, Float green = 1, Float blue = 1);

private:
    // The advance of one character including the kerning towards the next;
    // summed as Float, so absurd advances in a font file cannot overflow.
    Float advance(const std::string& text, std::size_t i) const;
};
