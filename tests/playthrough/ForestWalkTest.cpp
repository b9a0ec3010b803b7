// The forest and Treevale walked with held keys as a newcomer plays them, from
// a new game: the step lists that scripts/shoot-forest plays in the real game,
// one run of the game each on one kept user folder. Each list after the
// tutorial's begins at the title by continuing the game the one before saved.
// Here each list is a leg, a case of its own that starts the program on the
// save the leg before it kept (tests/playthrough/campaign/walk-*.save,
// written again with LANTERN_CAMPAIGN_KEEP=1 as the chain's saves are), as
// the real runs start the game again on the kept user folder, so the legs run
// side by side; every leg ends in the story state its kept save holds, and
// proves what its stretch is for: the tutorial done, 1-1 finished through its
// ruby with the coins for a potion, Treevale's first talks and the potion
// bought, the arena's first round won, and so on.
//
// The lists never read the game. Under the shoot tool the real game presents
// about 15 times a second (a frame takes some 68 ms to draw in software at
// 1920 by 1080) and runs its steps about four at a time, a key change seen at
// a burst's first step, keeping 60 steps a second. The legs replay the lists
// so, at a quiet machine's pace or at a busier one with another seed of the
// random numbers (the real game draws its seed from the clock): a list that
// works only to the frame fails here first. The fights stay a throw of the
// dice (see the lists).
//
// While developing a list: STEPS_LOG=SECONDS prints where the game is, the
// coins and the health every that many seconds of the list (STEPS_FOES adds
// the player's state and item, every foe and every vine's swing);
// STEPS_PACE=S/B/C/P/L (S steps a second, B at a time, C seconds a run of
// xdotool, P a shot, L lost to each load) and
// STEPS_SEED=N replay at another pace and seed; STEPS_DIR=DIR reads the lists
// from DIR. ForestWalkAlone replays one list, STEPS_LIST, from the save line
// in the file STEPS_SAVE (a kept save, or one a list left; "new" starts a new
// game), and with STEPS_KEEP=FILE writes the save the game holds at the
// list's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/Arena_Director.h"
#include "enemies/Enemy.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "levelobjects/Vine.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignSave.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "playthrough/StepReplay.h"
#include "quests/Conversation.h"
#include "world/Sprites.h"

namespace play_forest_walk_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PRICE_SMALL_POTION = 30;

// The first player's coins, kept in its profile between places.
Int coins() { return Main::player1 ? Main::player1->coins : 0; }

// The running arena's director, or null.
std::shared_ptr<Arena_Director> arenaDirector() {
    for (const auto& object : Sprites::sprite)
        if (auto director = std::dynamic_pointer_cast<Arena_Director>(object)) return director;
    return nullptr;
}

// How a replay runs: the pace of the game's steps and the seed of its random
// numbers.
struct ReplayRun {
    StepReplay::Pace pace;
    std::uint64_t seed = 1;
};

// The run of the case, or the one STEPS_PACE and STEPS_SEED ask for.
ReplayRun chosenRun(const ReplayRun& given) {
    ReplayRun chosen = given;
    if (const char* pace = std::getenv("STEPS_PACE")) {
        Int steps = 0, present = 0;
        double call = 0, shot = 0, load = 0;
        const int read = std::sscanf(pace, "%d/%d/%lf/%lf/%lf", &steps, &present, &call, &shot, &load);
        if (read >= 1) chosen.pace.stepsPerSecond = std::max(1, steps);
        if (read >= 2) chosen.pace.stepsPerPresent = std::max(1, present);
        if (read >= 3) chosen.pace.secondsPerCall = std::max(0.0, call);
        if (read >= 4) chosen.pace.secondsPerShot = std::max(0.0, shot);
        if (read >= 5) chosen.pace.secondsPerLoad = std::max(0.0, load);
    }
    if (const char* seed = std::getenv("STEPS_SEED")) chosen.seed = std::strtoull(seed, nullptr, 10);
    return chosen;
}

