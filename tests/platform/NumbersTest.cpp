/*
 * Checks the conversions of floating-point values and text to Int at their edges: fractions,
 * values out of range, not a number, and text without a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Numbers.h"

TEST(NumbersTest, ToIntTruncatesSaturatesAndMapsNanToZero) {
    struct Case {
        Float in;
        Int out;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {std::nan(""), 0},
        {1e300, std::numeric_limits<Int>::max()},
        {-1e300, std::numeric_limits<Int>::min()},
        {std::numeric_limits<Float>::infinity(), std::numeric_limits<Int>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(toInt(c.in), c.out) << c.in;
    // Rounding down differs from truncating below zero, where toInt would give -2.
    EXPECT_EQ(floorToInt(-2.1), -3);
}

TEST(NumbersTest, ParseLeadingIntReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        // Empty when no digit follows the optional spaces and sign.
        std::optional<Int> out;
    } cases[] = {
        {"42", 42},
        {"  -7/rest", -7},
        {"+3", 3},
        {"012", 12},
        {"12abc", 12},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"99999999999999999999", std::numeric_limits<Int>::max()},
        {"-99999999999999999999", std::numeric_limits<Int>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(parseLeadingInt(c.text), c.out) << c.text;
}
