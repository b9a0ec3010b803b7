#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "editor/EditorTestSupport.h"
#include "enemies/PathNode.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "platform/Bitmap.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "ui/Notice.h"
#include "world/Levels.h"

namespace {

constexpr Int PATH_NODE = 91;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EditorFilesTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Map::place = 0;
    }
    std::filesystem::path userFile(const std::string& relative) const { return user.path() + relative; }
};

// The rows of the shipped font's ink below the line's top: from the highest
// to the lowest opaque pixel of any glyph (or only of the characters in
// `only`), as the font's page and description place them.
std::pair<Int, Int> inkRows(const std::string& name, const std::string& only = "") {
    const auto page = Assets::getBitmap("fonts/" + name + ".png");
    const auto description = Assets::getText("fonts/" + name + ".fnt");
    EXPECT_TRUE(page && description);
    if (!page || !description) return {0, 0};
    pugi::xml_document document;
    document.load_string(description->c_str());
    Int top = 1 << 20, bottom = -1;
    for (pugi::xml_node glyph : document.child("font").child("chars").children("char")) {
        if (!only.empty() && only.find(static_cast<char>(glyph.attribute("id").as_int())) == std::string::npos) continue;
        const int x = glyph.attribute("x").as_int(), y = glyph.attribute("y").as_int();
        const int yoffset = glyph.attribute("yoffset").as_int();
        for (int row = 0; row < glyph.attribute("height").as_int(); ++row)
            for (int column = 0; column < glyph.attribute("width").as_int(); ++column)
                if (page->getPixel(x + column, y + row) >> 24) {
                    top = std::min(top, yoffset + row);
                    bottom = std::max(bottom, yoffset + row + 1);
                }
    }
    return {top, bottom};
}

// With the font the game ships, each row of the file dialogs (the open list,
// a folder's list, the save folders, the save dialog, the overwrite
// question), Cancel included, shows its text inside its own click area, and
// no two rows' texts or click areas overlap.
TEST_F(EditorFilesTest, DialogRowsHoldTheirTextWithTheShippedFont) {
    ASSERT_TRUE(Assets::init());
    Menu::normalFont = std::make_shared<BitmapFont>("NormalText", std::make_shared<TexturePack>(std::vector<std::string>{}));
    const auto [inkTop, inkBottom] = inkRows("NormalText");
    ASSERT_LT(inkTop, inkBottom);
    Editor::mapName = "map1";
    const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"open list", [] { Editor::open(); }},
        {"folder list", [] { Editor::open(), press("[ 1-1 ]"); }},
        {"save folders", [] { Editor::save(); }},
        {"save dialog", [] { Editor::save(), press("[ 1-1 ]"); }},
        {"overwrite question", [] { Editor::save(), press("[ 1-1 ]"), press("Save"); }},
    };
    for (const auto& [what, open] : dialogs) {
        SCOPED_TRACE(what);
        Menu::reset();
        open();
        std::vector<std::shared_ptr<Button>> rows;
        for (const auto& b : Menu::buttons)
            if (b->layer == 0) rows.push_back(b);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_TRUE(topButton("Cancel"));
        Int previousInkBottom = -(1 << 20), previousClickBottom = -(1 << 20);
        for (const auto& b : rows) {
            SCOPED_TRACE(b->string);
            const Int textTop = b->y + Gfx::alignY(b->alignment, Menu::normalFont->height);
            const Int clickTop = b->y + Gfx::alignY(b->alignment, b->height);
            EXPECT_LE(clickTop, textTop + inkTop) << "text above its click area";
            EXPECT_GE(clickTop + b->height, textTop + inkBottom) << "text below its click area";
            EXPECT_GE(textTop + inkTop, previousInkBottom) << "overlaps the row above";
            EXPECT_GE(clickTop, previousClickBottom) << "its click area reaches into the row above";
            previousInkBottom = textTop + inkBottom;
            previousClickBottom = clickTop + b->height;
        }
    }
    Menu::normalFont = nullptr;
}

