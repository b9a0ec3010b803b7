#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/Trace.h"
#include "platform/UserFolder.h"
#include "support/WriterProcess.h"
#include "support/WriterVersions.h"

namespace fs = std::filesystem;

namespace {
// Runs each test against a fresh user folder; traces are collected.
class FilesTest : public ::testing::Test {
protected:
    std::string savedUserRoot;
    fs::path user;
    std::vector<std::string> traces;

    void SetUp() override {
        savedUserRoot = Files::userRoot();
        user = fs::path(savedUserRoot) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(user);
        Files::setUserRoot(user.string());
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        Files::setRefusalListener(nullptr);
        Trace::setSink(nullptr);
        Files::setUserRoot(savedUserRoot);
        fs::remove_all(user);
    }
};
}  // namespace

TEST_F(FilesTest, WriteUserTextReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(Files::writeUserText("saves/save0.xml", "first"));
    ASSERT_TRUE(Files::writeUserText("saves/save0.xml", "second"));
    EXPECT_EQ(Files::readUserText("saves/save0.xml"), "second");
    EXPECT_EQ(Files::readUserText("saves/save0.xml", 6), "second") << "a file of exactly the cap is read";
    EXPECT_EQ(Files::readText((user / "saves/save0.xml").string()), "second");
    EXPECT_EQ(Files::listFolder((user / "saves").string()), std::vector<std::string>{"save0.xml"});
    EXPECT_TRUE(traces.empty());
}

TEST_F(FilesTest, PathsLeavingTheUserFolderAreRefused) {
    const char* bad[] = {"../escape.txt", "saves/../../escape.txt", "/tmp/escape.txt", ""};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Files::writeUserText(path, "x"));
        EXPECT_FALSE(Files::readUserText(path).has_value());
    }
    EXPECT_FALSE(fs::exists(user.parent_path() / "escape.txt"));
    EXPECT_EQ(traces.size(), 4u);
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(Files::writeUserText("config.xml", "old"));
    // A folder where the file's folder should be makes the write fail.
    ASSERT_TRUE(Files::writeUserText("blocked", "file"));
    EXPECT_FALSE(Files::writeUserText("blocked/inner.xml", "new"));
    fs::create_directories(user / "folder");
    EXPECT_FALSE(Files::writeUserText("folder", "new"));
    EXPECT_EQ(Files::readUserText("config.xml"), "old");
    EXPECT_TRUE(Files::isFolder((user / "folder").string()));
    EXPECT_FALSE(fs::exists(user / "folder.tmp"));
    EXPECT_EQ(Files::lastWriteError(), "a folder is in the way");
    EXPECT_TRUE(Files::writeUserText("config.xml", "new"));
    EXPECT_EQ(Files::lastWriteError(), "");
}

// A file set aside keeps its bytes whatever names beside it are taken: past
// the hundred numbered names it takes one stamped with the time (here those
// of this second and the next two are taken too), and a second file set
// aside takes yet another. Nothing that was there is replaced.
TEST_F(FilesTest, AFileSetAsideFindsAFreeNameWhateverNamesAreTaken) {
    std::map<std::string, std::string> taken;
    for (int n = 1; n <= 100; ++n) {
        taken["save0.xml.unusable" + (n > 1 ? "-" + std::to_string(n) : std::string())] = "earlier " + std::to_string(n);
    }
    const std::time_t now = std::time(nullptr);
    for (std::time_t second = now; second <= now + 2; ++second) {
        std::tm parts{};
        gmtime_r(&second, &parts);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
        taken[std::string("save0.xml.unusable-") + stamp] = stamp;
    }
    fs::create_directories(user / "saves");
    for (const auto& [name, text] : taken) std::ofstream(user / "saves" / name, std::ios::binary) << text;

    std::set<std::string> asides;
    for (const char* damaged : {"GIVE_LOCATION,102^102,", "DIAMONDS,"}) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(Files::writeUserText("saves/save0.xml", damaged));
        const auto aside = Files::setAsideUserFile("saves/save0.xml");
        ASSERT_TRUE(aside) << Files::lastWriteError();
        EXPECT_EQ(aside->rfind("saves/save0.xml.unusable-", 0), 0u) << *aside;
        EXPECT_FALSE(taken.count(aside->substr(6))) << *aside << " was taken";
        EXPECT_TRUE(asides.insert(*aside).second) << *aside << " was given twice";
        EXPECT_EQ(Files::readUserText(*aside), damaged);
        EXPECT_FALSE(fs::exists(user / "saves/save0.xml"));
    }
    for (const auto& [name, text] : taken) EXPECT_EQ(Files::readUserText("saves/" + name), text) << name;
}

