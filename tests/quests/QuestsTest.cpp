#include "quests/Quests.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "app/Main.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "support/ReadOnlyFolder.h"
#include "ui/Notice.h"
#include "worldmap/MapPlayer.h"

namespace {

// Read during this file's static initialisation, before any test runs.
const Int TARGET_AT_PROGRAM_START = Quests::QUEST_CRABLANTIS_COLLECT_TARGET;
const Int LIGHTHOUSE_AT_PROGRAM_START = Quests::LEVEL_LIGHTHOUSE;
const Int PORTS_AT_PROGRAM_START = Quests::PORTS;

// Keeps the whole table, the profiles, the map position and the shared
// experience as the test found them, and collects trace lines.
class QuestsTest : public ::testing::Test {
protected:
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> saved;
    std::shared_ptr<PlayerProfile> player1, player2;
    FloatPoint position;
    Int xp = 0;
    Float targetXP = 0;
    std::vector<std::string> traces;

    void SetUp() override {
        for (const auto& name : Quests::names()) saved.emplace_back(name, Quests::getByName(name));
        player1 = Main::player1;
        player2 = Main::player2;
        position = MapPlayer::mapPosition;
        xp = PlayerProfile::xp;
        targetXP = PlayerProfile::targetXP;
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
        std::filesystem::remove_all(Files::userRoot() + "saves");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) Quests::setByName(name, value);
        Main::player1 = player1;
        Main::player2 = player2;
        MapPlayer::mapPosition = position;
        PlayerProfile::xp = xp;
        PlayerProfile::targetXP = targetXP;
        Trace::setSink(nullptr);
        std::filesystem::remove_all(Files::userRoot() + "saves");
    }

    static std::optional<std::string> saveFile(const std::string& slot) {
        return Files::readUserText("saves/save" + slot + ".xml");
    }
    bool traced(const std::string& part) const {
        for (const auto& line : traces) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(QuestsTest, TheNameTableHoldsExactlyTheValuesAndIsCaseSensitive) {
    const auto& names = Quests::names();
    // The 116 values of the table and the three the story's gates added
    // after it (the sand castle, the robot head, the villain's stash).
    EXPECT_EQ(names.size(), 119u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 119u);
    EXPECT_EQ(names.back(), "QUEST_WASTELAND_MRB_STASH");
    EXPECT_EQ(TARGET_AT_PROGRAM_START, 5);
    EXPECT_EQ(LIGHTHOUSE_AT_PROGRAM_START, 0);
    EXPECT_EQ(PORTS_AT_PROGRAM_START, -1);

    // Each name reaches its own static.
    Quests::setByName("LEVEL_PORT_ARENA", 7);
    EXPECT_EQ(Quests::LEVEL_PORT_ARENA, 7);
    Quests::DIAMONDS = 4;
    EXPECT_EQ(std::get<Int>(*Quests::getByName("DIAMONDS")), 4);

    // No value stores 0; an unknown or differently cased name is absent.
    Quests::setByName("DIAMONDS");
    EXPECT_EQ(Quests::DIAMONDS, 0);
    EXPECT_EQ(Quests::getByName("DIAMONDS"), std::optional<Quests::Value>(Int{0}));
    EXPECT_FALSE(Quests::getByName("diamonds").has_value());
    EXPECT_FALSE(Quests::getByName("NO_SUCH_VALUE").has_value());
    Quests::setByName("diamonds", 9);
    Quests::setByName("NO_SUCH_VALUE", 9);
    EXPECT_EQ(Quests::DIAMONDS, 0);

    // The slot takes only a text and the location list only a list.
    Quests::CURRENT_SAVE = "0";
    Quests::setByName("CURRENT_SAVE", 3);
    Quests::setByName("CURRENT_SAVE");
    EXPECT_EQ(Quests::CURRENT_SAVE, "0");
    Quests::setByName("CURRENT_SAVE", std::string("2"));
    EXPECT_EQ(std::get<std::string>(*Quests::getByName("CURRENT_SAVE")), "2");
    Quests::setByName("GIVE_LOCATION", std::vector<std::string>{"PORT"});
    EXPECT_EQ(Quests::GIVE_LOCATION, std::vector<std::string>{"PORT"});

    // giveLocation appends, twice when asked twice, and asks for the banner.
    Quests::SHOW_LOCATION_MAP = 0;
    Quests::giveLocation("PORT");
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"PORT", "PORT"}));
    EXPECT_EQ(Quests::SHOW_LOCATION_MAP, 1);
}

TEST_F(QuestsTest, ResetKeepsTheFiveKeptValuesAndSavesSlotZeroByDefault) {
    for (const auto& name : Quests::names()) Quests::setByName(name, 7);
    Quests::CURRENT_SAVE = "5";
    Quests::GIVE_LOCATION = {"A"};
    MapPlayer::mapPosition = {100, 200};
    PlayerProfile::xp = 33;
    PlayerProfile::targetXP = 80;
    auto oldProfile = std::make_shared<PlayerProfile>();
    Main::player1 = Main::player2 = oldProfile;

    Quests::resetQuests();

    for (const auto& name : Quests::names()) {
        if (name == "CURRENT_SAVE" || name == "GIVE_LOCATION") continue;
        Int expected = name.starts_with("LEVEL_") || name == "GOTO_WHALE" ? -1 : 0;
        if (name == "QUEST_IDLE_OLDMAN" || name == "PORTS" || name == "LEVEL_LIGHTHOUSE" ||
            name == "LEVEL_PORT_ARENA")
            expected = 7;
        EXPECT_EQ(Quests::get(name), expected) << name;
    }
    EXPECT_EQ(Quests::QUEST_CRABLANTIS_COLLECT_TARGET, 0);
    EXPECT_EQ(Quests::CURRENT_SAVE, "5");
    EXPECT_TRUE(Quests::GIVE_LOCATION.empty());
    EXPECT_EQ(MapPlayer::mapPosition, (FloatPoint{0, 0}));
    EXPECT_EQ(PlayerProfile::xp, 33);
    EXPECT_EQ(PlayerProfile::targetXP, 80);
    ASSERT_TRUE(Main::player1 && Main::player2);
    EXPECT_NE(Main::player1, oldProfile);
    EXPECT_NE(Main::player2, oldProfile);
    EXPECT_NE(Main::player1, Main::player2);

    // Slot "0" was written, not the current slot; it carries the kept values.
    EXPECT_FALSE(saveFile("5"));
    auto text = saveFile("0");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(",QUEST_IDLE_OLDMAN,7,"), std::string::npos);
    EXPECT_NE(text->find(",PORTS,7,"), std::string::npos);
    EXPECT_NE(text->find(",LEVEL_LIGHTHOUSE,7,"), std::string::npos);
}

