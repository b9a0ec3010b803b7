#include "platform/Files.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>

#include "platform/Trace.h"
#include "platform/UserFolder.h"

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

// A file descriptor closed with its holder.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string& lastWriteErrorRef() {
    static std::string error;
    return error;
}

RefusalListener& refusalListenerRef() {
    static RefusalListener listener;
    return listener;
}

std::string errnoText(int error) { return std::strerror(error); }

// Reads a whole regular file from an open descriptor, at most `limit`
// bytes. The reason in `why` when it is no regular file or too large.
std::optional<std::string> readOpenFile(int fd, std::size_t limit, std::string& why) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = errnoText(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? "a folder" : "not a regular file";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        why = "larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // A file that grows while it is read is read up to the cap and no further.
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            why = errnoText(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        if (done + static_cast<std::size_t>(got) > limit) {
            why = "larger than " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        if (done + static_cast<std::size_t>(got) > text.size()) text.resize(done + static_cast<std::size_t>(got));
        std::memcpy(text.data() + done, buffer, static_cast<std::size_t>(got));
        done += static_cast<std::size_t>(got);
    }
    text.resize(done);
    return text;
}

// Opens the folder `relative` (a contained path, "" for the root) inside the
// user folder one name at a time, following no link, so a link planted in
// the user folder cannot lead a read or a write out of it. With `create`,
// missing folders are made. An invalid descriptor with the reason in `why`
// (empty when the folder is simply missing and not to be created).
Descriptor openUserFolder(const fs::path& relative, bool create, std::string& why) {
    const std::string& root = userRoot();
    std::error_code made;
    if (create) fs::create_directories(root, made);
    Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        const int error = errno;
        // A folder that could not be made is missing for that reason (a
        // read-only parent, say), not because it is missing.
        if (error == ENOENT && made) why = "the user folder cannot be made: " + made.message();
        else if (error != ENOENT || create) why = "the user folder cannot be opened: " + errnoText(error);
        return Descriptor();
    }
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        int fd = ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            if (::mkdirat(folder.get(), name.c_str(), 0755) != 0 && errno != EEXIST) {
                why = "cannot create folder " + name + ": " + errnoText(errno);
                return Descriptor();
            }
            fd = ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            const int error = errno;
            if (error == ENOENT && !create) return Descriptor();
            why = name + (error == ELOOP || error == ENOTDIR ? " is not a folder" : ": " + errnoText(error));
            return Descriptor();
        }
        folder = Descriptor(fd);
    }
    return folder;
}

// The ending of a temporary name.
const char* const TEMPORARY_END = ".tmp";

// A name for this write's temporary file: hidden, unique among the writers
// of this process and of any other (the process id), and short enough for
// any file name the target may have.
std::string temporaryName(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned long> counter{0};
    return "." + target.substr(0, KEPT_NAME) + "." + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(attempt) + TEMPORARY_END;
}

// The temporaries of the writes under way in this process, by their path
// relative to the user folder in its plain form.
std::mutex writingLock;
std::set<std::string>& writingRef() {
    static std::set<std::string> writing;
    return writing;
}

std::string plainPath(const fs::path& relative) { return relative.lexically_normal().string(); }

// Holds a temporary in the set of writes under way for as long as it lives.
class WritingTemporary {
public:
    explicit WritingTemporary(std::string path) : path_(std::move(path)) {
        const std::lock_guard<std::mutex> hold(writingLock);
        writingRef().insert(path_);
    }
    ~WritingTemporary() {
        const std::lock_guard<std::mutex> hold(writingLock);
        writingRef().erase(path_);
    }
    WritingTemporary(const WritingTemporary&) = delete;
    WritingTemporary& operator=(const WritingTemporary&) = delete;

private:
    std::string path_;
};

