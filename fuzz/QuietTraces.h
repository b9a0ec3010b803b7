#pragma once

// Included by each fuzz target's entry: the readers trace what they refuse,
// and millions of inputs would write gigabytes of such lines. libFuzzer calls
// this once before the first input, before it reads its flags.
//
// A target whose libraries write their own text to standard error about
// every input they refuse (the image decoders) defines
// FUZZ_QUIET_LIBRARY_STDERR first: libFuzzer is then told to close the
// target's standard error (-close_fd_mask=2), while its own lines and the
// sanitizers' reports go on to the standard error it started with. A
// -close_fd_mask given on the command line still wins.
#include <string>

#include "platform/Trace.h"

#ifdef FUZZ_QUIET_LIBRARY_STDERR
#include <vector>
#endif

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Trace::setSink([](const std::string&) {});
#ifdef FUZZ_QUIET_LIBRARY_STDERR
    // Right after the program's name: a later flag of the same name wins.
    static char closeStderr[] = "-close_fd_mask=2";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), closeStderr);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
#else
    (void)argc;
    (void)argv;
#endif
    return 0;
}
