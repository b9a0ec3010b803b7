#include "quests/Quests.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <memory>
#include <utility>

#include "app/Main.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "ui/Notice.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "worldmap/MapPlayer.h"

// Values at program start.
std::string Quests::CURRENT_SAVE = "0";
std::vector<std::string> Quests::GIVE_LOCATION;
Int Quests::TUTORIAL0 = 0;
Int Quests::TUTORIAL_CALLBACK = 0;
Int Quests::DIAMONDS = 0;
Int Quests::QUEST_RUBIES = 0;
Int Quests::DIAMOND_ITEM_ONE = 0;
Int Quests::DIAMOND_ITEM_TWO = 0;
Int Quests::DIAMOND_ITEM_THREE = 0;
Int Quests::DIAMOND_ITEM_FOUR = 0;
Int Quests::DIAMOND_ITEM_FIVE = 0;
Int Quests::DIAMOND_ITEM_SIX = 0;
Int Quests::DIAMOND_ITEM_SEVEN = 0;
Int Quests::DIAMOND_ITEM_EIGHT = 0;
Int Quests::DIAMOND_ITEM_NINE = 0;
Int Quests::DIAMOND_ITEM_TEN = 0;
Int Quests::QUEST_ROCKETPIECES = 0;
Int Quests::CURRENT_RUBIES = 0;
Int Quests::QUEST_HAT = 0;
Int Quests::QUEST_FIRSTENTRANCE_TREEVALE = 0;
Int Quests::QUEST_IDLE_OLDMAN = 0;
Int Quests::QUEST_TREEVALE = 0;
Int Quests::QUEST_TREEVALE_FARMER = 0;
Int Quests::QUEST_TREEVALE_OLDMAN = 0;
Int Quests::QUEST_TREEVALE_GIRL = 0;
Int Quests::QUEST_TREEVALE_RUBY_BOX = 0;
Int Quests::QUEST_LIGHTHOUSE_MOTHER = 0;
Int Quests::QUEST_LIGHTHOUSE_FOX = 0;
Int Quests::QUEST_TREEVALE_GIVE_BOSS = 0;
Int Quests::QUEST_TREEVALE_RTX = 0;
Int Quests::QUEST_TREEVALE_TALKEDTOFARMER = 0;
Int Quests::QUEST_TREEVALE_COLLECT = 0;
Int Quests::QUEST_TREEVALE_COLLECT_CURRENT = 0;
Int Quests::QUEST_TREEVALE_COLLECT_TARGET = 0;
Int Quests::QUEST_ARENAS = 0;
Int Quests::QUEST_PIRATE = 0;
Int Quests::QUEST_PIRATE_WHALE = 0;
Int Quests::QUEST_PIRATE_WHALE_HAT = 0;
Int Quests::QUEST_PIRATE_WHALE_NEW_HAT = 0;
Int Quests::QUEST_PIRATE_LADY = 0;
Int Quests::QUEST_PIRATE_BEARD = 0;
Int Quests::QUEST_PIRATE_ESCAPE = 0;
Int Quests::QUEST_PIRATE_SKELETON = 0;
Int Quests::QUEST_PIRATE_COLLECT = 0;
Int Quests::QUEST_PIRATE_COLLECT_CURRENT = 0;
Int Quests::QUEST_PIRATE_COLLECT_TARGET = 0;
Int Quests::QUEST_WASTELAND = 0;
Int Quests::QUEST_WASTELAND_MRB = 0;
Int Quests::QUEST_WASTELAND_CARROTHEAD = 0;
Int Quests::QUEST_WASTELAND_PLANS = 0;
Int Quests::QUEST_WASTELAND_PANCAKE = 0;
Int Quests::QUEST_WASTELAND_SMALLDINO = 0;
Int Quests::QUEST_WASTELAND_ASSASSINATE = 0;
Int Quests::QUEST_WASTELAND_SMALLDINOCONVO = 0;
Int Quests::QUEST_WASTELAND_KING_DINO = 0;
Int Quests::QUEST_WASTELAND_OLD_TOAST = 0;
Int Quests::QUEST_WASTELAND_YOUNG_TOAST = 0;
Int Quests::QUEST_WASTELAND_COLLECT = 0;
Int Quests::QUEST_WASTELAND_COLLECT_CURRENT = 0;
Int Quests::QUEST_WASTELAND_COLLECT_TARGET = 0;
Int Quests::QUEST_CRABLANTIS = 0;
Int Quests::QUEST_CRABLANTIS_COOK = 0;
Int Quests::QUEST_CRABLANTIS_COLLECT = 0;
Int Quests::QUEST_CRABLANTIS_COLLECT_CURRENT = 0;
Int Quests::QUEST_CRABLANTIS_COLLECT_TARGET = 5;
Int Quests::QUEST_CRABLANTIS_SHELLS = 0;
Int Quests::QUEST_CRABLANTIS_ESCORT = 0;
Int Quests::QUEST_CRABLANTIS_ASSASSINATE = 0;
Int Quests::QUEST_CRABLANTIS_OLD_CRAB = 0;
Int Quests::QUEST_MOON_COLLECT = 0;
Int Quests::QUEST_MOON_COLLECT_CURRENT = 0;
Int Quests::QUEST_MOON_COLLECT_TARGET = 0;
Int Quests::GOTO_WHALE = -1;
Int Quests::SHOW_LOCATION_MAP = 0;
Int Quests::LEVEL_101 = -1;
Int Quests::LEVEL_102 = -1;
Int Quests::LEVEL_103 = -1;
Int Quests::LEVEL_104 = -1;
Int Quests::LEVEL_105 = -1;
Int Quests::LEVEL_201 = -1;
Int Quests::LEVEL_202 = -1;
Int Quests::LEVEL_203 = -1;
Int Quests::LEVEL_204 = -1;
Int Quests::LEVEL_205 = -1;
Int Quests::LEVEL_301 = -1;
Int Quests::LEVEL_302 = -1;
Int Quests::LEVEL_303 = -1;
Int Quests::LEVEL_304 = -1;
Int Quests::LEVEL_305 = -1;
Int Quests::LEVEL_401 = -1;
Int Quests::LEVEL_402 = -1;
Int Quests::LEVEL_403 = -1;
Int Quests::LEVEL_404 = -1;
Int Quests::LEVEL_405 = -1;
Int Quests::LEVEL_501 = -1;
Int Quests::LEVEL_502 = -1;
Int Quests::LEVEL_503 = -1;
Int Quests::LEVEL_504 = -1;
Int Quests::LEVEL_505 = -1;
Int Quests::LEVEL_601 = -1;
Int Quests::PORTS = -1;
Int Quests::LEVEL_TREEVALE = -1;
Int Quests::LEVEL_TREEVALE_ARENA = -1;
Int Quests::LEVEL_LIGHTHOUSE = 0;
Int Quests::LEVEL_TREEVALE_BOSS = -1;
Int Quests::LEVEL_PORT = -1;
Int Quests::LEVEL_PORT_ARENA = -1;
Int Quests::LEVEL_PORT_BOSS = -1;
Int Quests::LEVEL_UBERTOWN = -1;
Int Quests::LEVEL_UBER_ARENA = -1;
Int Quests::LEVEL_UBER_BOSS = -1;
Int Quests::LEVEL_CRABLANTIS_ARENA = -1;
Int Quests::LEVEL_CRABLANTIS_BOSS = -1;
Int Quests::LEVEL_CRABLANTIS_STONEY_HEAD = -1;
Int Quests::LEVEL_MOON_BOSS = -1;
Int Quests::LEVEL_MOON_ARENA = -1;
Int Quests::LEVEL_SANDCASTLE = -1;
Int Quests::LEVEL_ROBOTHEAD = -1;
Int Quests::QUEST_WASTELAND_MRB_STASH = 0;
namespace {

struct IntValue {
    const char* name;
    Int* value;
};

#define INT_VALUE(name) IntValue{#name, &Quests::name}

// The integer values in declaration order.
const std::array INT_VALUES = {
    INT_VALUE(TUTORIAL0),
    INT_VALUE(TUTORIAL_CALLBACK),
    INT_VALUE(DIAMONDS),
    INT_VALUE(QUEST_RUBIES),
    INT_VALUE(DIAMOND_ITEM_ONE),
    INT_VALUE(DIAMOND_ITEM_TWO),
    INT_VALUE(DIAMOND_ITEM_THREE),
    INT_VALUE(DIAMOND_ITEM_FOUR),
    INT_VALUE(DIAMOND_ITEM_FIVE),
    INT_VALUE(DIAMOND_ITEM_SIX),
    INT_VALUE(DIAMOND_ITEM_SEVEN),
    INT_VALUE(DIAMOND_ITEM_EIGHT),
    INT_VALUE(DIAMOND_ITEM_NINE),
    INT_VALUE(DIAMOND_ITEM_TEN),
    INT_VALUE(QUEST_ROCKETPIECES),
    INT_VALUE(CURRENT_RUBIES),
    INT_VALUE(QUEST_HAT),
    INT_VALUE(QUEST_FIRSTENTRANCE_TREEVALE),
    INT_VALUE(QUEST_IDLE_OLDMAN),
    INT_VALUE(QUEST_TREEVALE),
    INT_VALUE(QUEST_TREEVALE_FARMER),
    INT_VALUE(QUEST_TREEVALE_OLDMAN),
    INT_VALUE(QUEST_TREEVALE_GIRL),
    INT_VALUE(QUEST_TREEVALE_RUBY_BOX),
    INT_VALUE(QUEST_LIGHTHOUSE_MOTHER),
    INT_VALUE(QUEST_LIGHTHOUSE_FOX),
    INT_VALUE(QUEST_TREEVALE_GIVE_BOSS),
    INT_VALUE(QUEST_TREEVALE_RTX),
    INT_VALUE(QUEST_TREEVALE_TALKEDTOFARMER),
    INT_VALUE(QUEST_TREEVALE_COLLECT),
    INT_VALUE(QUEST_TREEVALE_COLLECT_CURRENT),
    INT_VALUE(QUEST_TREEVALE_COLLECT_TARGET),
    INT_VALUE(QUEST_ARENAS),
    INT_VALUE(QUEST_PIRATE),
    INT_VALUE(QUEST_PIRATE_WHALE),
    INT_VALUE(QUEST_PIRATE_WHALE_HAT),
    INT_VALUE(QUEST_PIRATE_WHALE_NEW_HAT),
    INT_VALUE(QUEST_PIRATE_LADY),
    INT_VALUE(QUEST_PIRATE_BEARD),
    INT_VALUE(QUEST_PIRATE_ESCAPE),
    INT_VALUE(QUEST_PIRATE_SKELETON),
    INT_VALUE(QUEST_PIRATE_COLLECT),
    INT_VALUE(QUEST_PIRATE_COLLECT_CURRENT),
    INT_VALUE(QUEST_PIRATE_COLLECT_TARGET),
    INT_VALUE(QUEST_WASTELAND),
    INT_VALUE(QUEST_WASTELAND_MRB),
    INT_VALUE(QUEST_WASTELAND_CARROTHEAD),
    INT_VALUE(QUEST_WASTELAND_PLANS),
    INT_VALUE(QUEST_WASTELAND_PANCAKE),
    INT_VALUE(QUEST_WASTELAND_SMALLDINO),
    INT_VALUE(QUEST_WASTELAND_ASSASSINATE),
    INT_VALUE(QUEST_WASTELAND_SMALLDINOCONVO),
    INT_VALUE(QUEST_WASTELAND_KING_DINO),
    INT_VALUE(QUEST_WASTELAND_OLD_TOAST),
    INT_VALUE(QUEST_WASTELAND_YOUNG_TOAST),
    INT_VALUE(QUEST_WASTELAND_COLLECT),
    INT_VALUE(QUEST_WASTELAND_COLLECT_CURRENT),
    INT_VALUE(QUEST_WASTELAND_COLLECT_TARGET),
    INT_VALUE(QUEST_CRABLANTIS),
    INT_VALUE(QUEST_CRABLANTIS_COOK),
    INT_VALUE(QUEST_CRABLANTIS_COLLECT),
    INT_VALUE(QUEST_CRABLANTIS_COLLECT_CURRENT),
    INT_VALUE(QUEST_CRABLANTIS_COLLECT_TARGET),
    INT_VALUE(QUEST_CRABLANTIS_SHELLS),
    INT_VALUE(QUEST_CRABLANTIS_ESCORT),
    INT_VALUE(QUEST_CRABLANTIS_ASSASSINATE),
    INT_VALUE(QUEST_CRABLANTIS_OLD_CRAB),
    INT_VALUE(QUEST_MOON_COLLECT),
    INT_VALUE(QUEST_MOON_COLLECT_CURRENT),
    INT_VALUE(QUEST_MOON_COLLECT_TARGET),
    INT_VALUE(GOTO_WHALE),
    INT_VALUE(SHOW_LOCATION_MAP),
    INT_VALUE(LEVEL_101),
    INT_VALUE(LEVEL_102),
    INT_VALUE(LEVEL_103),
    INT_VALUE(LEVEL_104),
    INT_VALUE(LEVEL_105),
    INT_VALUE(LEVEL_201),
    INT_VALUE(LEVEL_202),
    INT_VALUE(LEVEL_203),
    INT_VALUE(LEVEL_204),
    INT_VALUE(LEVEL_205),
    INT_VALUE(LEVEL_301),
    INT_VALUE(LEVEL_302),
    INT_VALUE(LEVEL_303),
    INT_VALUE(LEVEL_304),
    INT_VALUE(LEVEL_305),
    INT_VALUE(LEVEL_401),
    INT_VALUE(LEVEL_402),
    INT_VALUE(LEVEL_403),
    INT_VALUE(LEVEL_404),
    INT_VALUE(LEVEL_405),
    INT_VALUE(LEVEL_501),
    INT_VALUE(LEVEL_502),
    INT_VALUE(LEVEL_503),
    INT_VALUE(LEVEL_504),
    INT_VALUE(LEVEL_505),
    INT_VALUE(LEVEL_601),
    INT_VALUE(PORTS),
    INT_VALUE(LEVEL_TREEVALE),
    INT_VALUE(LEVEL_TREEVALE_ARENA),
    INT_VALUE(LEVEL_LIGHTHOUSE),
    INT_VALUE(LEVEL_TREEVALE_BOSS),
    INT_VALUE(LEVEL_PORT),
    INT_VALUE(LEVEL_PORT_ARENA),
    INT_VALUE(LEVEL_PORT_BOSS),
    INT_VALUE(LEVEL_UBERTOWN),
    INT_VALUE(LEVEL_UBER_ARENA),
    INT_VALUE(LEVEL_UBER_BOSS),
    INT_VALUE(LEVEL_CRABLANTIS_ARENA),
    INT_VALUE(LEVEL_CRABLANTIS_BOSS),
    INT_VALUE(LEVEL_CRABLANTIS_STONEY_HEAD),
    INT_VALUE(LEVEL_MOON_BOSS),
    INT_VALUE(LEVEL_MOON_ARENA),
    INT_VALUE(LEVEL_SANDCASTLE),
    INT_VALUE(LEVEL_ROBOTHEAD),
    INT_VALUE(QUEST_WASTELAND_MRB_STASH),
};

#undef INT_VALUE

// The integer values of the save line, in the line's own order (entries 2
// to 113).
const std::array<const char*, 112> SAVED_INTS = {
    "SHOW_LOCATION_MAP", "DIAMONDS", "CURRENT_RUBIES", "QUEST_ROCKETPIECES", "QUEST_RUBIES", "TUTORIAL0",
    "TUTORIAL_CALLBACK", "QUEST_HAT", "QUEST_FIRSTENTRANCE_TREEVALE", "QUEST_IDLE_OLDMAN", "QUEST_TREEVALE",
    "QUEST_TREEVALE_FARMER", "QUEST_TREEVALE_OLDMAN", "QUEST_TREEVALE_GIRL", "QUEST_LIGHTHOUSE_MOTHER",
    "QUEST_LIGHTHOUSE_FOX", "QUEST_TREEVALE_RTX", "QUEST_TREEVALE_TALKEDTOFARMER", "LEVEL_TREEVALE_ARENA",
    "QUEST_TREEVALE_GIVE_BOSS", "QUEST_TREEVALE_COLLECT", "QUEST_TREEVALE_COLLECT_CURRENT",
    "QUEST_TREEVALE_COLLECT_TARGET", "QUEST_ARENAS", "QUEST_PIRATE", "QUEST_PIRATE_BEARD", "QUEST_PIRATE_LADY",
    "QUEST_PIRATE_WHALE", "QUEST_PIRATE_WHALE_HAT", "QUEST_PIRATE_WHALE_NEW_HAT", "QUEST_PIRATE_ESCAPE",
    "QUEST_PIRATE_SKELETON", "LEVEL_PORT_BOSS", "QUEST_PIRATE_COLLECT", "QUEST_PIRATE_COLLECT_CURRENT",
    "QUEST_PIRATE_COLLECT_TARGET", "QUEST_WASTELAND_COLLECT", "QUEST_WASTELAND_COLLECT_CURRENT",
    "QUEST_WASTELAND_COLLECT_TARGET", "QUEST_WASTELAND", "QUEST_WASTELAND_MRB", "QUEST_WASTELAND_CARROTHEAD",
    "QUEST_WASTELAND_PLANS", "QUEST_WASTELAND_SMALLDINO", "QUEST_WASTELAND_PANCAKE", "QUEST_WASTELAND_ASSASSINATE",
    "QUEST_WASTELAND_SMALLDINOCONVO", "QUEST_WASTELAND_KING_DINO", "QUEST_WASTELAND_OLD_TOAST",
    "QUEST_WASTELAND_YOUNG_TOAST", "QUEST_CRABLANTIS", "QUEST_CRABLANTIS_COOK", "QUEST_CRABLANTIS_COLLECT",
    "QUEST_CRABLANTIS_COLLECT_CURRENT", "QUEST_CRABLANTIS_COLLECT_TARGET", "QUEST_CRABLANTIS_SHELLS",
    "QUEST_CRABLANTIS_ESCORT", "QUEST_CRABLANTIS_ASSASSINATE", "QUEST_CRABLANTIS_OLD_CRAB", "QUEST_MOON_COLLECT",
    "QUEST_MOON_COLLECT_CURRENT", "QUEST_MOON_COLLECT_TARGET", "LEVEL_101", "LEVEL_102", "LEVEL_103", "LEVEL_104",
    "LEVEL_105", "LEVEL_201", "LEVEL_202", "LEVEL_203", "LEVEL_204", "LEVEL_205", "LEVEL_301", "LEVEL_302",
    "LEVEL_303", "LEVEL_304", "LEVEL_305", "LEVEL_401", "LEVEL_402", "LEVEL_403", "LEVEL_404", "LEVEL_405",
    "LEVEL_501", "LEVEL_502", "LEVEL_503", "LEVEL_504", "LEVEL_505", "LEVEL_601", "LEVEL_TREEVALE",
    "LEVEL_LIGHTHOUSE", "LEVEL_TREEVALE_BOSS", "QUEST_TREEVALE_RUBY_BOX", "LEVEL_UBERTOWN", "LEVEL_UBER_BOSS",
    "LEVEL_UBER_ARENA", "LEVEL_CRABLANTIS_ARENA", "LEVEL_CRABLANTIS_BOSS", "LEVEL_CRABLANTIS_STONEY_HEAD",
    "LEVEL_MOON_BOSS", "LEVEL_MOON_ARENA", "GOTO_WHALE", "PORTS", "DIAMOND_ITEM_ONE", "DIAMOND_ITEM_TWO",
    "DIAMOND_ITEM_THREE", "DIAMOND_ITEM_FOUR", "DIAMOND_ITEM_FIVE", "DIAMOND_ITEM_SIX", "DIAMOND_ITEM_SEVEN",
    "DIAMOND_ITEM_EIGHT", "DIAMOND_ITEM_NINE", "DIAMOND_ITEM_TEN"};

// Revealed once and kept across a restart of the program: appended after the
// profile numbers, so older files without them load as before (the later
// ones at the end, in the order they came).
const std::array<const char*, 5> SAVED_AFTER_PROFILE = {"LEVEL_PORT", "LEVEL_PORT_ARENA", "LEVEL_SANDCASTLE",
                                                        "LEVEL_ROBOTHEAD", "QUEST_WASTELAND_MRB_STASH"};

// The save's key of the world map the token's position lies on.
constexpr const char* MAP_PLACE_KEY = "MAP_LOCATION_PLACE";

// Values a new game leaves as they are.
const std::array<const char*, 4> KEPT_ON_RESET = {"QUEST_IDLE_OLDMAN", "PORTS", "LEVEL_LIGHTHOUSE",
                                                  "LEVEL_PORT_ARENA"};

Int* intValue(const std::string& name) {
    for (const auto& entry : INT_VALUES) {
        if (name == entry.name) return entry.value;
    }
    return nullptr;
}

bool keptOnReset(const std::string& name) {
    for (const char* kept : KEPT_ON_RESET) {
        if (name == kept) return true;
    }
    return false;
}

// "%d" and "%.15g" as printf writes them in the C locale, whatever the
// process locale says.
std::string intText(Int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string floatText(Float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

// The world-map position as it reads back to the same double: "%.15g"
// when that does, else "%.17g", which always does.
std::string exactFloatText(Float value) {
    std::string text = floatText(value);
    Float back = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
    if (read.ec == std::errc() && back == value) return text;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

std::string pointText(const FloatPoint& point) {
    return "(x=" + floatText(point.x) + ", y=" + floatText(point.y) + ")";
}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// A save line cut at its commas: keys at even positions, values after them.
std::vector<std::string> saveFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(',', from)) != std::string::npos; from = at + 1) {
        fields.push_back(text.substr(from, at - from));
    }
    fields.push_back(text.substr(from));
    return fields;
}

// The user folder's copy of a save first, then a shipped one.
// The user folder's copy first (only a regular file within the save's size
// cap), then a shipped one.
std::optional<std::string> readSave(const std::string& file) {
    auto text = Assets::readUserFile(file);
    if (!text) text = Files::readText(file);
    return text;
}

// A save value as an integer: leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "0x" (either case), up to the first
// other character. Nothing when the digits are missing; saturates.
std::optional<Int> parseSaveInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    std::size_t afterSign = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        afterSign = i + 1;
    }
    if (afterSign + 1 < text.size() && text[afterSign] == '0' &&
        (text[afterSign + 1] == 'x' || text[afterSign + 1] == 'X')) {
        std::size_t j = afterSign + 2;
        if (j >= text.size() || hexDigit(text[j]) < 0) return std::nullopt;
        Float value = 0;
        for (; j < text.size() && hexDigit(text[j]) >= 0; ++j) value = std::min(value * 16 + hexDigit(text[j]), 1e12);
        return toInt(negative ? -value : value);
    }
    return parseLeadingInt(text);
}

