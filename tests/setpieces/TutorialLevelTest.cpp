#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "world/Levels.h"
#include "world/WorldTestSupport.h"

namespace {

// The shipped tutorial (place 921) read into the grid: where its road lets a
// player go, and where the guide's screen locks let the camera and the
// player be at each lesson.
class TutorialLevelTest : public WorldTest {
protected:
    // The locks the guide sets: after the fight (until the potion is drunk),
    // for the bomb lesson, and for the cake talk.
    static constexpr Float LOCK_AFTER_FIGHT = 4220;
    static constexpr Float LOCK_BOMB_LESSON = 4800;
    static constexpr Float LOCK_CAKE_TALK = 4450;
    static constexpr Float STAGE_WIDTH = 1920;
    // The player's half width and its sword's reach ahead of its x.
    static constexpr Float PLAYER_HALF_WIDTH = 15;
    // Room a prompt over the player needs to either side.
    static constexpr Float PROMPT_CLEARANCE = 200;
    // How near the cake a grounded player takes the giraffe.
    static constexpr Float GIRAFFE_REACH = 80;

    using Cell = std::pair<Int, Int>;

    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        Map::place = -1;
        ASSERT_TRUE(Levels::load(921)) << Levels::lastError;
        for (Int cell = 0; cell < static_cast<Int>(Map::map.size()); ++cell) {
            const Int type = Map::getSprite(Map::map[static_cast<std::size_t>(cell)]);
            if (type == 0) continue;
            const Cell at{Map::getColumnFromCell(cell), Map::getRowFromCell(cell)};
            byType[type].push_back(at);
            auto it = Map::spriteProperties.find(cell);
            if (it == Map::spriteProperties.end() || !it->second) continue;
            if (auto name = it->second->find("name"); type == Sprites::PATH_NODE && name != it->second->end()) {
                EXPECT_FALSE(nodes.count(name->second)) << "two nodes named " << name->second;
                nodes[name->second] = at;
            }
            if (auto script = it->second->find("Script"); type == Sprites::NPC_TALK && script != it->second->end())
                talks[script->second] = at;
            if (auto cls = it->second->find("Game Object"); cls != it->second->end()) objects[cls->second] = at;
        }
    }

    void TearDown() override {
        dropQueuedPacks();
        WorldTest::TearDown();
        Map::place = 1;
        // The level's own locks must not reach later tests.
        Map::screenLockedTop = Map::screenLockedBottom = Map::screenLockedLeft = Map::screenLockedRight = -1;
    }

    static Float centreX(const Cell& cell) { return cell.first * 80.0 + 40; }

    // Every empty cell a player could get to from the entrance, even flying:
    // standing blocks are walls, doors stand open as the level starts them.
    std::set<Cell> reachable(bool blocksStand) const {
        std::set<Cell> blocks;
        if (blocksStand) {
            for (const auto& b : byType.at(Sprites::BREAK_BLOCK)) blocks.insert(b);
        }
        std::set<Cell> seen;
        std::vector<Cell> open = {byType.at(Sprites::ENTRANCE).front()};
        while (!open.empty()) {
            const Cell cell = open.back();
            open.pop_back();
            const auto [c, r] = cell;
            if (c < 0 || r < 0 || c >= Map::columns || r >= Map::rows) continue;
            if (Map::solid(c, r) || blocks.count(cell) || !seen.insert(cell).second) continue;
            for (const Cell& next : {Cell{c + 1, r}, Cell{c - 1, r}, Cell{c, r + 1}, Cell{c, r - 1}}) open.push_back(next);
        }
        return seen;
    }

    std::map<Int, std::vector<Cell>> byType;
    std::map<std::string, Cell> nodes;
    std::map<std::string, Cell> talks;
    std::map<std::string, Cell> objects;
};

// The blocks of the bomb lesson are the only way into the cake room: the cake,
// its talk and the guide's place by it come after them, while the whole road
// up to the lesson is open. The flag in the wall (the skip key's) is never
// reached.
TEST_F(TutorialLevelTest, TheBlocksAreTheOnlyWayToTheCakeAndNothingReachesTheFlag) {
    ASSERT_EQ(byType[Sprites::EXIT].size(), 1u);
    ASSERT_TRUE(objects.count("tutorialcake"));
    ASSERT_TRUE(talks.count("tutorial_cake"));
    const auto before = reachable(true);
    for (const char* name : {"jump", "t0", "t1", "t2", "catchup1", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}) {
        ASSERT_TRUE(nodes.count(name)) << name;
        EXPECT_TRUE(before.count(nodes[name])) << name << " is on the road";
    }
    for (const auto& [what, cell] : {std::pair{"the cake", objects["tutorialcake"]},
                                     std::pair{"the cake talk", talks["tutorial_cake"]}, std::pair{"t11", nodes["t11"]}}) {
        EXPECT_FALSE(before.count(cell)) << what << " before the blocks break";
    }
    const auto after = reachable(false);
    EXPECT_TRUE(after.count(objects["tutorialcake"]));
    EXPECT_TRUE(after.count(talks["tutorial_cake"]));
    EXPECT_TRUE(after.count(nodes["t11"]));
    EXPECT_FALSE(after.count(byType[Sprites::EXIT].front()));
}