// Two instances of the game saving the same file at once, both killed at a
// random moment: the file is always one whole version, never empty or
// spliced, and what a killed writer leaves behind never blocks the next.
// The writers are small processes of their own (support/writer). What the
// kills left behind is cleared away as a game starting on the folder does.
TEST_F(FilesTest, TwoWritersKilledAtRandomLeaveAWholeVersion) {
    const auto& versions = writerVersions();
    const std::string path = "saves/save0.xml";
    // Kills come within about three writes' time, as long as a write takes
    // on this disk: most of them while one is under way.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Files::writeUserText(path, versions[0]));
    const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
    // On a busy machine the writers may not get to run within that time: until
    // one has finished a write, a trial that waited a write's time or more
    // without one doubles the span. A kill that came sooner says nothing of
    // the machine: doubling on it would double the writers' time in every
    // trial after for no more kills under way.
    unsigned span = static_cast<unsigned>(std::max<long long>(2000, 3 * oneWrite.count()));

    WriterProcess server({Files::userRoot(), path});
    ASSERT_TRUE(server.started());
    std::mt19937 random(20240601);
    int changed = 0;
    for (int trial = 0; trial < 300; ++trial) {
        ASSERT_TRUE(server.writeLine("go"));
        pid_t first = 0, second = 0;
        ASSERT_EQ(sscanf(server.readLine().c_str(), "%d %d", &first, &second), 2);
        const unsigned wait = random() % span;
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        kill(first, SIGKILL);
        kill(second, SIGKILL);
        ASSERT_EQ(server.readLine(), "done");
        auto text = Files::readUserText(path);
        ASSERT_TRUE(text) << "trial " << trial;
        const bool whole = *text == versions[0] || *text == versions[1] || *text == versions[2];
        ASSERT_TRUE(whole) << "trial " << trial << ": " << text->size() << " bytes";
        if (*text != versions[0]) ++changed;
        else if (wait >= oneWrite.count()) span = std::min(2 * span, 1000000u);
    }
    server.closeInput();
    EXPECT_GT(changed, 10) << "writers seldom finished: the trials tested little";
    ASSERT_TRUE(Files::writeUserText(path, "after"));
    EXPECT_EQ(Files::readUserText(path), "after");
    std::size_t left = 0;
    for (const auto& name : Files::listFolder((user / "saves").string())) {
        if (name == "save0.xml") continue;
        EXPECT_TRUE(Files::isTemporaryName(name)) << name << " is neither the file nor a temporary";
        ++left;
    }
    ASSERT_EQ(UserFolder::claim(), UserFolder::Claim::HELD);
    EXPECT_EQ(UserFolder::removeStaleTemporaries(), left);
    UserFolder::release();
    EXPECT_EQ(Files::listFolder((user / "saves").string()), std::vector<std::string>{"save0.xml"});
    EXPECT_EQ(Files::readUserText(path), "after");
}

