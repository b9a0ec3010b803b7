/*
 * Follows BitmapFont from loading a font file to measuring, cutting and drawing text and timers.
 * The fixture writes small fonts and a manifest into a temporary folder and makes it the asset
 * root, so the constructor reads those instead of the real assets. Loading cuts the glyphs into a
 * recording pack, and the tests compare its draws and flushes with positions worked out by hand
 * from the glyph numbers. The asset root and the HUD canvas are global and are put back after each
 * test. The last test leaves the fixture out and loads the shipped fonts.
 */
#include "graphics/BitmapFont.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Tilesheet.h"
#include "support/FontRecordingPack.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"

namespace {

// Opaque colours with the alpha in the top byte. The rest of the page stays 0, fully transparent,
// so a glyph cut from the wrong spot is noticed.
constexpr std::uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF;

// Builds one char element of a font file. The id is the character code, so 65 is A, and a char
// passed as id is converted to its code.
std::string glyph(int id, int x, int y, int w, int h, int xoffset, int yoffset, int xadvance) {
    return "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" xoffset=\"" +
           std::to_string(xoffset) + "\" yoffset=\"" + std::to_string(yoffset) + "\" xadvance=\"" +
           std::to_string(xadvance) + "\" page=\"0\"/>";
}

// Fixture fonts in an asset folder of their own: "tiny" (A, B and the space
// on a 32 by 16 page, with one kerning pair), "even" (letters, digits, colon
// and space, each advancing 10) and three broken ones.
class BitmapFontTest : public ::testing::Test {
protected:
    TempFolder root;
    std::shared_ptr<FontRecordingPack> pack = std::make_shared<FontRecordingPack>();

    void SetUp() override {
        std::vector<std::uint32_t> page(32 * 16, 0);
        // The red block of 6 by 8 at the page's corner is A and the blue one of 5 by 10 at x 8 is
        // B. Both must match the rectangles given to glyph() for "tiny".
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x) page[y * 32 + x] = RED;
        for (int y = 0; y < 10; ++y)
            for (int x = 8; x < 13; ++x) page[y * 32 + x] = BLUE;
        // "nopage" gets no image here and no image line in the manifest, which is what its error
        // case relies on.
        for (const char* name : {"tiny", "even", "outside", "broken", "wide"}) testpng::write(root.path() + "fonts/" + name + ".png", 32, 16, page);

        root.writeText("fonts/tiny.fnt",
                       "<?xml version=\"1.0\"?><font><info face=\"x\"/><pages><page id=\"0\" file=\"tiny.png\"/></pages>"
                       "<chars count=\"3\">" +
                           glyph(65, 0, 0, 6, 8, 1, 2, 20) + glyph(66, 8, 0, 5, 10, -2, 0, 18) +
                           glyph(32, 16, 0, 0, 0, 0, 0, 10) +
                           "</chars><kernings><kerning first=\"65\" second=\"66\" amount=\"-3\"/></kernings></font>");
        std::string even = "<font><chars>";
        // These glyphs lie on an empty part of the page, since only their advance matters: a text
        // of n characters is 10 * n wide.
        for (char c : std::string("abcdefg0123456789: ")) even += glyph(c, 20, 0, 2, 2, 0, 0, 10);
        root.writeText("fonts/even.fnt", even + "</chars></font>");
        // The glyph starts at x 30 and is 6 wide, so it would end at 36 on a page only 32 wide.
        root.writeText("fonts/outside.fnt", "<font><chars>" + glyph(65, 30, 0, 6, 8, 0, 0, 8) + "</chars></font>");
        root.writeText("fonts/nopage.fnt", "<font><chars>" + glyph(65, 0, 0, 6, 8, 0, 0, 8) + "</chars></font>");
        // The char tag is never closed, so the XML itself cannot be parsed.
        root.writeText("fonts/broken.fnt", "<font><chars><char id=\"65\"</chars></font>");
        // Each advance fits an Int, but two of the same sign add up to 4000000000 in size, beyond
        // INT_MAX at 2147483647. The digit and the colon serve the timer's width.
        root.writeText("fonts/wide.fnt", "<font><chars>" + glyph(65, 0, 0, 6, 8, 0, 0, 2000000000) +
                                             glyph(66, 8, 0, 5, 10, 0, 0, -2000000000) +
                                             glyph('0', 0, 0, 6, 8, 0, 0, 2000000000) +
                                             glyph(':', 0, 0, 6, 8, 0, 0, -2000000000) +
                                             "</chars><kernings><kerning first=\"65\" second=\"65\" "
                                             "amount=\"2000000000\"/></kernings></font>");
        std::string manifest;
        for (const char* name : {"tiny", "even", "outside", "nopage", "broken", "wide"}) {
            std::string fnt = std::string("fonts/") + name + ".fnt", png = std::string("fonts/") + name + ".png";
            manifest += fnt + "\t" + fnt + "\tFONT\n";
            if (std::string(name) != "nopage") manifest += png + "\t" + png + "\tIMAGE\n";
        }
        root.writeText("manifest", manifest);
        // Comes after the files are written and before Assets::init(), which then works from the
        // manifest in this folder.
        Files::setAssetRoot(root.path());
        Assets::init();
    }
    // Without this, later tests would look for their assets in a deleted folder. The HUD canvas is
    // cleared because draws without a canvas of their own end up on it.
    void TearDown() override {
        Files::setAssetRoot(LANTERN_BUILD_ASSETS);
        Assets::init();
        Main::HUD_CANVAS->graphics.clear();
    }