// The cell readout sits at the stage's bottom-left corner; its digits must
// stay on the stage with the shipped font.
TEST_F(EditorFilesTest, CellReadoutStaysOnTheStageWithTheShippedFont) {
    ASSERT_TRUE(Assets::init());
    Menu::normalFont = std::make_shared<BitmapFont>("NormalText", std::make_shared<TexturePack>(std::vector<std::string>{}));
    const auto [inkTop, inkBottom] = inkRows("NormalText", "0123456789");
    ASSERT_LT(inkTop, inkBottom);
    const Int textTop = Main::STAGE_HEIGHT - 60 + Gfx::alignY(Gfx::TOP_LEFT, Menu::normalFont->height);
    EXPECT_LE(textTop + inkBottom, Main::STAGE_HEIGHT) << "the readout's digits run off the stage's bottom";
    Menu::normalFont = nullptr;
}

TEST_F(EditorFilesTest, LevelTextBothWays) {
    Map::init(3, 2);
    Map::name = "";
    Map::place = 4;
    Map::inTown = 1;
    Map::sceneryPalette = 2;
    Map::map = {-16777216, 0, 2304, 0, static_cast<Int>(0x80000000u), 5};
    Map::spriteProperties[2] = std::make_shared<Map::Properties>(Map::Properties{{"b key", "2"}, {"a", "x y"}});
    Map::spriteProperties[4] = std::make_shared<Map::Properties>();
    Map::spriteLinkages[4] = {2, 0};
    Map::spriteLinkages[2] = {};
    Map::screenLockedTop = 0;
    Map::screenLockedBottom = 400;
    Map::screenLockedLeft = -1;
    Map::screenLockedRight = 2880;
    const std::string text = Levels::write();
    EXPECT_EQ(text, "null/3/2/-16777216,0,2304,0,-2147483648,5,/1/4/2|a,x y,b key,2,^4|^/2|^4|2,0,^/2/0/400/-1/2880/");

    Map::init(1, 1);
    Map::place = 4;
    ASSERT_TRUE(Levels::load(-1, text)) << Levels::lastError;
    EXPECT_EQ(Map::map, (std::vector<Int>{-16777216, 0, 2304, 0, static_cast<Int>(0x80000000u), 5}));
    EXPECT_EQ(Map::spriteLinkages.at(4), (std::vector<Int>{2, 0}));
    EXPECT_EQ(Map::screenLockedRight, 2880);
    EXPECT_EQ(Levels::write(), text);
}

// The writer leaves out what the reader puts back: a placed object whose
// properties are its type's defaults gets no entry. A level of ten thousand
// coins writes no larger than it reads (not a "visible[b],true" entry per
// coin), a level stored the old way with every entry written in full still
// reads the same, and what differs from the defaults is kept.
TEST_F(EditorFilesTest, ALevelFullOfObjectsWritesAsCompactlyAsItReads) {
    constexpr Int COLUMNS = 100, ROWS = 100;
    const std::string coin = std::to_string(COIN << 8);
    std::string cells;
    for (Int i = 0; i < COLUMNS * ROWS; ++i) cells += coin + ",";
    const std::string head = "null/" + std::to_string(COLUMNS) + "/" + std::to_string(ROWS) + "/" + cells + "/0/0/";
    const std::string tail = "/1/-1/-1/-1/-1/";
    // One coin hidden, one cell linked.
    const std::string compact = head + "17|visible[b],false,^/17|18,^" + tail;
    const std::string full = [&] {
        std::string text = head;
        for (Int i = 0; i < COLUMNS * ROWS; ++i)
            text += std::to_string(i) + (i == 17 ? "|visible[b],false,^" : "|visible[b],true,^");
        return text + "/17|18,^" + tail;
    }();

    for (const std::string* stored : {&compact, &full}) {
        ASSERT_TRUE(Levels::load(-1, *stored)) << Levels::lastError;
        EXPECT_EQ(Levels::write(), compact);
        EXPECT_EQ(Map::spriteProperties.size(), static_cast<std::size_t>(COLUMNS * ROWS));
        EXPECT_EQ(Map::spriteProperties.at(17)->at("visible[b]"), "false");
        EXPECT_EQ(Map::spriteProperties.at(18)->at("visible[b]"), "true");
    }
    // A coin given back its default loses its entry; an empty entry is no
    // coin's defaults and stays.
    Map::spriteProperties.at(17)->at("visible[b]") = "true";
    Map::spriteProperties.at(40) = std::make_shared<Map::Properties>();
    EXPECT_EQ(Levels::write(), head + "40|^/17|18,^" + tail);
}