// Whether `text` is one or more decimal digits.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool writeFailed(const std::string& path, const std::string& why) {
    TRACE("cannot write " + path + ": " + why);
    lastWriteErrorRef() = why;
    return false;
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
    // Opened without blocking, so a pipe in the way cannot stall the game.
    Descriptor file(::open(resolve(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) return std::nullopt;
    std::string why;
    auto text = readOpenFile(file.get(), static_cast<std::size_t>(-1), why);
    if (!text && why != "a folder") TRACE("not reading " + path + ": " + why);
    return text;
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

std::optional<TemporaryName> parseTemporaryName(const std::string& name) {
    const std::string_view end(TEMPORARY_END);
    if (name.size() < 2 + end.size() || name.front() != '.' ||
        name.compare(name.size() - end.size(), end.size(), end) != 0)
        return std::nullopt;
    // What lies between the leading "." and ".tmp": the target's name, a
    // ".", then three numbers joined by "-".
    const std::string_view inner = std::string_view(name).substr(1, name.size() - 1 - end.size());
    const std::size_t dot = inner.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot > KEPT_NAME) return std::nullopt;
    std::string_view numbers = inner.substr(dot + 1);
    TemporaryName parts{std::string(inner.substr(0, dot)), 0};
    for (int part = 0; part < 3; ++part) {
        const std::size_t dash = part < 2 ? numbers.find('-') : numbers.size();
        if (dash == std::string_view::npos || !allDigits(numbers.substr(0, dash))) return std::nullopt;
        if (part == 0) {
            // A process id is far shorter; a longer run of digits is no
            // writer's (and would not fit).
            if (dash > 18) return std::nullopt;
            parts.writer = std::stoll(std::string(numbers.substr(0, dash)));
        }
        numbers = numbers.substr(std::min(dash + 1, numbers.size()));
    }
    return parts;
}

bool isTemporaryName(const std::string& name) { return parseTemporaryName(name).has_value(); }

bool isWritingTemporary(const std::string& relativePath) {
    const std::lock_guard<std::mutex> hold(writingLock);
    return writingRef().count(plainPath(relativePath)) > 0;
}

bool writeUserText(const std::string& relativePath, const std::string& text) {
    lastWriteErrorRef().clear();
    // The other game owns the folder's files for as long as it runs.
    if (UserFolder::state() == UserFolder::Claim::IN_USE) {
        return writeFailed(relativePath, "the game is already running on this user folder");
    }
    if (!isContained(relativePath)) {
        TRACE("refusing to write outside the user folder: " + relativePath);
        lastWriteErrorRef() = "not a path in the user folder";
        return false;
    }
    const fs::path relative(relativePath);
    const std::string name = relative.filename().string();
    if (name.empty() || name == "." || name.size() > MAX_NAME_LENGTH) {
        return writeFailed(relativePath, "the file name is too long");
    }
    std::string why;
    Descriptor folder = openUserFolder(relative.parent_path(), true, why);
    if (!folder.valid()) return writeFailed(relativePath, why);

    // A stale temporary file (of a writer that was killed) or anything else
    // under a candidate name only moves this write on to the next name.
    std::string temp;
    Descriptor file;
    for (unsigned attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temp = temporaryName(name, attempt);
        file = Descriptor(
            ::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!file.valid() && errno != EEXIST) return writeFailed(relativePath, errnoText(errno));
    }
    if (!file.valid()) return writeFailed(relativePath, "no temporary file could be made");
    // Known as this process's own until it is renamed or removed.
    const WritingTemporary underWay(plainPath(relative.parent_path() / temp));

    if (!writeAll(file.get(), text) || ::fsync(file.get()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), temp.c_str(), 0);
        return writeFailed(relativePath, errnoText(error));
    }
    file = Descriptor();
    // The rename replaces a link at the target by the file itself; a folder
    // at the target makes it fail.
    if (::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), temp.c_str(), 0);
        return writeFailed(relativePath, error == EISDIR ? std::string("a folder is in the way") : errnoText(error));
    }
    // The new name is kept across a power cut once the folder is on disk.
    ::fsync(folder.get());
    return true;
}

const std::string& lastWriteError() { return lastWriteErrorRef(); }

namespace {
// The first candidate of setAsideUserFile that is stamped with the time;
// those before it are numbered.
constexpr std::size_t FIRST_STAMPED = 101;

// The number of entries of an open folder; 0 when it cannot be listed.
std::size_t entryCount(int folder) {
    // fdopendir takes the descriptor it is given: it gets a copy.
    const int copy = ::dup(folder);
    if (copy < 0) return 0;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return 0;
    }
    ::rewinddir(listing);
    std::size_t count = 0;
    while (::readdir(listing)) ++count;
    ::closedir(listing);
    return count;
}