TEST_F(QuestsTest, TheSaveLineIsWrittenByteForByte) {
    Quests::QUEST_IDLE_OLDMAN = 0;
    Quests::PORTS = -1;
    Quests::LEVEL_LIGHTHOUSE = 0;
    Quests::LEVEL_PORT_ARENA = -1;
    Quests::resetQuests("line");
    Quests::GIVE_LOCATION = {"A", "B"};
    Quests::DIAMONDS = 3;
    Quests::LEVEL_101 = 1;
    MapPlayer::mapPosition = {3240, 0.5};
    Main::player1->coins = 12;
    Main::player1->hp = 62.5;
    Main::player1->totalHp = 100;
    Main::player1->level_life = 1;
    Main::player1->level_strength = 2;
    Main::player1->level_rock = 3;
    PlayerProfile::xp = 4;
    PlayerProfile::targetXP = 62.5;
    Quests::save("line");

    const std::string expected =
        "GIVE_LOCATION,A^B,SHOW_LOCATION_MAP,0,DIAMONDS,3,CURRENT_RUBIES,0,QUEST_ROCKETPIECES,0,QUEST_RUBIES,0,"
        "TUTORIAL0,0,TUTORIAL_CALLBACK,0,QUEST_HAT,0,QUEST_FIRSTENTRANCE_TREEVALE,0,QUEST_IDLE_OLDMAN,0,"
        "QUEST_TREEVALE,0,QUEST_TREEVALE_FARMER,0,QUEST_TREEVALE_OLDMAN,0,QUEST_TREEVALE_GIRL,0,"
        "QUEST_LIGHTHOUSE_MOTHER,0,QUEST_LIGHTHOUSE_FOX,0,QUEST_TREEVALE_RTX,0,QUEST_TREEVALE_TALKEDTOFARMER,0,"
        "LEVEL_TREEVALE_ARENA,-1,QUEST_TREEVALE_GIVE_BOSS,0,QUEST_TREEVALE_COLLECT,0,"
        "QUEST_TREEVALE_COLLECT_CURRENT,0,QUEST_TREEVALE_COLLECT_TARGET,0,QUEST_ARENAS,0,QUEST_PIRATE,0,"
        "QUEST_PIRATE_BEARD,0,QUEST_PIRATE_LADY,0,QUEST_PIRATE_WHALE,0,QUEST_PIRATE_WHALE_HAT,0,"
        "QUEST_PIRATE_WHALE_NEW_HAT,0,QUEST_PIRATE_ESCAPE,0,QUEST_PIRATE_SKELETON,0,LEVEL_PORT_BOSS,-1,"
        "QUEST_PIRATE_COLLECT,0,QUEST_PIRATE_COLLECT_CURRENT,0,QUEST_PIRATE_COLLECT_TARGET,0,"
        "QUEST_WASTELAND_COLLECT,0,QUEST_WASTELAND_COLLECT_CURRENT,0,QUEST_WASTELAND_COLLECT_TARGET,0,"
        "QUEST_WASTELAND,0,QUEST_WASTELAND_MRB,0,QUEST_WASTELAND_CARROTHEAD,0,QUEST_WASTELAND_PLANS,0,"
        "QUEST_WASTELAND_SMALLDINO,0,QUEST_WASTELAND_PANCAKE,0,QUEST_WASTELAND_ASSASSINATE,0,"
        "QUEST_WASTELAND_SMALLDINOCONVO,0,QUEST_WASTELAND_KING_DINO,0,QUEST_WASTELAND_OLD_TOAST,0,"
        "QUEST_WASTELAND_YOUNG_TOAST,0,QUEST_CRABLANTIS,0,QUEST_CRABLANTIS_COOK,0,QUEST_CRABLANTIS_COLLECT,0,"
        "QUEST_CRABLANTIS_COLLECT_CURRENT,0,QUEST_CRABLANTIS_COLLECT_TARGET,0,QUEST_CRABLANTIS_SHELLS,0,"
        "QUEST_CRABLANTIS_ESCORT,0,QUEST_CRABLANTIS_ASSASSINATE,0,QUEST_CRABLANTIS_OLD_CRAB,0,"
        "QUEST_MOON_COLLECT,0,QUEST_MOON_COLLECT_CURRENT,0,QUEST_MOON_COLLECT_TARGET,0,"
        "LEVEL_101,1,LEVEL_102,-1,LEVEL_103,-1,LEVEL_104,-1,LEVEL_105,-1,"
        "LEVEL_201,-1,LEVEL_202,-1,LEVEL_203,-1,LEVEL_204,-1,LEVEL_205,-1,"
        "LEVEL_301,-1,LEVEL_302,-1,LEVEL_303,-1,LEVEL_304,-1,LEVEL_305,-1,"
        "LEVEL_401,-1,LEVEL_402,-1,LEVEL_403,-1,LEVEL_404,-1,LEVEL_405,-1,"
        "LEVEL_501,-1,LEVEL_502,-1,LEVEL_503,-1,LEVEL_504,-1,LEVEL_505,-1,LEVEL_601,-1,"
        "LEVEL_TREEVALE,-1,LEVEL_LIGHTHOUSE,0,LEVEL_TREEVALE_BOSS,-1,QUEST_TREEVALE_RUBY_BOX,0,"
        "LEVEL_UBERTOWN,-1,LEVEL_UBER_BOSS,-1,LEVEL_UBER_ARENA,-1,LEVEL_CRABLANTIS_ARENA,-1,"
        "LEVEL_CRABLANTIS_BOSS,-1,LEVEL_CRABLANTIS_STONEY_HEAD,-1,LEVEL_MOON_BOSS,-1,LEVEL_MOON_ARENA,-1,"
        "GOTO_WHALE,-1,PORTS,-1,DIAMOND_ITEM_ONE,0,DIAMOND_ITEM_TWO,0,DIAMOND_ITEM_THREE,0,"
        "DIAMOND_ITEM_FOUR,0,DIAMOND_ITEM_FIVE,0,DIAMOND_ITEM_SIX,0,DIAMOND_ITEM_SEVEN,0,"
        "DIAMOND_ITEM_EIGHT,0,DIAMOND_ITEM_NINE,0,DIAMOND_ITEM_TEN,0,"
        "MAP_LOCATION_X,3240,MAP_LOCATION_Y,0.5,PLAYER_GOLD,12,PLAYER_HP,62.5,PLAYER_HP_TOTAL,100,"
        "PLAYER_XP,4,PLAYER_XP_TARGET,62.5,PLAYER_LEVEL_HEALTH,1,PLAYER_LEVEL_STRENGTH,2,PLAYER_LEVEL_ROCK,3,"
        "LEVEL_PORT,-1,LEVEL_PORT_ARENA,-1,LEVEL_SANDCASTLE,-1,LEVEL_ROBOTHEAD,-1,QUEST_WASTELAND_MRB_STASH,0,"
        "MAP_LOCATION_PLACE,900,";
    EXPECT_EQ(saveFile("line"), expected);
    EXPECT_TRUE(traced("SAVE MAP LOCATION (x=3240, y=0.5)"));

    // Read back: -1 survives, the list returns, floating values lose their
    // fraction but for the map position, which comes back as it was.
    Quests::GIVE_LOCATION = {};
    Quests::GOTO_WHALE = 2;
    PlayerProfile::targetXP = 0;
    MapPlayer::mapPosition = {};
    Quests::load("line");
    EXPECT_EQ(Quests::GIVE_LOCATION, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Quests::GOTO_WHALE, -1);
    EXPECT_EQ(PlayerProfile::targetXP, 62);
    EXPECT_EQ(Main::player1->hp, 62);
    EXPECT_EQ(MapPlayer::mapPosition, (FloatPoint{3240, 0.5}));
    EXPECT_EQ(Main::player1->level_rock, 3);
}

