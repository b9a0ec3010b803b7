// Test entry: no test needs a display, a sound device or the user's real data
// folder.
//
// Besides gtest's own flags:
//   --folder=NAME          runs the cases whose source lies in tests/NAME/
//   --check-folders=A,B,.. runs nothing; fails, naming them, when cases lie
//                          in none of the folders listed
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/FreshStatics.h"
#include "support/TestFolders.h"

namespace {

// Removes "--NAME=value" from the arguments and returns the value.
std::optional<std::string> takeOption(int& argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    std::optional<std::string> value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(prefix, 0) == 0) {
            value = arg.substr(prefix.size());
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Taken out before gtest keeps the arguments, so a death test's child
    // process starts with gtest's own flags alone.
    const auto folder = takeOption(argc, argv, "folder");
    const auto checkFolders = takeOption(argc, argv, "check-folders");
    ::testing::InitGoogleTest(&argc, argv);

    if (checkFolders) {
        const auto outside = TestFolders::casesOutside(splitCommas(*checkFolders));
        for (const auto& name : outside) std::printf("in no test folder: %s\n", name.c_str());
        return outside.empty() ? 0 : 1;
    }
    if (folder) {
        if (GTEST_FLAG_GET(filter) != "*") {
            std::fprintf(stderr, "--folder and a test filter cannot be combined\n");
            return 2;
        }
        const std::string filter = TestFolders::filterFor(*folder);
        if (filter.empty()) {
            std::fprintf(stderr, "no test case lies in tests/%s/\n", folder->c_str());
            return 2;
        }
        GTEST_FLAG_SET(filter, filter);
    }

    auto user = std::filesystem::temp_directory_path() / ("lantern-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(user);
    Files::setUserRoot(user.string());
    Files::setAssetRoot(LANTERN_BUILD_ASSETS);
    // Kept now, as a new process has them; gtest owns the listener.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatics(user.string()));
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(user, ec);
    return result;
}
