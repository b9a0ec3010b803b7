/*
 * Checks how flag codes sort into layers, circuit groups and valid values.
 */
#include "world/Flags.h"

#include <gtest/gtest.h>

namespace {

TEST(FlagsTest, LayerCodesAreTenToFourteenAndTwentyFour) {
    // The sweep runs past both layer ranges, so their neighbours 9, 15, 23 and 25 are tried too.
    for (Int flag = -1; flag <= 30; ++flag) {
        bool layer = (flag >= 10 && flag <= 14) || flag == 24;
        EXPECT_EQ(Flags::isLayer(flag), layer) << flag;
    }
    EXPECT_TRUE(Flags::isLayer(Flags::LAYER_GROUND));
    EXPECT_FALSE(Flags::isLayer(Flags::CIRCUIT_ONE));
}

TEST(FlagsTest, CodesFromTwentyFiveOnAreInvalid) {
    EXPECT_TRUE(Flags::isValid(0));
    EXPECT_TRUE(Flags::isValid(24));
    EXPECT_FALSE(Flags::isValid(25));
    EXPECT_FALSE(Flags::isValid(255));
    EXPECT_FALSE(Flags::isValid(-1));
    EXPECT_EQ(Flags::circuitGroups, (std::vector<Int>{15, 16, 17, 18, 19}));
}

}  // namespace