    // Turns the recorded image indices back into characters, in drawing order. This works because
    // each character of a font has its own image; a shared one would add several letters for one
    // draw.
    std::string drawnText(const BitmapFont& font) const {
        std::string text;
        for (const auto& d : pack->draws)
            for (const auto& [code, index] : font.imageDictionary)
                if (index == d.index) text += static_cast<char>(code);
        return text;
    }
};

TEST_F(BitmapFontTest, LoadingCutsEveryGlyphIntoThePack) {
    BitmapFont font("tiny", pack);
    EXPECT_EQ(font.height, 10);
    // Images are named after the font and the glyph's position in the file, not its character
    // code.
    EXPECT_EQ(font.imageDictionary.at('A'), pack->getIndex("tiny0"));
    EXPECT_EQ(font.imageDictionary.at('B'), pack->getIndex("tiny1"));
    EXPECT_EQ(font.imageDictionary.at(' '), pack->getIndex("tiny2"));
    EXPECT_EQ(font.spacingDictionary.at('B'), 18);
    EXPECT_EQ(font.offsetDictionary.at('A'), (FloatPoint{1, 2}));
    EXPECT_EQ(font.kerningDictionary.at({'A', 'B'}), -3);
    EXPECT_EQ(font.timerDigits, (std::array<Int, 8>{}));

    // Each glyph sits one pixel inside its tile; the space is 10 by 10.
    const Tilesheet::Tile* a = pack->tileSheet->tile(font.imageDictionary.at('A'));
    const Tilesheet::Tile* b = pack->tileSheet->tile(font.imageDictionary.at('B'));
    const Tilesheet::Tile* space = pack->tileSheet->tile(font.imageDictionary.at(' '));
    EXPECT_EQ(a->rect.width, 8);
    EXPECT_EQ(a->rect.height, 10);
    // The first and the last pixel of A are checked, at (1, 1) and (6, 8), then the ring beyond
    // it, which must stay clear. A shift by one in either direction fails one of these.
    EXPECT_EQ(pack->image->getPixel(a->rect.x + 1, a->rect.y + 1), RED);
    EXPECT_EQ(pack->image->getPixel(a->rect.x + 6, a->rect.y + 8), RED);
    EXPECT_EQ(pack->image->getPixel(a->rect.x + 7, a->rect.y + 9), 0u);
    EXPECT_EQ(pack->image->getPixel(b->rect.x + 5, b->rect.y + 10), BLUE);
    EXPECT_EQ(space->rect.width, 12);
    EXPECT_EQ(space->rect.height, 12);
    EXPECT_EQ(pack->image->getPixel(space->rect.x + 5, space->rect.y + 5), 0u);
}

TEST_F(BitmapFontTest, MeasuringWithOffsetsAndKerning) {
    BitmapFont font("tiny", pack);
    EXPECT_EQ(font.getWidth(""), 0);
    // A character takes its xoffset plus its xadvance: 1 + 20 for A, and -2 + 18 = 16 for B.
    EXPECT_EQ(font.getWidth("A"), 21);
    EXPECT_EQ(font.getWidth("AB"), 34);  // 21 + 16 - 3
    EXPECT_EQ(font.getWidth("BA"), 37);  // the pair only counts in its order
    // 21 + 10 + 16: the space between them keeps A and B from being a kerning pair.
    EXPECT_EQ(font.getWidth("A B"), 47);
    EXPECT_EQ(font.getWidth("A?"), 21);  // an unknown character advances nothing
}

TEST_F(BitmapFontTest, AbsurdAdvancesSaturateInsteadOfOverflowing) {
    BitmapFont font("wide", pack);
    EXPECT_EQ(font.getWidth("AAA"), INT_MAX);
    EXPECT_EQ(font.getWidth("BBB"), INT_MIN);
    EXPECT_EQ(font.getWidth("BA"), 0);  // the pair only kerns A before A
    EXPECT_EQ(font.maxWidth("AAA", 100), "");
    font.draw("BBB", 0, 0);  // centred on a width of INT_MIN
    font.draw("AAA", 0, 0);
    ASSERT_EQ(pack->draws.size(), 6u);
    // Centring moves the pen back by half the width. Half of INT_MIN is -1073741824, so the text
    // starts at plus that amount; for INT_MAX the half is 1073741823.5 and the pen lands on the
    // whole number beyond it.
    EXPECT_EQ(pack->draws[0].x, 1 << 30);
    EXPECT_EQ(pack->draws[3].x, -(1 << 30));
}

