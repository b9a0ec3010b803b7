/*
 * Checks the atlas text format from whole files down to single values. The Atlas tests parse
 * sample texts with a recording texture loader, then compare pages, regions, texture coordinates
 * and the order of loader calls. The Reader tests cover the layer below: cutting text into lines,
 * splitting tuples and parsing integers. Several rules seen in the Atlas tests, such as short
 * tuples keeping older values and the two forms of the invalid line error, come from how the
 * Reader behaves.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/Reader.h"
#include "skeletal/data/RecordingTextureLoader.h"

namespace {
// Two pages: hero.png with a size line, a plain region and a rotated one
// with split and pad lines; extra.png without a size line (its image sets
// 128 by 64) and a region with a split line only. Blank lines before, between
// and after the pages.
std::string twoPages(const std::string& br) {
    std::vector<std::string> lines = {
        "", "", "hero.png", "size: 256,128", "format: RGBA8888", "filter: Linear,Linear", "repeat: none",
        "arm", "  rotate: false", "  xy: 10, 20", "  size: 30, 40", "  orig: 30, 40", "  offset: 0, 0",
        "  index: -1", "leg", "  rotate: true", "  xy: 10, 20", "  size: 30, 40", "  split: 1, 2, 3, 4",
        "  pad: 5, 6, 7, 8", "  orig: 32, 44", "  offset: 1, 2", "  index: 3", "", "", "extra.png",
        "format: RGBA4444", "filter: Nearest,MipMap", "repeat: xy", "panel", "  rotate: false", "  xy: 0, 0",
        "  size: 64, 32", "  split: 4, 4, 4, 4", "  orig: 64, 32", "  offset: 0, 0", "  index: 0", ""};
    std::string text;
    // The break also follows the last, empty line, so the text ends in two breaks.
    for (const auto& line : lines) text += line + br;
    return text;
}

std::shared_ptr<RecordingTextureLoader> loader() {
    auto loader = std::make_shared<RecordingTextureLoader>();
    // Only extra.png gets an image size here, so hero.png keeps the 256 by 128 of its size line.
    loader->imageSizes["extra.png"] = {128, 64};
    return loader;
}

// Every field of every page and region, for comparing two reads.
std::string summary(const Atlas& atlas) {
    std::string out;
    auto ints = [](const std::shared_ptr<IntArray>& values) {
        // A missing list prints as "null", so it cannot be mistaken for an empty one.
        if (!values) return std::string("null");
        std::string s;
        for (Int v : *values) s += std::to_string(v) + " ";
        return s;
    };
    for (const auto& p : atlas.pages)
        out += p->name + "|" + p->format + "|" + p->minFilter + "|" + p->magFilter + "|" + p->uWrap + "|" + p->vWrap +
               "|" + std::to_string(p->width) + "x" + std::to_string(p->height) + "\n";
    for (const auto& r : atlas.regions)
        out += r->page->name + ":" + r->name + "|" + std::to_string(r->rotate) + "|" + std::to_string(r->x) + "," +
               std::to_string(r->y) + "|" + std::to_string(r->width) + "x" + std::to_string(r->height) + "|" +
               std::to_string(r->u) + "," + std::to_string(r->v) + "," + std::to_string(r->u2) + "," +
               std::to_string(r->v2) + "|" + ints(r->splits) + "|" + ints(r->pads) + "|" +
               std::to_string(r->originalWidth) + "x" + std::to_string(r->originalHeight) + "|" +
               std::to_string(r->offsetX) + "," + std::to_string(r->offsetY) + "|" + std::to_string(r->index) + "\n";
    return out;
}
}  // namespace

TEST(AtlasTest, ReadsPagesAndRegionsToExactTextureCoordinates) {
    auto textures = loader();
    Atlas atlas(twoPages("\r\n"), textures);
    ASSERT_EQ(atlas.pages.size(), 2u);
    ASSERT_EQ(atlas.regions.size(), 3u);
    const AtlasPage& hero = *atlas.pages[0];
    EXPECT_EQ(hero.name, "hero.png");
    EXPECT_EQ(hero.width, 256);
    EXPECT_EQ(hero.height, 128);
    EXPECT_EQ(hero.format, "RGBA8888");
    EXPECT_EQ(hero.minFilter, "Linear");
    EXPECT_EQ(hero.uWrap, "clampToEdge");
    EXPECT_EQ(hero.vWrap, "clampToEdge");
    const AtlasPage& extra = *atlas.pages[1];
    EXPECT_EQ(extra.format, "RGBA4444");
    EXPECT_EQ(extra.magFilter, "MipMap");
    EXPECT_EQ(extra.uWrap, "repeat");
    EXPECT_EQ(extra.vWrap, "repeat");

    const AtlasRegion& arm = *atlas.regions[0];
    EXPECT_EQ(arm.page, atlas.pages[0]);
    EXPECT_FALSE(arm.rotate);
    // Position over page size: 10 / 256 and 20 / 128. The far edges add the region size: 40 / 256
    // = 0.15625 and 60 / 128 = 0.46875.
    EXPECT_EQ(arm.u, 0.0390625);
    EXPECT_EQ(arm.v, 0.15625);
    EXPECT_EQ(arm.u2, 0.15625);
    EXPECT_EQ(arm.v2, 0.46875);
    // Without split or pad lines the lists are null, not empty.
    EXPECT_EQ(arm.splits, nullptr);
    EXPECT_EQ(arm.pads, nullptr);
    EXPECT_EQ(arm.index, -1);

    const AtlasRegion& leg = *atlas.regions[1];
    EXPECT_TRUE(leg.rotate);
    EXPECT_EQ(leg.u, 0.0390625);
    EXPECT_EQ(leg.v, 0.15625);
    // The leg shares the arm's position and size but is rotated, so width and height swap on the
    // page: u2 = (10 + 40) / 256 and v2 = (20 + 30) / 128. The stored width and height stay 30 and
    // 40.
    EXPECT_EQ(leg.u2, 0.1953125);
    EXPECT_EQ(leg.v2, 0.390625);
    EXPECT_EQ(leg.width, 30);
    EXPECT_EQ(leg.height, 40);
    EXPECT_EQ(*leg.splits, (IntArray{1, 2, 3, 4}));
    EXPECT_EQ(*leg.pads, (IntArray{5, 6, 7, 8}));
    EXPECT_EQ(leg.originalWidth, 32);
    EXPECT_EQ(leg.originalHeight, 44);
    EXPECT_EQ(leg.offsetX, 1);
    EXPECT_EQ(leg.offsetY, 2);
    EXPECT_EQ(leg.index, 3);

    // Computed against the size the loader set for the page without a size line.
    const AtlasRegion& panel = *atlas.regions[2];
    EXPECT_EQ(panel.page, atlas.pages[1]);
    // 64 / 128 and 32 / 64.
    EXPECT_EQ(panel.u2, 0.5);
    EXPECT_EQ(panel.v2, 0.5);
    EXPECT_EQ(*panel.splits, (IntArray{4, 4, 4, 4}));
    EXPECT_EQ(panel.pads, nullptr);
    EXPECT_EQ(panel.originalWidth, 64);

    // Each page is loaded before its regions, which is what lets a size set by the loader enter
    // their coordinates.
    EXPECT_EQ(textures->calls, (std::vector<std::string>{"loadPage hero.png", "loadRegion arm", "loadRegion leg",
                                                         "loadPage extra.png", "loadRegion panel"}));
    EXPECT_EQ(atlas.textureLoader, textures);
}

TEST(AtlasTest, LineBreakKindsAndSpacesAroundThemReadTheSame) {
    std::string expected = summary(Atlas(twoPages("\n"), loader()));
    // The last two kinds put spaces and tabs on both sides of the break, which must not become
    // part of names or values.
    for (const char* br : {"\r\n", "\r", " \t\n\t ", "\t\r\n  "})
        EXPECT_EQ(summary(Atlas(twoPages(br), loader())), expected) << testing::PrintToString(br);
    std::string trimmedEnds = twoPages("\n");
    // Drops the two leading breaks and one of the two at the end, so the text starts directly with
    // hero.png and ends with a single break.
    trimmedEnds = trimmedEnds.substr(2, trimmedEnds.size() - 3);
    EXPECT_EQ(summary(Atlas(trimmedEnds, loader())), expected);
}

TEST(AtlasTest, PageSizeLineIsOverriddenByTheLoader) {
    auto textures = loader();
    textures->imageSizes["hero.png"] = {512, 256};
    Atlas atlas(twoPages("\n"), textures);
    // The loader runs after the size line is read, so its 512 by 256 replaces 256 by 128, and the
    // coordinates below follow the new size: 10 / 512 and (20 + 40) / 256.
    EXPECT_EQ(atlas.pages[0]->width, 512);
    EXPECT_EQ(atlas.regions[0]->u, 10.0 / 512);
    EXPECT_EQ(atlas.regions[0]->v2, 60.0 / 256);
}

TEST(AtlasTest, RepeatAndRotateValuesCompareExactly) {
    struct Case {
        const char* repeat;
        const char* uWrap;
        const char* vWrap;
        const char* rotate;
        bool rotated;
    } cases[] = {
        {"x", "repeat", "clampToEdge", "true", true},
        {"y", "clampToEdge", "repeat", "True", false},
        {"xy", "repeat", "repeat", "1", false},
        {"XY", "clampToEdge", "clampToEdge", "false", false},
    };
    // Only a lower-case "true" rotates. An unknown repeat value such as "XY" raises nothing and
    // clamps both ways, like "none".
    for (const auto& c : cases) {
        std::string text = std::string("p\nformat: A\nfilter: L,L\nrepeat: ") + c.repeat + "\nr\nrotate: " + c.rotate +
                           "\nxy: 0, 0\nsize: 1, 1\norig: 1, 1\noffset: 0, 0\nindex: 0\n";
        Atlas atlas(text, loader());
        EXPECT_EQ(atlas.pages[0]->uWrap, c.uWrap) << c.repeat;
        EXPECT_EQ(atlas.pages[0]->vWrap, c.vWrap) << c.repeat;
        EXPECT_EQ(atlas.regions[0]->rotate, c.rotated) << c.rotate;
    }
}

TEST(AtlasTest, ShortTuplesReuseEarlierValuesAndKeysAreIgnored) {
    // "size: 30" leaves the 20 of the xy line as the height; any key works.
    Atlas atlas("p\nsize: 100, 100\nformat: A\nfilter: L,L\nrepeat: none\nr\nrotate: false\nwhere: 10, 20\n"
                "size: 30\norig: 30, 20\noffset: 0, 0\nindex: 0x10\n",
                loader());
    // Taken from the line keyed "where": the place of a line decides its meaning, not its key.
    EXPECT_EQ(atlas.regions[0]->x, 10);
    EXPECT_EQ(atlas.regions[0]->height, 20);
    // The 0x prefix makes the index hexadecimal.
    EXPECT_EQ(atlas.regions[0]->index, 16);
}

TEST(AtlasTest, MalformedTextsRaiseInvalidLine) {
    const std::string header = "p\nformat: A\nfilter: L,L\nrepeat: none\n";
    // The index line is left out, so the text added after this decides how reading the index
    // fails: the name "b" has no colon, a text that stops here gives a null line, and a final
    // break leaves one empty line that is reported as empty.
    const std::string region = "rotate: false\nxy: 0, 0\nsize: 1, 1\norig: 1, 1\noffset: 0, 0\n";
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {header + "a\n" + region + "b\n" + region + "index: 0\n", "Invalid line: b"},
        {header + "a\n" + region.substr(0, region.size() - 1), "Invalid line: null"},
        {header + "a\n" + region, "Invalid line: "},
        {"p", "Invalid line: null"},
        {"p\n\nformat: A\n", "Invalid line: "},
        {"p\nformat: A\nfilter L,L\n", "Invalid line: filter L,L"},
    };
    for (const auto& c : cases) {
        auto textures = loader();
        EXPECT_SKELETAL_ERROR(Atlas(c.text, textures), c.error);
    }
    // The loader is checked even when the text is empty and would never need it, and the error is
    // an Exception, not a SkeletalError.
    EXPECT_EXCEPTION_MSG(Atlas("", nullptr), "textureLoader cannot be null.");
    EXPECT_EXCEPTION_MSG(Atlas(header, nullptr), "textureLoader cannot be null.");
}

TEST(AtlasTest, EmptyTextHasNothingAndLoadAppends) {
    Atlas atlas("", loader());
    EXPECT_TRUE(atlas.pages.empty());
    EXPECT_TRUE(atlas.regions.empty());
    // A second load adds to the lists: 0 + 2 + 1 pages and 0 + 3 + 1 regions. The second "arm"
    // does not replace the first.
    atlas.load(twoPages("\n"), loader());
    atlas.load("q\nformat: A\nfilter: L,L\nrepeat: none\narm\nrotate: false\nxy: 0, 0\nsize: 1, 1\norig: 1, 1\n"
               "offset: 0, 0\nindex: 0\n",
               loader());
    EXPECT_EQ(atlas.pages.size(), 3u);
    EXPECT_EQ(atlas.regions.size(), 4u);
    // The new region belongs to the page read in the same call, not to an earlier one.
    EXPECT_EQ(atlas.regions[3]->page, atlas.pages[2]);
}

TEST(AtlasTest, FindRegionTakesTheFirstExactMatchAndDisposeUnloadsEveryPage) {
    auto textures = loader();
    // The extra page brings a second "arm", so the lookup has two candidates and must return the
    // earlier one.
    Atlas atlas(twoPages("\n") + "third\nformat: A\nfilter: L,L\nrepeat: none\narm\nrotate: false\nxy: 0, 0\n"
                                 "size: 1, 1\norig: 1, 1\noffset: 0, 0\nindex: 1\n",
                textures);
    EXPECT_EQ(atlas.findRegion("arm"), atlas.regions[0]);
    EXPECT_EQ(atlas.findRegion("Arm"), nullptr);
    EXPECT_EQ(atlas.findRegion("tail"), nullptr);
    // Forgets the load calls, so that the comparison below sees only what dispose does.
    textures->calls.clear();
    atlas.dispose();
    EXPECT_EQ(textures->calls,
              (std::vector<std::string>{"unloadPage hero.png", "unloadPage extra.png", "unloadPage third"}));
    // Dispose unloads the textures but leaves both lists filled.
    EXPECT_EQ(atlas.pages.size(), 3u);
    EXPECT_EQ(atlas.regions.size(), 4u);
}

TEST(AtlasReaderTest, CutsLinesAtEveryBreakKind) {
    Reader reader(" a \t\r\n\tb\rc\n\rd\n");
    // "\r\n" is one break, but "\n\r" is two and leaves an empty line between "c" and "d". The
    // final break also yields an empty line. Blanks next to a break are dropped, whereas the space
    // at the very start of the text stays.
    EXPECT_EQ(reader.lines, (std::vector<std::string>{" a", "b", "c", "", "d", ""}));
    EXPECT_EQ(Reader("one").lines, (std::vector<std::string>{"one"}));
    // A line holding only blanks becomes an empty line; it is not swallowed with the breaks around
    // it.
    EXPECT_EQ(Reader("a\n \t\nb").lines, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(*reader.readLine(), " a");
    // Six lines were cut, so index 6 is just past the end. Reading there returns null and leaves
    // the index in place, so it can be repeated.
    reader.index = 6;
    EXPECT_EQ(reader.readLine(), nullptr);
    EXPECT_EQ(reader.index, 6);
    EXPECT_EQ(Reader::trim("\t\v\f x y \r\n"), "x y");
}

TEST(AtlasReaderTest, TuplesHoldAtMostFourValues) {
    Reader reader("k: 1, 2, 3, 4, 5\nk: 9\nk:  spaced value  ");
    StringArray tuple;
    EXPECT_EQ(reader.readTuple(tuple), 4);
    // The fourth value takes the whole rest of the line, commas included. Parsing it as an integer
    // stops at the comma and gives 4.
    EXPECT_EQ(tuple[3], NullableString("4, 5"));
    EXPECT_EQ(Reader::parseInt(tuple[3]), 4);
    EXPECT_EQ(reader.readTuple(tuple), 1);
    EXPECT_EQ(tuple[0], NullableString("9"));
    // The caller's tuple is not cleared: a line with one value overwrites the first entry only,
    // and the "2" from the line before remains. The returned count tells how many entries are new.
    EXPECT_EQ(tuple[1], NullableString("2"));
    EXPECT_EQ(reader.readValue(), "spaced value");
}

TEST(AtlasReaderTest, ParseIntTakesTheLeadingInteger) {
    // Parsing stops at the first character that does not fit: "0XfFz" gives 0xFF = 255 and "3.9"
    // gives 3. Hexadecimal is not recognised after a minus sign, so "-0x10" ends at the x with 0.
    // Text without a leading number, and null, give 0, and values out of range are held at the
    // limits of Int.
    struct Case {
        NullableString text;
        Int value;
    } cases[] = {
        {"42", 42},
        {"-12abc", -12},
        {"+7", 7},
        {"0x1F", 31},
        {"0XfFz", 255},
        {"0x", 0},
        {"-0x10", 0},
        {"abc", 0},
        {"", 0},
        {std::nullopt, 0},
        {"99999999999", std::numeric_limits<Int>::max()},
        {"-99999999999", std::numeric_limits<Int>::min()},
        {"3.9", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Reader::parseInt(c.text), c.value) << c.text.value_or("null");
}
