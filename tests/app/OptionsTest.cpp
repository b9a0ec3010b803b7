#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Audio.h"
#include "app/Controller_Keyboard.h"
#include "app/Main.h"
#include "app/Options.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "platform/Trace.h"
#include "ui/Notice.h"

namespace {

void setCodes(const std::vector<Int>& codes) {
    Int* fields[] = {&Controller_Keyboard::d_left,  &Controller_Keyboard::d_right,       &Controller_Keyboard::d_up,
                     &Controller_Keyboard::d_down,  &Controller_Keyboard::a_left,        &Controller_Keyboard::a_right,
                     &Controller_Keyboard::a_up,    &Controller_Keyboard::a_down,        &Controller_Keyboard::left_shoulder,
                     &Controller_Keyboard::right_shoulder, &Controller_Keyboard::start};
    auto it = codes.begin();
    for (Int* f : fields) *f = it == codes.end() ? 0 : *it++;
}

std::vector<Int> codes() {
    return {Controller_Keyboard::d_left,  Controller_Keyboard::d_right,        Controller_Keyboard::d_up,
            Controller_Keyboard::d_down,  Controller_Keyboard::a_left,         Controller_Keyboard::a_right,
            Controller_Keyboard::a_up,    Controller_Keyboard::a_down,         Controller_Keyboard::left_shoulder,
            Controller_Keyboard::right_shoulder, Controller_Keyboard::start};
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::init();
        removeUserCopy();
        Audio::reset();
        Notice::clear();
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        Trace::setSink(nullptr);
        removeUserCopy();
        Audio::reset();
        Notice::clear();
    }
    static void removeUserCopy() {
        std::error_code ec;
        std::filesystem::remove(Files::userRoot() + "config.xml", ec);
    }
    std::vector<std::string> traces;
};

TEST_F(OptionsTest, WritesTheFixedLayoutByteForByte) {
    setCodes({37, 39, 38, 40, 65, 68, 87, 88, -5, 16, 13});
    Audio::mutedMusic = true;
    const std::string expected =
        "<OPTIONS> \r"
        "\r"
        "<D_LEFT>37</D_LEFT> \r"
        "<D_RIGHT>39</D_RIGHT> \r"
        "<D_UP>38</D_UP> \r"
        "<D_DOWN>40</D_DOWN> \r"
        "<A_LEFT>65</A_LEFT> \r"
        "<A_RIGHT>68</A_RIGHT> \r"
        "<A_UP>87</A_UP> \r"
        "<A_DOWN>88</A_DOWN> \r"
        "<LEFT_SHOULDER>-5</LEFT_SHOULDER> \r"
        "<RIGHT_SHOULDER>16</RIGHT_SHOULDER> \r"
        "<START>13</START> \r"
        "\r"
        "<!-- \r"
        "W 87 \r"
        "A 65 \r"
        "S 83 \r"
        "D 68 \r"
        "--> \r"
        "<MUTE>true</MUTE> \r"
        "</OPTIONS> \r";
    Options::save();
    auto written = Files::readUserText("config.xml");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, expected);
    EXPECT_EQ(std::count(written->begin(), written->end(), '\r'), 22);
    EXPECT_EQ(std::count(written->begin(), written->end(), '\n'), 0);

    Audio::mutedMusic = false;
    EXPECT_NE(Options::text().find("<MUTE>false</MUTE> \r</OPTIONS> \r"), std::string::npos);
}

TEST_F(OptionsTest, ASavedFileIsReadBackThroughTheAsset) {
    setCodes({65, 66, 67, 68, 69, 71, 72, 73, 74, 75, 76});
    Audio::mutedMusic = true;
    Options::save();
    setCodes({});
    Options::load();
    EXPECT_EQ(codes(), (std::vector<Int>{65, 66, 67, 68, 69, 71, 72, 73, 74, 75, 76}));
    EXPECT_TRUE(traces.empty());
    EXPECT_TRUE(Notice::lines.empty());
}

