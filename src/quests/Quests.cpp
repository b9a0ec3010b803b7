#include "quests/Quests.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/Main.h"
#include "items/PlayerProfile.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "worldmap/MapPlayer.h"

std::string Quests::CURRENT_SAVE = "0";
Int Quests::SHOW_LOCATION_MAP = 0;

const std::vector<std::string> Quests::NAMES = {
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

std::map<std::string, Int> Quests::values = [] {
    std::map<std::string, Int> table;
    for (const auto& name : Quests::NAMES) table[name] = 0;
    return table;
}();

namespace {

std::string floatText(Float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

void ensureProfiles() {
    if (Main::player1) return;
    Main::player1 = std::make_shared<PlayerProfile>();
    Main::player2 = std::make_shared<PlayerProfile>();
}

}  // namespace

Int Quests::get(const std::string& name) {
    if (name == "SHOW_LOCATION_MAP") return SHOW_LOCATION_MAP;
    auto it = values.find(name);
    return it == values.end() ? 0 : it->second;
}

void Quests::setByName(const std::string& name, Int value) {
    if (name == "SHOW_LOCATION_MAP") SHOW_LOCATION_MAP = value;
    auto it = values.find(name);
    if (it != values.end()) it->second = value;
}

std::string Quests::fileName(const std::string& slot) {
    // The slot becomes part of a path: only letters, digits, "-" and "_".
    if (slot.empty()) return "";
    for (char ch : slot) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_') return "";
    }
    return "saves/save" + slot + ".xml";
}

void Quests::load(const std::string& slot) {
    ensureProfiles();
    const std::string file = fileName(slot);
    if (file.empty()) {
        TRACE("Quests.load: no save slot named \"" + slot + "\"");
        return;
    }
    auto text = Files::readUserText(file);
    if (!text) return;  // a new game: the table keeps its values
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = text->find(',', from)) != std::string::npos; from = at + 1) {
        fields.push_back(text->substr(from, at - from));
    }
    fields.push_back(text->substr(from));
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        const std::string& key = fields[i];
        auto number = i + 1 < fields.size() ? parseLeadingInt(fields[i + 1]) : std::nullopt;
        const Int value = number.value_or(0);
        if (key == "MAP_LOCATION_X") {
            MapPlayer::mapPosition.x = value;
        } else if (key == "MAP_LOCATION_Y") {
            MapPlayer::mapPosition.y = value;
        } else if (key == "PLAYER_GOLD") {
            Main::player1->coins = value;
        } else if (key == "PLAYER_HP") {
            Main::player1->hp = value;
        } else if (key == "PLAYER_HP_TOTAL") {
            Main::player1->totalHp = value;
        } else if (key == "PLAYER_LEVEL_HEALTH") {
            Main::player1->level_life = value;
        } else if (key == "PLAYER_LEVEL_STRENGTH") {
            Main::player1->level_strength = value;
        } else if (key == "PLAYER_LEVEL_ROCK") {
            Main::player1->level_rock = value;
        } else if (key == "PLAYER_XP") {
            PlayerProfile::xp = value;
        } else if (key == "PLAYER_XP_TARGET") {
            PlayerProfile::targetXP = value;
        } else {
            setByName(key, value);  // a key outside the table changes nothing
        }
    }
}

void Quests::save(const std::string& slot) {
    const std::string file = fileName(slot);
    if (file.empty()) {
        TRACE("Quests.save: no save slot named \"" + slot + "\"");
        return;
    }
    std::string text = "GIVE_LOCATION,EMPTY,";
    for (const auto& name : NAMES) text += name + "," + std::to_string(get(name)) + ",";
    text += "MAP_LOCATION_X," + floatText(MapPlayer::mapPosition.x) + ",";
    text += "MAP_LOCATION_Y," + floatText(MapPlayer::mapPosition.y) + ",";
    ensureProfiles();
    text += "PLAYER_GOLD," + std::to_string(Main::player1->coins) + ",";
    text += "PLAYER_HP," + floatText(Main::player1->hp) + ",";
    text += "PLAYER_HP_TOTAL," + floatText(Main::player1->totalHp) + ",";
    text += "PLAYER_LEVEL_HEALTH," + std::to_string(Main::player1->level_life) + ",";
    text += "PLAYER_LEVEL_STRENGTH," + std::to_string(Main::player1->level_strength) + ",";
    text += "PLAYER_LEVEL_ROCK," + std::to_string(Main::player1->level_rock) + ",";
    text += "PLAYER_XP," + std::to_string(PlayerProfile::xp) + ",";
    text += "PLAYER_XP_TARGET," + floatText(PlayerProfile::targetXP) + ",";
    if (!Files::writeUserText(file, text)) TRACE("Quests.save: could not write " + file);
}

void Quests::resetQuests(const std::string& slot) {
    for (auto& [name, value] : values) value = 0;
    SHOW_LOCATION_MAP = 0;
    MapPlayer::mapPosition = FloatPoint{0, 0};
    Main::player1 = std::make_shared<PlayerProfile>();
    Main::player2 = std::make_shared<PlayerProfile>();
    save(slot);
}
