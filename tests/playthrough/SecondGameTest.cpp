// A second copy of the game started on the user folder of a running one.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/UserFolder.h"
#include "playthrough/PlayTest.h"
#include "ui/Notice.h"

using SecondGame = PlayTest;

// The running game's lock is taken here as that game takes it. The second
// game says on standard error and on screen that the game is already
// running, opens no title and ends by itself, and the folder holds nothing
// but the lock file afterwards: no options, no save, no temporary.
TEST_F(SecondGame, SaysItIsAlreadyRunningAndEndsWithoutWriting) {
    namespace fs = std::filesystem;
    const fs::path lockPath = play.userFolder() / UserFolder::LOCK_NAME;
    const int running = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX | LOCK_NB), 0);

    testing::internal::CaptureStderr();
    play.start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("already running"), std::string::npos) << said;

    bool shown = false;
    bool titled = false;
    for (Int frame = 0; frame < 30 * PlayDriver::FPS && !play.exited(); ++frame) {
        play.frames(1);
        shown = shown || std::any_of(Notice::lines.begin(), Notice::lines.end(),
                                     [](const Notice::Line& line) { return line.text == Main::ALREADY_RUNNING; });
        titled = titled || PlayDriver::screen() == "Title";
    }
    EXPECT_TRUE(play.exited()) << "the second game did not end";
    EXPECT_TRUE(shown);
    EXPECT_FALSE(titled);

    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(play.userFolder())) {
        left.push_back(fs::relative(entry.path(), play.userFolder()).string());
    }
    EXPECT_EQ(left, std::vector<std::string>{UserFolder::LOCK_NAME});
    close(running);
}