// Key settings that leave the player unable to start a game or to do one
// of the actions: the shipped bindings take their place, and the player is
// told. In file order: D_LEFT, D_RIGHT, D_UP, D_DOWN, A_LEFT, A_RIGHT, A_UP,
// A_DOWN (confirm), LEFT_SHOULDER, RIGHT_SHOULDER, START.
TEST_F(OptionsTest, UnusableKeySettingsFallBackToTheShippedBindings) {
    const std::vector<std::vector<Int>> unusable = {
        // Codes no key gives.
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {-37, -39, -38, -40, -67, -90, -83, -88, -32, -65, -13},
        {2147483647, 39, 38, 40, 67, 90, 83, 88, 32, 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 256},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 14},
        // Every action on Esc: the title quits on it, nothing starts.
        {27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27},
        // Two actions on one key: only the first would ever act.
        {37, 39, 38, 40, 67, 90, 38, 88, 32, 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 13, 13},
        // Any action on a key the title or a level acts on itself: Esc
        // (quits from the title), F5, P, 4 (skips the level), M, F, F6.
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 27},
        {37, 39, 38, 40, 67, 90, 83, 116, 32, 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 80, 32, 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, '4'},
        {37, 39, 38, 40, 27, 90, 83, 88, 32, 65, 13},
        {37, 39, '4', 40, 67, 90, 83, 88, 32, 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 88, 'P', 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 'M', 13},
        {37, 39, 38, 40, 67, 90, 'F', 88, 32, 65, 13},
        {37, 39, 38, 40, 67, 117, 83, 88, 32, 65, 13},
        // Start on a key most keyboards lack: F13, F14.
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 124},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 125},
        // Jump and confirm, or a direction, on F13 to F15: the tutorial's
        // jump, the menus' confirm, the world map's north out of reach.
        {37, 39, 38, 40, 67, 90, 83, 124, 32, 65, 13},
        {37, 39, 126, 40, 67, 90, 83, 88, 32, 65, 13},
        {125, 39, 38, 40, 67, 90, 83, 88, 32, 65, 13},
        // Start or confirm on Pause, on a lock key (Scroll Lock, Num Lock,
        // Caps Lock) or on a key of the number pad alone (5, +, /).
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 19},
        {37, 39, 38, 40, 67, 90, 83, 19, 32, 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 145},
        {37, 39, 38, 40, 67, 90, 83, 144, 32, 65, 13},
        {37, 39, 38, 20, 67, 90, 83, 88, 32, 65, 13},
        {37, 39, 38, 40, 67, 90, 83, 88, 32, 65, 101},
        {37, 39, 38, 40, 67, 90, 83, 107, 32, 65, 13},
        {37, 39, 38, 111, 67, 90, 83, 88, 32, 65, 13},
        {96, 39, 38, 40, 67, 90, 83, 88, 32, 65, 13},
    };
    Options::setDefaultKeys();
    const std::vector<Int> shipped = codes();
    for (const auto& bad : unusable) {
        SCOPED_TRACE(testing::PrintToString(bad));
        std::string text = Options::text();
        // The codes written into the file as a person (or damage) would.
        std::size_t at = 0;
        for (Int code : bad) {
            at = text.find('>', text.find('<', at + 1)) + 1;
            const std::size_t end = text.find('<', at);
            text.replace(at, end - at, std::to_string(code));
            at = text.find('\r', at);
        }
        ASSERT_TRUE(Files::writeUserText("config.xml", text));
        setCodes({});
        traces.clear();
        Notice::clear();
        Options::load();
        EXPECT_EQ(codes(), shipped);
        EXPECT_FALSE(traces.empty());
        ASSERT_EQ(Notice::lines.size(), 1u);
        EXPECT_NE(Notice::lines[0].text.find("standard keys"), std::string::npos);
    }
    // A whole new layout on free keys is the player's to keep, an action on
    // F13 among them for a keyboard that has one; so are the actions no
    // screen needs on the number pad, a lock key or Pause.
    const std::vector<std::vector<Int>> remappings = {
        {65, 68, 87, 83, 74, 75, 73, 76, 32, 124, 13},
        {65, 68, 87, 83, 96, 97, 98, 76, 20, 145, 13},
        {65, 68, 87, 83, 106, 19, 144, 76, 111, 126, 13},
    };
    for (const auto& remapped : remappings) {
        SCOPED_TRACE(testing::PrintToString(remapped));
        setCodes(remapped);
        ASSERT_TRUE(Files::writeUserText("config.xml", Options::text()));
        setCodes({});
        Notice::clear();
        Options::load();
        EXPECT_EQ(codes(), remapped);
        EXPECT_TRUE(Notice::lines.empty());
    }
    // Text that is no number reads as code 0, so it is no key either.
    ASSERT_TRUE(Files::writeUserText("config.xml", std::string(Options::text()).replace(
                                                       Options::text().find("<START>") + 7, 2, "go")));
    setCodes({});
    Notice::clear();
    Options::load();
    EXPECT_EQ(codes(), shipped);
    EXPECT_EQ(Notice::lines.size(), 1u);
    Notice::clear();
}

