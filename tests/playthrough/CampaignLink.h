#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"

// A link of the campaign chain: one stretch of the story played in order by
// key input alone, in a program of its own, so that the links run side by
// side. The first link starts from a new game at the title of an empty user
// folder; every other one starts from the save the link before it ended with,
// kept in the repository (CampaignSave), continued from the title as a
// player who quit there would. Each link ends by quitting to the title (or
// where its story leaves the place, as the game then last saved it) and
// checks that its save still holds the story state of its own kept save.
//
// The case's parameter is the seed of the program's random numbers: the
// kept saves are the runs of KEPT_SEED; other seeds play the same link from
// the same kept save and must end in the same story state.
//
// A link's level sets are played by the level runner along the routes the
// route search finds for them, fighting the foes on its ground and picking
// up their experience as a player who earns it does; a map it does not
// finish stops the link there (no skip key).
class CampaignLink : public PlayTest, public ::testing::WithParamInterface<std::uint64_t> {
public:
    static constexpr std::uint64_t KEPT_SEED = 1;
    // "seed1": the parameter's part of a case's name.
    static std::string seedName(const ::testing::TestParamInfo<std::uint64_t>& info);

protected:
    CampaignLink();

    PlayerSteps steps{play};
    LevelRunner runner{play};

    // The link's beginning: the kept save of the link `link` placed in the
    // user folder as slot 0, the program started, and the title's Continue
    // taken to the world map it was saved on. A missing kept save fails the case, naming
    // scripts/campaign-saves.
    void continueFrom(const std::string& link);
    // From the world map or a level, the pause menu's "Quit to Menu" to the
    // title, which saves the slot as a player leaves the game.
    void quitToTheTitle();
    // The link's end: slot 0 as the game last wrote it, compared with the
    // kept save of `link` (or, regenerating, written as it for KEPT_SEED).
    // `eitherWay`: quest values the link's fights decide, which the next
    // link does not rely on (CampaignSave::differencesIn).
    void endAs(const std::string& link, const std::vector<std::string>& eitherWay = {});

    // One step of the road, named in every failure inside it; true when the
    // road goes on. Its frames and the link's wall-clock seconds so far are
    // printed as it ends.
    bool road(const std::string& step, const std::function<void()>& body);
    // The player's level (one more than its level-ups) and experience, as it
    // enters a part of the road.
    static void entering(const std::string& part);

    // The maps of level set area-set, their routes searched; before the
    // program starts (the search uses the level grid as its scratch).
    std::vector<LevelRunner::MapRun> searchedSet(Int area, Int set);
    // A level set from its world-map location to its ruby's results panel
    // and back onto the world map: the player's level checked against the
    // first map's runner header, every map finished by the runner, the
    // set's location marked done. Stops at the first map not finished.
    void playLevelSet(std::vector<LevelRunner::MapRun>& maps);

    // Towns: the character's talk, from walking up to it to its end.
    void talkThrough(const std::string& who);

private:
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
};
