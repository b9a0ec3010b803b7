/*
 * Checks the random, geometry, text and trace helpers of Utils against worked results, mostly as
 * tables of cases. The random tests depend on the one shared source behind Random: they seed it,
 * read the coming draws, rewind it and then predict what a helper must return from those draws.
 * There is no fixture, so a test that changes the mouse position, the debug flag or the trace sink
 * sets it back itself.
 */
#include "world/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "app/Main.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace {

constexpr double PI = 3.141592653589793;

// The draws the next calls will see, taken from a freshly seeded source.
std::vector<double> drawsAfterSeed(std::uint64_t seed, int n) {
    Random::seed(seed);
    std::vector<double> draws;
    for (int i = 0; i < n; ++i) draws.push_back(Random::next());
    // Seeding again rewinds the source, so the caller's next draw is draws[0]; without it the
    // helper under test would start at draw n and no prediction would match.
    Random::seed(seed);
    return draws;
}

TEST(UtilsTest, AngleConstantsAreTheListedDoubles) {
    const std::pair<double, double> cases[] = {
        {Utils::DEGREES_15, 0.2617993877991494},  {Utils::DEGREES_30, 0.5235987755982988},
        {Utils::DEGREES_45, 0.7853981633974483},  {Utils::DEGREES_90, 1.5707963267948966},
        {Utils::DEGREES_135, 2.356194490192345},  {Utils::DEGREES_180, 3.141592653589793},
        {Utils::DEGREES_225, 3.9269908169872414}, {Utils::DEGREES_270, 4.71238898038469},
        {Utils::DEGREES_315, 5.497787143782138},  {Utils::DEGREES_360, 6.283185307179586},
    };
    // Compared exactly, with no tolerance, so a constant that differs in its last bit fails.
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(UtilsTest, RandomIntRoundsTheScaledDrawDown) {
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        const auto r = drawsAfterSeed(seed, 1);
        const Int n = 7;
        // A draw of 0.5 gives 3.5, which rounds down to 3.
        EXPECT_EQ(Utils::randomInt(n), static_cast<Int>(std::floor(r[0] * n)));
    }
    Random::seed(5);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Utils::randomInt(1), 0);
        EXPECT_EQ(Utils::randomInt(0), 0);
        // Rounding goes towards minus infinity, so with a negative bound a draw of 0.1 gives -0.4
        // and then -1. Both -4 and 0 can therefore occur, while a positive bound is itself
        // excluded.
        Int negative = Utils::randomInt(-4);
        EXPECT_GE(negative, -4);
        EXPECT_LE(negative, 0);
        Int value = Utils::randomInt(10);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 10);
    }
}

TEST(UtilsTest, RandomFloatScalesOneDrawBetweenTheBounds) {
    const auto r = drawsAfterSeed(11, 1);
    EXPECT_DOUBLE_EQ(Utils::randomFloat(2, 6), r[0] * 4 + 2);
    EXPECT_EQ(Utils::randomFloat(3.5, 3.5), 3.5);
    Random::seed(12);
    for (int i = 0; i < 100; ++i) {
        // Swapped bounds still work: the result is 10 - 6 * draw, so a draw of 0 gives 10 and 4 is
        // never reached. That is why the open and closed ends change places here.
        Float reversed = Utils::randomFloat(10, 4);
        EXPECT_GT(reversed, 4);
        EXPECT_LE(reversed, 10);
    }
}

TEST(UtilsTest, RandomOffsetTakesTheMagnitudeThenTheSign) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const auto r = drawsAfterSeed(seed, 2);
        // The order of the draws matters: 0.25 then 0.4 gives -2, whereas taking the sign first
        // would give 3.2 negated.
        const double expected = r[1] < 0.5 ? -(r[0] * 8) : r[0] * 8;
        EXPECT_EQ(Utils::randomOffset(8), expected) << "seed " << seed;
        // randomOffset has used up both draws, so the source is rewound for shake to meet the same
        // pair.
        Random::seed(seed);
        EXPECT_EQ(Utils::shake(8), expected) << "seed " << seed;
    }
}

TEST(UtilsTest, ShakeOfANegativeAmountDrawsNothing) {
    const auto r = drawsAfterSeed(21, 1);
    EXPECT_EQ(Utils::shake(-1), 0);
    // Had shake drawn anything, this would return the second value after the seed.
    EXPECT_EQ(Random::next(), r[0]);
    Random::seed(21);
    EXPECT_EQ(std::fabs(Utils::shake(0)), 0);
}

TEST(UtilsTest, HeadsIsADrawBelowOneHalf) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const auto r = drawsAfterSeed(seed, 1);
        EXPECT_EQ(Utils::heads(), r[0] < 0.5);
    }
}

TEST(UtilsTest, AnglesAndDistances) {
    // The angle points from the second point to the first: (0, 1) seen from (0, 0) is a quarter
    // turn.
    EXPECT_DOUBLE_EQ(Utils::angleBetweenPoints(0, 1, 0, 0), PI / 2);
    EXPECT_DOUBLE_EQ(Utils::angleBetweenPoints(-1, 0, 0, 0), PI);
    EXPECT_DOUBLE_EQ(Utils::angleBetweenPoints(5, 5, 4, 5), 0);
    EXPECT_DOUBLE_EQ(Utils::distanceBetweenPoints(1, 2, 4, 6), 5);
    EXPECT_DOUBLE_EQ(Utils::radiansToDegrees(PI / 2), 90);
    EXPECT_DOUBLE_EQ(Utils::degreesToRadians(180), PI);
}

