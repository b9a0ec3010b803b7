#pragma once

// What a benchmark of the running program sets up first, as the program
// does at start: traces silenced, a seeded random source, the asset
// manifest read, a user folder of its own (in the temporary folder, one per
// process) and the world and HUD canvases.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace BenchProgram {

// False when the assets cannot be read.
inline bool start() {
    Trace::setSink([](const std::string&) {});
    Random::seed(7);
    const bool ready = Assets::init();
    static const std::string user =
        (std::filesystem::temp_directory_path() / ("lantern-bench-" + std::to_string(getpid()))).string();
    Files::setUserRoot(user);
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    return ready;
}

}  // namespace BenchProgram
