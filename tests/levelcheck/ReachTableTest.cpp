#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levelcheck/ReachTable.h"
#include "platform/Assets.h"

namespace {

std::string readDoc() {
    std::ifstream in(std::string(LANTERN_TEST_DATA) + "/../../docs/levels.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Level designers design from the reach table in docs/levels.md: it must be
// the one the movement code gives, line for line.
TEST(ReachTableTest, TheDesignersTableIsTheMeasuredOne) {
    Assets::init();
    const std::string measured = ReachTable::measured().text();
    const std::string doc = readDoc();
    ASSERT_FALSE(doc.empty()) << "docs/levels.md";
    EXPECT_NE(doc.find(measured), std::string::npos) << "docs/levels.md should show the reach table as measured:\n"
                                                     << measured;
}

}  // namespace
