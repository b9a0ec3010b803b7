#include "platform/UserFolder.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/Trace.h"
#include "support/WriterProcess.h"

namespace fs = std::filesystem;

namespace {
// A fresh user folder per test, with the folder let go of afterwards.
class UserFolderTest : public ::testing::Test {
protected:
    std::string savedUserRoot;
    fs::path user;
    fs::path outside;
    std::vector<std::string> traces;

    void SetUp() override {
        savedUserRoot = Files::userRoot();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        user = fs::path(savedUserRoot) / ("folder-" + name);
        outside = fs::path(savedUserRoot) / ("outside-" + name);
        fs::remove_all(user);
        fs::remove_all(outside);
        fs::create_directories(user);
        fs::create_directories(outside);
        Files::setUserRoot(user.string());
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        UserFolder::release();
        Trace::setSink(nullptr);
        Files::setUserRoot(savedUserRoot);
        fs::permissions(outside, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(user);
        fs::remove_all(outside);
    }

    // Every file and folder under `folder`, links not followed, as relative
    // paths in byte order.
    static std::vector<std::string> tree(const fs::path& folder) {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            paths.push_back(fs::relative(entry.path(), folder).string());
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    void write(const fs::path& path, const std::string& text = "x") {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The id of a process that has ended.
    static pid_t endedProcess() {
        pid_t pid = 0;
        char name[] = "true";
        char* argv[] = {name, nullptr};
        if (posix_spawnp(&pid, "true", nullptr, nullptr, argv, environ) != 0) return 0;
        waitpid(pid, nullptr, 0);
        return pid;
    }
    static std::chrono::milliseconds since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }
};
}  // namespace

// One game holds the folder for as long as its process lives: a second one
// finds it in use and can write nothing there (the lock itself leaves
// nothing in the folder); once the first has been killed the next game
// takes the folder.
TEST_F(UserFolderTest, OneProcessHoldsTheFolderUntilItEnds) {
    auto first = std::make_unique<WriterProcess>(std::vector<std::string>{"--hold", user.string()});
    ASSERT_TRUE(first->started());
    ASSERT_EQ(first->readLine(), "held");

    EXPECT_EQ(UserFolder::claim(std::chrono::milliseconds(0)), UserFolder::Claim::IN_USE);
    EXPECT_EQ(UserFolder::state(), UserFolder::Claim::IN_USE);
    for (const char* path : {"config.xml", "saves/save0.xml", "levels/Mine/a.map"}) {
        EXPECT_FALSE(Files::writeUserText(path, "the second game's")) << path;
        EXPECT_EQ(Files::lastWriteError(), "the game is already running on this user folder");
    }
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), 0u);
    EXPECT_TRUE(tree(user).empty()) << "the second game wrote something";

    first->killNow();
    EXPECT_EQ(UserFolder::claim(), UserFolder::Claim::HELD) << "the lock outlived its process";
    EXPECT_TRUE(Files::writeUserText("saves/save0.xml", "ours"));
}

// A game started again at once after the first was killed waits for the
// dying process to let go, up to about two seconds; a game that goes on
// running keeps the folder.
TEST_F(UserFolderTest, AClaimWaitsForAGameThatIsEnding) {
    auto first = std::make_unique<WriterProcess>(std::vector<std::string>{"--hold", user.string()});
    ASSERT_TRUE(first->started());
    ASSERT_EQ(first->readLine(), "held");

    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(UserFolder::claim(std::chrono::milliseconds(300)), UserFolder::Claim::IN_USE);
    EXPECT_GE(since(start).count(), 300) << "it refused without waiting";

    std::thread killer([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first->killNow();
    });
    start = std::chrono::steady_clock::now();
    const UserFolder::Claim claimed = UserFolder::claim();
    const auto waited = since(start);
    killer.join();
    EXPECT_EQ(claimed, UserFolder::Claim::HELD);
    EXPECT_LT(waited, UserFolder::CLAIM_WAIT) << "it waited out its time instead of taking the freed lock";
}