// Links planted in the user folder lead neither a write nor a read out of it.
TEST_F(FilesTest, PlantedLinksAreNotFollowed) {
    const fs::path outside = user.parent_path() / (user.filename().string() + "-outside");
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "precious";
    fs::create_directories(user / "saves");
    fs::create_directories(user / "levels");
    // The target itself, the temporary name an older game used, and a folder.
    fs::create_symlink(outside / "victim.txt", user / "config.xml");
    fs::create_symlink(outside / "victim.txt", user / "saves/save0.xml.tmp");
    fs::create_directory_symlink(outside, user / "levels/Mine");

    EXPECT_FALSE(Files::readUserText("config.xml")) << "a read followed the link";
    EXPECT_FALSE(Files::readUserText("levels/Mine/victim.txt"));
    EXPECT_TRUE(Files::writeUserText("config.xml", "options"));
    EXPECT_TRUE(Files::writeUserText("saves/save0.xml", "save"));
    EXPECT_FALSE(Files::writeUserText("levels/Mine/a.map", "level"));

    EXPECT_FALSE(fs::is_symlink(user / "config.xml")) << "the link was written through, not replaced";
    EXPECT_EQ(Files::readUserText("config.xml"), "options");
    EXPECT_EQ(Files::readUserText("saves/save0.xml"), "save");
    std::ifstream victim(outside / "victim.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
    EXPECT_EQ(Files::listFolder(outside.string()), std::vector<std::string>{"victim.txt"});
    fs::remove_all(outside);
}

// What is no regular file within its cap is refused at once with a trace:
// the game goes on with the shipped copy or a fresh state.
TEST_F(FilesTest, OnlyRegularFilesWithinTheCapAreRead) {
    fs::create_directories(user / "saves");
    ASSERT_EQ(mkfifo((user / "config.xml").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", user / "saves/save0.xml");
    fs::create_directories(user / "saves/save1.xml");
    std::ofstream(user / "saves/save2.xml") << std::string(Files::SMALL_USER_FILE + 1, 'x');
    std::ofstream(user / "saves/save3.xml") << std::string(Files::SMALL_USER_FILE, 'x');
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case refused[] = {{"config.xml", "not a regular file"},
                            {"saves/save0.xml", "a link"},
                            {"saves/save1.xml", "a folder"},
                            {"saves/save2.xml", "larger than"}};
    // The shell hears of each file passed over, to tell the player.
    std::vector<std::string> heard;
    Files::setRefusalListener([&](const std::string& relativePath, const std::string& why) {
        heard.push_back(relativePath + ": " + why);
    });
    for (const Case& c : refused) {
        traces.clear();
        heard.clear();
        EXPECT_FALSE(Files::readUserText(c.path, Files::SMALL_USER_FILE)) << c.path;
        ASSERT_EQ(traces.size(), 1u) << c.path;
        EXPECT_NE(traces[0].find(c.reason), std::string::npos) << traces[0];
        ASSERT_EQ(heard.size(), 1u) << c.path;
        EXPECT_EQ(heard[0].rfind(std::string(c.path) + ": " + c.reason, 0), 0u) << heard[0];
    }
    traces.clear();
    heard.clear();
    EXPECT_EQ(Files::readUserText("saves/save3.xml", Files::SMALL_USER_FILE)->size(), Files::SMALL_USER_FILE);
    EXPECT_FALSE(Files::readUserText("saves/missing.xml"));
    Files::setRefusalListener(nullptr);
    EXPECT_TRUE(heard.empty()) << "a file read, or missing, is nothing to tell";
    EXPECT_FALSE(Files::readText((user / "config.xml").string())) << "a pipe among the assets is no data either";
    EXPECT_EQ(traces.size(), 1u) << "a missing file is no reason to trace";
}

TEST_F(FilesTest, ListingIsSortedByByteOrderAndReadsFailCleanly) {
    fs::create_directories(user / "sub");
    for (const char* name : {"b.png", "a.png", "C.png", "a2.png", "_x.png"}) std::ofstream(user / name) << name;
    EXPECT_EQ(Files::listFolder(user.string()),
              (std::vector<std::string>{"C.png", "_x.png", "a.png", "a2.png", "b.png", "sub"}));
    EXPECT_TRUE(Files::listFolder((user / "missing").string()).empty());
    EXPECT_FALSE(Files::readText((user / "missing.txt").string()).has_value());
    EXPECT_FALSE(Files::readText((user / "sub").string()).has_value());
    EXPECT_TRUE(Files::exists((user / "a.png").string()));
    EXPECT_FALSE(Files::isFolder((user / "a.png").string()));
    EXPECT_EQ(Files::readBytes((user / "a.png").string()),
              (std::vector<std::uint8_t>{'a', '.', 'p', 'n', 'g'}));
}