// A save value as a number with its fraction: leading blanks, an optional
// sign, then a decimal number (with a fraction and an exponent), or the
// integer forms parseSaveInt reads, up to the first other character.
// Nothing without digits; a magnitude too large for a double is infinite.
std::optional<Float> parseSaveFloat(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    std::size_t at = i;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        if (auto whole = parseSaveInt(text)) return static_cast<Float>(*whole);
        return std::nullopt;
    }
    // Only digits and a point may begin the number: from_chars would read
    // "inf" and "nan" as well.
    if (at >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.'))
        return std::nullopt;
    Float value = 0;
    const auto read = std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::general);
    if (read.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the exponent's sign tells.
        const std::string_view number = text.substr(at, static_cast<std::size_t>(read.ptr - (text.data() + at)));
        const std::size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0 : std::numeric_limits<Float>::infinity();
    } else if (read.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// The ranges save values are brought into when read, wide enough for any
// game a player can play and narrow enough that no later arithmetic on them
// (a level's "+ 1", a pickup added to the coins, experience scaled at a
// level-up) can overflow.
constexpr Int MAX_COINS = 99'999'999;
constexpr Int MAX_XP = 99'999'999;
// The target starts at 50 and grows by a fifth at each of at most 39
// level-ups, and is then taken as an Int.
constexpr Float MIN_XP_TARGET = 50;
constexpr Float MAX_XP_TARGET = 1'000'000;
constexpr Float MAX_HP = 1000;
constexpr Int QUEST_VALUE_LIMIT = 1'000'000;
// Revealed locations wait in a queue; the world map has a few dozen.
constexpr std::size_t MAX_GIVEN_LOCATIONS = 256;

Int clampInt(Int value, Int low, Int high) { return std::clamp(value, low, high); }
Float clampFloat(Int value, Float low, Float high) { return std::clamp(static_cast<Float>(value), low, high); }

// A save line written before the sand castle, the robot head and the stash
// had values of their own: the two places open as far as the story in the
// line has come (the castle once the escape has ended there, the robot head
// once the harbour boss is beaten; 1 once their first talk is heard), and
// the stash has not been given.
void defaultsOfOlderSaves(const std::vector<std::string>& keysRead) {
    auto read = [&](const char* key) { return std::find(keysRead.begin(), keysRead.end(), key) != keysRead.end(); };
    if (!read("LEVEL_SANDCASTLE")) {
        Quests::LEVEL_SANDCASTLE = Quests::QUEST_PIRATE > 0 ? 1 : Quests::QUEST_PIRATE_ESCAPE > 0 ? 0 : -1;
    }
    if (!read("LEVEL_ROBOTHEAD")) {
        Quests::LEVEL_ROBOTHEAD = Quests::QUEST_WASTELAND_MRB > 0 ? 1 : Quests::LEVEL_PORT_BOSS > 0 ? 0 : -1;
    }
    if (!read("QUEST_WASTELAND_MRB_STASH")) Quests::QUEST_WASTELAND_MRB_STASH = 0;
}

// The pirate coast's later sets and the old harbour are revealed by talks
// (the rock dad's sand and mended castle, the bosun's parrot, the lady's
// rum, the end of the harbour road), and so are the wastes' (the small
// dinosaur out, the engineer with his plans and his thanks for the
// mainframe, the young toast with his pet home), and so are Crablantis's (the
// cook's feast, his thanks for the old crab and for the works' foreman, the
// end of the sunken road) and the moon's first two (the ghost's coins
// sought, the ghost at rest). A save whose story has passed such a
// step while the place is still hidden and not waiting to be revealed
// (written before the talk revealed it) has it queued, so the way on is
// never lost.
void revealsTheStoryHasPassed() {
    const struct {
        bool passed;
        const char* name;
        Int value;
    } steps[] = {
        {Quests::QUEST_PIRATE >= 7, "202", Quests::LEVEL_202},
        {Quests::QUEST_PIRATE >= 8, "203", Quests::LEVEL_203},
        {Quests::QUEST_PIRATE_BEARD >= 3, "204", Quests::LEVEL_204},
        {Quests::QUEST_PIRATE_LADY >= 2, "205", Quests::LEVEL_205},
        {Quests::QUEST_PIRATE >= 8 && Quests::LEVEL_205 >= 1, "PORT_BOSS", Quests::LEVEL_PORT_BOSS},
        {Quests::QUEST_WASTELAND_SMALLDINO >= 3, "302", Quests::LEVEL_302},
        {Quests::QUEST_WASTELAND_ASSASSINATE >= 1, "303", Quests::LEVEL_303},
        {Quests::QUEST_WASTELAND_ASSASSINATE >= 5, "304", Quests::LEVEL_304},
        {Quests::QUEST_WASTELAND_YOUNG_TOAST >= 3, "305", Quests::LEVEL_305},
        {Quests::QUEST_CRABLANTIS_COOK >= 1, "402", Quests::LEVEL_402},
        {Quests::QUEST_CRABLANTIS_OLD_CRAB >= 3, "403", Quests::LEVEL_403},
        {Quests::QUEST_CRABLANTIS_ASSASSINATE >= 3, "404", Quests::LEVEL_404},
        {Quests::QUEST_CRABLANTIS_ASSASSINATE >= 3 && Quests::LEVEL_404 >= 1, "405", Quests::LEVEL_405},
        {Quests::QUEST_MOON_COLLECT >= 1, "501", Quests::LEVEL_501},
        {Quests::QUEST_MOON_COLLECT >= 3, "502", Quests::LEVEL_502},
    };
    const auto& queue = Quests::GIVE_LOCATION;
    for (const auto& step : steps) {
        if (!step.passed || step.value >= 0) continue;
        if (std::find(queue.begin(), queue.end(), step.name) != queue.end()) continue;
        Quests::giveLocation(step.name);
    }
}

void ensureProfiles() {
    if (Main::player1) return;
    Main::player1 = std::make_shared<PlayerProfile>();
    Main::player2 = std::make_shared<PlayerProfile>();
}

const char* const NOT_SAVED_OVER_UNUSABLE =
    "Your progress is not saved: the unusable save could not be set aside and is kept as it is.";

}  // namespace