TEST_F(BitmapFontTest, CuttingAtTheLastSpace) {
    BitmapFont font("even", pack);
    struct Case {
        const char* text;
        Int limit;
        const char* expected;
    };
    // Text that is too wide is cut at the last space that fits, or between letters if there is
    // none. "ab cd ef" is exactly 80 wide and is still cut at 80, so a text must be narrower than
    // its limit to stay whole.
    const Case cases[] = {
        {"abc efg", 55, "abc"}, {"abcdefg", 55, "abcde"}, {"abc", 55, "abc"},
        {"a", 5, ""},           {"ab cd ef", 80, "ab cd"}, {"", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(font.maxWidth(c.text, c.limit), c.expected) << c.text;
}

TEST_F(BitmapFontTest, DrawPlacesGlyphsFromTheAlignedPenAndFlushes) {
    BitmapFont font("tiny", pack);
    auto canvas = std::make_shared<DisplayObject>();
    font.draw("AB", 100, 50, -1, 1, 0, 2, 1, 0.5, 1, 1, -1, -1, canvas);
    ASSERT_EQ(pack->draws.size(), 2u);
    // Centred on (100, 50) by the advance width 34 and the height 10; glyph
    // images move down by their yoffset; scaling leaves the pen alone.
    EXPECT_EQ(pack->draws[0].x, 83);
    EXPECT_EQ(pack->draws[0].y, 47);
    // From A at 83 the pen moves on by 21 and back by the kerning of 3. The xoffset of -2 is not
    // added to B's own place; it only counts in the pen's step after the glyph.
    EXPECT_EQ(pack->draws[1].x, 101);
    EXPECT_EQ(pack->draws[1].y, 45);
    for (const auto& d : pack->draws) {
        EXPECT_EQ(d.alignment, 9);
        EXPECT_EQ(d.scaleX, 2);
        EXPECT_EQ(d.red, 0.5);
    }
    ASSERT_EQ(pack->flushes.size(), 1u);
    EXPECT_EQ(pack->flushes[0], canvas);
    // Both glyphs go out in a single flush and make one drawing command.
    EXPECT_EQ(canvas->graphics.commands().size(), 1u);

    // The empty text draws nothing but still flushes, by default on the HUD canvas.
    font.draw("", 0, 0);
    EXPECT_EQ(pack->draws.size(), 2u);
    ASSERT_EQ(pack->flushes.size(), 2u);
    EXPECT_EQ(pack->flushes[1], Main::HUD_CANVAS);

    // A width limit cuts first; top-left alignment applies no offset.
    pack->draws.clear();
    // "A B" is 47 wide. A takes 21 and the space would bring it to 31, over the limit of 25, so
    // only A is left.
    font.draw("A B", 0, 0, 9, 1, 0, 1, 1, 1, 1, 1, 25);
    ASSERT_EQ(pack->draws.size(), 1u);
    EXPECT_EQ(pack->draws[0].x, 0);
}

TEST_F(BitmapFontTest, RevealDrawsOneMoreThanVisibleCharsAndFadesItsEdge) {
    BitmapFont font("even", pack);
    font.draw("abcde", 0, 0, 9, 1, 0, 1, 1, 1, 1, 1, -1, 3, nullptr, true);
    ASSERT_EQ(pack->draws.size(), 4u);
    EXPECT_EQ(drawnText(font), "abcd");
    // The alpha is the distance to the edge over seven: with 3 visible characters the first gets
    // (3 - 0) / 7. The extra fourth glyph is at the edge itself and has alpha 0.
    const Float expected[] = {3 / 7.0, 2 / 7.0, 1 / 7.0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(pack->draws[static_cast<std::size_t>(i)].alpha, expected[i]);
    // The tile list carries the alpha as the last of eleven values.
    pack->draws.clear();
    // With a given alpha of 0.5 the glyphs keep exactly that value, although the same fade is
    // asked for as above.
    font.draw("abcde", 0, 0, 9, 0.5, 0, 1, 1, 1, 1, 1, -1, 3, nullptr, true);
    ASSERT_EQ(pack->draws.size(), 4u);
    for (const auto& d : pack->draws) EXPECT_EQ(d.alpha, 0.5);
    EXPECT_EQ(BitmapFont::_givenAlpha, 0.5);
    // Long texts: glyphs more than seven before the edge are opaque.
    pack->draws.clear();
    // Without a visible count the edge is the end of the text: the first of ten glyphs would get
    // 10 / 7 and is held at 1, the last gets 1 / 7.
    font.draw("abcdefgabc", 0, 0, 9, 1, 0, 1, 1, 1, 1, 1, -1, -1, nullptr, true);
    ASSERT_EQ(pack->draws.size(), 10u);
    EXPECT_EQ(pack->draws[0].alpha, 1);
    EXPECT_DOUBLE_EQ(pack->draws[9].alpha, 1 / 7.0);
}

TEST_F(BitmapFontTest, TimerPairsAndColons) {
    BitmapFont font("even", pack);
    // 3723456 milliseconds: one hour, 2 minutes, 3 seconds and 456 thousandths, of which the last
    // pair shows 45 and drops the 6.
    const Int time = 3600000 + 2 * 60000 + 3000 + 456;
    font.drawTimer(time, 100, 50, 8);
    EXPECT_EQ(font.timerDigits, (std::array<Int, 8>{0, 1, 0, 2, 0, 3, 4, 5}));
    EXPECT_EQ(drawnText(font), "01:02:03:45");
    EXPECT_EQ(pack->flushes.size(), 11u);  // one per digit and colon
    // Tens right-aligned and units left-aligned on the pair's middle.
    EXPECT_EQ(pack->draws[0].x, 100 + 20 - 10);
    EXPECT_EQ(pack->draws[1].x, 120);
    EXPECT_EQ(pack->draws[2].x, 140 - 5);  // the colon, centred between pairs
    EXPECT_EQ(pack->draws[2].y, 50 - 1);

    pack->draws.clear();
    font.drawTimer(time, 100, 50, 2, 40, false, true, true, false);
    // Pairs that are switched off are marked with -1, are not drawn and take up no width.
    EXPECT_EQ(font.timerDigits, (std::array<Int, 8>{-1, -1, 0, 2, 0, 3, -1, -1}));
    EXPECT_EQ(drawnText(font), "02:03");
    EXPECT_EQ(pack->draws[0].x, 100 - 80 + 20 - 10);  // right-aligned: 2 pairs of 40

    pack->draws.clear();
    font.drawTimer(time, 0, 0, 8, 40, true, false, true, false, 0.25);
    // With the minutes off, hours and seconds stand together without a colon.
    EXPECT_EQ(drawnText(font), "0103");
}

// A pair is as wide as asked, or wider where the font's widest digit and
// its colon need it, and no wider than the limit whatever a font file says.
TEST_F(BitmapFontTest, TimerPairsWidenToTheFontsDigits) {
    struct Case {
        const char* font;
        Int spacing, width;
    };
    // The needed width is two of the widest digits plus the colon. "wide" defines only the digit 0
    // and a colon, and two such digits alone already exceed INT_MAX, so the sum must not wrap
    // around before the limit is applied.
    const Case cases[] = {
        {"even", 40, 40},                            // two digits and a colon of 10 fit
        {"even", 20, 30},                            // they do not: 10 + 10 + 10
        {"tiny", 20, 20},                            // no digits at all
        {"wide", 80, BitmapFont::MAX_TIMER_PAIR},    // a digit two billion wide
        {"wide", 5000, 5000},                        // a pair asked wider than the limit stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.spacing));
        BitmapFont font(c.font, pack);
        EXPECT_EQ(font.timerPairWidth(c.spacing), c.width);
    }
}

TEST_F(BitmapFontTest, BrokenFontsGiveErrorsNamingTheFont) {
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"outside", "outside its"}, {"nopage", "page image"}, {"broken", "not well-formed"}, {"absent", "missing"}};
    // The constructor must throw for every case; getting past it is a failure. The message has to
    // name both the font and the cause, and "absent" fails earliest, having no entry in the
    // manifest at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BitmapFont font(c.name, pack);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(std::string("Bitmap font ") + c.name), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST(BitmapFontAssets, EveryShippedFontLoads) {
    Assets::init();
    // The pack starts without images, and all the fonts of the loop are cut into it one after
    // another, so it also has to make room for them together.
    auto pack = std::make_shared<TexturePack>(std::vector<std::string>{});
    for (const char* name : {"NormalText", "placeName", "control", "newcoin", "ammofont", "ComboText", "rubies",
                             "diamonds", "conversationfont", "endoflevelNeutral"}) {
        SCOPED_TRACE(name);
        BitmapFont font(name, pack);
        EXPECT_GT(font.height, 10);
        EXPECT_GT(font.getWidth("Hello"), 0);
        // Covers the printable ASCII characters, 32 to 126. A character the font lacks makes at()
        // throw, which fails the test just as a negative index does.
        for (char c = 32; c < 127; ++c) EXPECT_GE(font.imageDictionary.at(c), 0) << c;
    }
}

}  // namespace
