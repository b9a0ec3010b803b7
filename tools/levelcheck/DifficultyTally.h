#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// What the level runner's newcomer mode measured of the maps: one try a map
// and seed, gathered from the lines the checker's runs print ("try: ..."),
// and the figures the difficulty check prints of them.
//
// A try counts "without a death" when the newcomer reached the map's exit
// or ruby and never died on the way. A try the runner could not play on
// (stuck where the model of a person has no answer, out of time, the
// checker stopped) measures nothing of the map: it is left out of the two
// figures, but never quietly: the map's line says how many of its tries were
// not played, and the reason of each is kept. The health lost is what the player lost in a try, every drop
// of health summed, a death losing all that was left; the figure is the mean
// over the map's tries played.
class DifficultyTally {
public:
    enum class End { FINISHED, DIED, STOPPED };

    struct Try {
        // "1-1/map2".
        std::string map;
        std::uint64_t seed = 0;
        End end = End::FINISHED;
        Float healthLost = 0;
        // DIED: where the player was when it died (its feet).
        Float diedX = 0, diedY = 0;
        // STOPPED: why the runner could not go on.
        std::string reason;
    };

    struct Figures {
        std::string map;
        Int tries = 0;
        Int withoutDeath = 0;
        Int stopped = 0;
        // The mean over the tries played.
        Float healthLost = 0;

        Int played() const { return tries - stopped; }
        // Of the tries played.
        Int percentWithoutDeath() const;
    };

    // One try as a line, and back; nothing for a line that is not a try's.
    static std::string tryLine(const Try& one);
    static std::optional<Try> readTryLine(const std::string& line);

    void add(const Try& one) { tries.push_back(one); }
    // Every try line of a text; other lines are passed over.
    void read(const std::string& text);
    const std::vector<Try>& all() const { return tries; }
    // The tries of one map.
    std::vector<Try> of(const std::string& map) const;

    // Each map's figures, by map name.
    std::vector<Figures> figures() const;
    // "1-1/map2  without a death 85 %  health lost 4.2", followed, when
    // tries were not played, by "  (3 of 20 tries not played: the runner
    // could not go on)".
    static std::string line(const Figures& map);
    // Each map's line, then "N maps measured".
    std::string lines() const;
    // How many tries were not played, of every map.
    Int stopped() const;
    // The figures as a Markdown table of maps, then one of level sets (the
    // tries of a set's maps together), under a line naming the commit
    // measured and the seeds played; each row says how many tries were
    // played of those made.
    std::string markdown(const std::string& commit) const;

private:
    std::vector<Try> tries;
};