// The replay of lists on one game, as the real runs play them on one kept
// user folder.
class WalkPlay : public PlayTest {
protected:
    const ReplayRun run;
    StepReplay replay{play, run.pace};
    // The most rounds of an arena seen won.
    Int roundsWon = 0;
    // The trace lines already looked through for talks that started.
    std::size_t talksSeen = 0;
    bool talking = false;

    explicit WalkPlay(const ReplayRun& given) : PlayTest(chosenRun(given).seed), run(chosenRun(given)) {}

    // One list, replayed on from where the last one left the game. Where each
    // screenshot would be taken is printed, to show where a failing list went
    // astray.
    void walk(const std::string& list) {
        const char* folder = std::getenv("STEPS_DIR");
        const auto steps =
            StepReplay::read((folder ? std::string(folder) : std::string(LANTERN_SOURCE_DIR) + "/tests/playthrough") + "/" + list);
        ASSERT_FALSE(steps.empty());
        const char* log = std::getenv("STEPS_LOG");
        double logged = 0;
        const bool played = replay.run(
            steps,
            [&](const std::string& shot) {
                std::cout << list << ": shot " << shot << " at " << replay.seconds() << " s, " << coins()
                          << " coins: " << PlayDriver::where() << std::endl;
            },
            [&] {
                // Under STEPS_LOG each talk that starts is printed as it starts,
                // to show which character answered a press.
                if (log) {
                    const auto& traces = play.traces();
                    for (; talksSeen < traces.size(); ++talksSeen)
                        if (traces[talksSeen].find("conversation with") != std::string::npos)
                            std::cout << list << " " << replay.burstSeconds() << " s: " << traces[talksSeen]
                                      << std::endl;
                    if (talking && !Conversation::inConversation)
                        std::cout << list << " " << replay.burstSeconds() << " s: the talk is over" << std::endl;
                    talking = Conversation::inConversation;
                }
                if (auto director = arenaDirector()) {
                    const Int won = director->end ? static_cast<Int>(director->rounds.size()) : director->currentRound;
                    roundsWon = std::max(roundsWon, won);
                }
                if (!log || replay.burstSeconds() - logged < std::atof(log)) return;
                logged = replay.burstSeconds();
                auto player = PlayerSteps::player();
                std::cout << list << " " << logged << " s, " << coins() << " coins, health "
                          << (player ? player->hp : 0) << ", deaths " << Game::gameDeaths << ": "
                          << PlayDriver::where();
                if (std::getenv("STEPS_FOES")) {
                    if (player) std::cout << ", state " << player->state << " facing " << player->facing;
                    if (player && player->inventory && player->inventory->CURRENT_ITEM)
                        std::cout << ", item " << player->inventory->CURRENT_ITEM->item << " x"
                                  << player->inventory->CURRENT_ITEM->ammo;
                    for (const auto& object : Sprites::sprite)
                        if (auto foe = std::dynamic_pointer_cast<Enemy>(object))
                            std::cout << "; foe at (" << foe->x << ", " << foe->y << "), state " << foe->state
                                      << ", health " << foe->hp;
                    // A vine's swing is a clock that starts with its map: the
                    // frames it has swung tell a list when to jump and let go.
                    for (const auto& object : Sprites::sprite)
                        if (auto vine = std::dynamic_pointer_cast<Vine>(object))
                            std::cout << "; vine at (" << vine->x << ", " << vine->y << ") frame "
                                      << std::lround(vine->swing / vine->swingSpeed) << ", angle "
                                      << std::lround(vine->angle * 180 / 3.14159265358979) << " deg";
                }
                std::cout << std::endl;
            });
        ASSERT_TRUE(played);
        play.expectedErrors("NULL ITEM!");  // the bag's first potion of a kind
        std::cout << list << ": ends at " << replay.seconds() << " s: " << PlayDriver::where() << std::endl;
    }

