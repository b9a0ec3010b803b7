#include <gtest/gtest.h>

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
    static constexpr Float PLAYER_HALF_WIDTH = 25;
    static constexpr Float SWORD_REACH = 112;
    static constexpr Float BLOCK_HALF_WIDTH = 45;
    static constexpr Float CAKE_HALF_WIDTH = 40;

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

// Until the potion is drunk the right lock holds the player at most a stage
// width past 4220, and a sword swung from there stops short of every block;
// after it the sword is put away until the blocks break. The bomb lesson lies
// in the frame its lock allows, and the cake room in the frame the cake talk's
// lock fixes for the rest of the tutorial. The flag is never on screen.
TEST_F(TutorialLevelTest, TheLocksFrameEachLessonAndKeepTheBlocksFromTheSword) {
    const auto& blocks = byType[Sprites::BREAK_BLOCK];
    ASSERT_EQ(blocks.size(), 6u);
    const Float farthestSwing = LOCK_AFTER_FIGHT + STAGE_WIDTH - PLAYER_HALF_WIDTH + SWORD_REACH;
    for (const auto& b : blocks) {
        EXPECT_GT(centreX(b) - BLOCK_HALF_WIDTH, farthestSwing) << "block in column " << b.first;
        EXPECT_LT(centreX(b) + BLOCK_HALF_WIDTH, LOCK_BOMB_LESSON + STAGE_WIDTH) << "block in column " << b.first;
    }
    ASSERT_TRUE(nodes.count("t10"));
    EXPECT_LT(centreX(nodes["t10"]) + PLAYER_HALF_WIDTH, LOCK_BOMB_LESSON + STAGE_WIDTH);

    const Float cakeX = centreX(objects["tutorialcake"]);
    EXPECT_GT(cakeX - CAKE_HALF_WIDTH, LOCK_CAKE_TALK);
    EXPECT_LT(cakeX + CAKE_HALF_WIDTH, LOCK_CAKE_TALK + STAGE_WIDTH);
    for (const char* name : {"t11", "mrb1", "mrb5", "mrb6", "mrb7", "mrbtrap", "mrbleft2", "mrbright2"}) {
        ASSERT_TRUE(nodes.count(name)) << name;
        EXPECT_GT(centreX(nodes[name]), LOCK_CAKE_TALK) << name;
        EXPECT_LT(centreX(nodes[name]), LOCK_CAKE_TALK + STAGE_WIDTH) << name;
    }
    EXPECT_GT(centreX(byType[Sprites::EXIT].front()) - 45, LOCK_BOMB_LESSON + STAGE_WIDTH);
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
