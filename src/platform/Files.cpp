#include "platform/Files.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Trace.h"

namespace fs = std::filesystem;

namespace Files {
namespace {
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string& assetRootRef() {
    static std::string root = [] {
        std::string base;
        if (char* p = SDL_GetBasePath()) {
            base = p;
            SDL_free(p);
        }
        return withSlash(base) + "assets/";
    }();
    return root;
}

std::string& userRootRef() {
    static std::string root;
    return root;
}

// A relative path that stays inside its folder: no "..", no absolute path.
bool isContained(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return false;
    for (const auto& part : fs::path(relative)) {
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

const std::string& assetRoot() { return assetRootRef(); }
void setAssetRoot(const std::string& folder) { assetRootRef() = withSlash(folder); }

const std::string& userRoot() {
    std::string& root = userRootRef();
    if (root.empty()) {
        if (char* p = SDL_GetPrefPath("brackwell", "lantern-rovers")) {
            root = p;
            SDL_free(p);
        } else {
            root = withSlash(fs::temp_directory_path().string()) + "lantern-rovers/";
        }
    }
    return root;
}
void setUserRoot(const std::string& folder) { userRootRef() = withSlash(folder); }

std::string resolve(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return assetRoot() + path;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(resolve(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(resolve(path), ec);
}

std::optional<std::string> readText(const std::string& path) {
    // A folder opens like an empty file on some systems; it is not text.
    if (isFolder(path)) return std::nullopt;
    std::ifstream in(resolve(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path) {
    auto text = readText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(resolve(path), ec);
    if (ec) return names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool writeUserText(const std::string& relativePath, const std::string& text) {
    if (!isContained(relativePath)) {
        TRACE("refusing to write outside the user folder: " + relativePath);
        return false;
    }
    fs::path target = fs::path(userRoot()) / relativePath;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        TRACE("cannot create folder " + target.parent_path().string() + ": " + ec.message());
        return false;
    }
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            TRACE("cannot write " + temp.string());
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        TRACE("cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> readUserText(const std::string& relativePath) {
    if (!isContained(relativePath)) return std::nullopt;
    return readText((fs::path(userRoot()) / relativePath).string());
}

}  // namespace Files
