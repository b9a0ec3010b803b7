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

namespace play_second_game_test {

using SecondGame = PlayTest;

// The running game's lock is taken here as that game takes it, on the user
// folder itself. The second game says on standard error and on screen that
// the game is already running, opens no title and ends by itself, and the
// folder holds nothing afterwards: no options, no save, no temporary.
TEST_F(SecondGame, SaysItIsAlreadyRunningAndEndsWithoutWriting) {
    namespace fs = std::filesystem;
    const int running = open(play.userFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    EXPECT_TRUE(left.empty()) << left.front();
    close(running);
}

// Entries planted where an older game kept its lock file (a folder, a link
// or a pipe at "lantern-rovers.lock") no longer leave a game unlocked: the
// game plays to its title holding the folder, with no notice that it could
// not lock it, and a second game started on the folder meanwhile is kept
// out.
TEST_F(SecondGame, AnEntryPlantedAtTheOldLockNameKeepsNoSecondGameIn) {
    namespace fs = std::filesystem;
    const fs::path planted = play.userFolder() / "lantern-rovers.lock";
    fs::create_directories(planted / "inside");
    startAtTitle();
    EXPECT_EQ(UserFolder::state(), UserFolder::Claim::HELD);
    EXPECT_TRUE(std::none_of(Notice::lines.begin(), Notice::lines.end(),
                             [](const Notice::Line& line) { return line.text == Main::NOT_LOCKED; }));
    // A second game's claim, as its start-up makes it.
    const int second = open(play.userFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(second, 0);
    EXPECT_NE(flock(second, LOCK_EX | LOCK_NB), 0) << "a second game could take the folder";
    close(second);
    EXPECT_TRUE(fs::is_directory(planted / "inside")) << "the planted folder was touched";
}

}  // namespace play_second_game_test
