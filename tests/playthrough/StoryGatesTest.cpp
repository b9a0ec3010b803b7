// A new game on the world map, once the lighthouse has shown the way, walked
// to every location and every harbour by key input alone: each is tried as a
// player would (stood on, the button pressed), and only the forest's first
// places answer. The sand castle, the port, the robot head, the arenas and
// every later place stay shut until the story opens them, and no harbour
// but the bay's own crossing carries the token anywhere.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapHarbour.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPlayer.h"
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

}  // namespace play_story_gates_test