    // What the real runs do after each list: Quit to Menu from the pause
    // menu, which saves the game where the list left it, and the title.
    void quitToTheTitle() {
        ASSERT_NO_FATAL_FAILURE(walk("quit-to-title.steps"));
        ASSERT_TRUE(play.until(PlayDriver::titleReady, 20 * SECONDS, "the title"));
    }

    // A game the real runs would find in the user folder: the save line
    // written as slot 0, and the program started at its title, where the
    // list's own steps continue it.
    void startFromSave(const std::string& line) {
        play.writeUserFile("saves/save0.xml", line);
        play.start();
    }

    // Where a leg of the walk ends: the game's save is the next leg's start.
    // Regenerating, the kept save of `leg` is written; otherwise the story
    // state must be the kept one's.
    void endAs(const std::string& leg) {
        if (HasFatalFailure()) return;
        const auto ended = CampaignSave::inFolder(play.userFolder());
        ASSERT_TRUE(ended) << "the game wrote no save slot 0";
        if (CampaignSave::regenerating()) {
            ASSERT_FALSE(HasFailure()) << "the save of " << leg << " is not kept: the walk failed";
        }
        const std::string problem = ended->endAs(leg, {"QUEST_ARENAS", "LEVEL_PORT_ARENA"});
        EXPECT_TRUE(problem.empty()) << problem;
    }
};

// A leg of the walk: the kept save it continues (none: a new game), its
// list, the kept save it ends as, the quest values its end must hold, and
// what else it proves: the coins it ends with at least, the small potions it
// buys for how many coins, the arena round won, and where it ends (the old
// tree's list ends in the escape place, which the game saved as the tree
// was left).
struct WalkLeg {
    std::string from{};
    std::string list{};
    std::string to{};
    std::vector<std::pair<std::string, Int>> quests{};
    ReplayRun run{};
    Int leastCoins = 0;
    Int potionsBought = 0;
    Int coinsSpent = 0;
    bool arenaRoundWon = false;
    bool endsOnTheWorldMap = true;
};

// The real game under the shoot tool keeps 60 steps a second, about four to
// a present, and loses some 0.3 s to each level map it loads; a run of
// xdotool takes some 50 ms and a shot some 0.6 s of the game's time on a
// quiet machine. Each leg replays at that pace or at a busier one with
// another seed, so a list that works only to the frame fails here first.
constexpr ReplayRun QUIET{{60, 4, 0.05, 0.5, 0.3}, 1};
constexpr ReplayRun BUSY{{60, 3, 0.04, 0.4, 0.2}, 4};

class ForestWalkLeg : public WalkPlay, public ::testing::WithParamInterface<WalkLeg> {
protected:
    ForestWalkLeg() : WalkPlay(GetParam().run) {}
};

}  // namespace

TEST_P(ForestWalkLeg, ContinuesTheKeptSaveAndEndsInItsStoryState) {
    const WalkLeg& leg = GetParam();
    // The coins the game starts with: the save's, read as the game reads
    // it when the list continues it.
    Int coinsBefore = 0;
    if (leg.from.empty()) {
        play.start();
    } else {
        const auto kept = CampaignSave::kept(leg.from);
        ASSERT_TRUE(kept) << "no kept save " << CampaignSave::keptPath(leg.from);
        coinsBefore = kept->number("PLAYER_GOLD").value_or(0);
        startFromSave(kept->line());
    }
    ASSERT_NO_FATAL_FAILURE(walk(leg.list));
    for (const auto& [quest, value] : leg.quests) {
        EXPECT_EQ(PlayDriver::quest(quest), value) << quest;
    }
    EXPECT_GE(coins(), leg.leastCoins) << "the coins the next leg spends";
    if (leg.potionsBought > 0) {
        // A continued game's bag holds no small potion: those carried were bought here.
        EXPECT_EQ(PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL), leg.potionsBought);
        EXPECT_EQ(coins(), coinsBefore - leg.coinsSpent) << "paid with the forest's coins";
    }
    if (leg.arenaRoundWon) {
        EXPECT_GE(roundsWon, 1) << "the arena's first round won";
    }
    if (leg.endsOnTheWorldMap) {
        EXPECT_TRUE(PlayerSteps::onWorldMap()) << "the leg ends on the world map; " << PlayDriver::where();
    }
    ASSERT_NO_FATAL_FAILURE(quitToTheTitle());
    endAs(leg.to);
}

