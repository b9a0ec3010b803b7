// Feeds arbitrary bytes to the dialogue script reader as a script file, then
// lets a talker choose an alternative from it and run its end handler. A
// malformed file may raise the reader's error; a crash or a sanitizer report
// is a finding. The seed corpus also runs once as a GoogleTest
// (tests/quests/ScriptFuzzSeedsTest.cpp includes this file).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "quests/NPCTalk.h"

namespace scriptfuzz {

inline void exercise(const std::string& text) {
    auto talker = std::make_shared<NPCTalk>();
    try {
        talker->XMLData = NPCTalk::parseScript(text, "fuzz.xml");
    } catch (const std::runtime_error&) {
        return;
    }
    talker->parseXML();
    if (talker->script) {
        for (const auto& line : *talker->script) (void)line.size();
    }
    // Consequences write only named quest values; callbacks need a level, so
    // they are dropped before the handler runs.
    talker->additionalCallBack = nullptr;
    talker->callBack();
    talker->clear();
}

}  // namespace scriptfuzz

#ifndef SCRIPT_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scriptfuzz::exercise(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