// The world map the token stands on is saved after everything else, and the
// title's Continue opens it: a line without it (written before it was kept)
// or with a place that is no world map is the main map's, whatever an
// earlier game of the run left.
TEST_F(QuestsTest, TheWorldMapOfTheTokenReadsBackAndOlderSavesOpenTheMainMap) {
    for (const Int place : {900, 934, 935}) {
        MapPlayer::mapPlace = place;
        const std::string line = Quests::saveLine();
        EXPECT_TRUE(line.ends_with(",MAP_LOCATION_PLACE," + std::to_string(place) + ",")) << line;
        MapPlayer::mapPlace = 0;
        Quests::loadLine(line);
        EXPECT_EQ(MapPlayer::mapPlace, place);
    }
    const struct {
        const char* what;
        const char* line;
        Int place;
    } lines[] = {
        {"an older save", "QUEST_TREEVALE,2,MAP_LOCATION_X,3000,MAP_LOCATION_Y,680,", 900},
        {"a place that is no world map", "QUEST_TREEVALE,2,MAP_LOCATION_PLACE,913,", 900},
        {"no number", "QUEST_TREEVALE,2,MAP_LOCATION_PLACE,moon,", 900},
        {"Crablantis's map", "QUEST_TREEVALE,2,MAP_LOCATION_PLACE,934,", 934},
    };
    for (const auto& l : lines) {
        MapPlayer::mapPlace = 935;
        Quests::loadLine(l.line);
        EXPECT_EQ(MapPlayer::mapPlace, l.place) << l.what;
    }
    // A new game starts on the main map.
    MapPlayer::mapPlace = 935;
    Quests::resetQuests("fresh");
    EXPECT_EQ(MapPlayer::mapPlace, 900);
}

// The world map's token is saved where it stands, fraction and all, and
// read back to the same double: a quit and a continue, however many, never
// move it.
TEST_F(QuestsTest, TheMapPositionReadsBackExactly) {
    const FloatPoint positions[] = {
        {5160.123456789012, 2680.7000000000003}, {0.1, 1e-7}, {3240, 0.5}, {327679.99999999994, 80.25},
    };
    for (const FloatPoint& position : positions) {
        MapPlayer::mapPosition = position;
        const std::string line = Quests::saveLine();
        MapPlayer::mapPosition = {};
        Quests::loadLine(line);
        EXPECT_EQ(MapPlayer::mapPosition, position) << line.substr(line.find("MAP_LOCATION_X"), 80);
    }
    // Older files and hand-made ones: whole numbers, fractions, exponents,
    // hexadecimal, and numbers out of the map.
    const struct {
        const char* value;
        Float x;
    } read[] = {{"5160", 5160}, {"5160.75", 5160.75}, {" +1.5e2", 150}, {"0x10", 16}, {"12abc", 12},
                {".5", 0.5},   {"-3", 0},           {"1e999", 327680}, {"1e-999", 0}, {"inf", 0},
                {"nan", 0},    {"", 0}};
    for (const auto& r : read) {
        MapPlayer::mapPosition = {7, 7};
        Quests::loadLine(std::string("MAP_LOCATION_X,") + r.value + ",");
        EXPECT_EQ(MapPlayer::mapPosition.x, r.x) << r.value;
    }
}