// F10 and F11 reload and reset the save in the developer build only: an
// action may lie there in a player's build, not in that one.
TEST_F(OptionsTest, TheDeveloperBuildsSaveKeysAreTakenThereAlone) {
    const bool debugMode = Main::debugMode;
    for (Int key : {KeyCodes::F10, KeyCodes::F11}) {
        Options::setDefaultKeys();
        Controller_Keyboard::a_up = key;
        Main::debugMode = false;
        EXPECT_EQ(Options::keyProblem(), "") << key;
        Main::debugMode = true;
        EXPECT_EQ(Options::keyProblem(), "A_UP is " + std::to_string(key) + ", a key the screens take for themselves");
    }
    Main::debugMode = debugMode;
    Options::setDefaultKeys();
}

TEST_F(OptionsTest, AFailedSaveIsToldOnScreen) {
    std::filesystem::create_directories(Files::userRoot() + "config.xml");
    Notice::clear();
    Options::save();
    std::filesystem::remove(Files::userRoot() + "config.xml");
    ASSERT_EQ(Notice::lines.size(), 1u);
    EXPECT_EQ(Notice::lines[0].text, "Your options could not be saved: a folder is in the way.");
    Notice::clear();
}

TEST_F(OptionsTest, LoadsTheShippedBindings) {
    setCodes({});
    Options::load();
    std::vector<Int> shipped = codes();
    Options::setDefaultKeys();
    EXPECT_EQ(shipped, codes());
    EXPECT_EQ(Controller_Keyboard::d_left, 37);
    EXPECT_EQ(Controller_Keyboard::a_down, 'X');
}

TEST_F(OptionsTest, ABadUserCopyFallsBackToTheShippedFileWithATrace) {
    const char* bad[] = {
        "<OPTIONS><D_LEFT>1</D_LEFT>",                              // not well-formed
        "",                                                         // no element at all
        "<OPTIONS><D_LEFT>1</D_LEFT></OPTIONS>",                    // elements missing
    };
    for (const char* text : bad) {
        ASSERT_TRUE(Files::writeUserText("config.xml", text));
        setCodes({});
        traces.clear();
        Options::load();
        EXPECT_EQ(Controller_Keyboard::d_left, 37) << text;
        EXPECT_FALSE(traces.empty()) << text;
    }
}

TEST_F(OptionsTest, WithoutAnyOptionsFileTheDefaultsHold) {
    Assets::setEntries({});
    setCodes({});
    Options::load();
    std::vector<Int> loaded = codes();
    Options::setDefaultKeys();
    EXPECT_EQ(loaded, codes());
    EXPECT_EQ(traces.size(), 2u);
}

TEST_F(OptionsTest, AnElementWithoutTextIsMalformedButOneWithoutDigitsIsZero) {
    std::string error;
    std::string text = Options::text();
    std::string noDigits = text;
    noDigits.replace(noDigits.find("<START>") + 7, noDigits.find("</START>") - noDigits.find("<START>") - 7, "abc");
    setCodes({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    ASSERT_TRUE(Options::parse(noDigits, error)) << error;
    EXPECT_EQ(Controller_Keyboard::start, 0);

    std::string blank = text;
    blank.replace(blank.find("<START>") + 7, blank.find("</START>") - blank.find("<START>") - 7, " \t ");
    setCodes({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    ASSERT_TRUE(Options::parse(blank, error)) << error;
    EXPECT_EQ(Controller_Keyboard::start, 0) << "blanks are text without a leading number";

    std::string empty = text;
    empty.replace(empty.find("<START>") + 7, empty.find("</START>") - empty.find("<START>") - 7, "");
    setCodes({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    EXPECT_FALSE(Options::parse(empty, error));
    EXPECT_EQ(Controller_Keyboard::d_left, 5) << "a rejected file changes nothing";
}

TEST(OptionsParseInt, ReadsIntegersLikeTheOptionsFileNeeds) {
    struct Case {
        const char* text;
        Int value;
    } cases[] = {
        {"37", 37},
        {"  \t\r 88", 88},
        {"+12", 12},
        {"-40", -40},
        {"0x25", 37},
        {"0X25", 37},
        {"0xff", 255},
        {"-0x10", -16},
        {"0x", 0},
        {"0xg", 0},
        {"010", 10},
        {"007", 7},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {" - 5", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"0xFFFFFFFFFF", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(Options::parseInt(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
