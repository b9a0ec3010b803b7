// Generates the placeholder assets: copies the committed text data from the
// source assets folder, then runs every registered generator to write the
// images, atlas pages, font pages and sounds into the output folder, and
// the record of which images carry text (see Placeholder.h).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "Generator.h"
#include "Placeholder.h"

namespace {
std::map<std::string, Generator::Fn>& registry() {
    static std::map<std::string, Generator::Fn> r;
    return r;
}
}  // namespace

Generator::Generator(const char* name, Fn fn) { registry()[name] = fn; }

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen SOURCE_ASSETS OUTPUT_ASSETS\n");
        return 2;
    }
    namespace fs = std::filesystem;
    try {
        fs::create_directories(argv[2]);
        fs::copy(argv[1], argv[2], fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::string out = fs::path(argv[2]).string() + "/";
        for (const auto& [name, fn] : registry()) fn(out);
        placeholder::writeArtRecord(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
