// The campaign chain's links on the moon (area 5), from the save the game
// wrote on the moon's world map as Crablantis's last link came off the whale
// ("to-the-moon"), each from the save the one before it kept:
//
//   TheGhostTownAndTheCraterFields
//                               the whale to the moon; the ghost town, whose
//                               ghost lost its three lucky coins
//                               (which shows 5-1); 5-1 with the coins from
//                               its chests; the ghost at rest (which shows
//                               5-2)                          -> crater-fields
//   TheGhostMines               5-2; the ghost sends the players on along
//                               the silver cliffs (which shows 5-3)
//                                                               -> ghost-mines
//   TheSilverCliffs             5-3; the ghost: the ridge (shows 5-4)
//                                                             -> silver-cliffs
//   StarfallRidge               5-4; the ghost: the last road (shows 5-5)
//                                                            -> starfall-ridge
//   TheLastRoad                 5-5, which ends by the arena; every moon set
//                               finished, the ghost sends the players to the
//                               arena                         -> the-last-road
//
// The title's Continue opens the world map the game was saved on: a link
// whose save was written on the main map goes to the moon by the whale
// nearest the token, as a player who continues does; one written on the
// moon's map goes on from there.
// Each link searches its set in its own case (`searchedSet(MOON, N)`), so
// the set's levels.* entry leaves the play to the chain. The moon arena's
// last fight is the chain's last link (MoonArenaLink). By key input alone,
// as the coast's links are played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playthrough/CampaignLink.h"

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int MOON = 5;
constexpr Int PLACE_GHOST_TOWN = 919;

class CampaignMoon : public CampaignLink {
protected:
    // From the world map where Continue opens the game to the moon's.
    void byWhaleToTheMoon() { ASSERT_TRUE(steps.byWhaleToTheMoon()); }

    // The ghost town's ghost: walked up to and talked to with the talk key,
    // as a person does, and its talk through.
    void theGhostSpeaks() {
        ASSERT_TRUE(play.until([] { return PlayerSteps::player() != nullptr; }, 10 * SECONDS, "the ghost town"));
        ASSERT_TRUE(steps.talkTo("ghost"));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the ghost's talk"));
    }

    void intoTheGhostTown() { ASSERT_TRUE(steps.enterMapLocation("ghosttown", PLACE_GHOST_TOWN, 90 * SECONDS)); }

    void leaveTheGhostTown() {
        ASSERT_TRUE(steps.leaveTown(PLACE_GHOST_TOWN, -1, 0, "out of the ghost town's left edge"));
        ASSERT_TRUE(play.until(PlayerSteps::onAnyWorldMap, 30 * SECONDS, "the moon's world map"));
    }

    // A location the ghost just gave, shown on the moon's map.
    void shown(const std::string& value) {
        ASSERT_TRUE(play.until([&] { return PlayDriver::quest(value) == 0; }, 30 * SECONDS, value + " shown"));
    }

    // One of the moon's later sets and the ghost's next word: the link from
    // the kept save `from` through set 5-`set` (its maps searched, `maps`) to
    // the ghost, who shows `next` (none after 5-5), kept as `keep`.
    void aMoonSet(std::vector<LevelRunner::MapRun> maps, Int set, const std::string& from,
                  const std::string& next, const std::string& keep) {
        if (HasFailure()) return;
        const std::string location = "LEVEL_50" + std::to_string(set);

        road("continued", [&] { continueFrom(from); });
        road("by whale to the moon", [&] { byWhaleToTheMoon(); });
        road("5-" + std::to_string(set), [&] {
            EXPECT_EQ(PlayDriver::quest(location), 0) << "5-" << set << " shown, not yet played";
            playLevelSet(maps);
        });
        road("the ghost town", [&] {
            intoTheGhostTown();
            theGhostSpeaks();
            EXPECT_EQ(PlayDriver::quest("QUEST_MOON_COLLECT"), 3);
            leaveTheGhostTown();
            if (!next.empty()) shown(next);
        });
        road("quit to the title", [&] { quitToTheTitle(); });
        endAs(keep);
    }
};

}  // namespace

// The ghost's coins from 5-1's chests, and the ghost at rest.
TEST_P(CampaignMoon, TheGhostTownAndTheCraterFields) {
    auto craterFields = searchedSet(MOON, 1);
    if (HasFailure()) return;

    road("continued", [&] { continueFrom("to-the-moon"); });
    road("by whale to the moon", [&] {
        EXPECT_EQ(PlayDriver::quest("LEVEL_UBER_BOSS"), 1) << "the whales surface once the beast is beaten";
        entering("the moon");
        byWhaleToTheMoon();
        EXPECT_EQ(PlayDriver::quest("LEVEL_501"), -1) << "5-1 waits for the ghost";
    });
    road("the ghost town, the lost coins", [&] {
        intoTheGhostTown();
        theGhostSpeaks();
        EXPECT_EQ(PlayDriver::quest("QUEST_MOON_COLLECT"), 1) << "the coins sought";
        EXPECT_EQ(PlayDriver::quest("QUEST_MOON_COLLECT_TARGET"), 3);
        EXPECT_EQ(PlayDriver::quest("QUEST_MOON_COLLECT_CURRENT"), 0);
        leaveTheGhostTown();
        shown("LEVEL_501");
    });
    road("5-1 Crater Fields", [&] {
        playLevelSet(craterFields);
        EXPECT_EQ(PlayDriver::quest("QUEST_MOON_COLLECT"), 2)
            << "the three coins; " << PlayDriver::quest("QUEST_MOON_COLLECT_CURRENT") << " found";
        EXPECT_EQ(PlayDriver::quest("LEVEL_502"), -1) << "5-2 waits for the ghost's thanks";
    });
    road("the ghost town, the ghost at rest", [&] {
        intoTheGhostTown();
        theGhostSpeaks();
        EXPECT_EQ(PlayDriver::quest("QUEST_MOON_COLLECT"), 3) << "the ghost at rest";
        leaveTheGhostTown();
        shown("LEVEL_502");
        EXPECT_EQ(PlayDriver::quest("LEVEL_503"), -1);
    });
    road("quit to the title", [&] { quitToTheTitle(); });
    endAs("crater-fields");
}

// The ghost mines, and the ghost's word on the silver cliffs.
TEST_P(CampaignMoon, TheGhostMines) {
    aMoonSet(searchedSet(MOON, 2), 2, "crater-fields", "LEVEL_503", "ghost-mines");
}

// The silver cliffs, and the ghost's word on the ridge.
TEST_P(CampaignMoon, TheSilverCliffs) {
    aMoonSet(searchedSet(MOON, 3), 3, "ghost-mines", "LEVEL_504", "silver-cliffs");
}

// The ridge where the stars fall, and the ghost's word on the last road.
TEST_P(CampaignMoon, StarfallRidge) {
    aMoonSet(searchedSet(MOON, 4), 4, "silver-cliffs", "LEVEL_505", "starfall-ridge");
}

// The last road up the gantry to the arena: every moon set finished, the ghost sends
// the players to the arena, whose circle is there.
TEST_P(CampaignMoon, TheLastRoad) {
    aMoonSet(searchedSet(MOON, 5), 5, "starfall-ridge", "", "the-last-road");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignMoon, ::testing::Values(1, 2, 3), CampaignLink::seedName);
