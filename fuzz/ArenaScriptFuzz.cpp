// Feeds arbitrary bytes to the arena script reader as a script file, then
// lets a director read its rounds and step through them all without a
// level. Any text must be read (a malformed one as no rounds) without a
// fault; a crash or a sanitizer report is a finding. The seed corpus also
// runs once as a GoogleTest (tests/bosses/ArenaScriptFuzzSeedsTest.cpp
// includes this file).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bosses/Arena_Director.h"

namespace arenascriptfuzz {

inline void exercise(const std::string& text) {
    auto director = std::make_shared<Arena_Director>();
    director->XMLData = Arena_Director::parseScript(text, "fuzz.xml");
    director->parseXML();
    for (const auto& round : director->rounds) {
        for (const auto& entry : round) {
            (void)entry.classType.value_or("").size();
            (void)entry.skin.value_or("").size();
        }
    }
    // Every round starts in turn until the arena ends.
    while (!director->end) director->nextRound();
    director->clear();
}

}  // namespace arenascriptfuzz

#ifndef ARENA_SCRIPT_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    arenascriptfuzz::exercise(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
