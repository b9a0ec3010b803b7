// Writes every level file from its readable source: each "NAME.level" under
// the output's levels folder becomes "NAME.map" beside it, in the form the
// editor saves; the source itself is not shipped.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generator.h"
#include "world/LevelSource.h"

namespace gen_levels {

void generateLevels(const std::string& out) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(out) / "levels";
    if (!fs::exists(root)) return;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".level") sources.push_back(entry.path());
    }
    for (const auto& path : sources) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const std::string level = LevelSource::toLevelText(text.str(), error);
        if (!error.empty()) throw std::runtime_error(path.filename().string() + ", " + error);
        fs::path target = path;
        target.replace_extension(".map");
        std::ofstream(target, std::ios::binary | std::ios::trunc) << level;
        fs::remove(path);
    }
}

const Generator registration("levels", generateLevels);

}  // namespace gen_levels