const std::vector<std::string>& Quests::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list{"CURRENT_SAVE"};
        for (const auto& entry : INT_VALUES) {
            list.emplace_back(entry.name);
            if (list.back() == "GOTO_WHALE") list.emplace_back("GIVE_LOCATION");
        }
        return list;
    }();
    return all;
}

Int Quests::rideSetsToCome() {
    Int missing = 0;
    for (Int area : {2, 3}) {
        for (Int set = 2; set <= 5; ++set) missing += Levels::setHasMaps(area, set) ? 0 : 1;
    }
    return missing;
}

// A set still to be made cannot be played, so it does not hold the arena
// shut: with every set shipped, the arena waits for all five rubies.
Int Quests::moonSetsLeft() {
    const Int* finished[] = {&LEVEL_501, &LEVEL_502, &LEVEL_503, &LEVEL_504, &LEVEL_505};
    Int left = 0;
    for (Int set = 1; set <= 5; ++set) {
        if (Levels::setHasMaps(5, set) && *finished[set - 1] < 1) ++left;
    }
    return left;
}

std::optional<Quests::Value> Quests::getByName(const std::string& name) {
    if (name == "CURRENT_SAVE") return Value{CURRENT_SAVE};
    if (name == "RIDE_SETS_TO_COME") return Value{rideSetsToCome()};
    if (name == "MOON_SETS_LEFT") return Value{moonSetsLeft()};
    if (name == "GIVE_LOCATION") return Value{GIVE_LOCATION};
    if (Int* value = intValue(name)) return Value{*value};
    return std::nullopt;
}

