#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Numbers.h"

// The save slot a link of the campaign chain ends with, kept in the
// repository (tests/playthrough/campaign/<link>.save) as the start of the
// next link: the line the game wrote to "saves/save0.xml" when the link's
// player quit to the title, byte for byte.
//
// A link that ends compares the line its game wrote with the kept one: the
// story state must be the same (every quest value and the locations waiting
// to be revealed exactly; the player's levels and the token's place within
// the tolerances below, as the random numbers move a fight or a chest's
// coins), so the next link still starts where this one now ends. With
// LANTERN_CAMPAIGN_KEEP=1 in the environment the link writes its line over
// the kept file instead (scripts/campaign-saves runs the links in order so).
class CampaignSave {
public:
    // How far a seed's run may differ from the kept save.
    // The player's level (one more than its level-ups, all three stats).
    static constexpr Int LEVEL_TOLERANCE = 1;
    // The coins: a chest throws a coin or a bag of three at random, foes
    // and critters drop coins at random.
    static constexpr Int COIN_TOLERANCE = 60;
    // The token's place on the world map, in pixels on each axis: where it
    // stops by a location depends on the way the walk came.
    static constexpr Float PLACE_TOLERANCE = 120;

    // The line split into its keys and values, in the line's order.
    static CampaignSave parse(const std::string& line);
    // The kept save of a link, read from the source tree; nothing when the
    // file is missing.
    static std::optional<CampaignSave> kept(const std::string& link);
    static std::filesystem::path keptPath(const std::string& link);
    // LANTERN_CAMPAIGN_KEEP is set: links write their kept saves.
    static bool regenerating();
    // Writes the line as the link's kept save (a temporary file renamed over
    // the old one); false when it could not.
    bool keep(const std::string& link) const;

    // The save line a file holds; nothing when it cannot be read.
    static std::optional<CampaignSave> fromFile(const std::filesystem::path& path);
    // The line a game wrote to slot 0 of its user folder; nothing when it
    // wrote none.
    static std::optional<CampaignSave> inFolder(const std::filesystem::path& userFolder);
    // A stretch of play that ended with this save ends as `link`:
    // regenerating, the save is kept as the link's; otherwise it must hold
    // the kept save's story state (`eitherWay` as for differencesIn). Empty
    // when it does; else what is wrong, one line each, for the failure.
    std::string endAs(const std::string& link, const std::vector<std::string>& eitherWay = {}) const;

    const std::string& line() const { return text; }
    std::optional<std::string> value(const std::string& key) const;
    // A value read as the game reads a whole number (its leading digits).
    std::optional<Int> number(const std::string& key) const;
    // The player's level: 1 + the health, sword and rock levels.
    Int playerLevel() const;

    // What differs in `ended` from this kept save beyond the tolerances, one
    // line each ("QUEST_TREEVALE: kept 2, ended 3"); empty when the story
    // state is the same. `eitherWay`: values the link's fights may leave
    // either way (the arena's later rounds), which must only be present.
    std::vector<std::string> differencesIn(const CampaignSave& ended,
                                           const std::vector<std::string>& eitherWay = {}) const;

private:
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
};