TEST(UtilsTest, PointIsInRegionAnswersTrueOutside) {
    struct Case {
        double px, py;
        bool outside;
    };
    // Points on the border count as inside, so (10, 10) and (0, 0) answer false.
    const Case cases[] = {
        {5, 5, false}, {10, 10, false}, {0, 0, false}, {0, 10, false},
        {10.5, 5, true}, {5, -0.5, true}, {-0.1, 5, true}, {5, 10.01, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::pointIsInRegion(c.px, c.py, 0, 0, 10, 10), c.outside) << c.px << ", " << c.py;
    }
}

TEST(UtilsTest, RectanglesIntersectOnlyWhenTheyOverlap) {
    struct Case {
        Int x1, y1, w1, h1, x2, y2, w2, h2;
        bool intersect;
    };
    // Boxes that only touch do not intersect: the first spans 0 to 10 and its neighbour starts at
    // 10.
    const Case cases[] = {
        {0, 0, 10, 10, 10, 0, 10, 10, false},
        {0, 0, 10, 10, 9, 9, 10, 10, true},
        {0, 0, 10, 10, 0, 10, 10, 10, false},
        {0, 0, 10, 10, 2, 2, 3, 3, true},
        {0, 0, 10, 10, -20, -20, 5, 5, false},
        // Sums past the Int range neither wrap nor fail.
        {INT_MAX - 5, 0, INT_MAX, 10, 0, 0, INT_MAX, 10, true},
        {INT_MIN, 0, INT_MAX, 10, 0, 0, 10, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::rectanglesIntersect(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.intersect)
            << c.x1 << "," << c.y1 << " / " << c.x2 << "," << c.y2;
    }
}

TEST(UtilsTest, MouseIsOverRegionExcludesTheEdges) {
    struct Case {
        double mx, my;
        bool over;
    };
    // The region spans x 10 to 110 and y 20 to 70, and a mouse exactly on a border is not over it,
    // unlike the border points of pointIsInRegion.
    const Case cases[] = {{50, 50, true}, {10, 50, false}, {110, 50, false}, {50, 20, false}, {10.5, 20.5, true}};
    for (const Case& c : cases) {
        Controls::mouseX = c.mx;
        Controls::mouseY = c.my;
        EXPECT_EQ(Utils::mouseIsOverRegion(10, 20, 100, 50), c.over) << c.mx << ", " << c.my;
    }
    Controls::mouseX = Controls::mouseY = 0;
}

TEST(UtilsTest, ArgbToHexPacksTheFourChannels) {
    // Full alpha sets the top bit, so 0xFF000000 + 0xFF0000 reads as a negative number in a signed
    // Int.
    EXPECT_EQ(Utils::argbtohex(255, 255, 0, 0), -65536);
    EXPECT_EQ(Utils::argbtohex(0, 0x12, 0x34, 0x56), 0x123456);
    EXPECT_EQ(Utils::argbtohex(0, 0, 0, 0), 0);
}

TEST(UtilsTest, AddCommasGroupsDigitsInThrees) {
    const std::pair<Int, const char*> cases[] = {
        {0, "0"},          {100, "100"},      {999, "999"},         {1000, "1,000"},
        {12345, "12,345"}, {1000000, "1,000,000"}, {-12, "-12"},   {-123, "-,123"},
        {-1234, "-1,234"}, {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Utils::addCommas(value), text) << value;
}

TEST(UtilsTest, ReadIntReadsTheNumberAfterTheKey) {
    struct Case {
        const char* key;
        const char* text;
        Int value;
    };
    // Parsing takes an optional sign and digits and stops at the first other character. Numbers
    // too large for Int are clamped to its limits. A result of 0 can mean a stored zero, a missing
    // key or unreadable text.
    const Case cases[] = {
        {"gold=", "hp=3 gold=120 xp=7 ", 120},
        {"hp=", "hp=3 gold=120 ", 3},
        {"hp=", "hp=-45 ", -45},
        {"hp=", "hp=+45 ", 45},
        {"hp=", "hp=12abc ", 12},
        {"hp=", "hp=abc ", 0},
        {"hp=", "hp= ", 0},
        {"hp=", "hp=- ", 0},
        {"mp=", "hp=3 ", 0},          // no such key
        {"hp=", "hp=3", 0},           // no space after the value
        {"hp=", "", 0},
        {"hp=", "hp=99999999999999999999 ", INT_MAX},
        {"hp=", "hp=-99999999999999999999 ", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::readInt(c.key, c.text), c.value) << c.text;
}

TEST(UtilsTest, StringToBoolLooksForTrueInAnyCase) {
    // The word may stand anywhere in the text, which is why "untrue" counts as true; "1" does not.
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"true", true}, {"True", true}, {"untrue", true}, {"true!", true},
        {"false", false}, {"", false}, {"tru", false}, {"1", false},
    };
    for (const auto& [value, result] : cases) EXPECT_EQ(Utils::StringToBool(value), result) << value;
}

TEST(UtilsTest, TracePrintsOnlyInDebugModeFromOnePosition) {
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    const bool saved = Main::debugMode;

    Main::debugMode = false;
    Utils::trace("hidden");
    EXPECT_TRUE(lines.empty());

    Main::debugMode = true;
    Utils::trace("first");
    Utils::trace("second");
    // Flag and sink are restored before the checks, because a failing ASSERT leaves the test at
    // once. The sink also holds a reference to the local lines, so it must not outlive them.
    Main::debugMode = saved;
    Trace::setSink(nullptr);

    ASSERT_EQ(lines.size(), 2u);
    // Cutting the five letters of "first" leaves the prefix, which must be the same for both calls
    // although they stand on different lines: the position printed is inside Utils.cpp, not the
    // caller's.
    EXPECT_EQ(lines[0].substr(0, lines[0].size() - 5) + "second", lines[1]);
    EXPECT_EQ(lines[0].rfind("Utils.cpp:", 0), 0u) << lines[0];
}

}  // namespace