Int Quests::get(const std::string& name) {
    Int* value = intValue(name);
    return value ? *value : 0;
}

void Quests::setByName(const std::string& name, std::optional<Value> value) {
    if (name == "CURRENT_SAVE") {
        if (value && std::holds_alternative<std::string>(*value)) CURRENT_SAVE = std::get<std::string>(*value);
        return;
    }
    if (name == "GIVE_LOCATION") {
        if (value && std::holds_alternative<std::vector<std::string>>(*value))
            GIVE_LOCATION = std::get<std::vector<std::string>>(*value);
        return;
    }
    Int* target = intValue(name);
    if (!target) return;
    if (!value) {
        *target = 0;
    } else if (std::holds_alternative<Int>(*value)) {
        *target = std::get<Int>(*value);
    }
}

void Quests::giveLocation(const std::string& name) {
    GIVE_LOCATION.push_back(name);
    SHOW_LOCATION_MAP = 1;
}

void Quests::resetQuests(const std::string& slot) {
    MapPlayer::mapPosition = FloatPoint{0, 0};
    MapPlayer::mapPlace = MapPlayer::MAIN_MAP;
    for (const auto& entry : INT_VALUES) {
        const std::string name = entry.name;
        if (keptOnReset(name)) continue;
        *entry.value = name.starts_with("LEVEL_") || name == "GOTO_WHALE" ? -1 : 0;
    }
    GIVE_LOCATION = {};
    Main::player1 = std::make_shared<PlayerProfile>();
    Main::player2 = std::make_shared<PlayerProfile>();
    save(slot);
}

