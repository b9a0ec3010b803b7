// A new game on the world map, once the lighthouse has shown the way, walked
// to every location and every harbour by key input alone: each is tried as a
// player would (stood on, the button pressed), and only the forest's first
// places answer. The sand castle, the port, the robot head, the arenas and
// every later place stay shut until the story opens them, and no harbour
// but the bay's own crossing carries the token anywhere.
//
// Further on, from the campaign chain's kept saves continued at the title:
// after the harbour boss the places the player has opened or finished stay
// open while the guide runs to the robot head; at each area's end the map's
// pointer shows the story's next place (or the whale to it) and no place
// whose business is done; Continue opens the world map the game was saved
// on, with the token where it stood.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/KeyCodes.h"
#include "playthrough/CampaignSave.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapHarbour.h"
#include "ui/Title.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapMover.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapPointer.h"
#include "worldmap/Mapport_wastelands.h"
#include "worldmap/Mapwhale.h"

namespace play_story_gates_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
// Near enough to stand on a location or a harbour (both answer within 80).
constexpr Float ON_IT = 40;

struct Cell {
    Int column, row;
    bool operator<(const Cell& o) const { return column != o.column ? column < o.column : row < o.row; }
    bool operator==(const Cell& o) const { return column == o.column && row == o.row; }
};

Cell cellAt(Float x, Float z) { return {Map::xToColumn(x), Map::yToRow(z)}; }

// Land the token walks with room around it: the cell and its eight
// neighbours are open ground.
bool roomy(const Cell& cell) {
    for (Int dc = -1; dc <= 1; ++dc)
        for (Int dr = -1; dr <= 1; ++dr)
            if (!Map::tileOnMap(cell.column + dc, cell.row + dr) || Map::solid(cell.column + dc, cell.row + dr))
                return false;
    return true;
}

// The cells from one ground point to another over roomy land (the ends may
// lie at the shore), found breadth first; empty when there is no way.
std::vector<Cell> route(Float fromX, Float fromZ, Float toX, Float toZ) {
    const Cell from = cellAt(fromX, fromZ), to = cellAt(toX, toZ);
    std::map<Cell, Cell> cameFrom{{from, from}};
    std::deque<Cell> open{from};
    while (!open.empty() && !cameFrom.count(to)) {
        const Cell at = open.front();
        open.pop_front();
        for (const Cell step : {Cell{at.column + 1, at.row}, Cell{at.column - 1, at.row}, Cell{at.column, at.row + 1},
                                Cell{at.column, at.row - 1}}) {
            if (cameFrom.count(step) || !Map::tileOnMap(step.column, step.row)) continue;
            if (!(step == to) && !roomy(step)) continue;
            cameFrom[step] = at;
            open.push_back(step);
        }
    }
    std::vector<Cell> cells;
    if (!cameFrom.count(to)) return cells;
    for (Cell at = to; !(at == from); at = cameFrom[at]) cells.push_back(at);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

// The kept save of a campaign link as slot 0, the program started and the
// title's Continue taken, until a world map is up with its reveals shown.
// `line`: the save line to continue, when not the kept one.
void continueFromKept(PlayDriver& play, const std::string& link, const std::string& line = "") {
    const auto kept = CampaignSave::kept(link);
    ASSERT_TRUE(kept) << "no kept save " << CampaignSave::keptPath(link);
    play.writeUserFile("saves/save0.xml", line.empty() ? kept->line() : line);
    play.start();
    ASSERT_TRUE(play.until(PlayDriver::titleReady, 20 * SECONDS, "the title"));
    auto title = std::dynamic_pointer_cast<Title>(Main::app);
    ASSERT_TRUE(title && title->savedGame) << "no Continue for " << link;
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayerSteps::onAnyWorldMap() && !MapLocation::pendingReveal(); },
                           60 * SECONDS, "the world map continued from " + link));
}

