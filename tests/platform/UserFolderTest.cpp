#include "platform/UserFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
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
        Trace::setSink([](const std::string&) {});
    }
    void TearDown() override {
        UserFolder::release();
        Trace::setSink(nullptr);
        Files::setUserRoot(savedUserRoot);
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
};
}  // namespace

// One game holds the folder for as long as its process lives: a second one
// finds it in use and can write nothing there; once the first has been
// killed the next game takes the folder.
TEST_F(UserFolderTest, OneProcessHoldsTheFolderUntilItEnds) {
    auto first = std::make_unique<WriterProcess>(std::vector<std::string>{"--hold", user.string()});
    ASSERT_TRUE(first->started());
    ASSERT_EQ(first->readLine(), "held");

    EXPECT_EQ(UserFolder::claim(), UserFolder::Claim::IN_USE);
    EXPECT_EQ(UserFolder::state(), UserFolder::Claim::IN_USE);
    for (const char* path : {"config.xml", "saves/save0.xml", "levels/Mine/a.map"}) {
        EXPECT_FALSE(Files::writeUserText(path, "the second game's")) << path;
        EXPECT_EQ(Files::lastWriteError(), "the game is already running on this user folder");
    }
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), 0u);
    EXPECT_EQ(tree(user), std::vector<std::string>{UserFolder::LOCK_NAME}) << "the second game wrote something";

    first->killNow();
    EXPECT_EQ(UserFolder::claim(), UserFolder::Claim::HELD) << "the lock outlived its process";
    EXPECT_TRUE(Files::writeUserText("saves/save0.xml", "ours"));

    WriterProcess second({"--hold", user.string()});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.readLine(), "in use");
}

// Without a lock to be had the game plays as it did before there was one:
// it writes, and it removes nothing.
TEST_F(UserFolderTest, WhereNoLockCanBeTakenTheGameRunsUnlocked) {
    write(outside / "lock");
    fs::create_symlink(outside / "lock", user / UserFolder::LOCK_NAME);
    write(user / ".config.xml.1-2-3.tmp");
    EXPECT_EQ(UserFolder::claim(), UserFolder::Claim::UNAVAILABLE);
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), 0u);
    EXPECT_TRUE(fs::exists(user / ".config.xml.1-2-3.tmp"));
    EXPECT_TRUE(Files::writeUserText("config.xml", "options"));
    EXPECT_TRUE(fs::is_symlink(user / UserFolder::LOCK_NAME)) << "the link was replaced";

    fs::remove(user / UserFolder::LOCK_NAME);
    fs::create_directory(user / UserFolder::LOCK_NAME);
    EXPECT_EQ(UserFolder::claim(), UserFolder::Claim::UNAVAILABLE);
}

// At start the temporaries cut-off writes left are removed from every folder
// the game writes into, and nothing else: not files of other names, not a
// link however it is named, not what a linked folder holds.
TEST_F(UserFolderTest, StaleTemporariesAreRemovedAndNothingElse) {
    const std::vector<std::string> temporaries = {
        ".config.xml.4242-0-0.tmp",
        "saves/.save0.xml.17-3-1.tmp",
        "saves/.save0.xml.17-4-0.tmp",
        "levels/1-1/.map1.map.99999-12-3.tmp",
        "scripts/paths/.newpaths.xml.5-0-0.tmp",
        "levels/a/b/.c.map.1-1-1.tmp",
    };
    const std::vector<std::string> kept = {
        "config.xml",
        "saves/save0.xml",
        "saves/.save0.xml.tmp",          // no numbers
        "saves/.save0.xml.17-3.tmp",     // two numbers
        "saves/.save0.xml.17-3-x.tmp",   // not a number
        "saves/.save0.xml.1-2-3-4.tmp",  // four numbers
        "saves/save0.xml.17-3-1.tmp",    // not hidden
        "saves/.save0.xml.17-3-1.tmp~",  // another ending
        "saves/..17-3-1.tmp",            // no target name
        "levels/1-1/map1.map",
        "levels/a/b/c/d/.deep.map.1-1-1.tmp",  // deeper than the game writes
    };
    for (const auto& path : temporaries) write(user / path, "cut off");
    for (const auto& path : kept) write(user / path);
    // A link named like a temporary, a folder named like one, and a folder
    // reached through a link, holding a temporary of its own.
    write(outside / "precious.txt", "precious");
    write(outside / ".x.1-1-1.tmp", "outside");
    fs::create_symlink(outside / "precious.txt", user / "saves/.save1.xml.1-1-1.tmp");
    fs::create_directories(user / "levels/.folder.1-1-1.tmp");
    fs::create_directory_symlink(outside, user / "levels/linked");

    ASSERT_EQ(UserFolder::claim(), UserFolder::Claim::HELD);
    const auto before = tree(user);
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), temporaries.size());

    std::vector<std::string> expected;
    for (const auto& path : before) {
        if (std::find(temporaries.begin(), temporaries.end(), path) == temporaries.end()) expected.push_back(path);
    }
    EXPECT_EQ(tree(user), expected);
    EXPECT_EQ(tree(outside), (std::vector<std::string>{".x.1-1-1.tmp", "precious.txt"}));
    EXPECT_EQ(Files::readText((outside / "precious.txt").string()), "precious");
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), 0u) << "a second pass finds nothing";
}

TEST(UserFolderNames, TheWritersTemporaryNamesAreKnownByTheirForm) {
    EXPECT_TRUE(Files::isTemporaryName(".config.xml.1-0-0.tmp"));
    EXPECT_TRUE(Files::isTemporaryName("." + std::string(160, 'n') + ".123-45-6.tmp"));
    EXPECT_FALSE(Files::isTemporaryName("." + std::string(161, 'n') + ".123-45-6.tmp")) << "longer than a write keeps";
    EXPECT_TRUE(Files::isTemporaryName(".a.b.c.1-2-3.tmp")) << "a name with dots of its own";
    for (const char* name : {"", ".", ".tmp", "..tmp", ".a.tmp", ".a.1-2-.tmp", ".a.-1-2.tmp", ".a.1--2.tmp",
                             ".a.1-2-3.TMP", ".a.+1-2-3.tmp", "a.1-2-3.tmp"}) {
        EXPECT_FALSE(Files::isTemporaryName(name)) << name;
    }
}
