// The campaign chain's check of a link's end against its kept save: what
// play may move within its tolerances, and every story value exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playthrough/CampaignSave.h"

namespace play_campaign_save_test {

namespace {

// The closing comma lets a case append further "KEY,VALUE," pairs. The line has no
// MAP_LOCATION_PLACE, which the last two cases add, and its player is level 2: 1 + 0 + 1 + 0.
const std::string KEPT =
    "GIVE_LOCATION,102,QUEST_TREEVALE,2,QUEST_ARENAS,2,LEVEL_101,1,MAP_LOCATION_X,6120,MAP_LOCATION_Y,819,"
    "PLAYER_GOLD,44,PLAYER_HP,14,PLAYER_HP_TOTAL,14,PLAYER_XP,19,PLAYER_XP_TARGET,60,PLAYER_LEVEL_HEALTH,0,"
    "PLAYER_LEVEL_STRENGTH,1,PLAYER_LEVEL_ROCK,0,LEVEL_PORT,-1,";

// Returns KEPT with one value replaced. The key has to stand in KEPT, as the found position is
// used without a test.
std::string with(const std::string& key, const std::string& value) {
    // The commas on both sides keep PLAYER_HP from matching PLAYER_HP_TOTAL, and the comma put
    // before the line lets its first key, GIVE_LOCATION, be found the same way.
    const std::string from = "," + key + ",";
    std::string line = "," + KEPT;
    const auto at = line.find(from);
    const auto end = line.find(',', at + from.size());
    line.replace(at + from.size(), end - at - from.size(), value);
    return line.substr(1);
}

}  // namespace

TEST(CampaignSave, TheStoryStateMustMatchAndPlayMayVaryWithinItsTolerances) {
    struct Case {
        std::string what;
        std::string ended;
        std::vector<std::string> eitherWay;
        std::string named;  // the key the difference names, "" for none
    };
    // Several cases sit at a tolerance's edge: from 44 coins, 104 is 60 away and passes while 105
    // fails; from 819, 938.5 is 119.5 pixels away and passes. Rock level 2 makes the player level
    // 4 against 2, one more than allowed.
    const std::vector<Case> cases = {
        {"the same line", KEPT, {}, ""},
        {"a quest value", with("QUEST_TREEVALE", "3"), {}, "QUEST_TREEVALE"},
        {"a value appended after the profile", with("LEVEL_PORT", "0"), {}, "LEVEL_PORT"},
        {"the locations to reveal", with("GIVE_LOCATION", "EMPTY"), {}, "GIVE_LOCATION"},
        {"a value the fights decide", with("QUEST_ARENAS", "1"), {"QUEST_ARENAS"}, ""},
        {"health and experience", with("PLAYER_HP", "3") + "PLAYER_XP,58,", {}, ""},
        {"the coins within the tolerance", with("PLAYER_GOLD", "104"), {}, ""},
        {"the coins beyond it", with("PLAYER_GOLD", "105"), {}, "PLAYER_GOLD"},
        {"the level one higher", with("PLAYER_LEVEL_HEALTH", "1"), {}, ""},
        {"the level two higher", with("PLAYER_LEVEL_ROCK", "2"), {}, "the player's level"},
        {"the token near by", with("MAP_LOCATION_Y", "938.5"), {}, ""},
        {"the token elsewhere", with("MAP_LOCATION_X", "6300"), {}, "MAP_LOCATION_X"},
        {"a value missing", "GIVE_LOCATION,102,QUEST_TREEVALE,2,", {}, "QUEST_ARENAS"},
        {"a value the kept save lacks", KEPT + "LEVEL_SANDCASTLE,0,", {}, "LEVEL_SANDCASTLE"},
        // A kept save written before the world map was kept is the main
        // map's, as the game reads it.
        {"the main map, named", KEPT + "MAP_LOCATION_PLACE,900,", {}, ""},
        {"another world map", KEPT + "MAP_LOCATION_PLACE,934,", {}, "MAP_LOCATION_PLACE"},
    };
    const CampaignSave kept = CampaignSave::parse(KEPT);
    for (const auto& c : cases) {
        const auto found = kept.differencesIn(CampaignSave::parse(c.ended), c.eitherWay);
        if (c.named.empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found.front());
        } else {
            // Stops the whole test, since front() below needs at least one difference.
            ASSERT_FALSE(found.empty()) << c.what;
            // Only the first difference is checked, and only its beginning. The shortened line
            // lacks many keys, but QUEST_ARENAS is the first of them in the kept line's order.
            EXPECT_EQ(found.front().rfind(c.named, 0), 0u) << c.what << ": " << found.front();
        }
    }
}

}  // namespace play_campaign_save_test
