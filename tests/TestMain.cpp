// Test entry: no test needs a display, a sound device or the user's real data
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/Files.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto user = std::filesystem::temp_directory_path() / ("lantern-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(user);
    Files::setUserRoot(user.string());
    Files::setAssetRoot(LANTERN_BUILD_ASSETS);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(user, ec);
    return result;
}
