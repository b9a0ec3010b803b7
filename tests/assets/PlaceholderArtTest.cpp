#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"

namespace {

// One image of the record the generator writes beside the assets: whether
// it was made as art the game may mirror, and the texts drawn on it.
struct Made {
    bool mayMirror = false;
    std::vector<std::string> texts;
};

std::map<std::string, Made> readRecord() {
    std::map<std::string, Made> record;
    std::ifstream in(Files::assetRoot() + ".art-record");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path, mirror, text;
        std::getline(fields, path, '\t');
        std::getline(fields, mirror, '\t');
        Made made{mirror == "1", {}};
        while (std::getline(fields, text, '\t')) made.texts.push_back(text);
        record[path] = made;
    }
    return record;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Whether the game may draw the image mirrored. Screen art is drawn as it
// is: the HUD and overlays, menus, the title and its overlay, the results panel, the
// level-up screen, the prompts (their objects never turn), the loading
// pictures, the fonts, and the skeletons shown on the HUD canvas or the
// title. Everything else is world art, which turns to face its way.
bool mayMirror(const std::string& path) {
    // Overlay images the game does draw mirrored.
    for (const char* turned : {"art/overlay/hud_hand_centred.png", "art/overlay/OptionWheel_centred.png"})
        if (path == turned) return true;
    for (const char* screen : {"art/overlay/", "art/endoflevel/", "art/levelup/", "art/menu/", "art/title/",
                               "art/foregrounds/menu/", "art/controls/", "art/loadingbar", "fonts/"})
        if (startsWith(path, screen)) return false;
    for (const char* skeleton : {"mainMenuBackground", "mainMenuEnemies", "mainMenuPlayer", "mainMenuForeground", "logo",
                                 "placeName", "distanceBar", "distanceBarDiamond", "newareapopup", "conversationBox",
                                 "questcomplete", "ransomnote", "endOfLevel"})
        if (path == std::string("art/sprites/animated/") + skeleton + ".png") return false;
    // The whale menu's pictures, drawn around the whale as they are.
    for (const char* region : {"MapTreevale", "MapPirate", "MapWastelands", "MapCrablantis", "MapMoon"})
        if (path == std::string("art/sprites/worldmap_generic/") + region + "_centred.png") return false;
    return true;
}

bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Every image of the generated set went through the generator's recorder,
// so the checks below see all of them.
TEST(PlaceholderArtTest, EveryGeneratedImageIsRecorded) {
    const auto record = readRecord();
    ASSERT_GT(record.size(), 500u);
    const std::filesystem::path root = Files::assetRoot();
    int images = 0;
    for (const char* folder : {"art", "fonts"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
            ++images;
            const std::string path = entry.path().lexically_relative(root).generic_string();
            EXPECT_TRUE(record.count(path)) << path << " was written around the recorder";
        }
    }
    EXPECT_GT(images, 500);
}

// A word on art the game mirrors reads backwards ("qmal" for lamp): such
// images carry no text, and their generators made them as mirrored art,
// where asking for text stops the generator.
TEST(PlaceholderArtTest, NoImageTheGameMayMirrorCarriesText) {
    int mirrored = 0;
    for (const auto& [path, made] : readRecord()) {
        if (!mayMirror(path)) continue;
        ++mirrored;
        EXPECT_TRUE(made.texts.empty()) << path << " carries \"" << made.texts.front() << "\"";
        EXPECT_TRUE(made.mayMirror) << path << " was made as screen art, where text is allowed";
    }
    EXPECT_GT(mirrored, 300);
}

// The whale's menu offers its places as pictures around the whale: each
// picture names its place, so a rider need not guess which blob is which.
TEST(PlaceholderArtTest, TheWhaleMenusPicturesNameTheirPlaces) {
    const auto record = readRecord();
    const std::pair<const char*, const char*> pictures[] = {{"MapTreevale", "Treevale"},
                                                            {"MapPirate", "Pirate Coast"},
                                                            {"MapWastelands", "Wastelands"},
                                                            {"MapCrablantis", "Crablantis"},
                                                            {"MapMoon", "Moon"}};
    for (const auto& [image, place] : pictures) {
        const auto made = record.find(std::string("art/sprites/worldmap_generic/") + image + "_centred.png");
        ASSERT_NE(made, record.end()) << image;
        EXPECT_EQ(made->second.texts, std::vector<std::string>{place}) << image;
    }
}

// Frame numbers on flip-books read as prompts or scores in play; no image a
// player meets shows a bare number (the editor's flag values excepted).
TEST(PlaceholderArtTest, NoImageShowsAFrameNumber) {
    for (const auto& [path, made] : readRecord()) {
        if (path == "art/menu/flags_25x1.png") continue;
        for (const std::string& text : made.texts) EXPECT_FALSE(isNumber(text)) << path << " shows " << text;
    }
}

// A word runs past its card's edges when its letters are set too large for
// it ("RANSOM NOTE" off both sides of the note, "GOOD!" cut by its card):
// every label the generator draws lies whole inside its image.
TEST(PlaceholderArtTest, EveryLabelLiesInsideItsImage) {
    std::ifstream in(Files::assetRoot() + ".label-record");
    ASSERT_TRUE(in);
    std::string line;
    int labels = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path, text;
        int imageWidth = 0, imageHeight = 0, left = 0, top = 0, width = 0, height = 0;
        std::getline(fields, path, '\t');
        fields >> imageWidth >> imageHeight >> left >> top >> width >> height;
        fields.ignore(1);
        std::getline(fields, text);
        EXPECT_GE(left, 0) << path << ": \"" << text << "\" starts left of the image";
        EXPECT_GE(top, 0) << path << ": \"" << text << "\" starts above the image";
        EXPECT_LE(left + width, imageWidth) << path << ": \"" << text << "\" runs past the right edge";
        EXPECT_LE(top + height, imageHeight) << path << ": \"" << text << "\" runs past the bottom edge";
        ++labels;
    }
    EXPECT_GT(labels, 50);
}

}  // namespace
