// The writer processes of the file tests. Started once, it serves trials:
// for each line on standard input it forks two writers, which write versions
// 1 and 2 of writerVersions() in turn (each starting with a different one) to
// one file of a user folder until they are killed, prints their process ids
// on one line, reaps them and prints "done". It ends at the end of its input.
//   lantern_file_writer USER_FOLDER RELATIVE_PATH
// Forking from this small process costs a fraction of a millisecond, where
// forking the test program itself costs tens.
//
// Started as a second game would start, it takes the user folder instead:
//   lantern_file_writer --hold USER_FOLDER
// claims the folder (UserFolder) without waiting for a game that holds it,
// prints "held", "in use" or "unavailable" on one line, and keeps what it
// got until its input ends or it is killed.
//
// As a player without the rights of the test's user (root's tests run as
// nobody), it starts on a user folder and saves once:
//   lantern_file_writer --unprivileged USER_FOLDER
// prints the claim ("held", "in use" or "unavailable: " and the reason),
// then "saved" or "not saved: " and the reason the save failed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/Files.h"
#include "platform/Trace.h"
#include "platform/UserFolder.h"
#include "support/WriterVersions.h"

namespace {
[[noreturn]] void writeForever(const std::string& path, unsigned first) {
    for (unsigned i = first;; ++i) Files::writeUserText(path, writerVersions()[1 + i % 2]);
}

std::string claimed(std::chrono::milliseconds wait = UserFolder::CLAIM_WAIT) {
    switch (UserFolder::claim(wait)) {
        case UserFolder::Claim::HELD: return "held";
        case UserFolder::Claim::IN_USE: return "in use";
        default: return "unavailable: " + UserFolder::unavailableReason();
    }
}

int holdFolder() {
    const std::string claim = claimed(std::chrono::milliseconds(0));
    std::cout << claim.substr(0, claim.find(':')) << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    Trace::setSink([](const std::string&) {});
    if (std::string(argv[1]) == "--hold") {
        Files::setUserRoot(argv[2]);
        return holdFolder();
    }
    if (std::string(argv[1]) == "--unprivileged") {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            std::cout << "cannot drop root" << std::endl;
            return 1;
        }
        Files::setUserRoot(argv[2]);
        std::cout << claimed() << std::endl;
        if (Files::writeUserText("saves/save0.xml", "a save"))
            std::cout << "saved" << std::endl;
        else
            std::cout << "not saved: " << Files::lastWriteError() << std::endl;
        return 0;
    }
    Files::setUserRoot(argv[1]);
    const std::string path = argv[2];
    // The versions are made once, here: each forked writer gets them with
    // its copy of this process instead of building them anew.
    writerVersions();
    std::string line;
    while (std::getline(std::cin, line)) {
        pid_t writers[2];
        for (unsigned w = 0; w < 2; ++w) {
            writers[w] = fork();
            if (writers[w] < 0) return 1;
            if (writers[w] == 0) writeForever(path, w);
        }
        std::cout << writers[0] << " " << writers[1] << std::endl;
        for (pid_t writer : writers) waitpid(writer, nullptr, 0);
        std::cout << "done" << std::endl;
    }
    return 0;
}
