/*
 * Carries a playthrough from one kept save to the next by key input. A case calls continueFrom,
 * runs its steps through road, quits to the title so that slot 0 is written, and then calls endAs,
 * which reads that slot back and hands it to CampaignSave to compare or keep. The gtest failure
 * state links the steps: an ASSERT leaves just the function it stands in, so road and endAs ask
 * HasFatalFailure before they go on. Route searches come first, before the program starts, because
 * they use the level grid as scratch.
 */
#include "playthrough/CampaignLink.h"

#include <cstdio>

#include "app/Game.h"
#include "app/Main.h"
#include "items/PlayerProfile.h"
#include "platform/KeyCodes.h"
#include "playthrough/CampaignSave.h"
#include "quests/Quests.h"
#include "ui/Title.h"

namespace {

// Frame budgets are written as seconds times this, so 30 * LINK_SECONDS allows thirty seconds'
// worth of frames, however fast the machine runs them.
constexpr Int LINK_SECONDS = PlayDriver::FPS;

// Area 5, set 1 gives "5-1", for messages only; playLevelSet builds the game's own form, "501",
// separately.
std::string setName(const LevelRunner::MapRun& map) {
    return std::to_string(map.entry.area) + "-" + std::to_string(map.entry.set);
}

}  // namespace

std::string CampaignLink::seedName(const ::testing::TestParamInfo<std::uint64_t>& info) {
    return "seed" + std::to_string(info.param);
}

// The parameter is read through the interface's static accessor, which
// holds it before the case is made.
CampaignLink::CampaignLink() : PlayTest(GetParam()) {
    runner.fighting = true;
    runner.skipsFailedMaps = false;
}

void CampaignLink::continueFrom(const std::string& link) {
    const auto kept = CampaignSave::kept(link);
    ASSERT_TRUE(kept) << "no kept save " << CampaignSave::keptPath(link)
                      << ": run scripts/campaign-saves to write the chain's saves";
    // The slot has to be in place before the title starts, since the check below expects the title
    // to have found it as savedGame.
    play.writeUserFile("saves/save0.xml", kept->line());
    startAtTitle();
    // A fatal failure inside startAtTitle returns only from that call, so it is looked for here
    // before Main::app is used.
    if (HasFatalFailure()) return;
    auto title = std::dynamic_pointer_cast<Title>(Main::app);
    ASSERT_TRUE(title && title->savedGame) << "the title offers no Continue for the kept save of " << link;
    play.press(KeyCodes::ENTER);
    // The world map the save was written on: the main map, Crablantis's or
    // the moon's.
    ASSERT_TRUE(
        play.until(PlayerSteps::onAnyWorldMap, 30 * LINK_SECONDS, "the world map continued from " + link));
    std::printf("campaign: continued from the kept save of %s\n", link.c_str());
    std::fflush(stdout);
}

void CampaignLink::quitToTheTitle() {
    ASSERT_TRUE(steps.pause());
    ASSERT_TRUE(steps.quitToTitle());
}

// Leaves at once after a fatal failure. A non-fatal one still gets its save compared, so the
// differences are reported along with it.
void CampaignLink::endAs(const std::string& link, const std::vector<std::string>& eitherWay) {
    if (HasFatalFailure()) return;  // the link's road broke off: it ends nowhere
    const auto ended = CampaignSave::inFolder(play.userFolder());
    ASSERT_TRUE(ended) << "the game wrote no save slot 0";
    if (CampaignSave::regenerating()) {
        // While regenerating, the other seeds stop here, neither writing nor comparing, so one run
        // alone decides the kept file.
        if (GetParam() != KEPT_SEED) return;
        // A link with a failure on its way keeps nothing for the next.
        ASSERT_FALSE(HasFailure()) << "the save of " << link << " is not kept: the link failed";
    }
    const std::string problem = ended->endAs(link, eitherWay);
    EXPECT_TRUE(problem.empty()) << problem;
}

// Once a fatal failure is recorded, later steps return false without running their body. Callers
// can therefore list their steps one after another and ignore the result.
bool CampaignLink::road(const std::string& step, const std::function<void()>& body) {
    if (HasFatalFailure()) return false;
    const Int frame = play.frameCount();
    {
        SCOPED_TRACE("the campaign's step: " + step);
        body();
    }
    // Counted from the fixture's construction, so the time includes route searches and earlier
    // steps; the frame count beside it is this step's alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("campaign: %s: %d frames, at %.0f s\n", step.c_str(), play.frameCount() - frame, seconds);
    std::fflush(stdout);
    return !HasFatalFailure();
}

