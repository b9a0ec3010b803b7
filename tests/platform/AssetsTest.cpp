/*
 * Checks how a tab-separated manifest becomes a list of assets and how an asset's id then leads to
 * text, bytes or a bitmap. The parser is tested on a string alone, while the folder tests write
 * real files under temporary asset and user roots and load them through Assets::init. Roots,
 * entries and trace sink are shared by the whole process, so each test puts back what it changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/Trace.h"

namespace fs = std::filesystem;

TEST(AssetsTest, ManifestLinesParseAndMalformedOnesAreSkippedWithATrace) {
    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    // The carriage return on the config line must not end up in its kind, and the last line has no
    // newline but still counts. In "levels/../../x.map" the first ".." only undoes "levels"; the
    // second climbs out of the asset folder, so the line is dropped.
    const std::string text =
        "# comment\n"
        "config\tconfig.xml\tTEXT\r\n"
        "\n"
        "title\tart/title.png\tIMAGE\n"
        "nokind\tsomething.bin\n"
        "badkind\tx.ogg\tNOISE\n"
        "\tno-id.txt\tTEXT\n"
        "nopath\t\tTEXT\n"
        "lower\tx.txt\ttext\n"
        "absolute\t/etc/passwd\tTEXT\n"
        "escape\t../../home/x.txt\tTEXT\n"
        "inner\tlevels/../../x.map\tBINARY\n"
        "dotdot\t..\tBINARY\n"
        "dots\tlevels/..map\tBINARY\n"
        "jump\tsounds/jump.ogg\tSOUND\n"
        "last\tlevels/a.map\tBINARY";
    auto entries = Assets::parseManifest(text);
    // The sink refers to the local vector, so it is detached before an ASSERT can leave the test
    // early.
    Trace::setSink(nullptr);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].id, "config");
    EXPECT_EQ(entries[0].path, "config.xml");
    EXPECT_EQ(entries[0].kind, Assets::Kind::Text);
    EXPECT_EQ(entries[1].kind, Assets::Kind::Image);
    EXPECT_EQ(entries[2].path, "levels/..map") << "a name with dots stays inside";
    EXPECT_EQ(entries[3].kind, Assets::Kind::Sound);
    EXPECT_EQ(entries[4].path, "levels/a.map");
    ASSERT_EQ(traces.size(), 9u);
    EXPECT_NE(traces[0].find("line 5"), std::string::npos) << traces[0];
}

namespace {
// A private asset folder with a manifest, and a private user folder.
class AssetsFolderTest : public ::testing::Test {
protected:
    // Read before the roots are switched, since root itself lies under the old user folder.
    std::string savedAssets, savedUser;
    fs::path root;

    void SetUp() override {
        savedAssets = Files::assetRoot();
        savedUser = Files::userRoot();
        root = fs::path(savedUser) / "assets-test";
        // Clears what an interrupted run may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "assets/art");
        fs::create_directories(root / "user");
        // Lists levels/a.map, which is deliberately never created. Each temporary stream closes at
        // the end of its statement, so the files are complete before init reads them.
        std::ofstream(root / "assets/manifest") << "config\tconfig.xml\tTEXT\n"
                                                   "level\tlevels/a.map\tBINARY\n"
                                                   "broken\tart/broken.png\tIMAGE\n";
        std::ofstream(root / "assets/config.xml") << "shipped";
        std::ofstream(root / "assets/art/broken.png") << "not an image";
        Files::setAssetRoot((root / "assets").string());
        Files::setUserRoot((root / "user").string());
        ASSERT_TRUE(Assets::init());
    }
    void TearDown() override {
        Files::setAssetRoot(savedAssets);
        Files::setUserRoot(savedUser);
        // Empties the list so later tests don't find these ids.
        Assets::setEntries({});
        fs::remove_all(root);
    }
};
}  // namespace

TEST_F(AssetsFolderTest, TextPrefersTheUsersCopyAndMissingDataIsEmpty) {
    EXPECT_TRUE(Assets::exists("config"));
    EXPECT_EQ(Assets::path("config"), "config.xml");
    EXPECT_EQ(Assets::getText("config"), "shipped");
    ASSERT_TRUE(Files::writeUserText("config.xml", "written"));
    // The same id now gives the new text without another init.
    EXPECT_EQ(Assets::getText("config"), "written");

    EXPECT_FALSE(Assets::exists("nothing"));
    EXPECT_EQ(Assets::path("nothing"), "");
    EXPECT_FALSE(Assets::getText("nothing").has_value());
    EXPECT_FALSE(Assets::getBytes("level").has_value());  // listed but not shipped
    Trace::setSink([](const std::string&) {});
    EXPECT_EQ(Assets::getBitmap("broken"), nullptr);
    EXPECT_EQ(Assets::getBitmap("nothing"), nullptr);
    Trace::setSink(nullptr);
}

// Only the files the game writes are read from the user folder first; a font
// description or atlas dropped there leaves the shipped one in use.
TEST_F(AssetsFolderTest, OnlyFilesTheGameWritesComeFromTheUserFolder) {
    // Neither the folder nor the extension is enough by itself: levels/readme.txt and
    // scripts/quests.xml stay shipped. "configxml" shows that the dot has to be there.
    struct Case {
        const char* path;
        bool fromUser;
    } cases[] = {
        {"config.xml", true},
        {"saves/save0.xml", true},
        {"levels/1-1/map1.map", true},
        {"levels/Towns/Treevale.map", true},
        {"scripts/paths/newpaths.xml", true},
        {"fonts/hudfont.fnt", false},
        {"skeletons/hero.atlas", false},
        {"skeletons/hero.json", false},
        {"levels/readme.txt", false},
        {"scripts/quests.xml", false},
        {"configxml", false},
    };
    // Truncates the manifest from SetUp; here each path doubles as its id.
    std::ofstream manifest(root / "assets/manifest");
    for (const Case& c : cases) {
        fs::create_directories((root / "assets" / c.path).parent_path());
        std::ofstream(root / "assets" / c.path) << "shipped";
        manifest << c.path << "\t" << c.path << "\tTEXT\n";
        // Every path gets a user copy, so reading "shipped" means the copy was passed over, not
        // absent.
        ASSERT_TRUE(Files::writeUserText(c.path, "user copy"));
    }
    // Flushes the buffered lines to disk before init reads them.
    manifest.close();
    ASSERT_TRUE(Assets::init());
    for (const Case& c : cases) {
        EXPECT_EQ(Assets::userMayOverride(c.path), c.fromUser) << c.path;
        EXPECT_EQ(Assets::getText(c.path), c.fromUser ? "user copy" : "shipped") << c.path;
    }
}

TEST(AssetsInitTest, AMissingManifestFailsWithATrace) {
    std::string saved = Files::assetRoot();
    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    Files::setAssetRoot((fs::temp_directory_path() / "lantern-no-such-folder").string());
    EXPECT_FALSE(Assets::init());
    Trace::setSink(nullptr);
    Files::setAssetRoot(saved);
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_FALSE(Assets::exists("config"));
}