// What the map's pointers point at: location Names, and "whale <name>" for
// a whale.
std::set<std::string> pointedAt() {
    std::set<std::string> targets;
    for (const auto& object : Sprites::sprite) {
        auto pointer = std::dynamic_pointer_cast<MapPointer>(object);
        if (!pointer || pointer->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !pointer->target) continue;
        if (auto whale = std::dynamic_pointer_cast<Mapwhale>(pointer->target)) {
            targets.insert("whale " + whale->name);
        } else {
            targets.insert(pointer->target->name);
        }
    }
    return targets;
}

class StoryGates : public PlayTest {
protected:
    PlayerSteps steps{play};

    // Walks the token to within ON_IT of the ground point, by the cells of
    // its route (a turn at a time), then straight on.
    bool walkTo(Float x, Float z, const std::string& what) {
        Float tx = 0, tz = 0;
        if (!PlayDriver::mapTokenPosition(tx, tz)) return false;
        const std::vector<Cell> cells = route(tx, tz, x, z);
        if (cells.empty()) {
            ADD_FAILURE() << "no way over land to " << what << "; " << PlayDriver::where();
            return false;
        }
        // The corners of the route: where it turns.
        for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
            const bool turns = (cells[i].column - cells[i - 1].column) != (cells[i + 1].column - cells[i].column);
            if (!turns) continue;
            if (!play.walkMapTokenTo(Map::columnToX(cells[i].column, true), Map::rowToY(cells[i].row, true), 60,
                                     30 * SECONDS, what + " (on the way)"))
                return false;
        }
        return play.walkMapTokenTo(x, z, ON_IT, 30 * SECONDS, what);
    }

    // Stands still a moment, then holds the button that enters a location
    // and boards a harbour: whether anything took the token.
    bool pressAndSeeIfTaken() {
        play.frames(10);
        play.press(PlayerSteps::TALK, 10);
        play.frames(20);
        auto token = MapPlayer::mapplayers.empty() ? nullptr : MapPlayer::mapplayers.front();
        return Game::exitTimer != 0 || !PlayDriver::inPlace(900) ||
               (token && token->state != Sprites::STATE_IDLE);
    }
};

}  // namespace