// One-line save files and what each must leave behind. Before each line the
// table has DIAMONDS 9, QUEST_HAT 9, LEVEL_PORT 9, GIVE_LOCATION ["OLD"],
// map position (5, 5) and CURRENT_SAVE "0".
struct LoadCase {
    const char* what;
    const char* line;
    Int diamonds;
    Int hat;
    std::vector<std::string> locations;
    Float mapX;
    Int levelPort = 9;
};

TEST_F(QuestsTest, OneLineFilesLoadAsTheReaderSays) {
    const std::vector<LoadCase> cases = {
        {"hexadecimal", "DIAMONDS,0x10,QUEST_HAT,0X1f,", 16, 31, {"OLD"}, 5},
        {"hexadecimal without digits gives no number", "DIAMONDS,0x,QUEST_HAT,-0x2,", 0, -2, {"OLD"}, 5},
        {"a value keeps its leading digits, the map position its fraction and exponent",
         "DIAMONDS,62.5,MAP_LOCATION_X,1.25e+2,", 62, 9, {"OLD"}, 125},
        {"a negative value", "DIAMONDS,-1,", -1, 9, {"OLD"}, 5},
        {"no digits give 0", "DIAMONDS,abc,MAP_LOCATION_X,,", 0, 9, {"OLD"}, 0},
        {"EMPTY empties the list", "GIVE_LOCATION,EMPTY,", 9, 9, {}, 5},
        {"^ separates names", "GIVE_LOCATION,A^B^,", 9, 9, {"A", "B", ""}, 5},
        {"cut after a key: the key gets no value", "DIAMONDS,5,QUEST_HAT", 5, 0, {"OLD"}, 5},
        {"cut after the list key: one empty name", "GIVE_LOCATION", 9, 9, {""}, 5},
        {"unknown keys are skipped", "NOT_IN_THE_TABLE,5,DIAMONDS,2,diamonds,3,", 2, 9, {"OLD"}, 5},
        {"the later duplicate wins", "DIAMONDS,1,DIAMONDS,2,", 2, 9, {"OLD"}, 5},
        {"the slot is not set by a file", "CURRENT_SAVE,../../etc/x,", 9, 9, {"OLD"}, 5},
        {"the ports are read when present", "LEVEL_PORT,0,", 9, 9, {"OLD"}, 5, 0},
        {"empty text changes nothing", "", 9, 9, {"OLD"}, 5},
        {"huge numbers end at the edge of the quest range", "DIAMONDS,99999999999999,QUEST_HAT,-0xFFFFFFFFFFFF,",
         1000000, -1000000, {"OLD"}, 5},
    };
    for (const auto& c : cases) {
        Quests::DIAMONDS = 9;
        Quests::QUEST_HAT = 9;
        Quests::LEVEL_PORT = 9;
        Quests::GIVE_LOCATION = {"OLD"};
        Quests::CURRENT_SAVE = "0";
        MapPlayer::mapPosition = {5, 5};
        Files::writeUserText("saves/savecase.xml", c.line);
        // Read from the file alone, a value comes out as the loader sets it
        // (the title asks this way whether there is a game to continue).
        EXPECT_EQ(Quests::savedValue("case", "DIAMONDS").value_or(9), c.diamonds) << c.what;
        EXPECT_EQ(Quests::savedValue("case", "QUEST_HAT").value_or(9), c.hat) << c.what;
        // The reader itself: a file cut short is not read at all, but set
        // aside (UnusableSavesAreSetAsideWholeAndTold).
        Quests::loadLine(c.line);
        EXPECT_EQ(Quests::DIAMONDS, c.diamonds) << c.what;
        EXPECT_EQ(Quests::QUEST_HAT, c.hat) << c.what;
        EXPECT_EQ(Quests::GIVE_LOCATION, c.locations) << c.what;
        EXPECT_EQ(MapPlayer::mapPosition.x, c.mapX) << c.what;
        EXPECT_EQ(Quests::LEVEL_PORT, c.levelPort) << c.what;
        EXPECT_EQ(Quests::CURRENT_SAVE, "0") << c.what;
    }
}