// A new map saved into a folder lands in the user's data folder, is listed
// by Open, asks before it is saved over, and a failed write says so.
TEST_F(EditorFilesTest, SaveOpenOverwriteAndFailure) {
    Editor::setupMap();
    Editor::paint(2, 2, 1, COIN);
    Editor::save();
    EXPECT_TRUE(topButton("[ 1-1 ]"));
    EXPECT_TRUE(topButton("Cancel"));
    press("[ 1-1 ]");
    EXPECT_EQ(Editor::currentPath, "1-1/");
    EXPECT_TRUE(topButton("Name: 'untitled'"));
    press("Save");
    EXPECT_EQ(Menu::numLayers, 0);
    const auto saved = userFile("levels/1-1/untitled.map");
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(readFile(saved), Levels::write());

    // What a save cut short leaves behind is no level to open.
    user.writeText("levels/1-1/.untitled.map.1-0-0.tmp", "half a level");
    Editor::open();
    ASSERT_TRUE(topButton("[ 1-1 ]"));
    press("[ 1-1 ]");
    EXPECT_TRUE(topButton("untitled"));
    EXPECT_FALSE(topButton(".untitled.map.1-0-0"));
    EXPECT_TRUE(topButton("map1"));
    const auto listed = topTexts();
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end() - 1));
    press("Cancel");

    // Saving again asks; Cancel leaves the file, the answer replaces it.
    Editor::paint(3, 2, 1, COIN);
    Editor::save();
    press("[ 1-1 ]");
    press("Save");
    ASSERT_TRUE(topButton("Yes, Overwrite"));
    press("Cancel");
    EXPECT_NE(readFile(saved), Levels::write());
    press("Save");
    press("Yes, Overwrite");
    EXPECT_EQ(readFile(saved), Levels::write());
    EXPECT_EQ(Menu::numLayers, 0);

    // A shipped level's name is asked about too, and the copy goes to the
    // user's data folder.
    Editor::save();
    press("[ 1-1 ]");
    press("Name: 'untitled'");
    type("map1");
    EXPECT_EQ(Editor::mapName, "map1");
    EXPECT_TRUE(topButton("Name: 'map1'"));
    press("Save");
    press("Yes, Overwrite");
    EXPECT_EQ(readFile(userFile("levels/1-1/map1.map")), Levels::write());
    EXPECT_EQ(Assets::getText("levels/1-1/map1.map").value_or(""), Levels::write()) << "the game plays the user's copy";

    // Names the file system or the level text cannot carry are refused, and
    // the player is told why.
    const std::string longest(Files::MAX_NAME_LENGTH - 4, 'n');
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "a,b", longest + "n",
                                                            std::string(3000, 'n')}) {
        Notice::clear();
        Editor::renameMap();
        type(bad);
        EXPECT_EQ(Editor::mapName, "map1") << bad;
        ASSERT_EQ(Notice::lines.size(), 1u) << bad;
        EXPECT_EQ(Notice::lines[0].text.find("too long") != std::string::npos, bad.size() > longest.size()) << bad;
    }
    Editor::renameMap();
    type(longest);
    EXPECT_EQ(Editor::mapName, longest);
    Editor::mapName = "map1";
    Menu::reset();

    // A write that fails keeps the dialog and says so.
    Editor::mapName = "blocked";
    std::filesystem::create_directories(userFile("levels/Towns/blocked.map"));
    Editor::save();
    press("[ Towns ]");
    press("Save");
    press("Yes, Overwrite");
    EXPECT_TRUE(topButton("Save failed"));
    EXPECT_EQ(Menu::numLayers, 3);
    EXPECT_TRUE(traced("could not be written"));
    ASSERT_FALSE(Notice::lines.empty());
    EXPECT_EQ(Notice::lines.back().text, "The level could not be saved: a folder is in the way.");
    Notice::clear();
}

