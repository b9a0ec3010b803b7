// The forest and Treevale walked with held keys as a newcomer plays them, from
// a new game: the step lists that scripts/shoot-forest plays in the real game,
// one run of the game each on one kept user folder, replayed headless one
// after another. Between two lists the real runs close the game and start it
// again, and every list after the tutorial's begins at the title by
// continuing the saved game; in this one process the pause menu's Quit to
// Menu brings the title back instead. Each stretch's proof is checked where
// it ends: the tutorial done, 1-1 finished through its ruby, Treevale's first
// talks and a potion bought with coins found in the forest, the arena's first
// round won.
//
// The lists never read the game. Under the shoot tool the real game presents
// about 17 times a second (a frame takes some 60 ms to draw in software at
// 1920 by 1080) and runs its steps three or four at a time, a key change
// seen at a burst's first step; on a quiet machine it keeps up 51 to 58 steps
// a second (the game's output ends with the figure), on a busy one far fewer.
// The case replays the lists so, at 57 steps a second in threes, with two
// seeds of the random numbers (the real game draws its seed from the clock):
// a list that works only to the frame fails here first. The fights stay a
// throw of the dice (see the lists), and the replay does not follow a real
// run to the step: real runs have drifted from the lists by whole maps of
// 1-1, ahead in one run and behind in the next.
//
// After the arena the walk goes on in legs, each a case of its own that
// continues the save the leg before it kept (tests/playthrough/campaign/
// walk-*.save, written again with LANTERN_CAMPAIGN_KEEP=1 as the chain's
// saves are), so the legs run side by side; every leg ends in the story
// state its kept save holds.
//
// While developing a list: STEPS_LOG=SECONDS prints where the game is, the
// coins and the health every that many seconds of the list; STEPS_PACE=S/B/C/P
// (S steps a second, B at a time, C seconds a run of xdotool, P a shot) and
// STEPS_SEED=N replay the case at another pace and seed; STEPS_DIR=DIR reads
// the lists from DIR. ForestWalkAlone replays one list, STEPS_LIST, from the
// save line in the file STEPS_SAVE (a kept save, or one a list left), and
// with STEPS_KEEP=FILE writes the save the game holds at the list's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/Arena_Director.h"
#include "enemies/Enemy.h"
#include "items/Inventory.h"
#include "items/PlayerProfile.h"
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
        double call = 0, shot = 0;
        const int read = std::sscanf(pace, "%d/%d/%lf/%lf", &steps, &present, &call, &shot);
        if (read >= 1) chosen.pace.stepsPerSecond = std::max(1, steps);
        if (read >= 2) chosen.pace.stepsPerPresent = std::max(1, present);
        if (read >= 3) chosen.pace.secondsPerCall = std::max(0.0, call);
        if (read >= 4) chosen.pace.secondsPerShot = std::max(0.0, shot);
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
                    for (const auto& object : Sprites::sprite)
                        if (auto foe = std::dynamic_pointer_cast<Enemy>(object))
                            std::cout << "; foe at (" << foe->x << ", " << foe->y << "), state " << foe->state
                                      << ", health " << foe->hp;
                }
                std::cout << std::endl;
            });
        ASSERT_TRUE(played);
        play.expectedErrors("NULL ITEM!");  // the bag's first potion of a kind
        std::cout << list << ": ends at " << replay.seconds() << " s: " << PlayDriver::where() << std::endl;
    }

    // What the real runs do between two lists: the game closed on the world
    // map, where the last list left it, and started again at the title.
    void backToTheTitle() {
        ASSERT_TRUE(PlayerSteps::onWorldMap()) << "a list ends on the world map; " << PlayDriver::where();
        play.press('P');
        ASSERT_TRUE(play.until([] { return Game::pauseMenu != nullptr; }, 2 * SECONDS, "the pause menu"));
        play.frames(40);
        play.press(KeyCodes::DOWN);
        play.press(KeyCodes::DOWN);
        play.press('X');
        ASSERT_TRUE(play.until(PlayDriver::titleReady, 20 * SECONDS, "the title"));
    }

    // A game the real runs would find in the user folder: the save line
    // written as slot 0, and the program started at its title, where the
    // list's own steps continue it.
    void startFromSave(const std::string& line) {
        play.writeUserFile("saves/save0.xml", line);
        play.start();
    }

    // The save line the game last wrote, or nothing.
    std::string savedLine() const {
        std::ifstream in(play.userFolder() / "saves" / "save0.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Where a leg of the walk ends: the game's save is the next leg's start.
    // Regenerating, the kept save of `leg` is written (from seed 1's run);
    // otherwise the story state must be the kept one's.
    void endAs(const std::string& leg) {
        if (HasFatalFailure()) return;
        const CampaignSave ended = CampaignSave::parse(savedLine());
        if (CampaignSave::regenerating()) {
            if (run.seed != 1) return;
            ASSERT_FALSE(HasFailure()) << "the save of " << leg << " is not kept: the walk failed";
            ASSERT_TRUE(ended.keep(leg)) << "could not write " << CampaignSave::keptPath(leg);
            std::cout << "kept the save of " << leg << " in " << CampaignSave::keptPath(leg) << std::endl;
            return;
        }
        const auto kept = CampaignSave::kept(leg);
        ASSERT_TRUE(kept) << "no kept save " << CampaignSave::keptPath(leg)
                          << ": run the walk with LANTERN_CAMPAIGN_KEEP=1 to write it";
        std::string differences;
        for (const auto& line : kept->differencesIn(ended, {"QUEST_ARENAS", "LEVEL_PORT_ARENA"}))
            differences += "\n  " + line;
        EXPECT_TRUE(differences.empty()) << "the walk ends in another story state than its kept save "
                                         << CampaignSave::keptPath(leg) << ":" << differences;
    }
};

class ForestWalk : public WalkPlay, public ::testing::WithParamInterface<ReplayRun> {
protected:
    ForestWalk() : WalkPlay(GetParam()) {}
};

// A leg of the walk after the arena: the kept save it continues, its list,
// the kept save it ends as, and the quest values its end must hold.
struct WalkLeg {
    std::string from;
    std::string list;
    std::string to;
    std::vector<std::pair<std::string, Int>> quests;
};

class ForestWalkLeg : public WalkPlay, public ::testing::WithParamInterface<WalkLeg> {
protected:
    ForestWalkLeg() : WalkPlay(ReplayRun{{57, 3}, 1}) {}
};

}  // namespace