std::string Quests::fileName(const std::string& slot) {
    // The slot becomes part of a path: only letters, digits, "-" and "_".
    if (slot.empty()) return "";
    for (char ch : slot) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_') return "";
    }
    return "saves/save" + slot + ".xml";
}

std::string Quests::saveLine() {
    std::string locations;
    for (std::size_t i = 0; i < GIVE_LOCATION.size(); ++i) locations += (i ? "^" : "") + GIVE_LOCATION[i];
    std::string text = "GIVE_LOCATION," + (GIVE_LOCATION.empty() ? std::string("EMPTY") : locations) + ",";
    for (const char* name : SAVED_INTS) text += std::string(name) + "," + intText(*intValue(name)) + ",";
    // To the last bit: a quit and a continue put the token back exactly
    // where it stood, however many times the game goes round.
    text += "MAP_LOCATION_X," + exactFloatText(MapPlayer::mapPosition.x) + ",";
    text += "MAP_LOCATION_Y," + exactFloatText(MapPlayer::mapPosition.y) + ",";
    TRACE("SAVE MAP LOCATION " + pointText(MapPlayer::mapPosition));
    ensureProfiles();
    const PlayerProfile& profile = *Main::player1;
    text += "PLAYER_GOLD," + intText(profile.coins) + ",";
    text += "PLAYER_HP," + floatText(profile.hp) + ",";
    text += "PLAYER_HP_TOTAL," + floatText(profile.totalHp) + ",";
    text += "PLAYER_XP," + intText(PlayerProfile::xp) + ",";
    text += "PLAYER_XP_TARGET," + floatText(PlayerProfile::targetXP) + ",";
    text += "PLAYER_LEVEL_HEALTH," + intText(profile.level_life) + ",";
    text += "PLAYER_LEVEL_STRENGTH," + intText(profile.level_strength) + ",";
    text += "PLAYER_LEVEL_ROCK," + intText(profile.level_rock) + ",";
    for (const char* name : SAVED_AFTER_PROFILE) text += std::string(name) + "," + intText(*intValue(name)) + ",";
    // The world map the position lies on, last: a file without it is read
    // as before, onto the main map.
    text += std::string(MAP_PLACE_KEY) + "," + intText(MapPlayer::mapPlace) + ",";
    return text;
}