// The lock is the folder's own: nothing planted where an older game kept
// its lock file (a link, a folder, a pipe) lets two games run on one
// folder, and the planted entry is left as it is. Where the folder cannot
// be had at all, the game runs unlocked and the reason names what is wrong.
TEST_F(UserFolderTest, PlantedEntriesCannotTakeTheLocksPlace) {
    const fs::path oldLock = user / "lantern-rovers.lock";
    write(outside / "lock");
    const std::vector<std::function<void()>> plants = {
        [&] { fs::create_symlink(outside / "lock", oldLock); },
        [&] { fs::create_directory(oldLock); },
        [&] { ASSERT_EQ(mkfifo(oldLock.c_str(), 0644), 0); },
    };
    for (std::size_t i = 0; i < plants.size(); ++i) {
        SCOPED_TRACE(i);
        fs::remove(oldLock);
        plants[i]();
        const auto planted = fs::symlink_status(oldLock).type();
        ASSERT_EQ(UserFolder::claim(), UserFolder::Claim::HELD);
        WriterProcess second({"--hold", user.string()});
        ASSERT_TRUE(second.started());
        EXPECT_EQ(second.readLine(), "in use");
        EXPECT_EQ(fs::symlink_status(oldLock).type(), planted) << "the planted entry was touched";
        UserFolder::release();
    }

    // A file where the folder should be.
    const fs::path notAFolder = outside / "file";
    write(notAFolder);
    Files::setUserRoot(notAFolder.string());
    traces.clear();
    EXPECT_EQ(UserFolder::claim(), UserFolder::Claim::UNAVAILABLE);
    EXPECT_NE(UserFolder::unavailableReason().find("is not a folder"), std::string::npos)
        << UserFolder::unavailableReason();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("cannot be locked"), std::string::npos) << traces[0];
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), 0u);
}

