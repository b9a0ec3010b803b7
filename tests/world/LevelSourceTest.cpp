#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "world/LevelSource.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"

namespace {

class LevelSourceTest : public WorldTest {
protected:
    std::string convert(const std::string& source) {
        std::string error;
        std::string text = LevelSource::toLevelText(source, error);
        EXPECT_EQ(error, "") << source;
        return text;
    }
};

// A source naming every part of the format: header, a legend with bytes,
// a raw value, a property over the defaults, a two-character grid with
// spaces, and links by code and by column and row.
TEST_F(LevelSourceTest, WritesTheEditorsFormFromEveryPartOfTheSource) {
    const std::string source =
        "// a comment line\n"
        "town 0\n"
        "place 0\n"
        "scenery 2   // trailing comment\n"
        "locks 0 400 -1 -1\n"
        "legend\n"
        "..  empty\n"
        "g1  tile 26 overlay 3 flag 10\n"
        "r0  1306\n"
        "@@  object 1 flag 2\n"
        "    Y offset = 7\n"
        "S1  object 9\n"
        "D1  object 12\n"
        "D2  object 12\n"
        "grid\n"
        "@@ .. S1 ..\n"
        "g1 r0 D1 D2\n"
        "links\n"
        "S1 -> D1 3,1\n";
    const std::string text = convert(source);
    // Header and cells in full; of the properties only the one laid over
    // the defaults, as the editor writes them: objects left with their
    // type's defaults (the raw value's object too) get no entry.
    EXPECT_EQ(text,
              "null/4/2/"
              "33554688,0,2304,0,"
              "167968794,1306,3072,3072,/0/0/"
              "0|Start camera on me[b],false,Y offset,7,^/2|6,7,^/2/0/400/-1/-1/");

    // What the editor would save: read and written unchanged, the same text.
    Map::place = 0;
    ASSERT_TRUE(Levels::load(-1, text)) << Levels::lastError;
    EXPECT_EQ(Levels::write(), text);
}

TEST_F(LevelSourceTest, FaultsNameTheirLine) {
    Int classless = 1;
    while (Sprites::getGameObjectByType(classless)) ++classless;
    const std::string head = "legend\n. empty\n@ object 1\nS object 9\nD object 12\ngrid\n";
    const struct {
        std::string source;
        std::string error;
    } cases[] = {
        {"", "no grid"},
        {"sky 3\n" + head + "@.\n", "line 1: unknown header field \"sky\""},
        {"town 2\n" + head + "@.\n", "line 1: \"2\" is not a number from 0 to 1"},
        {"locks 0 0\n" + head + "@.\n", "line 1: \"locks\" takes 4"},
        {head + "@x\n", "line 7: code \"x\" is not in the legend"},
        {head + "@.\n@..\n", "line 8: a row of 3 cells, not 2"},
        {"legend\n. empty\nab tile 3\n", "line 3: code \"ab\" is not 1 character"},
        {"legend\n. empty\n. tile 3\n", "line 3: code \".\" given twice"},
        {"legend\n. tile 300\n", "line 2: \"300\" is not a number from 0 to 255"},
        {"legend\n. wall 3\n", "\"wall\" is not tile, object, overlay or flag"},
        {"legend\n  Y offset = 1\n", "an indented legend line is a property"},
        {"legend\n. tile 3\n  Y offset = 1\ngrid\n.\n", "properties for a code without an object"},
        {"legend\n@ object 1\n  Y ofset = 1\ngrid\n@\n", "has no property \"Y ofset\" (it has"},
        {"legend\n@ object 1\n  Y offset = a,b\ngrid\n@\n", "\"a,b\" holds one of"},
        {"legend\n@ object " + std::to_string(classless) + "\ngrid\n@\n",
         "object type " + std::to_string(classless) + " has no class"},
        {head + "@SD\n@..\nlinks\n@ -> D\n", "line 10: code \"@\" occurs more than once"},
        {head + "@SD\nlinks\nS -> .\n", "code \".\" is not in the grid"},
        {head + "@SD\nlinks\nS -> 9,0\n", "\"9\" is not a number from 0 to 2"},
        {head + "..SD\nlinks\nS -> 0,0\n", "\"0,0\" is a cell without an object"},
        {head + "@SD\nlinks\nS D\n", "a link line is FROM -> TO"},
        {"grid\nlegend\n", "\"legend\" out of order"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(LevelSource::toLevelText(c.source, error), "") << c.source;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.source << "\ngave: " << error;
    }
}

// Every shipped level comes from a source and is already in the editor's
// form: read and written unchanged, it comes back byte for byte.
TEST_F(LevelSourceTest, EveryShippedLevelRoundTripsByteForByte) {
    namespace fs = std::filesystem;
    const fs::path levels = fs::path(LANTERN_BUILD_ASSETS) / "levels";
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(levels)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(entry.path().extension(), ".map") << entry.path() << " is shipped beside the levels";
        const fs::path source = fs::path(LANTERN_TEST_DATA) / ".." / ".." / "assets" /
                                fs::relative(entry.path(), fs::path(LANTERN_BUILD_ASSETS));
        EXPECT_TRUE(fs::exists(fs::path(source).replace_extension(".level")))
            << source << " has no readable source";
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(Levels::load(-1, text.str())) << entry.path() << ": " << Levels::lastError;
        EXPECT_EQ(Levels::write(), text.str()) << entry.path();
        ++count;
    }
    EXPECT_GE(count, 4);
}

}  // namespace
