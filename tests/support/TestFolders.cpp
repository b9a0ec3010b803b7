/*
 * Sorts the registered gtest cases by the folder of their source file. folderOf() works on the
 * path's text alone, without looking at the disk; filterFor() and casesOutside() walk the cases
 * through forEachCase() and keep those whose folder matches, or is missing from the list.
 */
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// Calls visit for every registered case.
void forEachCase(const std::function<void(const testing::TestInfo&)>& visit) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int c = 0; c < suite.total_test_count(); ++c) visit(*suite.GetTestInfo(c));
    }
}

std::string fullName(const testing::TestInfo& info) {
    return std::string(info.test_suite_name()) + "." + info.name();
}

}  // namespace

std::string TestFolders::folderOf(const std::string& file) {
    namespace fs = std::filesystem;
    fs::path path(file);
    if (path.is_relative()) path = fs::path(LANTERN_TEST_BUILD_ROOT) / path;
    // Normalising folds the ".." steps a path from the build folder may hold. What is left for a
    // file at ui/ButtonTest.cpp below the root starts with "ui".
    const fs::path relative = path.lexically_normal().lexically_relative(fs::path(LANTERN_TEST_SOURCE_ROOT));
    auto part = relative.begin();
    // A file outside the root gives an empty path or one starting with "..".
    if (relative.empty() || part == relative.end() || *part == "..") return "";
    // Copied before the return below moves the iterator on.
    const fs::path folder = *part;
    // A file directly in tests/ has no folder.
    return ++part == relative.end() ? "" : folder.string();
}

std::string TestFolders::filterFor(const std::string& folder) {
    std::string filter;
    forEachCase([&](const testing::TestInfo& info) {
        if (folderOf(info.file()) != folder) return;
        // gtest separates the patterns of a filter with colons.
        if (!filter.empty()) filter += ':';
        filter += fullName(info);
    });
    return filter;
}

std::vector<std::string> TestFolders::casesOutside(const std::vector<std::string>& folders) {
    std::vector<std::string> outside;
    forEachCase([&](const testing::TestInfo& info) {
        if (std::find(folders.begin(), folders.end(), folderOf(info.file())) == folders.end())
            outside.push_back(fullName(info) + " (" + info.file() + ")");
    });
    return outside;
}