TEST_F(StoryGates, ANewGameOnTheWorldMapFindsOnlyTheForestsFirstPlacesOpen) {
    // A new game, its tutorial left by the skip key (the tutorial itself is
    // walked by TutorialRoad), the granny's talk at the lighthouse, and out.
    startAtTitle();
    ASSERT_TRUE(steps.newGameSkippingTheTutorial());
    ASSERT_TRUE(steps.walkOutToTheMap(KeyCodes::LEFT, 60 * SECONDS, "the world map"));
    ASSERT_TRUE(play.until([] { return PlayerSteps::onWorldMap() && Quests::GIVE_LOCATION.empty(); }, 60 * SECONDS,
                           "Green Acre and Treevale revealed"));
    play.frames(30);

    // The whales sleep until the beast of the wastes is beaten.
    EXPECT_TRUE(Mapwhale::mapwhales.empty());

    // Every location and harbour of the map, visited nearest first.
    struct Stop {
        std::string name;
        std::shared_ptr<GameObject> object;
    };
    std::vector<Stop> stops;
    for (const auto& location : MapLocation::maplocations) stops.push_back({"location " + location->name, location});
    for (const auto& object : Sprites::sprite) {
        if (std::dynamic_pointer_cast<MapHarbour>(object)) {
            stops.push_back({"harbour at column " + std::to_string(Map::xToColumn(object->x)) + ", row " +
                                 std::to_string(Map::yToRow(object->z)),
                             object});
        }
    }
    ASSERT_EQ(MapLocation::maplocations.size(), 26u);
    ASSERT_EQ(stops.size(), 32u) << "26 locations and 6 harbours";

    std::set<std::string> answered;
    const Int start = play.frameCount();
    while (!stops.empty()) {
        Float tx = 0, tz = 0;
        ASSERT_TRUE(PlayDriver::mapTokenPosition(tx, tz)) << PlayDriver::where();
        auto nearest = std::min_element(stops.begin(), stops.end(), [&](const Stop& a, const Stop& b) {
            return std::hypot(a.object->x - tx, a.object->z - tz) < std::hypot(b.object->x - tx, b.object->z - tz);
        });
        const Stop stop = *nearest;
        stops.erase(nearest);
        ASSERT_TRUE(walkTo(stop.object->x, stop.object->z, stop.name));

        if (auto location = std::dynamic_pointer_cast<MapLocation>(stop.object)) {
            play.frames(5);
            // A location that answers shows its prompt; it is not entered.
            if (location->showInstruction) {
                answered.insert(stop.name);
                continue;
            }
            EXPECT_FALSE(pressAndSeeIfTaken()) << stop.name << " took the token; " << PlayDriver::where();
        } else {
            auto harbour = std::dynamic_pointer_cast<MapHarbour>(stop.object);
            play.frames(5);
            if (harbour->showInstruction) {
                // The bay's own crossing, between two shores of the forest.
                EXPECT_TRUE(std::dynamic_pointer_cast<Mapport_wastelands>(harbour)) << stop.name << " is open";
                answered.insert("the bay's harbour");
                continue;
            }
            EXPECT_FALSE(harbour->active) << stop.name;
            EXPECT_FALSE(pressAndSeeIfTaken()) << stop.name << " took the token; " << PlayDriver::where();
        }
        ASSERT_TRUE(PlayDriver::inPlace(900)) << "left the world map at " << stop.name;
    }
    std::printf("story gates: the world map walked in %d frames\n", play.frameCount() - start);
    EXPECT_EQ(answered, (std::set<std::string>{"location lighthouse", "location 101", "location treevale",
                                               "the bay's harbour"}));
    for (const char* shut : {"LEVEL_SANDCASTLE", "LEVEL_PORT", "LEVEL_ROBOTHEAD", "LEVEL_PORT_ARENA", "LEVEL_201",
                             "LEVEL_202", "LEVEL_203", "LEVEL_204", "LEVEL_205", "LEVEL_PORT_BOSS", "LEVEL_301",
                             "LEVEL_UBERTOWN", "LEVEL_102"})
        EXPECT_EQ(PlayDriver::quest(shut), -1) << shut;
    EXPECT_EQ(PlayDriver::quest("QUEST_PIRATE"), 0) << "nobody on the pirate coast has spoken";
    EXPECT_EQ(PlayDriver::quest("QUEST_WASTELAND_MRB"), 0) << "the villain at the robot head has not spoken";
}

// After the harbour boss (the chain's kept save, continued where the game
// left the old harbour): the guide runs ahead to the robot head, and no
// place the player has opened or finished is padlocked meanwhile; the port,
// walked to by key input, prompts. The map's one pointer is at the robot
// head, which the story opened.
TEST_F(StoryGates, AfterTheHarbourBossTheOpenedPlacesStayOpenAndThePortsPadPrompts) {
    continueFromKept(play, "harbour-boss");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(play.until([] { return PlayerSteps::nearest<MapMover>() != nullptr; }, 5 * SECONDS, "the guide"));
    play.frames(90);
    for (const auto& location : MapLocation::maplocations) {
        const auto value = location->questValue();
        if (value && *value >= 0) {
            EXPECT_EQ(location->lock, nullptr) << location->name << " (" << *value << ") is padlocked";
        }
    }
    auto robotHead = MapLocation::getLocationByName("robothead");
    ASSERT_NE(robotHead, nullptr);
    EXPECT_EQ(robotHead->lock, nullptr);
    EXPECT_EQ(pointedAt(), std::set<std::string>{"robothead"});

    auto port = MapLocation::getLocationByName("port");
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(walkTo(port->x, port->z, "the port"));
    play.frames(5);
    EXPECT_TRUE(port->showInstruction) << "the port's pad gives no prompt; " << PlayDriver::where();
    EXPECT_EQ(port->lock, nullptr);
}

// At the end of each area, continued from the chain's kept save: the
// pointer shows the story's next place, on this map or by its whale, and no
// place whose business is done.
struct KeptStep {
    const char* save;
    // Location Names, or "whale" for any whale of the map.
    std::set<std::string> pointed;
};

void PrintTo(const KeptStep& step, std::ostream* out) { *out << step.save; }

