// The writer processes of the file tests. Started once, it serves trials:
// for each line on standard input it forks two writers, which write versions
// 1 and 2 of writerVersions() in turn (each starting with a different one) to
// one file of a user folder until they are killed, prints their process ids
// on one line, reaps them and prints "done". It ends at the end of its input.
//   lantern_file_writer USER_FOLDER RELATIVE_PATH
// Forking from this small process costs a fraction of a millisecond, where
// forking the test program itself costs tens.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/Files.h"
#include "platform/Trace.h"
#include "support/WriterVersions.h"

namespace {
[[noreturn]] void writeForever(const std::string& path, unsigned first) {
    for (unsigned i = first;; ++i) Files::writeUserText(path, writerVersions()[1 + i % 2]);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    Trace::setSink([](const std::string&) {});
    Files::setUserRoot(argv[1]);
    const std::string path = argv[2];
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