TEST_P(ForestWalk, TheListsInOrderFromANewGameToTheArenasFirstRoundWon) {
    play.start();
    ASSERT_NO_FATAL_FAILURE(walk("tutorial-walk.steps"));
    ASSERT_TRUE(PlayerSteps::onWorldMap()) << PlayDriver::where();
    ASSERT_EQ(PlayDriver::quest("TUTORIAL0"), 4);

    ASSERT_NO_FATAL_FAILURE(backToTheTitle());
    ASSERT_NO_FATAL_FAILURE(walk("green-acre-walk.steps"));
    ASSERT_EQ(PlayDriver::quest("LEVEL_101"), 1) << "1-1 finished through its ruby";
    ASSERT_GE(coins(), PRICE_SMALL_POTION) << "the forest's coins pay for Treevale's potion";

    ASSERT_NO_FATAL_FAILURE(backToTheTitle());
    const Int coinsFromTheForest = coins();
    ASSERT_NO_FATAL_FAILURE(walk("treevale-walk.steps"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 2) << "the mailman's welcome";
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_OLDMAN"), 2) << "the old man's call and the stamp errand";
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_FARMER"), 1) << "the farmer's pig";
    EXPECT_EQ(PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL), 1) << "the potion bought";
    EXPECT_EQ(coins(), coinsFromTheForest - PRICE_SMALL_POTION) << "paid with the forest's coins";

    ASSERT_NO_FATAL_FAILURE(backToTheTitle());
    ASSERT_NO_FATAL_FAILURE(walk("arena-walk.steps"));
    EXPECT_GE(roundsWon, 1) << "the arena's first round won";
    EXPECT_GE(PlayDriver::quest("QUEST_ARENAS"), 1) << "the arena town's first visit";
    EXPECT_TRUE(PlayerSteps::onWorldMap()) << PlayDriver::where();
    ASSERT_NO_FATAL_FAILURE(backToTheTitle());
    endAs("walk-arena");
}

INSTANTIATE_TEST_SUITE_P(Paces, ForestWalk, ::testing::Values(ReplayRun{{57, 3}, 1}, ReplayRun{{57, 3}, 4}),
                         [](const auto& info) {
                             const auto& pace = info.param.pace;
                             return std::to_string(pace.stepsPerSecond) + "StepsASecondIn" +
                                    std::to_string(pace.stepsPerPresent) + "sSeed" + std::to_string(info.param.seed);
                         });

TEST_P(ForestWalkLeg, ContinuesTheKeptSaveAndEndsInItsStoryState) {
    const WalkLeg& leg = GetParam();
    const auto kept = CampaignSave::kept(leg.from);
    ASSERT_TRUE(kept) << "no kept save " << CampaignSave::keptPath(leg.from);
    startFromSave(kept->line());
    ASSERT_NO_FATAL_FAILURE(walk(leg.list));
    for (const auto& [quest, value] : leg.quests) EXPECT_EQ(PlayDriver::quest(quest), value) << quest;
    if (PlayerSteps::onWorldMap()) ASSERT_NO_FATAL_FAILURE(backToTheTitle());
    endAs(leg.to);
}

// The legs in the walk's order. A leg is added here as its list is written.
const std::vector<WalkLeg> LEGS = {
    {"walk-arena",
     "forest-road-walk.steps",
     "walk-forest-road",
     {{"LEVEL_102", 1}, {"QUEST_TREEVALE_OLDMAN", 3}, {"QUEST_TREEVALE_FARMER", 2}}},
};

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ForestWalkLeg);
INSTANTIATE_TEST_SUITE_P(Legs, ForestWalkLeg, ::testing::ValuesIn(LEGS), [](const auto& info) {
    std::string name;
    for (char c : info.param.to)
        if (c != '-') name += c;
    return name;
});

// One list replayed alone while it is written: STEPS_LIST from the save line
// in STEPS_SAVE; STEPS_KEEP names a file for the save at the list's end.
class ForestWalkAlone : public WalkPlay {
protected:
    ForestWalkAlone() : WalkPlay(ReplayRun{{57, 3}, 1}) {}
};

TEST_F(ForestWalkAlone, AListFromASave) {
    const char* list = std::getenv("STEPS_LIST");
    const char* save = std::getenv("STEPS_SAVE");
    if (!list || !save) GTEST_SKIP() << "set STEPS_LIST and STEPS_SAVE to replay one list";
    std::ifstream in(save, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << save;
    std::ostringstream line;
    line << in.rdbuf();
    startFromSave(line.str());
    ASSERT_NO_FATAL_FAILURE(walk(list));
    if (PlayerSteps::onWorldMap()) ASSERT_NO_FATAL_FAILURE(backToTheTitle());
    if (const char* keep = std::getenv("STEPS_KEEP")) {
        std::ofstream out(keep, std::ios::binary);
        out << savedLine();
        std::cout << "the save at the list's end is in " << keep << std::endl;
    }
}

}  // namespace play_forest_walk_test
