#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levelcheck/LevelView.h"
#include "levelcheck/TerrainSimilarity.h"

namespace {

using Grid = std::vector<std::string>;

// A stretch of ground with a bit of everything: a ledge, a spiked pit, a
// pool, a step, pillars and a high road over a low one; open air at its left
// end, so padding it with air adds no face.
const Grid GROUND = {
    "...................................", "..........====.............######..",
    "...........................#.......", ".....................####..#.......",
    ".#####.......####....####..#...####", ".#####...##..####....####......####",
    ".#####^^^##..####~~~~####..########", ".##################################",
};

Grid mirrored(Grid grid) {
    for (auto& line : grid) std::reverse(line.begin(), line.end());
    return grid;
}

// Padded with air and rock: the same ground further right and lower.
Grid shifted(const Grid& grid) {
    Grid out(3, std::string(grid[0].size() + 9, '.'));
    for (const auto& line : grid) out.push_back(std::string(9, '.') + line);
    return out;
}

Grid leftPart(const Grid& grid, std::size_t columns) {
    Grid out;
    for (const auto& line : grid) out.push_back(line.substr(0, columns));
    return out;
}

// Ground of another shape: two floor lines climbing to the right.
const Grid OTHER = {
    "..........................###.....", "...................===.......###..",
    "..........====...............#....", "...====...........................",
    "...........................####...", "...............######......####...",
    "..######.......######.............", "##################..###########^^#",
};

TEST(TerrainSimilarityTest, RanksTheSameGroundNearOneAndOtherGroundLow) {
    const auto ground = TerrainSimilarity::of(GROUND);
    struct Case {
        const char* what;
        Grid other;
        Float low, high;
    };
    const Case cases[] = {
        {"identical", GROUND, 1.0, 1.0},
        {"shifted by columns and rows", shifted(GROUND), 1.0, 1.0},
        // Edge cells next to the cut differ; the rest is the first half.
        {"its first half (a smaller map)", leftPart(GROUND, 17), 0.55, 0.75},
        {"mirrored", mirrored(GROUND), 0.0, 0.45},
        {"another shape", OTHER, 0.0, 0.35},
        {"bare rock", Grid(8, std::string(35, '#')), 0.0, 0.0},
    };
    for (const auto& one : cases) {
        const auto other = TerrainSimilarity::of(one.other);
        const Float figure = TerrainSimilarity::between(ground, other);
        EXPECT_GE(figure, one.low - 1e-9) << one.what;
        EXPECT_LE(figure, one.high + 1e-9) << one.what;
        EXPECT_DOUBLE_EQ(figure, TerrainSimilarity::between(other, ground))
            << one.what << ": either way round";
    }
}

// The same ground as a level source, with the objects given: the measure
// reads the grid the game builds and leaves every object out.
std::string source(const Grid& grid, const std::string& objects) {
    std::string text = "town 0\nplace 0\nscenery 1\nlocks 0 -1 0 -1\nlegend\n";
    text +=
        ".  empty\n#  tile 26\n=  tile 100\n~  tile 122\n^  tile 102\n@  object 1 flag 2\nE  object 2 flag "
        "2\n";
    text += "a  object 5\nb  object 15 flag 1\nc  object 83 flag 1\nD  object 12\n   startClosed[b] = true\n";
    text += "grid\n";
    for (std::size_t r = 0; r < grid.size(); ++r) {
        std::string line = grid[r];
        // Objects go in the row over the floor, one every few columns.
        if (r == 2) {
            for (std::size_t i = 0; i < objects.size(); ++i) line[2 + i * 4] = objects[i];
        }
        text += line + "\n";
    }
    return text;
}

TEST(TerrainSimilarityTest, MapsDifferingOnlyInTheirObjectsAreTheSameGround) {
    std::string error;
    const auto foes = LevelView::read("foes", source(GROUND, "@bcaE"), error);
    ASSERT_TRUE(foes) << error;
    const auto terrainWithFoes = TerrainSimilarity::of(*foes);
    const auto others = LevelView::read("others", source(GROUND, "@cDbaE"), error);
    ASSERT_TRUE(others) << error;
    const auto terrainWithOthers = TerrainSimilarity::of(*others);
    EXPECT_DOUBLE_EQ(TerrainSimilarity::between(terrainWithFoes, terrainWithOthers), 1.0);
    // And the grid the game builds is the grid written: water, ledges and
    // spikes are told apart as in the text.
    EXPECT_DOUBLE_EQ(TerrainSimilarity::between(terrainWithFoes, TerrainSimilarity::of(GROUND)), 1.0);
    const auto other = LevelView::read("other", source(OTHER, "@bcaE"), error);
    ASSERT_TRUE(other) << error;
    EXPECT_LT(TerrainSimilarity::between(terrainWithFoes, TerrainSimilarity::of(*other)), 0.35);
}

}  // namespace