// A save that is there but cannot be used is not read: it is renamed aside
// as it is (a file with its bytes, a link or a folder as the entry it is),
// never replacing an earlier one, and the player is told what was wrong and
// where the file is. Saves that can be used, also hand-made ones with keys
// of a later version or a line end, stay and load.
TEST_F(QuestsTest, UnusableSavesAreSetAsideWholeAndTold) {
    namespace fs = std::filesystem;
    const fs::path saves = fs::path(Files::userRoot()) / "saves";
    const fs::path file = saves / "save0.xml";
    const fs::path aside = saves / "save0.xml.unusable";
    Quests::resetQuests("whole");
    const std::string whole = *saveFile("whole");
    auto put = [&](const std::string& text) {
        fs::create_directories(saves);
        std::ofstream(file, std::ios::binary) << text;
    };
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
        fs::file_type kept;
    } unusable[] = {
        {"cut in a value", [&] { put(whole.substr(0, whole.find("PLAYER_GOLD") + 13)); }, "cut short",
         fs::file_type::regular},
        {"cut after a key", [&] { put("DIAMONDS,5,QUEST_HAT,"); }, "cut short", fs::file_type::regular},
        {"a whole save cut at a comma", [&] { put(whole.substr(0, whole.find("PLAYER_GOLD"))); }, "cut short",
         fs::file_type::regular},
        // With its first entry alone nothing of its length tells; its
        // content does: neither the player's numbers nor the tutorial's.
        {"a save cut right after its first pair", [&] { put("GIVE_LOCATION,102^102,"); }, "cut short",
         fs::file_type::regular},
        {"a save cut right after its first pair, emptied", [&] { put("GIVE_LOCATION,EMPTY,\n"); }, "cut short",
         fs::file_type::regular},
        {"binary", [&] { put(std::string("DIAMONDS,\x01\xff\x7f,", 13)); }, "garbled", fs::file_type::regular},
        {"no key the game knows", [&] { put("hello,world,"); }, "garbled", fs::file_type::regular},
        {"empty", [&] { put("\r\n"); }, "empty", fs::file_type::regular},
        {"over the cap", [&] { put(std::string(Files::SMALL_USER_FILE + 1, ',')); }, "too large",
         fs::file_type::regular},
        {"a link", [&] { fs::create_directories(saves); fs::create_symlink("/dev/zero", file); }, "a link",
         fs::file_type::symlink},
        {"a folder", [&] { fs::create_directories(file / "inside"); }, "a folder", fs::file_type::directory},
        {"a pipe", [&] { fs::create_directories(saves); mkfifo(file.c_str(), 0644); }, "not a regular file",
         fs::file_type::fifo},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.what);
        fs::remove_all(saves);
        c.make();
        const std::string before = fs::is_regular_file(fs::symlink_status(file)) ? *Files::readText(file.string()) : "";
        Notice::clear();
        Quests::DIAMONDS = 9;
        Quests::load("0");
        EXPECT_EQ(Quests::DIAMONDS, 9) << "something of it was taken in";
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        EXPECT_EQ(fs::symlink_status(aside).type(), c.kept);
        if (c.kept == fs::file_type::regular) { EXPECT_EQ(*Files::readText(aside.string()), before); }
        ASSERT_EQ(Notice::lines.size(), 1u);
        EXPECT_EQ(Notice::lines[0].text,
                  std::string("Your save could not be used (") + c.reason + "): kept as saves/save0.xml.unusable.");
        EXPECT_TRUE(traced("the save saves/save0.xml cannot be used"));
    }
    // A second unusable save takes the next name and leaves the first.
    put("DIAMONDS,");
    EXPECT_TRUE(Quests::setAsideUnusable("0"));
    EXPECT_EQ(*Files::readText((saves / "save0.xml.unusable-2").string()), "DIAMONDS,");
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));

    // What the game writes with locations to reveal, after the tutorial.
    Quests::GIVE_LOCATION = {"102", "102"};
    Quests::TUTORIAL0 = 4;
    Quests::DIAMONDS = 3;
    Quests::save("later");
    const std::string later = *saveFile("later");
    const std::pair<std::string, Int> usable[] = {
        {whole, 0},
        {whole + "\r\n", 0},
        {later, 3},
        {"DIAMONDS,4,FROM_A_LATER_VERSION,1,", 4},
        {"GIVE_LOCATION,EMPTY,TUTORIAL0,4,", 9},
    };
    for (const auto& [text, diamonds] : usable) {
        put(text);
        Notice::clear();
        Quests::DIAMONDS = 9;
        Quests::load("0");
        EXPECT_TRUE(fs::exists(file)) << text;
        EXPECT_TRUE(Notice::lines.empty()) << text;
        EXPECT_EQ(Quests::DIAMONDS, diamonds) << text;
    }
    Notice::clear();
}