// In the save dialog a name can be typed at once: the first key replaces the
// proposed name, and Enter saves under the typed name. Enter in the dialog
// saves under the name shown. The name row, pressed, edits the proposed name
// and its Enter only names the level.
TEST_F(EditorFilesTest, TypingInTheSaveDialogNamesTheLevelAndEnterSavesIt) {
    Editor editor;
    auto typeKeys = [&](const std::string& keys) {
        for (char key : keys) {
            editor.keyDown(key);
            editor.keyUp(key);
        }
    };
    Editor::setupMap();
    Editor::paint(2, 2, 1, COIN);
    Editor::save();
    press("[ 1-1 ]");
    typeKeys("CAVE2");
    ASSERT_TRUE(Menu::inputText);
    EXPECT_EQ(Menu::inputTextButtons.back()->string, "cave2");
    editor.keyDown(KeyCodes::ENTER);
    editor.keyUp(KeyCodes::ENTER);
    EXPECT_EQ(Editor::mapName, "cave2");
    EXPECT_EQ(Menu::numLayers, 0);
    EXPECT_FALSE(Menu::inputText);
    EXPECT_EQ(readFile(userFile("levels/1-1/cave2.map")), Levels::write());

    // Enter in the dialog: saved under the name shown (here over the file
    // just written, which is asked about first).
    Editor::paint(3, 2, 1, COIN);
    Editor::save();
    press("[ 1-1 ]");
    editor.keyDown(KeyCodes::ENTER);
    editor.keyUp(KeyCodes::ENTER);
    ASSERT_TRUE(topButton("Yes, Overwrite"));
    press("Yes, Overwrite");
    EXPECT_EQ(readFile(userFile("levels/1-1/cave2.map")), Levels::write());

    // The name row: typing edits the proposed name; Enter names the level
    // and the dialog stays for Save.
    Editor::save();
    press("[ 1-1 ]");
    press("Name: 'cave2'");
    typeKeys("B");
    editor.keyDown(KeyCodes::ENTER);
    EXPECT_EQ(Editor::mapName, "cave2b");
    EXPECT_TRUE(topButton("Name: 'cave2b'"));
    EXPECT_FALSE(std::filesystem::exists(userFile("levels/1-1/cave2b.map")));
    Menu::reset();
}

// The game reads a level of at most 64 MiB back: a save that would write a
// larger one, or a level text its reader refuses, writes nothing, keeps the
// old file and says why.
TEST_F(EditorFilesTest, ALevelTheGameWouldNotReadBackIsNotWritten) {
    user.writeText("levels/1-1/big.map", "the old level");
    Editor::mapName = "big";
    Map::init(64, 64);
    const std::string value(Files::LARGE_USER_FILE / (64 * 64) + 1, 'v');
    for (Int c = 0; c < 64; ++c)
        for (Int r = 0; r < 64; ++r) {
            Editor::paint(c, r, 1, COIN);
            (*Map::spriteProperties.at(cell(c, r)))["visible[b]"] = value;
        }
    ASSERT_GT(Levels::write().size(), Files::LARGE_USER_FILE);

    Editor::save();
    press("[ 1-1 ]");
    press("Save");
    EXPECT_FALSE(topButton("Yes, Overwrite")) << "nothing to ask about";
    EXPECT_TRUE(topButton("Save failed"));
    ASSERT_FALSE(Notice::lines.empty());
    EXPECT_NE(Notice::lines.back().text.find("MiB"), std::string::npos) << Notice::lines.back().text;
    EXPECT_EQ(readFile(userFile("levels/1-1/big.map")), "the old level");
    Editor::saveMap({Levels::write()});
    EXPECT_EQ(readFile(userFile("levels/1-1/big.map")), "the old level") << "nor when asked to write it";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(userFile("levels/1-1")),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left";
    Notice::clear();

    // A value the level text cannot carry, put there by hand.
    Map::init(4, 4);
    Editor::paint(1, 1, 1, COIN);
    (*Map::spriteProperties.at(cell(1, 1)))["visible[b]"] = "a/b";
    Editor::saveMap({Levels::write()});
    EXPECT_EQ(readFile(userFile("levels/1-1/big.map")), "the old level");
    ASSERT_FALSE(Notice::lines.empty());
    EXPECT_NE(Notice::lines.back().text.find("fields"), std::string::npos) << Notice::lines.back().text;
    Notice::clear();
    Menu::reset();
}