namespace {
// Why the save file in the user folder cannot be used, "" when there is
// none or it can. `ofAFile` tells whether it is a file whose bytes a write
// would replace (not a link, a folder, a pipe or a device).
std::string unusableReason(const std::string& file, bool& ofAFile) {
    std::string why;
    const auto text = Files::readUserText(file, Assets::userFileLimit(file), why);
    if (text) why = Quests::saveProblem(*text);
    ofAFile = text || why.rfind("larger than", 0) == 0;
    return why;
}
std::string unusableReason(const std::string& file) {
    bool ofAFile = false;
    return unusableReason(file, ofAFile);
}
// Whether the save file in the user folder is a file that cannot be used.
bool unusableFileAt(const std::string& file) {
    bool ofAFile = false;
    return !unusableReason(file, ofAFile).empty() && ofAFile;
}
}  // namespace

void Quests::save(const std::string& slot) {
    const std::string file = fileName(slot);
    if (file.empty()) {
        TRACE("Quests.save: refused the save slot \"" + slot + "\" (only letters, digits, - and _)");
        return;
    }
    // A save file that cannot be used holds the player's bytes until it is
    // set aside (load and the title do so before anything reads it): no
    // save writes over it.
    if (unusableFileAt(file)) {
        setAsideUnusable(slot);
        if (unusableFileAt(file)) {
            TRACE("Quests.save: not writing over the unusable " + file + "; play goes on");
            Notice::show(NOT_SAVED_OVER_UNUSABLE);
            return;
        }
    }
    if (Files::writeUserText(file, saveLine())) return;
    TRACE("Quests.save: could not write " + file + "; play goes on");
    Notice::show("Your progress could not be saved: " + Files::lastWriteError() + ".");
}