// A save that cannot be used and cannot be set aside either (its folder
// read-only, or its name too long for the name it would be kept under)
// stays where it is: the game does not take it in and does not write over
// it, and the player is told the progress is not saved. Once it can be set
// aside, the next save does so and is written.
TEST_F(QuestsTest, AnUnusableSaveThatCannotBeSetAsideIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    const fs::path saves = fs::path(Files::userRoot()) / "saves";
    const std::string damaged = "GIVE_LOCATION,102^102,TUTORIAL0,4,PLAYER_GO";
    const struct {
        const char* what;
        std::string slot;
        bool readOnly;
    } cases[] = {
        {"a read-only folder", "0", true},
        {"a name too long to be kept under another", std::string(240, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(saves);
        const fs::path file = saves / ("save" + c.slot + ".xml");
        fs::create_directories(saves);
        std::ofstream(file, std::ios::binary) << damaged;
        Notice::clear();
        {
            std::optional<ReadOnlyFolder> readOnly;
            if (c.readOnly) {
                ASSERT_TRUE(readOnly.emplace(saves).inForce());
            }
            Quests::DIAMONDS = 9;
            Quests::load(c.slot);
            EXPECT_EQ(Quests::DIAMONDS, 9) << "something of it was taken in";
            EXPECT_TRUE(Quests::unusableInTheWay(c.slot));
            Quests::DIAMONDS = 5;
            Quests::save(c.slot);
            Quests::resetQuests(c.slot);
        }
        EXPECT_EQ(*Files::readText(file.string()), damaged) << "the unusable save was written over";
        EXPECT_EQ(std::count_if(Notice::lines.begin(), Notice::lines.end(),
                                [](const Notice::Line& line) {
                                    return line.text ==
                                           "Your progress is not saved: the unusable save could not be set aside "
                                           "and is kept as it is.";
                                }),
                  1);
        EXPECT_TRUE(traced("not writing over the unusable"));
    }
    // The folder writable again: the save sets the file aside and is written.
    const fs::path file = saves / "save0.xml";
    std::ofstream(file, std::ios::binary) << damaged;
    Quests::DIAMONDS = 5;
    Quests::save("0");
    EXPECT_EQ(Files::readText((saves / "save0.xml.unusable").string()).value_or(""), damaged);
    EXPECT_EQ(Quests::savedValue("0", "DIAMONDS"), 5);
    EXPECT_FALSE(Quests::unusableInTheWay("0"));
    Notice::clear();
}

// The wastes' later sets are revealed by Ubertown's talks; a save whose
// story has passed such a talk while its set is hidden (written before the
// talk revealed it) has the set queued once, in the story's order; a set
// already shown or already queued is left alone.
TEST_F(QuestsTest, ASaveThatPassedAWastesRevealWithItsSetHiddenHasTheSetQueued) {
    const char* hidden = "LEVEL_302,-1,LEVEL_303,-1,LEVEL_304,-1,LEVEL_305,-1,";
    const struct {
        const char* what;
        std::string line;
        std::vector<std::string> queued;
    } cases[] = {
        {"the fireworks set off", std::string("GIVE_LOCATION,EMPTY,QUEST_WASTELAND_SMALLDINO,2,") + hidden, {}},
        {"the small dinosaur out", std::string("GIVE_LOCATION,EMPTY,QUEST_WASTELAND_SMALLDINO,3,") + hidden, {"302"}},
        {"the mainframe gone in the old stubs, the engineer not yet thanked",
         std::string("GIVE_LOCATION,EMPTY,QUEST_WASTELAND_SMALLDINO,3,QUEST_WASTELAND_ASSASSINATE,4,") + hidden,
         {"302", "303"}},
        {"thanked, the pet home",
         std::string("GIVE_LOCATION,EMPTY,QUEST_WASTELAND_SMALLDINO,3,QUEST_WASTELAND_ASSASSINATE,5,"
                     "QUEST_WASTELAND_YOUNG_TOAST,3,") + hidden,
         {"302", "303", "304", "305"}},
        {"already queued", std::string("GIVE_LOCATION,302,QUEST_WASTELAND_SMALLDINO,3,") + hidden, {"302"}},
        {"already shown",
         "GIVE_LOCATION,EMPTY,QUEST_WASTELAND_SMALLDINO,3,QUEST_WASTELAND_ASSASSINATE,1,LEVEL_302,1,LEVEL_303,0,",
         {}},
    };
    for (const auto& c : cases) {
        Quests::QUEST_WASTELAND_SMALLDINO = Quests::QUEST_WASTELAND_ASSASSINATE = Quests::QUEST_WASTELAND_YOUNG_TOAST = 0;
        Quests::loadLine(c.line);
        EXPECT_EQ(Quests::GIVE_LOCATION, c.queued) << c.what;
    }
}

// Crablantis's sets after the reef are revealed by the cook (the feast, the
// old crab home, the foreman beaten) and the last by the talker at the end
// of the sunken road; a save past such a step with the set hidden has it
// queued once, in the story's order.
TEST_F(QuestsTest, ASaveThatPassedACrablantisRevealWithItsSetHiddenHasTheSetQueued) {
    const char* hidden = "LEVEL_402,-1,LEVEL_403,-1,LEVEL_404,-1,LEVEL_405,-1,";
    const struct {
        const char* what;
        std::string line;
        std::vector<std::string> queued;
    } cases[] = {
        {"the ingredients found, the feast not cooked",
         std::string("GIVE_LOCATION,EMPTY,QUEST_CRABLANTIS_COLLECT,2,") + hidden, {}},
        {"the feast cooked", std::string("GIVE_LOCATION,EMPTY,QUEST_CRABLANTIS_COOK,1,") + hidden, {"402"}},
        {"the old crab found, not yet home",
         std::string("GIVE_LOCATION,EMPTY,QUEST_CRABLANTIS_COOK,1,QUEST_CRABLANTIS_OLD_CRAB,2,") + hidden, {"402"}},
        {"the old crab home, the foreman beaten and thanked",
         std::string("GIVE_LOCATION,EMPTY,QUEST_CRABLANTIS_COOK,1,QUEST_CRABLANTIS_OLD_CRAB,3,"
                     "QUEST_CRABLANTIS_ASSASSINATE,3,") + hidden,
         {"402", "403", "404"}},
        {"the foreman beaten, not yet thanked",
         "GIVE_LOCATION,EMPTY,QUEST_CRABLANTIS_COOK,1,QUEST_CRABLANTIS_OLD_CRAB,3,QUEST_CRABLANTIS_ASSASSINATE,2,"
         "LEVEL_402,1,LEVEL_403,1,LEVEL_404,-1,LEVEL_405,-1,",
         {}},
        {"the sunken road finished",
         "GIVE_LOCATION,EMPTY,QUEST_CRABLANTIS_COOK,1,QUEST_CRABLANTIS_OLD_CRAB,3,QUEST_CRABLANTIS_ASSASSINATE,3,"
         "LEVEL_402,1,LEVEL_403,1,LEVEL_404,1,LEVEL_405,-1,",
         {"405"}},
        {"already queued", std::string("GIVE_LOCATION,402,QUEST_CRABLANTIS_COOK,1,") + hidden, {"402"}},
        {"already shown",
         "GIVE_LOCATION,EMPTY,QUEST_CRABLANTIS_COOK,1,QUEST_CRABLANTIS_OLD_CRAB,3,LEVEL_402,1,LEVEL_403,0,", {}},
    };
    for (const auto& c : cases) {
        Quests::QUEST_CRABLANTIS_COLLECT = Quests::QUEST_CRABLANTIS_COOK = Quests::QUEST_CRABLANTIS_OLD_CRAB = 0;
        Quests::QUEST_CRABLANTIS_ASSASSINATE = 0;
        Quests::loadLine(c.line);
        EXPECT_EQ(Quests::GIVE_LOCATION, c.queued) << c.what;
    }
}

// The sand castle, the robot head and the villain's stash came after the
// save line's first form: a line that carries them sets them; an older one
// opens the two places as far as its story has come, and its stash is still
// to give. A line of no known value changes nothing.
TEST_F(QuestsTest, SavesWithoutTheStorysLaterValuesOpenThePlacesTheirStoryHasReached) {
    const struct {
        const char* what;
        const char* line;
        Int sandcastle, robothead, stash;
    } cases[] = {
        {"a new game's", "QUEST_PIRATE,0,QUEST_PIRATE_ESCAPE,0,LEVEL_PORT_BOSS,-1,", -1, -1, 0},
        {"escaped to the sand castle", "QUEST_PIRATE_ESCAPE,1,QUEST_PIRATE,0,", 0, -1, 0},
        {"welcomed by the rock dad", "QUEST_PIRATE_ESCAPE,1,QUEST_PIRATE,1,", 1, -1, 0},
        {"the harbour boss beaten", "QUEST_PIRATE,8,LEVEL_PORT_BOSS,1,QUEST_WASTELAND_MRB,0,", 1, 0, 0},
        {"greeted at the robot head", "QUEST_PIRATE,8,LEVEL_PORT_BOSS,1,QUEST_WASTELAND_MRB,2,", 1, 1, 0},
        {"carried", "QUEST_PIRATE,8,LEVEL_SANDCASTLE,-1,LEVEL_ROBOTHEAD,0,QUEST_WASTELAND_MRB_STASH,1,", -1, 0, 1},
        {"no known value", "NOT_A_KEY,1,", 7, 7, 7},
    };
    for (const auto& c : cases) {
        Quests::QUEST_PIRATE = Quests::QUEST_PIRATE_ESCAPE = Quests::QUEST_WASTELAND_MRB = 0;
        Quests::LEVEL_PORT_BOSS = -1;
        Quests::LEVEL_SANDCASTLE = Quests::LEVEL_ROBOTHEAD = Quests::QUEST_WASTELAND_MRB_STASH = 7;
        Quests::loadLine(c.line);
        EXPECT_EQ(Quests::LEVEL_SANDCASTLE, c.sandcastle) << c.what;
        EXPECT_EQ(Quests::LEVEL_ROBOTHEAD, c.robothead) << c.what;
        EXPECT_EQ(Quests::QUEST_WASTELAND_MRB_STASH, c.stash) << c.what;
    }
}

// The pirate coast's sets are revealed by talks; a save whose story has
// passed such a talk while its set is hidden (written before the talk
// revealed it) has the set queued once, in the story's order; a set already
// shown or already queued is left alone.
TEST_F(QuestsTest, ASaveThatPassedACoastRevealWithItsSetHiddenHasTheSetQueued) {
    const char* hidden = "LEVEL_202,-1,LEVEL_203,-1,LEVEL_204,-1,LEVEL_205,-1,LEVEL_PORT_BOSS,-1,";
    const struct {
        const char* what;
        std::string line;
        std::vector<std::string> queued;
    } cases[] = {
        {"the dad just rescued", std::string("GIVE_LOCATION,EMPTY,QUEST_PIRATE,6,") + hidden, {}},
        {"the sand quest running", std::string("GIVE_LOCATION,EMPTY,QUEST_PIRATE,7,") + hidden, {"202"}},
        {"the castle mended, the parrot home, the rum found",
         std::string("GIVE_LOCATION,EMPTY,QUEST_PIRATE,8,QUEST_PIRATE_BEARD,3,QUEST_PIRATE_LADY,2,") + hidden,
         {"202", "203", "204", "205"}},
        {"the harbour road done", "GIVE_LOCATION,EMPTY,QUEST_PIRATE,8,LEVEL_202,1,LEVEL_203,1,LEVEL_204,1,LEVEL_205,1,"
                                  "LEVEL_PORT_BOSS,-1,QUEST_PIRATE_BEARD,3,QUEST_PIRATE_LADY,2,",
         {"PORT_BOSS"}},
        {"already queued", std::string("GIVE_LOCATION,202,QUEST_PIRATE,7,") + hidden, {"202"}},
        {"already shown", "GIVE_LOCATION,EMPTY,QUEST_PIRATE,8,LEVEL_202,0,LEVEL_203,1,LEVEL_PORT_BOSS,0,", {}},
    };
    for (const auto& c : cases) {
        Quests::QUEST_PIRATE = Quests::QUEST_PIRATE_BEARD = Quests::QUEST_PIRATE_LADY = 0;
        Quests::loadLine(c.line);
        EXPECT_EQ(Quests::GIVE_LOCATION, c.queued) << c.what;
    }
}

// The moon's first two sets are revealed by the ghost's talks; a save whose
// story has passed them (written before the ghost revealed the sets) has
// them queued once as it is loaded. The later sets need no such rule: the
// ghost shows each whenever the set before it is finished.
TEST_F(QuestsTest, ASaveThatPassedTheGhostsTalksWithItsSetHiddenHasTheSetQueued) {
    const char* hidden = "LEVEL_501,-1,LEVEL_502,-1,";
    const struct {
        const char* what;
        std::string line;
        std::vector<std::string> queued;
    } cases[] = {
        {"a new moon", std::string("GIVE_LOCATION,EMPTY,QUEST_MOON_COLLECT,0,") + hidden, {}},
        {"the coins sought", std::string("GIVE_LOCATION,EMPTY,QUEST_MOON_COLLECT,1,") + hidden, {"501"}},
        {"the coins found", std::string("GIVE_LOCATION,EMPTY,QUEST_MOON_COLLECT,2,") + hidden, {"501"}},
        {"the ghost at rest", std::string("GIVE_LOCATION,EMPTY,QUEST_MOON_COLLECT,3,") + hidden, {"501", "502"}},
        {"already queued", std::string("GIVE_LOCATION,501,QUEST_MOON_COLLECT,1,") + hidden, {"501"}},
        {"already shown", "GIVE_LOCATION,EMPTY,QUEST_MOON_COLLECT,3,LEVEL_501,1,LEVEL_502,0,", {}},
    };
    for (const auto& c : cases) {
        Quests::QUEST_MOON_COLLECT = 0;
        Quests::loadLine(c.line);
        EXPECT_EQ(Quests::GIVE_LOCATION, c.queued) << c.what;
    }
}

// The moon's arena, the last fight, waits for every moon set that has maps
// to be finished; a set still to be made holds nothing shut. The count is
// read like a quest value and never saved.
TEST_F(QuestsTest, TheMoonSetsLeftCountTheShippedMoonSetsNotYetFinished) {
    const struct {
        std::vector<Int> shipped, finished;
        Int left;
    } cases[] = {
        {{}, {}, 0},
        {{1, 2}, {}, 2},
        {{1, 2}, {1}, 1},
        {{1, 2}, {1, 2}, 0},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4}, 1},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 0},
    };
    Int* finishedValue[] = {&Quests::LEVEL_501, &Quests::LEVEL_502, &Quests::LEVEL_503, &Quests::LEVEL_504,
                            &Quests::LEVEL_505};
    for (const auto& c : cases) {
        std::vector<Assets::Entry> entries;
        for (Int set : c.shipped) {
            const std::string id = "levels/5-" + std::to_string(set) + "/map1.map";
            entries.push_back({id, id, Assets::Kind::Text});
        }
        Assets::setEntries(entries);
        for (Int* value : finishedValue) *value = 0;
        for (Int set : c.finished) *finishedValue[set - 1] = 1;
        EXPECT_EQ(Quests::moonSetsLeft(), c.left) << c.shipped.size() << " shipped, " << c.finished.size() << " done";
        EXPECT_EQ(Quests::getByName("MOON_SETS_LEFT"), std::optional<Quests::Value>(Quests::Value{c.left}));
    }
    Assets::init();
    const auto& names = Quests::names();
    EXPECT_EQ(std::find(names.begin(), names.end(), "MOON_SETS_LEFT"), names.end()) << "never saved";
}

