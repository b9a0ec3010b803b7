// Feeds arbitrary bytes to the save-file check and reader as one save line,
// then writes the line back out from the state it left. Any input must end in a
// state that can be saved; a crash or a sanitizer report is a finding. The
// seed corpus also runs once as a GoogleTest
// (tests/quests/SaveFuzzSeedsTest.cpp includes this file).
#include <cstddef>
#include <cstdint>
#include <string>

#include "quests/Quests.h"

namespace savefuzz {

inline void exercise(const std::string& text) {
    Quests::saveProblem(text);
    Quests::loadLine(text);
    Quests::saveLine();
}

}  // namespace savefuzz

#ifndef SAVE_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    savefuzz::exercise(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
