// Feeds arbitrary bytes to the level text reader and checks the editor's
// form of what it read: written back, the text reads again and writes the
// same text; shifted by the editor in each direction, the map still writes
// a text that reads. A text that does not read is an accepted outcome; a
// crash, a sanitizer report, an escaping exception or a broken round trip
// is a finding. The seeds (the shipped levels and tests/data/fuzz/level)
// also run once as a GoogleTest (tests/editor/LevelTextFuzzSeedsTest.cpp
// includes this file).
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/Editor.h"
#include "graphics/Tilesheets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "world/Levels.h"
#include "world/Map.h"

namespace leveltextfuzz {

// Reads the text as the editor's loading does: at once, whatever its place.
inline bool read(const std::string& text) {
    const bool ok = Levels::load(-1, text);
    if (Tilesheets::prerendering) {
        Tilesheets::prerendering = false;
        Tilesheets::prerenderCallBack = nullptr;
        Tilesheets::releaseLoadingScreen();
    }
    return ok;
}

// False when the editor's form of a text that reads is not stable.
inline bool exercise(const std::string& text) {
    Trace::setSink([](const std::string&) {});
    // No images: the scenery pack each read builds stays empty, as the text
    // is all that is under test.
    const std::string assets = Files::assetRoot();
    Files::setAssetRoot(assets + "no-images-for-the-level-text-fuzz/");
    bool consistent = true;
    if (read(text)) {
        const std::string written = Levels::write();
        consistent = read(written) && Levels::write() == written;
        for (Int direction = 0; direction < 4; ++direction) Editor::shiftMap({direction});
        consistent = consistent && read(Levels::write());
    }
    Files::setAssetRoot(assets);
    Trace::setSink(nullptr);
    return consistent;
}

}  // namespace leveltextfuzz

#ifndef LEVEL_TEXT_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!leveltextfuzz::exercise(std::string(reinterpret_cast<const char*>(data), size))) __builtin_trap();
    return 0;
}
#endif