class WayOn : public PlayTest, public ::testing::WithParamInterface<KeptStep> {};

TEST_P(WayOn, ThePointerShowsTheNextStoryPlaceAndNoFinishedOne) {
    const KeptStep& step = GetParam();
    continueFromKept(play, step.save);
    if (HasFatalFailure()) return;
    // The token appears (the whale to mark is chosen where it first walks).
    play.frames(3 * SECONDS);
    std::set<std::string> pointed = pointedAt();
    for (const auto& target : pointed) {
        auto location = MapLocation::getLocationByName(target);
        // The felled old tree leads into the escape until it has ended.
        if (!location || (target == "treevale_boss" && PlayDriver::quest("QUEST_PIRATE_ESCAPE") == 0)) continue;
        const auto value = location->questValue();
        EXPECT_FALSE(value && *value >= 1) << target << " is finished";
    }
    std::set<std::string> shown;
    for (const auto& target : pointed) shown.insert(target.rfind("whale ", 0) == 0 ? "whale" : target);
    EXPECT_EQ(shown, step.pointed) << "on world map " << Map::place;
    EXPECT_EQ(pointed.size(), step.pointed.size()) << "one pointer a place";
}

INSTANTIATE_TEST_SUITE_P(KeptSaves, WayOn,
                         ::testing::Values(KeptStep{"old-tree", {"treevale_boss"}},
                                           KeptStep{"harbour-boss", {"robothead"}},
                                           KeptStep{"wastelands-boss", {"whale"}},
                                           KeptStep{"the-trench", {"whale"}}),
                         [](const ::testing::TestParamInfo<KeptStep>& info) {
                             std::string name;
                             for (const char* c = info.param.save; *c; ++c)
                                 if (*c != '-') name += *c;
                             return name;
                         });

// Continue opens the world map the game was saved on, the token where it
// stood: the main map, Crablantis's (the crab city, where the reef's link
// ended), the moon's (the ghost town, where the crater fields' link ended).
// A save written before the map was kept opens the main map, as it did.
struct SavedMap {
    const char* save;
    Int map;
};

void PrintTo(const SavedMap& saved, std::ostream* out) { *out << saved.save << " on " << saved.map; }

class ContinueOnTheSavedMap : public PlayTest, public ::testing::WithParamInterface<SavedMap> {};

TEST_P(ContinueOnTheSavedMap, TheTokenIsBackOnItsWorldMapWhereItStood) {
    const SavedMap& saved = GetParam();
    const auto kept = CampaignSave::kept(saved.save);
    ASSERT_TRUE(kept);
    // The link's end as the game now writes it there: a kept save written
    // before the map was kept gets its map appended (the main map's stays
    // without, as such a save is).
    std::string line = kept->line();
    if (!kept->value("MAP_LOCATION_PLACE") && saved.map != 900)
        line += "MAP_LOCATION_PLACE," + std::to_string(saved.map) + ",";
    continueFromKept(play, saved.save, line);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Map::place, saved.map);
    Float x = 0, z = 0;
    ASSERT_TRUE(PlayDriver::mapTokenPosition(x, z));
    const Float keptX = std::strtod(kept->value("MAP_LOCATION_X").value_or("0").c_str(), nullptr);
    const Float keptZ = std::strtod(kept->value("MAP_LOCATION_Y").value_or("0").c_str(), nullptr);
    EXPECT_LT(std::hypot(x - keptX, z - keptZ), Map::TILE_SIZE) << "the token at (" << x << ", " << z << ")";
}

INSTANTIATE_TEST_SUITE_P(KeptSaves, ContinueOnTheSavedMap,
                         ::testing::Values(SavedMap{"harbour-boss", 900}, SavedMap{"the-reef", 934},
                                           SavedMap{"crater-fields", 935}),
                         [](const ::testing::TestParamInfo<SavedMap>& info) {
                             std::string name;
                             for (const char* c = info.param.save; *c; ++c)
                                 if (*c != '-') name += *c;
                             return name;
                         });

}  // namespace play_story_gates_test