// Loading prefers the user's copy; a level that cannot be read or parsed
// leaves map, name and history as they were.
TEST_F(EditorFilesTest, LoadingPrefersTheUsersCopyAndKeepsStateOnErrors) {
    Map::init(4, 1);
    Map::place = 0;
    Map::map = {0, 0, 26, 0};
    user.writeText("levels/1-1/map1.map", Levels::write());
    user.writeText("levels/Mine/broken.map", "not a level");
    Map::init(20, 10);
    Editor::paint(1, 1, 1, COIN);
    Editor::addUndo();
    Editor::mapName = "kept";
    const auto before = Map::map;

    Editor::open();
    ASSERT_TRUE(topButton("[ Mine ]")) << "folders of the user's data folder are listed too";
    press("[ Mine ]");
    Notice::clear();
    press("broken");
    EXPECT_EQ(Map::map, before);
    EXPECT_EQ(Editor::mapName, "kept");
    EXPECT_EQ(Editor::undoList.size(), 1u);
    EXPECT_TRUE(traced("not loaded"));
    // The click on its name is not lost without a word.
    ASSERT_EQ(Notice::lines.size(), 1u);
    EXPECT_EQ(Notice::lines[0].text, "The level \"broken\" is damaged.");

    Editor::loadMap({std::string("missing.map")});
    EXPECT_EQ(Map::map, before);
    EXPECT_TRUE(traced("cannot be read"));
    ASSERT_EQ(Notice::lines.size(), 2u);
    EXPECT_EQ(Notice::lines[1].text, "The level \"missing\" cannot be read.");
    Notice::clear();

    Editor::open();
    press("[ 1-1 ]");
    press("map1");
    EXPECT_EQ(Editor::mapName, "map1");
    EXPECT_EQ(Map::columns, 4);
    EXPECT_TRUE(Editor::undoList.empty());
}

// Every shipped level, opened in the editor and saved unchanged, comes back
// byte for byte.
TEST_F(EditorFilesTest, EveryShippedLevelSavesUnchanged) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(LANTERN_BUILD_ASSETS) / "levels";
    int count = 0;
    for (const auto& folder : Editor::levelEntries("")) {
        if (!Editor::levelFolder(folder)) continue;
        for (const auto& entry : Editor::levelEntries(folder + "/")) {
            SCOPED_TRACE(folder + "/" + entry);
            const std::string shipped = readFile(root / folder / entry);
            // The level's own place, so it is built at once.
            std::string rest = shipped;
            for (int field = 0; field < 5; ++field) rest = rest.substr(rest.find('/') + 1);
            Map::place = std::stoi(rest);
            Editor::currentPath = folder + "/";
            Editor::loadMap({entry});
            ASSERT_EQ(Editor::mapName + ".map", entry);
            Editor::doSave();
            press("Save");
            press("Yes, Overwrite");
            EXPECT_EQ(readFile(userFile("levels/" + folder + "/" + entry)), shipped);
            ++count;
        }
    }
    EXPECT_GE(count, 10);
}

TEST_F(EditorFilesTest, PathExportOfUnnamedAndNamedNodes) {
    const std::string file = "scripts/paths/newpaths.xml";
    Editor::paint(0, 5, 1, PATH_NODE);
    Editor::paint(1, 0, 1, PATH_NODE);
    Map::spriteLinkages[cell(0, 5)] = {cell(1, 0)};
    Editor::savePaths();
    EXPECT_EQ(readFile(userFile(file)), "node_0>node_1:node_0^node_1|node_1>node_0:|");
    EXPECT_TRUE(traced("node_0>node_1:"));
    EXPECT_TRUE(PathNode::pathnodes.empty());

    (*Map::spriteProperties.at(cell(0, 5)))["name"] = "left";
    Editor::savePaths();
    EXPECT_EQ(readFile(userFile(file)), "left>node_1:left^node_1|node_1>left:|");

    Map::init(20, 10);
    Editor::savePaths();
    EXPECT_EQ(readFile(userFile(file)), "") << "no nodes, an empty table";
}

}  // namespace