void Quests::loadLine(const std::string& text) {
    ensureProfiles();
    const std::vector<std::string> fields = saveFields(text);

    PlayerProfile& profile = *Main::player1;
    // The later values a line carries; nothing is defaulted for a line that
    // carries no value of the table at all.
    std::vector<std::string> laterKeysRead;
    bool anyRead = false;
    bool placeRead = false;
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        const std::string& key = fields[i];
        if (std::find(SAVED_AFTER_PROFILE.begin(), SAVED_AFTER_PROFILE.end(), key) != SAVED_AFTER_PROFILE.end()) {
            laterKeysRead.push_back(key);
        }
        const bool hasValue = i + 1 < fields.size();
        const std::string raw = hasValue ? fields[i + 1] : std::string();
        if (key == "GIVE_LOCATION") {
            anyRead = true;
            GIVE_LOCATION = {};
            if (raw == "EMPTY") continue;
            std::size_t start = 0;
            for (std::size_t at; (at = raw.find('^', start)) != std::string::npos; start = at + 1) {
                GIVE_LOCATION.push_back(raw.substr(start, at - start));
            }
            GIVE_LOCATION.push_back(raw.substr(start));
            if (GIVE_LOCATION.size() > MAX_GIVEN_LOCATIONS) {
                TRACE("Quests.load: " + std::to_string(GIVE_LOCATION.size()) + " locations to reveal; the first " +
                      std::to_string(MAX_GIVEN_LOCATIONS) + " kept");
                GIVE_LOCATION.resize(MAX_GIVEN_LOCATIONS);
            }
            continue;
        }
        if (key == "MAP_LOCATION_X" || key == "MAP_LOCATION_Y") {
            // Read with its fraction, as it was written: the token comes
            // back to where it stood, not to the whole pixel before it.
            const bool isX = key == "MAP_LOCATION_X";
            Float at = 0;
            bool read = false;
            if (hasValue) {
                if (const std::optional<Float> position = parseSaveFloat(raw)) {
                    at = *position;
                    read = true;
                }
            }
            TRACE(std::string("LOAD MAP LOCATION ") + (isX ? "X" : "Y") + "!  " +
                  (read ? floatText(at) : std::string("null")));
            // Within the largest grid a level may have.
            (isX ? MapPlayer::mapPosition.x : MapPlayer::mapPosition.y) =
                std::clamp(at, 0.0, static_cast<Float>(Levels::MAX_GRID_SIDE) * Map::TILE_SIZE);
            continue;
        }
        const std::optional<Int> number = hasValue ? parseSaveInt(raw) : std::nullopt;
        const Int value = number.value_or(0);
        if (key == MAP_PLACE_KEY) {
            // One of the three world maps; anything else is the main map's.
            placeRead = true;
            MapPlayer::mapPlace = MapPlayer::isWorldMap(value) ? value : MapPlayer::MAIN_MAP;
        } else if (key == "PLAYER_GOLD") {
            profile.coins = clampInt(value, 0, MAX_COINS);
        } else if (key == "PLAYER_HP") {
            profile.hp = clampFloat(value, 0, MAX_HP);
        } else if (key == "PLAYER_HP_TOTAL") {
            profile.totalHp = clampFloat(value, 0, MAX_HP);
        } else if (key == "PLAYER_LEVEL_HEALTH") {
            profile.level_life = clampInt(value, 0, PlayerProfile::MAX_LEVEL);
        } else if (key == "PLAYER_LEVEL_STRENGTH") {
            profile.level_strength = clampInt(value, 0, PlayerProfile::MAX_LEVEL);
        } else if (key == "PLAYER_LEVEL_ROCK") {
            profile.level_rock = clampInt(value, 0, PlayerProfile::MAX_LEVEL);
        } else if (key == "PLAYER_XP") {
            PlayerProfile::xp = clampInt(value, 0, MAX_XP);
        } else if (key == "PLAYER_XP_TARGET") {
            PlayerProfile::targetXP = clampFloat(value, MIN_XP_TARGET, MAX_XP_TARGET);
        } else if (Int* target = intValue(key)) {
            // As setByName with the number (0 without one), for the integer
            // values only: a file must not rename the save slot.
            *target = clampInt(value, -QUEST_VALUE_LIMIT, QUEST_VALUE_LIMIT);
        } else {
            continue;
        }
        anyRead = true;
    }
    if (!anyRead) return;
    // Written before the map was kept: the main map, as such a save opened.
    if (!placeRead) MapPlayer::mapPlace = MapPlayer::MAIN_MAP;
    defaultsOfOlderSaves(laterKeysRead);
    revealsTheStoryHasPassed();
}

