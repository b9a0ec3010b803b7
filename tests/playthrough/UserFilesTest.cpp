// What the player's own files in the user folder meet when the game starts:
// key settings that would lock the player out, and files of the game's
// writer's form that are not the game's to remove.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Controller_Keyboard.h"
#include "app/Options.h"
#include "platform/KeyCodes.h"
#include "playthrough/PlayTest.h"
#include "ui/Notice.h"

namespace play_user_files_test {

using UserFiles = PlayTest;

namespace {
// The shipped options with one element's code replaced.
std::string optionsWith(const std::string& element, Int code) {
    Options::setDefaultKeys();
    std::string text = Options::text();
    const std::string open = "<" + element + ">";
    const std::size_t from = text.find(open) + open.size();
    return text.replace(from, text.find("</" + element + ">") - from, std::to_string(code));
}

bool shown(const std::string& part) {
    return std::any_of(Notice::lines.begin(), Notice::lines.end(),
                       [&](const Notice::Line& line) { return line.text.find(part) != std::string::npos; });
}
}  // namespace

// The player's options put an action (the sword) on Esc, which quits from
// the title and pauses a level, so the sword could never be swung: the game
// falls back to the standard keys and says so.
TEST_F(UserFiles, AKeySetWithAnActionOnEscapeFallsBackToTheStandardKeys) {
    play.writeUserFile("config.xml", optionsWith("A_LEFT", KeyCodes::ESCAPE));
    startAtTitle();
    play.expectedErrors("unusable: A_LEFT is 27");
    EXPECT_TRUE(shown("standard keys")) << "the player was not told";
    // The shipped keys: the sword on C, jump on X, Start on Enter.
    EXPECT_EQ(Controller_Keyboard::a_left, 'C');
    EXPECT_EQ(Controller_Keyboard::a_down, 'X');
    EXPECT_EQ(Controller_Keyboard::start, KeyCodes::ENTER);
}

// A person's own file in an editor folder that happens to look like a
// temporary of the game's writer stays; the game's own temporary whose
// writer was killed goes, also one left by an earlier game that ran with
// the same process id as this one (as a game that is always the first
// process of its sandbox does).
TEST_F(UserFiles, AUsersOwnTemporaryFileOutlivesTheStartUpCleaning) {
    pid_t ended = 0;
    char name[] = "true";
    char* argv[] = {name, nullptr};
    ASSERT_EQ(posix_spawnp(&ended, "true", nullptr, nullptr, argv, environ), 0);
    waitpid(ended, nullptr, 0);
    const std::string own = "levels/Mine/.notes.2024-05-01.tmp";
    const std::string cutOff = "saves/.save0.xml." + std::to_string(ended) + "-0-0.tmp";
    const std::string samePid = "saves/.save0.xml." + std::to_string(getpid()) + "-0-0.tmp";
    play.writeUserFile(own, "my notes");
    play.writeUserFile(cutOff, "GIVE_LOCATION,EMP");
    play.writeUserFile(samePid, "GIVE_LOCATION,EMP");
    startAtTitle();
    EXPECT_TRUE(std::filesystem::exists(play.userFolder() / own)) << "the player's file was removed";
    EXPECT_FALSE(std::filesystem::exists(play.userFolder() / cutOff)) << "a dead write's temporary was left";
    EXPECT_FALSE(std::filesystem::exists(play.userFolder() / samePid))
        << "a dead write's temporary named with this process's id was left";
}

}  // namespace play_user_files_test