TEST_F(QuestsTest, AMissingFileOrARefusedSlotChangesNothingButMakesTheProfiles) {
    Main::player1 = Main::player2 = nullptr;
    Quests::DIAMONDS = 9;
    EXPECT_EQ(Quests::savedValue("nothing", "DIAMONDS"), std::nullopt);
    EXPECT_EQ(Quests::savedValue("../escape", "DIAMONDS"), std::nullopt);
    Quests::load("nothing");
    EXPECT_EQ(Quests::DIAMONDS, 9);
    EXPECT_TRUE(Main::player1 && Main::player2);

    // A slot that is not a plain file-name part never reaches the disk.
    for (const std::string slot : {"../escape", "a/b", "", "x.y"}) {
        traces.clear();
        Quests::save(slot);
        Quests::load(slot);
        EXPECT_TRUE(traced("refused the save slot")) << slot;
        EXPECT_EQ(Quests::DIAMONDS, 9);
    }
    EXPECT_FALSE(std::filesystem::exists(Files::userRoot() + "escape.xml"));
    EXPECT_FALSE(std::filesystem::exists(Files::userRoot() + "saves"));
}

TEST_F(QuestsTest, AFailedWriteIsTracedToldOnScreenAndPlayGoesOn) {
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(Files::userRoot() + "saves/saveblocked.xml/inside");
    Notice::clear();
    Quests::save("blocked");
    EXPECT_TRUE(traced("could not write saves/saveblocked.xml"));
    ASSERT_EQ(Notice::lines.size(), 1u);
    EXPECT_EQ(Notice::lines[0].text, "Your progress could not be saved: a folder is in the way.");
    Notice::clear();
}