// Each lesson holds the player against a gate, the blocks or the cake pit's
// wall, within the guide's reach of the node where he gives it, and well
// inside the frame the guide's locks allow then, so neither the player nor
// the prompt over it meets a screen edge. Each gate is opened by the node
// beyond it, as the guide sets off for it. (The old road let a steady walker
// pass the fight before the blobs came and left the bomb lesson's player at
// the frame's right edge, its prompt cut.)
TEST_F(TutorialLevelTest, EachLessonHoldsThePlayerBesideTheGuideInsideItsFrame) {
    const auto& doors = byType[Sprites::DOOR];
    // The node linked to a door: the one whose walk opens it.
    auto opener = [&](const Cell& door) {
        std::string found;
        for (const auto& [name, cell] : nodes) {
            auto it = Map::spriteLinkages.find(Map::getCell(cell.first, cell.second));
            if (it == Map::spriteLinkages.end()) continue;
            for (Int target : it->second)
                if (target == Map::getCell(door.first, door.second)) found = name;
        }
        return found;
    };
    auto doorOpenedBy = [&](const std::string& node) -> Float {
        for (const auto& d : doors)
            if (opener(d) == node) return d.first * 80.0;
        ADD_FAILURE() << "no gate opens for " << node;
        return 0;
    };
    ASSERT_EQ(doors.size(), 12u) << "four gates of three doors";
    for (const auto& d : doors) EXPECT_FALSE(opener(d).empty()) << "the gate in column " << d.first;

    Int firstBlock = Map::columns;
    for (const auto& b : byType[Sprites::BREAK_BLOCK]) firstBlock = std::min(firstBlock, b.first);
    const Cell cake = objects["tutorialcake"];
    Int wall = cake.first;
    while (wall < Map::columns && !Map::solid(wall, cake.second)) ++wall;

    // Where a player walking right is held: the left face of what stops it.
    auto heldAt = [](Float face) { return face - PLAYER_HALF_WIDTH; };
    const struct {
        const char* lesson;
        Float held;
        const char* guideNode;
        Float nearest, farthest;  // the guide's reach from the player
        Float lockLeft, lockRight;
    } lessons[] = {
        {"the first gate", heldAt(doorOpenedBy("t2")), "t1", 0, 160, -1, -1},
        {"the second gate", heldAt(doorOpenedBy("t6")), "t5", 0, 160, -1, -1},
        {"the fight", heldAt(doorOpenedBy("t9")), "t8", 0, 480, 4065, 4065},
        {"the potion", heldAt(doorOpenedBy("t10")), "t9", 80, 160, 4065, LOCK_AFTER_FIGHT},
        {"the bombs", heldAt(firstBlock * 80.0), "t10", 0, 160, 4065, LOCK_BOMB_LESSON},
        {"the cake", heldAt(wall * 80.0), "t11", 0, 240, 4795, LOCK_CAKE_TALK},
    };
    for (const auto& l : lessons) {
        SCOPED_TRACE(l.lesson);
        ASSERT_TRUE(nodes.count(l.guideNode));
        const Float reach = std::abs(centreX(nodes[l.guideNode]) - l.held);
        EXPECT_GE(reach, l.nearest);
        EXPECT_LT(reach, l.farthest);
        Float left = std::max(l.held - STAGE_WIDTH / 2, 0.0);
        if (l.lockLeft != -1) left = std::max(left, l.lockLeft);
        if (l.lockRight != -1) left = std::min(left, l.lockRight);
        EXPECT_GT(l.held - left, PROMPT_CLEARANCE) << "the left edge at " << left;
        EXPECT_GT(left + STAGE_WIDTH - l.held, PROMPT_CLEARANCE) << "the right edge at " << left + STAGE_WIDTH;
    }
    // The giraffe is fetched where the player stops, and the villain's trap
    // springs there.
    EXPECT_LT(std::abs(centreX(cake) - heldAt(wall * 80.0)), GIRAFFE_REACH);
    EXPECT_LT(std::abs(centreX(nodes["mrbtrap"]) - heldAt(wall * 80.0)), 160);
    // The jump prompt shows from the entrance on, before the greeting talk
    // is in range.
    const Float entrance = centreX(byType[Sprites::ENTRANCE].front());
    EXPECT_LT(std::abs(centreX(nodes["jump"]) - entrance), 160);
    EXPECT_GT(centreX(talks["tutorial_start"]) - 150, centreX(nodes["jump"]) + 160);
    EXPECT_GT(centreX(byType[Sprites::EXIT].front()) - 45, LOCK_CAKE_TALK + STAGE_WIDTH);
}

// Every talk of the tutorial has lines at the quest value its step runs at.
// The bomb lesson's talk had none (an alternative without conditions is never
// chosen), so the guide waited for it at the blocks for ever, with no prompt.
TEST_F(TutorialLevelTest, EveryTalkSpeaksAtTheQuestValueOfItsStep) {
    const struct {
        const char* script;
        Int tutorial0;
    } cases[] = {{"tutorial_start", 0}, {"tutorial_sword", 0}, {"tutorial_fight", 0}, {"tutorial5", 1},
                 {"tutorial6", 2},      {"tutorial_cake", 2},  {"tutorial8", 3},      {"tutorial_mr_b", 4}};
    for (const auto& c : cases) {
        Quests::TUTORIAL0 = c.tutorial0;
        auto talk = std::make_shared<NPCTalk>();
        (*talk->properties)["Script"] = c.script;
        talk->NPCStart();
        talk->parseXML();
        ASSERT_TRUE(talk->script.has_value()) << c.script;
        EXPECT_FALSE(talk->script->empty()) << c.script;
    }
    Quests::TUTORIAL0 = 0;
}

}  // namespace
