/*
 * Checks a table keyed by cell number in which a cell holds either a property map of its own or a
 * note that points at defaults shared with other cells. The fixture builds one entry and three
 * notes before each test. The tests then reach, walk, change and copy the table, expecting a note
 * to count as an entry throughout and the shared defaults to stay unchanged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "world/SpritePropertyTable.h"

namespace {

using TableProperties = SpritePropertyTable::Properties;

// A table with an entry of its own at cell 5 and the defaults of one type
// noted for cells 2, 7 and 9.
class SpritePropertyTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        table[5] = std::make_shared<TableProperties>(TableProperties{{"own", "1"}});
        // All three cells are given the same pointer, so a write through one cell would show in
        // the others if the table handed the shared map out.
        for (Int cell : {2, 7, 9}) table.addDefaults(cell, defaults);
    }

    // The cells of a walk of the whole table, in its order.
    std::vector<Int> walk() {
        std::vector<Int> cells;
        for (const auto& [cell, entry] : table) cells.push_back(cell);
        return cells;
    }

    std::shared_ptr<const TableProperties> defaults =
        std::make_shared<const TableProperties>(TableProperties{{"speed", "3"}, {"visible[b]", "true"}});
    SpritePropertyTable table;
};

TEST_F(SpritePropertyTableTest, NotedCellsAreEntriesEachWithAMapOfItsOwn) {
    EXPECT_EQ(table.size(), 4u);
    EXPECT_FALSE(table.empty());
    EXPECT_EQ(table.count(7), 1u);
    EXPECT_EQ(table.count(6), 0u);
    EXPECT_EQ(table.find(6), table.end());
    EXPECT_THROW(table.at(6), std::out_of_range);

    // Reached by find, at and []: equal to the defaults, never the same map.
    auto found = table.find(2);
    ASSERT_NE(found, table.end());
    EXPECT_EQ(found->first, 2);
    std::shared_ptr<TableProperties> seven = table.at(7);
    std::shared_ptr<TableProperties> nine = table[9];
    for (const auto& entry : {found->second, seven, nine}) {
        ASSERT_TRUE(entry);
        EXPECT_EQ(*entry, *defaults);
        EXPECT_NE(entry.get(), defaults.get());
    }
    EXPECT_NE(seven, nine);

    // Once reached, a cell keeps its map: a change stays in that cell alone.
    (*seven)["speed"] = "8";
    EXPECT_EQ(table.at(7), seven);
    EXPECT_EQ(table.at(7)->at("speed"), "8");
    EXPECT_EQ(table.at(9)->at("speed"), "3");
    EXPECT_EQ(defaults->at("speed"), "3");
    // Reaching cells 2, 7 and 9 must not count them twice, once as a note and once as an entry:
    // the size stays at one own entry plus three.
    EXPECT_EQ(table.size(), 4u);
}

TEST_F(SpritePropertyTableTest, WalksAndChangesTreatNotesAsEntries) {
    // A null map still makes cell 3 an entry, so the walk must visit it between 2 and 5 and yield
    // the null pointer.
    table[3] = nullptr;  // an entry without a map
    EXPECT_EQ(walk(), (std::vector<Int>{2, 3, 5, 7, 9}));
    for (const auto& [cell, entry] : table) {
        if (cell == 3) {
            EXPECT_FALSE(entry);
        } else if (cell != 5) {
            EXPECT_EQ(*entry, *defaults) << cell;
        }
    }

    struct Case {
        const char* name;
        void (*change)(SpritePropertyTable&);
        std::vector<Int> cells;
    };
    const Case cases[] = {
        {"erasing a note", [](SpritePropertyTable& t) { EXPECT_EQ(t.erase(7), 1u); }, {2, 5, 9}},
        {"erasing a cell without an entry", [](SpritePropertyTable& t) { EXPECT_EQ(t.erase(8), 0u); },
         {2, 5, 7, 9}},
        {"replacing a note", [](SpritePropertyTable& t) { t[7] = std::make_shared<TableProperties>(); }, {2, 5, 7, 9}},
        {"noting out of order", [](SpritePropertyTable& t) {
             // Cell 4 is noted before cell 1, yet the walk must give 1, 2, 4, 5, 7, 9: order
             // follows the cell number, not the order of noting.
             t.addDefaults(4, std::make_shared<const TableProperties>());
             t.addDefaults(1, std::make_shared<const TableProperties>());
         }, {1, 2, 4, 5, 7, 9}},
        {"assigning a plain map", [](SpritePropertyTable& t) {
             // Assignment must drop the earlier notes as well as the entry at 5, leaving cell 8
             // alone.
             t = SpritePropertyTable::Entries{{8, std::make_shared<TableProperties>()}};
         }, {8}},
        {"clearing", [](SpritePropertyTable& t) { t.clear(); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts again from cells 2, 5, 7 and 9; without the clear, cells added by an
        // earlier case, such as 1 and 4, would remain.
        table.clear();
        SetUp();
        c.change(table);
        EXPECT_EQ(table.size(), c.cells.size()) << c.name;
        EXPECT_EQ(walk(), c.cells) << c.name;
    }

    // A replaced note keeps the replacement, not the defaults.
    table.clear();
    SetUp();
    table[7] = std::make_shared<TableProperties>(TableProperties{{"new", "x"}});
    EXPECT_EQ(*table.at(7), (TableProperties{{"new", "x"}}));
}

TEST_F(SpritePropertyTableTest, ACopyKeepsItsOwnNotes) {
    // Cell 2 is still an unreached note when the copy is made, so each table must make its own map
    // from the defaults later.
    SpritePropertyTable copy = table;
    (*copy.at(2))["speed"] = "1";
    copy.erase(9);
    EXPECT_EQ(table.at(2)->at("speed"), "3");
    EXPECT_EQ(table.count(9), 1u);
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(table.size(), 4u);
}

}  // namespace