// Every number of a save is brought into the range its use needs, so that
// no later arithmetic on it (a level's + 1, coins added, experience scaled)
// can overflow.
TEST_F(QuestsTest, AbsurdSaveValuesAreBroughtIntoRange) {
    struct Case {
        const char* line;
        Int life, strength, rock, coins, xp;
        Float hp, totalHp, targetXP, mapX, mapY;
        Int collected;
    };
    const Case cases[] = {
        {"PLAYER_LEVEL_HEALTH,2147483647,PLAYER_LEVEL_STRENGTH,99999999999,PLAYER_LEVEL_ROCK,14,PLAYER_GOLD,-5,"
         "PLAYER_XP,2147483647,PLAYER_HP,nan,PLAYER_HP_TOTAL,-inf,PLAYER_XP_TARGET,1e+300,MAP_LOCATION_X,1000000,"
         "MAP_LOCATION_Y,-1000000,QUEST_TREEVALE_COLLECT_CURRENT,2147483647,",
         13, 13, 13, 0, 99999999, 0, 0, 50, 327680, 0, 1000000},
        {"PLAYER_LEVEL_HEALTH,-2147483648,PLAYER_LEVEL_STRENGTH,-1,PLAYER_LEVEL_ROCK,7,PLAYER_GOLD,2147483647,"
         "PLAYER_XP,-3,PLAYER_HP,99999999,PLAYER_HP_TOTAL,27,PLAYER_XP_TARGET,99999999999,MAP_LOCATION_X,5200,"
         "MAP_LOCATION_Y,2280,QUEST_TREEVALE_COLLECT_CURRENT,-99999999999,",
         0, 0, 7, 99999999, 0, 1000, 27, 1000000, 5200, 2280, -1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Files::writeUserText("saves/saveabsurd.xml", c.line);
        Quests::load("absurd");
        const PlayerProfile& p = *Main::player1;
        EXPECT_EQ(p.level_life, c.life);
        EXPECT_EQ(p.level_strength, c.strength);
        EXPECT_EQ(p.level_rock, c.rock);
        EXPECT_EQ(p.coins, c.coins);
        EXPECT_EQ(PlayerProfile::xp, c.xp);
        EXPECT_EQ(p.hp, c.hp);
        EXPECT_EQ(p.totalHp, c.totalHp);
        EXPECT_EQ(PlayerProfile::targetXP, c.targetXP);
        EXPECT_EQ(MapPlayer::mapPosition, (FloatPoint{c.mapX, c.mapY}));
        EXPECT_EQ(Quests::QUEST_TREEVALE_COLLECT_CURRENT, c.collected);
    }
    // A queue of more locations to reveal than the world map could ever have
    // (in a save that says how far the tutorial has come: with its first
    // entry alone it would be one cut short).
    std::string many = "GIVE_LOCATION,";
    for (int i = 0; i < 5000; ++i) many += "treevale^";
    Files::writeUserText("saves/saveabsurd.xml", many + ",TUTORIAL0,4,");
    Quests::load("absurd");
    EXPECT_EQ(Quests::GIVE_LOCATION.size(), 256u);
}

}  // namespace
