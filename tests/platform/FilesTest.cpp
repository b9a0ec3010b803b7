#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Trace.h"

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