// The legs in the walk's order, from a new game. A leg is added here as its
// list is written.
const std::vector<WalkLeg> LEGS = {
    {.list = "tutorial-walk.steps", .to = "walk-tutorial", .quests = {{"TUTORIAL0", 4}, {"QUEST_HAT", 1}}, .run = QUIET},
    {.from = "walk-tutorial",
     .list = "green-acre-walk.steps",
     .to = "walk-green-acre",
     .quests = {{"LEVEL_101", 1}},
     .run = BUSY,
     .leastCoins = PRICE_SMALL_POTION},
    {.from = "walk-green-acre",
     .list = "treevale-walk.steps",
     .to = "walk-treevale",
     .quests = {{"QUEST_TREEVALE", 2}, {"QUEST_TREEVALE_OLDMAN", 2}, {"QUEST_TREEVALE_FARMER", 1}},
     .run = BUSY,
     .potionsBought = 1,
     .coinsSpent = PRICE_SMALL_POTION},
    {.from = "walk-treevale", .list = "arena-walk.steps", .to = "walk-arena", .run = QUIET, .arenaRoundWon = true},
    {.from = "walk-arena",
     .list = "forest-road-walk.steps",
     .to = "walk-forest-road",
     .quests = {{"LEVEL_102", 1}, {"QUEST_TREEVALE_OLDMAN", 3}, {"QUEST_TREEVALE_FARMER", 2}},
     .run = QUIET},
    // The lists of 1-3 to 1-5 are not legs yet (each header gives the paces
    // its replays hold at): the old tree's starts from the campaign chain's
    // save after 1-5.
    {.from = "rootwood",
     .list = "old-tree-walk.steps",
     .to = "walk-old-tree",
     .quests = {{"QUEST_TREEVALE_RUBY_BOX", 5}, {"LEVEL_TREEVALE_BOSS", 1}},
     .run = BUSY,
     .endsOnTheWorldMap = false},
};

INSTANTIATE_TEST_SUITE_P(Legs, ForestWalkLeg, ::testing::ValuesIn(LEGS), [](const auto& info) {
    std::string name;
    for (char c : info.param.to)
        if (c != '-') name += c;
    return name;
});

namespace {

// One list replayed alone while it is written: STEPS_LIST from the save line
// in STEPS_SAVE (or from a new game when it is "new"); STEPS_KEEP names a
// file for the save at the list's end.
class ForestWalkAlone : public WalkPlay {
protected:
    ForestWalkAlone() : WalkPlay(QUIET) {}
};

}  // namespace

TEST_F(ForestWalkAlone, AListFromASave) {
    const char* list = std::getenv("STEPS_LIST");
    const char* save = std::getenv("STEPS_SAVE");
    if (!list || !save) GTEST_SKIP() << "set STEPS_LIST and STEPS_SAVE to replay one list";
    if (std::string(save) == "new") {
        play.start();
    } else {
        const auto start = CampaignSave::fromFile(save);
        ASSERT_TRUE(start) << "cannot read " << save;
        startFromSave(start->line());
    }
    ASSERT_NO_FATAL_FAILURE(walk(list));
    ASSERT_NO_FATAL_FAILURE(quitToTheTitle());
    if (const char* keep = std::getenv("STEPS_KEEP")) {
        std::ofstream out(keep, std::ios::binary);
        if (const auto ended = CampaignSave::inFolder(play.userFolder())) out << ended->line();
        std::cout << "the save at the list's end is in " << keep << std::endl;
    }
}

}  // namespace play_forest_walk_test
