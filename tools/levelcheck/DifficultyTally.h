#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levelcheck/Newcomer.h"
#include "platform/Numbers.h"

// What the level runner's newcomer mode measured of the maps: one try a map,
// seed and measure (Newcomer::Measure: the runner's route with a person's
// noise, and the newcomer who sees only the screen), gathered from the lines
// the checker's runs print ("try: ..."), and the figures the difficulty check
// prints of them, each map's two measures side by side.
//
// A try counts "without a death" when the newcomer reached the map's exit
// or ruby and never died on the way. A newcomer that gave the map up (it
// missed one move too often, or ran out of time) did not finish
// it: its try is played and counts against the map. A try the runner could not play on
// (stuck where the model of a person has no answer, out of time, the
// checker stopped) measures nothing of the map: it is left out of the two
// figures, but never quietly: the map's line says how many of its tries were
// not played, and the reason of each is kept. The health lost is what the player lost in a try, every drop
// of health summed, a death losing all that was left; the figure is the mean
// over the map's tries played.
class DifficultyTally {
public:
    enum class End { FINISHED, DIED, STUCK, STOPPED };
    using Measure = Newcomer::Measure;

    struct Try {
        // "1-1/map2".
        std::string map;
        std::uint64_t seed = 0;
        Measure measure = Measure::RUNNER;
        End end = End::FINISHED;
        Float healthLost = 0;
        // DIED: where the player was when it died (its feet); STUCK: where
        // it gave the map up.
        Float diedX = 0, diedY = 0;
        // STOPPED: why the runner could not go on; STUCK: why the newcomer
        // gave up.
        std::string reason;
    };

    struct Figures {
        std::string map;
        Measure measure = Measure::RUNNER;
        Int tries = 0;
        Int withoutDeath = 0;
        Int stopped = 0;
        // The tries the newcomer gave up (played, not finished).
        Int stuck = 0;
        // The mean over the tries played.
        Float healthLost = 0;

        Int played() const { return tries - stopped; }
        // Of the tries played.
        Int percentWithoutDeath() const;
    };

    // One try as a line, and back; nothing for a line that is not a try's.
    // The runner's: "try: 1-1/map2 seed 12 died lost 14.0 at 2302,919"; the
    // newcomer's name its measure after the seed ("seed 12 newcomer died").
    static std::string tryLine(const Try& one);
    static std::optional<Try> readTryLine(const std::string& line);

    void add(const Try& one) { tries.push_back(one); }
    // Every try line of a text; other lines are passed over.
    void read(const std::string& text);
    const std::vector<Try>& all() const { return tries; }
    // The tries of one map.
    std::vector<Try> of(const std::string& map) const;

    // Each map's figures of each measure, by map name, the runner's first.
    std::vector<Figures> figures() const;
    // "1-1/map2  without a death 85 %  health lost 4.2" (the runner's) or
    // "1-1/map2  newcomer: without a death 20 %  health lost 11.5  (2 gave
    // up)", followed, when tries were not played, by "  (3 of 20 tries not
    // played: the runner could not go on)".
    static std::string line(const Figures& map);
    // Each map's line, then "N maps measured".
    std::string lines() const;
    // How many tries were not played, of every map.
    Int stopped() const;
    // The figures as Markdown, under a line naming the commit measured and
    // the seeds played: a table a level set, a row a map and last the set's
    // row (the tries of its maps together), the two measures side by side;
    // each row says how many tries of each were played of those made.
    std::string markdown(const std::string& commit) const;

private:
    std::vector<Try> tries;
};
