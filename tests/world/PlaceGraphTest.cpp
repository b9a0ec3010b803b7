// The shipped places as a graph: from the tutorial and the world map, every
// way on (town edges, exit flags, rubies, arena circles, world-map
// locations, harbours, whales and the moves the scenes and dialogues make)
// leads to a place whose level is shipped, a town is entered on a side it
// has, and every location name the quests queue for a reveal stands on a
// world map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/Assets.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/QuestCondition.h"
#include "world/LevelEdge.h"
#include "world/ShippedLevels.h"
#include "world/TownEntrance.h"

namespace {

using shipped::Level;
using shipped::Placed;
using shipped::Stop;

// Where the scenes and bosses placed by class name send the players.
const std::map<std::string, std::vector<Int>> SCENE_MOVES = {
    {"Boss_treevale", {933, 900}},    // the caged mum leads to the escape; the ruby box back to the map
    {"Boss_pirate", {900}},           // the closing dialogue's callback
    {"Boss_wastelands", {913}},       // beaten, on to the crab city
    {"pirateescapedirector", {907}},  // the escape ends at the sand castle
};
// Where the dialogue callbacks send them.
const std::map<std::string, Int> CALLBACK_MOVES = {
    {"goToWastelandsBoss", 924}, {"endPirateBossBattle", 900}, {"endCampaign", 900}};
// Location names queued by code rather than by a dialogue: the ransom note
// and the arena wins.
const std::vector<std::string> CODE_REVEALS = {"TREEVALE_BOSS", "PORT_ARENA", "UBER_ARENA",
                                               "CRABLANTIS_ARENA", "MOON_ARENA"};

Int number(const std::string& text, Int fallback) {
    try {
        return text.empty() ? fallback : std::stoi(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

Int sideCode(const std::string& name) {
    return TownEntrance::sideByName(name);
}

Int sideOf(const Placed& edge) {
    switch (edge.flag) {
        case 2:
            return TownEntrance::right;
        case 3:
            return TownEntrance::up;
        case 4:
            return TownEntrance::down;
        default:
            return TownEntrance::left;
    }
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Way {
    Stop to;
    Int side = -1;  // the side a town is entered on; -1 for any way that names none
    std::string what;
};

// The quest value a location, an arena circle or a whale is opened by, read
// from the live table: whether that way stands open now.
bool locationOpen(const Placed& o) {
    std::string name = "LEVEL_" + o.property("Name");
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto value = Quests::getByName(name);
    return !value || !std::holds_alternative<Int>(*value) || std::get<Int>(*value) != -1;
}

bool circleOpen(const Placed& o) {
    auto quest = QuestCondition::questValue(o.property(QuestCondition::CONDITION_VARIABLE));
    auto wanted = QuestCondition::parse(o.property(QuestCondition::CONDITION_VALUE));
    return quest.has_value() == wanted.has_value() && (!quest || *quest == *wanted);
}

class PlaceGraph {
public:
    std::map<Stop, Level> levels;
    std::vector<std::string> faults;
    std::set<std::string> scriptsSeen;
    // Only the ways the quest table opens as it stands: padlocked and hidden
    // locations, shut arena circles and sleeping whales lead nowhere.
    bool onlyOpenWays = false;
    // Bosses whose win is not counted: the way their fall opens is left out.
    std::set<std::string> unbeaten;

    // The ways on from one level.
    std::vector<Way> waysFrom(const Stop& from, const Level& level) {
        std::vector<Way> ways;
        const bool fixed = from.level >= 900;
        for (const auto& o : level.objects) {
            const std::string at =
                from.name() + " column " + std::to_string(o.column) + " row " + std::to_string(o.row);
            switch (o.type) {
                case Sprites::TOWN_ENTRANCE:
                case Sprites::EXIT: {
                    if (o.type == Sprites::EXIT && !level.inTown) {
                        // The tutorial's flag ends its story at the lighthouse;
                        // any other leads to the next map of its set.
                        if (from.level == LevelEdge::TUTORIAL_PLACE)
                            ways.push_back({shipped::place(LevelEdge::AFTER_TUTORIAL_PLACE),
                                            TownEntrance::left, at});
                        else
                            ways.push_back(
                                {{from.area, from.set, from.level < Levels::NUM_LEVELS ? from.level + 1 : 1},
                                 -1,
                                 at});
                        break;
                    }
                    const Int to = number(o.property("Destination"), 900);
                    // A town's edge leads to a place; a numbered map would
                    // drop the players into the middle of a level set.
                    if (level.inTown && to < 900)
                        faults.push_back(at + ": a town edge leads to map " + std::to_string(to) + " of a level set");
                    const Int side = o.type == Sprites::TOWN_ENTRANCE
                                         ? sideCode(o.property("Destination Entrance"))
                                         : TownEntrance::left;
                    if (to >= 900)
                        ways.push_back({shipped::place(to), side, at});
                    else if (fixed)
                        ways.push_back({{1, 1, to}, side, at});  // from a fixed place: the forest's 1-1
                    else
                        ways.push_back({{from.area, from.set, to}, side, at});
                    break;
                }
                case Sprites::RUBY_EXIT:
                    ways.push_back({shipped::place(from.area == 5   ? 935
                                                   : from.area == 4 ? 934
                                                                    : 900),
                                    -1, at});
                    break;
                case Sprites::ARENA_ENTRANCE:
                    if (onlyOpenWays && !circleOpen(o)) break;
                    ways.push_back({shipped::place(number(o.property("Map"), 1)), -1, at});
                    break;
                case Sprites::MAP_LOCATION: {
                    if (onlyOpenWays && !locationOpen(o)) break;
                    const Int map = number(o.property("Map"), 1);
                    if (map >= 900)
                        ways.push_back({shipped::place(map), TownEntrance::left, at});
                    else
                        ways.push_back(
                            {{number(o.property("Area"), 1), number(o.property("Level Set"), 1), map},
                             -1,
                             at});
                    break;
                }
                case Sprites::FATHER:  // the guide: his villain carries him off to the lighthouse
                    ways.push_back({shipped::place(LevelEdge::AFTER_TUTORIAL_PLACE), -1, at});
                    break;
                case Sprites::TOWN_FOLK:
                case Sprites::NPC_TALK:
                    dialogue(o, at, ways);
                    break;
                case Sprites::GENERIC_GAME_OBJECT:
                    generic(o, level, at, ways);
                    break;
                default:
                    break;
            }
        }
        return ways;
    }

    // A generic object: whales, harbours and the scenes that move the players.
    void generic(const Placed& o, const Level& level, const std::string& at, std::vector<Way>& ways) {
        const std::string cls = o.className();
        if (cls == "Mapwhale") {
            if (onlyOpenWays && Quests::LEVEL_UBER_BOSS <= 0) return;  // under water until the beast is beaten
            for (Int map : shipped::worldMaps()) ways.push_back({shipped::place(map), -1, at + " whale"});
        } else if (cls.rfind("Mapport", 0) == 0) {
            const Placed* other = o.links.empty() ? nullptr : level.at(o.links.front());
            if (!other || other->className().rfind("Mapport", 0) != 0)
                faults.push_back(at + ": harbour leads nowhere");
        } else if (auto it = SCENE_MOVES.find(cls); it != SCENE_MOVES.end()) {
            if (unbeaten.count(cls)) return;
            for (Int to : it->second)
                ways.push_back({shipped::place(to), TownEntrance::left, at + " " + cls});
        }
    }

    // A talker: its script reads, and its callbacks may move the players.
    void dialogue(const Placed& o, const std::string& at, std::vector<Way>& ways) {
        std::string script = o.property("Script");
        if (script.empty()) script = "farmer";
        const std::string folder = o.property("Script Folder");
        const std::string path =
            folder.empty() ? "scripts/" + script + ".xml" : "scripts/" + folder + "/" + script + ".xml";
        auto document = NPCTalk::readScript(path);
        if (!document) {
            faults.push_back(at + ": no dialogue " + path);
            return;
        }
        scriptsSeen.insert(path);
        for (auto alternative : document->document_element().children()) {
            if (auto it = CALLBACK_MOVES.find(alternative.attribute("callBack").as_string());
                it != CALLBACK_MOVES.end()) {
                ways.push_back({shipped::place(it->second), TownEntrance::left, at + " " + it->first});
            }
        }
    }

    // Walks every way from the starts, noting each level that does not read
    // and each town entered on a side it has no edge on.
    void walk(const std::vector<Stop>& starts) {
        std::deque<Stop> queue(starts.begin(), starts.end());
        std::vector<std::pair<Way, Stop>> entered;
        while (!queue.empty()) {
            const Stop stop = queue.front();
            queue.pop_front();
            if (levels.count(stop)) continue;
            Level level;
            std::string reason;
            if (!shipped::read(stop, level, &reason)) {
                faults.push_back(stop.name() + ": " + reason);
                levels[stop] = Level{};
                continue;
            }
            levels[stop] = level;
            for (auto& way : waysFrom(stop, level)) {
                if (way.to.level < 900 && shipped::levelSetsToCome().count({way.to.area, way.to.set})) continue;
                // A numbered level stands for its whole set.
                if (way.to.level < 900)
                    for (const auto& map : shipped::mapsOf(way.to.area, way.to.set)) queue.push_back(map);
                queue.push_back(way.to);
                entered.push_back({way, stop});
            }
        }
        for (const auto& [way, from] : entered) {
            const Level& to = levels[way.to];
            const auto& maps = shipped::worldMaps();
            if (!to.inTown || way.side < 0 || std::count(maps.begin(), maps.end(), way.to.level)) continue;
            bool found = false;
            for (const auto& o : to.objects)
                found = found || (o.type == Sprites::TOWN_ENTRANCE && sideOf(o) == way.side);
            if (!found)
                faults.push_back(way.what + ": " + way.to.name() + " has no edge on side " +
                                 std::to_string(way.side));
        }
    }
};

TEST(PlaceGraphTest, EveryWayOnLeadsToAShippedLevel) {
    ASSERT_TRUE(Assets::init());
    PlaceGraph graph;
    graph.walk({shipped::place(921), shipped::place(900)});
    for (const auto& fault : graph.faults) ADD_FAILURE() << fault;

    // The walk reaches every place a player is meant to meet.
    std::set<Int> reached;
    for (const auto& [stop, level] : graph.levels)
        if (stop.level >= 900) reached.insert(stop.level);
    for (Int id : {900, 934, 935, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913,
                   914, 915, 916, 918, 919, 920, 921, 922, 923, 924, 928, 929, 930, 931, 932, 933}) {
        EXPECT_TRUE(reached.count(id)) << id << " is reached";
    }
    for (const auto& set : shipped::levelSetsOnTheMaps())
        EXPECT_TRUE(graph.levels.count(shipped::mapsOf(set.first, set.second).back()))
            << set.first << "-" << set.second;
}

// A new game, once the granny at the lighthouse has shown the way (1-1 and
// Treevale revealed): whatever a player walks into from the world map, a
// town's edge, an arena circle or a level's exit, only the forest's first
// places are open. The sand castle, the robot head, the port, the arenas and
// every later place wait for the story.
TEST(PlaceGraphTest, ANewGameLeadsOnlyToTheForestsFirstPlaces) {
    ASSERT_TRUE(Assets::init());
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> table;
    for (const auto& name : Quests::names()) table.emplace_back(name, Quests::getByName(name));
    for (const auto& name : Quests::names()) {
        if (name == "CURRENT_SAVE" || name == "GIVE_LOCATION") continue;
        Quests::setByName(name, Int{name.rfind("LEVEL_", 0) == 0 && name != "LEVEL_LIGHTHOUSE" ? -1 : 0});
    }
    Quests::GOTO_WHALE = -1;
    Quests::PORTS = -1;
    Quests::QUEST_TREEVALE = 1;
    Quests::LEVEL_101 = Quests::LEVEL_TREEVALE = 0;

    PlaceGraph graph;
    graph.onlyOpenWays = true;
    graph.walk({shipped::place(921)});
    for (const auto& [name, value] : table) Quests::setByName(name, value);
    for (const auto& fault : graph.faults) ADD_FAILURE() << fault;

    std::set<std::string> reached;
    for (const auto& [stop, level] : graph.levels) reached.insert(stop.level >= 900 ? stop.name() : stop.name().substr(0, 3));
    // The tutorial, the lighthouse and the world map; Treevale, its shop and
    // its arena town (the arena's circle shut); Green Acre.
    EXPECT_EQ(reached, (std::set<std::string>{"921", "903", "900", "901", "902", "904", "1-1"}));
}

// The story just before the wastelands boss is beaten: the coast and the
// wastes done, every wastes set finished, the ride paid (the beast's road
// open for a return), Ubertown's arena won (Crablantis' arena queued for its
// map). Whatever a player walks into, nothing of Crablantis or the moon is
// open: the whales sleep and the crab city is reached only by the beast's
// fall.
TEST(PlaceGraphTest, NothingOfCrablantisOrTheMoonOpensBeforeTheWastelandsBossIsBeaten) {
    ASSERT_TRUE(Assets::init());
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> table;
    for (const auto& name : Quests::names()) table.emplace_back(name, Quests::getByName(name));
    for (const auto& name : Quests::names()) {
        if (name == "CURRENT_SAVE" || name == "GIVE_LOCATION") continue;
        const bool location = name.rfind("LEVEL_", 0) == 0;
        // Every place of the first three areas found and finished.
        const bool early = location && (name.size() == 9 && name[6] >= '1' && name[6] <= '3');
        Quests::setByName(name, Int{location ? (early ? 1 : -1) : 0});
    }
    for (const char* open : {"LEVEL_LIGHTHOUSE", "LEVEL_TREEVALE", "LEVEL_TREEVALE_BOSS", "LEVEL_SANDCASTLE",
                             "LEVEL_PORT", "LEVEL_PORT_BOSS", "LEVEL_PORT_ARENA", "LEVEL_ROBOTHEAD",
                             "LEVEL_UBERTOWN", "LEVEL_UBER_ARENA"})
        Quests::setByName(open, Int{1});
    Quests::LEVEL_UBER_BOSS = 0;
    Quests::QUEST_WASTELAND_MRB = 8;
    Quests::QUEST_ARENAS = 4;
    Quests::PORTS = 0;
    Quests::GOTO_WHALE = -1;
    Quests::GIVE_LOCATION = {"CRABLANTIS_ARENA"};

    PlaceGraph graph;
    graph.onlyOpenWays = true;
    graph.unbeaten = {"Boss_wastelands"};
    graph.walk({shipped::place(900)});
    for (const auto& [name, value] : table) Quests::setByName(name, value);
    for (const auto& fault : graph.faults) ADD_FAILURE() << fault;

    std::set<Int> reached;
    for (const auto& [stop, level] : graph.levels) {
        reached.insert(stop.level >= 900 ? stop.level : stop.area * 100);
        EXPECT_LT(stop.area, 4) << stop.name() << " is open before the beast falls";
    }
    EXPECT_TRUE(reached.count(924)) << "the beast's road, open for a return";
    for (Int id : {913, 914, 915, 916, 917, 918, 919, 920, 925, 926, 927, 931, 932, 934, 935})
        EXPECT_FALSE(reached.count(id)) << id << " is open before the beast falls";
}

// Every name a quest queues for a reveal belongs to a location on a world
// map: a name none carries would stay first in the queue and stop every
// later reveal.
TEST(PlaceGraphTest, EveryQueuedLocationNameStandsOnAWorldMap) {
    ASSERT_TRUE(Assets::init());
    std::set<std::string> names;
    for (Int id : shipped::worldMaps()) {
        Level level;
        ASSERT_TRUE(shipped::read(shipped::place(id), level)) << id;
        for (const auto& o : level.objects)
            if (o.type == Sprites::MAP_LOCATION) names.insert(o.property("Name"));
    }
    std::vector<std::string> queued = CODE_REVEALS;
    PlaceGraph graph;
    graph.walk({shipped::place(921), shipped::place(900)});
    ASSERT_FALSE(graph.scriptsSeen.empty());
    for (const auto& path : graph.scriptsSeen) {
        auto document = NPCTalk::readScript(path);
        ASSERT_TRUE(document) << path;
        for (auto alternative : document->document_element().children()) {
            for (const auto& item : NPCTalk::split(alternative.attribute("consequence").as_string(), ",")) {
                if (item.rfind("GIVE_LOCATION=", 0) == 0) queued.push_back(item.substr(14));
            }
        }
    }
    ASSERT_GT(queued.size(), CODE_REVEALS.size());
    for (const auto& name : queued) EXPECT_TRUE(names.count(lower(name))) << name << " is on no world map";
}

}  // namespace
