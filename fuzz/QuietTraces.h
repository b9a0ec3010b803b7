#pragma once

// Included by each fuzz target's entry: the readers trace what they refuse,
// and millions of inputs would write gigabytes of such lines. libFuzzer calls
// this once before the first input.
#include <string>

#include "platform/Trace.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Trace::setSink([](const std::string&) {});
    return 0;
}