std::string Quests::saveProblem(const std::string& text) {
    std::string_view line(text);
    // A line end a person's editor added is no damage.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    if (line.empty()) return "empty";
    for (char ch : line) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7F) return "garbled";
    }
    if (line.back() != ',') return "cut short";
    // The fields before the empty one after the closing comma.
    std::vector<std::string> fields = saveFields(std::string(line));
    fields.pop_back();
    if (fields.size() % 2 != 0) return "cut short";
    bool known = false;
    bool lastEntry = false;
    bool tutorial = false;
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        const std::string& key = fields[i];
        if (key.empty() || key.find(' ') != std::string::npos) return "garbled";
        known = known || key == "GIVE_LOCATION" || key == "MAP_LOCATION_X" || key == "MAP_LOCATION_Y" ||
                key == MAP_PLACE_KEY ||
                key.rfind("PLAYER_", 0) == 0 || intValue(key);
        lastEntry = lastEntry || key == "PLAYER_LEVEL_ROCK";
        tutorial = tutorial || key == "TUTORIAL0";
    }
    if (!known) return "garbled";
    // The game writes every entry in one order, GIVE_LOCATION first and
    // SHOW_LOCATION_MAP next, on to the player's numbers (of which
    // PLAYER_LEVEL_ROCK has come last, or before the ports, in every
    // version). A line that begins as the game writes it and lacks them was
    // cut at a comma, however few of its entries are left: with its first
    // entry alone, its next one is no longer there to tell. A line begun
    // that way by hand, in an order of its own, stands as a game when it
    // says how far the tutorial has come.
    if (fields[0] == "GIVE_LOCATION" && !lastEntry &&
        (fields.size() < 4 || fields[2] == "SHOW_LOCATION_MAP" || !tutorial))
        return "cut short";
    return "";
}

bool Quests::unusableInTheWay(const std::string& slot) {
    const std::string file = fileName(slot);
    return !file.empty() && !unusableReason(file).empty();
}

bool Quests::setAsideUnusable(const std::string& slot) {
    const std::string file = fileName(slot);
    if (file.empty()) return false;
    const std::string why = unusableReason(file);
    if (why.empty()) return false;  // none, or one to load
    TRACE("Quests: the save " + file + " cannot be used (" + why + ")");
    // The byte count of the cap makes the line too long for the screen.
    const std::string shown = why.rfind("larger than", 0) == 0 ? "too large" : why;
    if (const auto aside = Files::setAsideUserFile(file)) {
        Notice::show("Your save could not be used (" + shown + "): kept as " + *aside + ".");
    } else {
        Notice::show("Your save could not be used (" + shown + ") nor set aside: " + Files::lastWriteError() + ".");
    }
    return true;
}

void Quests::load(const std::string& slot) {
    ensureProfiles();
    const std::string file = fileName(slot);
    if (file.empty()) {
        TRACE("Quests.load: refused the save slot \"" + slot + "\" (only letters, digits, - and _)");
        return;
    }
    // Nothing of a damaged file is taken in; it is kept for the player.
    if (setAsideUnusable(slot)) return;
    auto text = readSave(file);
    if (!text) return;  // no save yet: the table keeps its values
    loadLine(*text);
}

std::optional<Int> Quests::savedValue(const std::string& slot, const std::string& name) {
    const std::string file = fileName(slot);
    if (file.empty()) return std::nullopt;
    auto text = readSave(file);
    if (!text) return std::nullopt;
    const std::vector<std::string> fields = saveFields(*text);
    std::optional<Int> found;
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        if (fields[i] != name) continue;
        // As the loader reads it: a missing value or one without digits is 0.
        found = i + 1 < fields.size() ? parseSaveInt(fields[i + 1]).value_or(0) : 0;
    }
    // Quest values come out within the range the loader keeps them in.
    if (found && intValue(name)) found = clampInt(*found, -QUEST_VALUE_LIMIT, QUEST_VALUE_LIMIT);
    return found;
}