// A player without write access to the folder (or to where it would be
// made) is told the real cause: not "No such file or directory" for a
// folder that could not be made, nor a missing lock file for a folder that
// is merely read-only, which is locked as any other.
TEST_F(UserFolderTest, AReadOnlyPlaceNamesItsCause) {
    const fs::path readOnly = outside / "read-only";
    fs::create_directories(readOnly / "existing");
    fs::permissions(readOnly / "existing", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(readOnly, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // The writer runs without the rights of root, who may write anywhere.
    const struct {
        fs::path folder;
        const char* claim;
        const char* save;
    } cases[] = {
        {readOnly / "missing", "unavailable: " , "not saved: the user folder cannot be made: Permission denied"},
        {readOnly / "existing", "held", "not saved: cannot create folder saves: Permission denied"},
    };
    for (const auto& c : cases) {
        WriterProcess player({"--unprivileged", c.folder.string()});
        ASSERT_TRUE(player.started());
        const std::string claimed = player.readLine();
        ASSERT_NE(claimed, "cannot drop root");
        EXPECT_EQ(claimed.rfind(c.claim, 0), 0u) << claimed;
        if (std::string(c.claim) != "held") {
            EXPECT_NE(claimed.find("Permission denied"), std::string::npos) << claimed;
            EXPECT_EQ(claimed.find("No such file"), std::string::npos) << claimed;
        }
        EXPECT_EQ(player.readLine(), c.save);
    }
}

// At start the temporaries that the game's own cut-off writes left are
// removed: files named as its writer names them, after a file the game
// writes in that folder, whose writing process is gone, also those of an
// earlier game that ran with this process's id (a game that is always the
// first process of its sandbox always has the same id). Nothing else goes:
// a person's file of a like name, a file a live program is writing, one in
// a folder the game does not write (such as another game's folder inside
// this one), a link or a folder however named.
TEST_F(UserFolderTest, OnlyTheGamesOwnDeadTemporariesAreRemoved) {
    const std::string dead = std::to_string(endedProcess());
    const std::string live = std::to_string(getppid());
    const std::string own = std::to_string(getpid());
    ASSERT_NE(dead, "0");
    const std::vector<std::string> removed = {
        ".config.xml." + dead + "-0-0.tmp",
        "saves/.save0.xml." + dead + "-3-1.tmp",
        // Of an earlier game with this process's id: this one writes nothing.
        ".config.xml." + own + "-0-0.tmp",
        "saves/.save0.xml." + own + "-0-0.tmp",
        "levels/Mine/.cave.map." + own + "-2-0.tmp",
        "saves/.saveslot_2-b.xml." + dead + "-4-0.tmp",
        "levels/.top.map." + dead + "-1-0.tmp",
        "levels/Mine/.cave 2.map." + dead + "-12-3.tmp",
        "levels/Mine/." + std::string(160, 'n') + "." + dead + "-0-0.tmp",  // a long name, cut
        "scripts/paths/.newpaths.xml." + dead + "-5-0.tmp",
    };
    const std::vector<std::string> kept = {
        "config.xml",
        "saves/save0.xml",
        // Of a live writer.
        ".config.xml." + live + "-0-0.tmp",
        "levels/Mine/.cave.map." + live + "-1-0.tmp",
        // A person's own files, and files the game does not write there.
        "levels/Mine/.notes.2024-05-01.tmp",
        "saves/.notes.2024-05-01.tmp",
        "saves/.config.xml." + dead + "-0-0.tmp",
        ".save0.xml." + dead + "-0-0.tmp",
        "saves/.save.xml." + dead + "-0-0.tmp",
        "saves/.save0.txt." + dead + "-0-0.tmp",
        "levels/Mine/.cave.xml." + dead + "-0-0.tmp",
        // Deeper than the game writes: another game's folder inside this one.
        "levels/Other/saves/.save0.xml." + dead + "-0-0.tmp",
        "levels/Other/levels/A/.a.map." + dead + "-0-0.tmp",
        // Not of the writer's form.
        "saves/.save0.xml.tmp",
        "saves/.save0.xml." + dead + "-3.tmp",
        "saves/.save0.xml." + dead + "-3-x.tmp",
        "saves/save0.xml." + dead + "-3-1.tmp",
        "saves/.save0.xml." + dead + "-3-1.tmp~",
        "saves/.save0.xml.0-3-1.tmp",
        "saves/.save0.xml.99999999999999-3-1.tmp",
    };
    for (const auto& path : removed) write(user / path, "cut off");
    for (const auto& path : kept) write(user / path);
    // A link named like a temporary, a folder named like one, and a folder
    // reached through a link, holding a temporary of its own.
    write(outside / "precious.txt", "precious");
    write(outside / (".x.map." + dead + "-1-1.tmp"), "outside");
    fs::create_symlink(outside / "precious.txt", user / ("saves/.save1.xml." + dead + "-1-1.tmp"));
    fs::create_directories(user / ("levels/.folder.map." + dead + "-1-1.tmp"));
    fs::create_directory_symlink(outside, user / "levels/linked");

    ASSERT_EQ(UserFolder::claim(), UserFolder::Claim::HELD);
    const auto before = tree(user);
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), removed.size());

    std::vector<std::string> expected;
    for (const auto& path : before) {
        if (std::find(removed.begin(), removed.end(), path) == removed.end()) expected.push_back(path);
    }
    EXPECT_EQ(tree(user), expected);
    EXPECT_EQ(tree(outside), (std::vector<std::string>{".x.map." + dead + "-1-1.tmp", "precious.txt"}));
    EXPECT_EQ(Files::readText((outside / "precious.txt").string()), "precious");
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), 0u) << "a second pass finds nothing";
}

TEST(UserFolderNames, TheWritersTemporaryNamesAreKnownByTheirForm) {
    const auto parts = Files::parseTemporaryName(".a.b.c.123-2-3.tmp");
    ASSERT_TRUE(parts) << "a name with dots of its own";
    EXPECT_EQ(parts->target, "a.b.c");
    EXPECT_EQ(parts->writer, 123);
    EXPECT_TRUE(Files::isTemporaryName(".config.xml.1-0-0.tmp"));
    EXPECT_TRUE(Files::isTemporaryName("." + std::string(160, 'n') + ".123-45-6.tmp"));
    EXPECT_FALSE(Files::isTemporaryName("." + std::string(161, 'n') + ".123-45-6.tmp")) << "longer than a write keeps";
    for (const char* name : {"", ".", ".tmp", "..tmp", ".a.tmp", ".a.1-2-.tmp", ".a.-1-2.tmp", ".a.1--2.tmp",
                             ".a.1-2-3.TMP", ".a.+1-2-3.tmp", "a.1-2-3.tmp", ".a.1234567890123456789-2-3.tmp"}) {
        EXPECT_FALSE(Files::isTemporaryName(name)) << name;
    }
}