void CampaignLink::entering(const std::string& part) {
    auto profile = Main::player1;
    const Int level = profile ? 1 + profile->level_life + profile->level_strength + profile->level_rock : 1;
    std::printf("campaign: entering %s at level %d (health level %d, sword level %d), experience %d of %.0f, "
                "%d coins\n",
                part.c_str(), level, profile ? profile->level_life : 0, profile ? profile->level_strength : 0,
                PlayerProfile::xp, PlayerProfile::targetXP, profile ? profile->coins : 0);
    std::fflush(stdout);
}

// Problems are reported with EXPECT, so every map without a route is named in one run. The maps
// are returned even then, and the caller has to check HasFailure before playing them.
std::vector<LevelRunner::MapRun> CampaignLink::searchedSet(Int area, Int set) {
    auto maps = LevelRunner::shippedSet(area, set);
    LevelRunner::searchRoutes(play, maps, false);
    LevelRunner::onePlayer(maps, false);
    EXPECT_FALSE(maps.empty()) << "level set " << area << "-" << set << " ships no maps";
    for (const auto& map : maps) {
        EXPECT_TRUE(map.route.found && map.failure.empty()) << map.entry.name << ": " << map.failure;
    }
    return maps;
}

void CampaignLink::playLevelSet(std::vector<LevelRunner::MapRun>& maps) {
    ASSERT_FALSE(maps.empty());
    // The view is dereferenced below for the runner's notes, so a first map without one ends the
    // set here with its own failure text.
    ASSERT_TRUE(maps.front().view) << maps.front().entry.name << ": " << maps.front().failure;
    const std::string set = setName(maps.front());
    const std::string location = std::to_string(maps.front().entry.area) + "0" + std::to_string(maps.front().entry.set);
    ASSERT_TRUE(steps.enterMapLocation(location, PlayerSteps::LEVEL_SET, 60 * LINK_SECONDS));
    entering(set);

    // The first map's header names the player the runner plays the set
    // with; it must be the player the campaign brings there.
    auto profile = Main::player1;
    ASSERT_NE(profile, nullptr);
    const RunnerNotes& notes = maps.front().view->notes;
    EXPECT_TRUE(profile->level_life == notes.healthLevel && profile->level_strength == notes.swordLevel &&
                profile->level_rock == notes.rockLevel)
        << maps.front().entry.name << "'s header (// runner: player ...) plays " << set << " with the player of "
        << notes.describePlayer() << ", the campaign enters it at level "
        << 1 + profile->level_life + profile->level_strength + profile->level_rock << ": health "
        << profile->level_life << ", sword " << profile->level_strength << ", rock " << profile->level_rock;

    const Int deaths = Game::gameDeaths;
    // The result is held back until the maps have been looked at, so that a failure names the
    // first unfinished map rather than just the missing return to the world map.
    const bool played = runner.playSet(maps, false);
    for (const auto& map : maps) {
        ASSERT_TRUE(map.result.finished) << map.entry.name << " not finished, so " << set
                                         << " stops there: " << map.failure;
    }
    ASSERT_TRUE(played) << set << " did not lead back to the world map; " << PlayDriver::where();
    EXPECT_EQ(PlayDriver::quest("LEVEL_" + location), 1) << "the ruby of " << set;
    std::printf("campaign: %s: %d deaths, %d kills so far; experience %d of %.0f, health level %d, sword level %d, "
                "%d coins, %d rubies\n",
                set.c_str(), Game::gameDeaths - deaths, Game::gameKills, PlayerProfile::xp, PlayerProfile::targetXP,
                profile->level_life, profile->level_strength, profile->coins, Quests::CURRENT_RUBIES);
    std::fflush(stdout);
}

void CampaignLink::talkThrough(const std::string& who) {
    ASSERT_TRUE(steps.talkTo(who));
    ASSERT_TRUE(steps.talkThrough(30 * LINK_SECONDS, who + "'s talk"));
}
