/*
 * Checks that text taken from damaged files reaches the trace sink and the fatal error line
 * escaped and cut to a bounded length. Trace::printable is tested directly first, then through
 * TRACE and ErrorReport::fatal with a long name full of unprintable bytes.
 */
#include "platform/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletal/data/ErrorReport.h"
#include "skeletal/data/SkeletalError.h"

TEST(TraceTest, PrintableEscapesControlAndHighBytesAndCutsLongText) {
    struct Case {
        std::string text;
        // Counts escaped characters, without the dots that mark a cut. With limit 5, "abc" fits
        // but the four characters of \x01 would make 7, so the whole escape is dropped.
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"plain text, kept as it is", 300, "plain text, kept as it is"},
        {std::string("a\nb\rc\td\0e", 9), 300, "a\\nb\\rc\\td\\x00e"},
        {"\x7f\x80\xff\x1b[2J", 300, "\\x7f\\x80\\xff\\x1b[2J"},
        {std::string(400, 'x'), 300, std::string(300, 'x') + "..."},
        {std::string(300, 'x'), 300, std::string(300, 'x')},
        // An escape is never cut in half.
        {"abc\x01", 5, "abc..."},
        {"", 300, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Trace::printable(c.text, c.limit), c.expected);
}

namespace {
// What a binary file read as an atlas gives as a region name.
std::string binaryName() {
    std::string name;
    // Steps through all 256 byte values, zero included, starting 37, 74, 111, 148, which print as
    // %Jo\x94.
    for (int i = 1; i <= 4000; ++i) name += static_cast<char>(i * 37 % 256);
    return name;
}
}  // namespace

TEST(TraceTest, TraceLinesFromFileContentArePrintableAndBounded) {
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    TRACE("Region not found in atlas: " + binaryName());
    // The sink refers to the local lines, so it is removed before an assertion can leave the test.
    Trace::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 400u);
    for (char c : lines[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(static_cast<unsigned char>(c));
    EXPECT_NE(lines[0].find("Region not found in atlas: %Jo\\x94"), std::string::npos) << lines[0];
}

// The error line that ends the program quotes a damaged file escaped and cut.
TEST(TraceDeathTest, TheFatalErrorLineIsPrintableAndBounded) {
    const std::string text = "Region not found in atlas: " + binaryName();
    EXPECT_EXIT(ErrorReport::fatal(SkeletalError(text)), testing::ExitedWithCode(255),
                "Error : Region not found in atlas: %Jo\\\\x94[^\n]{200,300}\\.\\.\\.\n");
}