// The time now as YYYYMMDD-HHMMSS, in UTC.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    char text[32] = "";
    if (::gmtime_r(&now, &parts)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Reads a user file: `why` says why not, and `ofTheFile` whether that is
// the file's own fault rather than its folder's.
std::optional<std::string> readUserEntry(const std::string& relativePath, std::size_t limit, std::string& why,
                                        bool& ofTheFile) {
    why.clear();
    ofTheFile = false;
    if (!isContained(relativePath)) return std::nullopt;
    const fs::path relative(relativePath);
    Descriptor folder = openUserFolder(relative.parent_path(), false, why);
    if (!folder.valid()) return std::nullopt;
    const std::string name = relative.filename().string();
    Descriptor file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.valid()) {
        if (auto text = readOpenFile(file.get(), limit, why)) return text;
    } else if (errno != ENOENT) {
        why = errno == ELOOP ? "a link" : errnoText(errno);
    }
    ofTheFile = !why.empty();
    return std::nullopt;
}
}  // namespace

std::optional<std::string> readUserText(const std::string& relativePath, std::size_t limit, std::string& why) {
    bool ofTheFile = false;
    auto text = readUserEntry(relativePath, limit, why, ofTheFile);
    if (!ofTheFile) why.clear();
    return text;
}

std::optional<std::string> readUserText(const std::string& relativePath, std::size_t limit) {
    std::string why;
    bool ofTheFile = false;
    if (auto text = readUserEntry(relativePath, limit, why, ofTheFile)) return text;
    if (!why.empty()) {
        TRACE("not reading " + relativePath + " from the user folder: " + why);
        // Held for the call: the listener may be replaced from inside it.
        if (RefusalListener listener = refusalListenerRef()) listener(relativePath, why);
    }
    return std::nullopt;
}

std::optional<std::string> setAsideUserFile(const std::string& relativePath) {
    lastWriteErrorRef().clear();
    auto refused = [&](const std::string& why) -> std::optional<std::string> {
        TRACE("cannot set " + relativePath + " aside: " + why);
        lastWriteErrorRef() = why;
        return std::nullopt;
    };
    if (UserFolder::state() == UserFolder::Claim::IN_USE) {
        return refused("the game is already running on this user folder");
    }
    if (!isContained(relativePath)) return refused("not a path in the user folder");
    const fs::path relative(relativePath);
    const std::string name = relative.filename().string();
    std::string why;
    Descriptor folder = openUserFolder(relative.parent_path(), false, why);
    if (!folder.valid()) return refused(why.empty() ? "its folder is missing" : why);
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return refused(errnoText(errno));
    // The first free name: nothing is replaced. The user folder's lock
    // keeps other games from taking the name between the look and the
    // rename. The numbered names first, then names stamped with the time:
    // the candidates all differ, so one more of them than the folder has
    // entries always finds a free one, whatever names are taken.
    const std::size_t entries = entryCount(folder.get());
    const std::string stamped = name + ".unusable-" + timeStamp();
    for (std::size_t n = 1; n <= FIRST_STAMPED + entries; ++n) {
        const std::string aside =
            n < FIRST_STAMPED ? name + ".unusable" + (n > 1 ? "-" + std::to_string(n) : std::string())
                              : stamped + (n > FIRST_STAMPED ? "-" + std::to_string(n - FIRST_STAMPED + 1) : "");
        if (aside.size() > MAX_NAME_LENGTH) return refused("the file name is too long");
        if (::fstatat(folder.get(), aside.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (errno != ENOENT) return refused(errnoText(errno));
        if (::renameat(folder.get(), name.c_str(), folder.get(), aside.c_str()) != 0) {
            return refused(errnoText(errno));
        }
        ::fsync(folder.get());
        const fs::path parent = relative.parent_path();
        return parent.empty() ? aside : (parent / aside).string();
    }
    return refused("every name for it is taken");
}

void setRefusalListener(RefusalListener listener) {
    refusalListenerRef() = std::move(listener);
}

}  // namespace Files
