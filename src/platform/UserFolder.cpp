#include "platform/UserFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/Trace.h"

namespace UserFolder {
namespace {
// How often a claim that waits asks for the lock again.
constexpr std::chrono::milliseconds CLAIM_RETRY{25};

Claim claimState = Claim::NONE;
std::string unavailableText;
// The open user folder while the lock is held; the lock lives with it.
int lockedFolder = -1;

Claim unavailable(const std::string& why) {
    TRACE("The user folder cannot be locked (" + why + "); the game runs without the lock");
    unavailableText = why;
    claimState = Claim::UNAVAILABLE;
    return claimState;
}

// A descriptor of a folder, closed with its holder.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int get() const { return fd_; }
    // Gives the descriptor up to the caller.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The inner folder `name` of an open folder, never through a link; an
// invalid handle when it is missing or something else.
FolderHandle openInner(int folder, const std::string& name) {
    return FolderHandle(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The entry names of an open folder, without "." and "..".
std::vector<std::string> entryNames(int folder) {
    std::vector<std::string> names;
    // fdopendir takes the descriptor it is given: it gets a copy.
    const int copy = ::dup(folder);
    if (copy < 0) return names;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return names;
    }
    // The copy shares the folder's reading position: an earlier listing of
    // the same folder left it at the end.
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

bool hasEnding(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files the game writes in each of its folders, by the name a
// temporary keeps of them (its first Files::KEPT_NAME bytes).
bool isOptionsFile(const std::string& target) { return target == "config.xml"; }
bool isSaveFile(const std::string& target) {
    // "save" + a slot of letters, digits, "-" and "_" + ".xml" (Quests).
    if (target.size() <= 8 || target.rfind("save", 0) != 0 || !hasEnding(target, ".xml")) return false;
    for (std::size_t i = 4; i + 4 < target.size(); ++i) {
        const char c = target[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}
bool isLevelFile(const std::string& target) {
    // A level's name may be longer than a temporary keeps: then its ".map"
    // is cut off.
    return (target.size() > 4 && hasEnding(target, ".map")) || target.size() == Files::KEPT_NAME;
}
bool isPathTable(const std::string& target) { return target.size() > 4 && hasEnding(target, ".xml"); }

// Whether the process that wrote the temporary at `relativePath` has ended.
// A process that still runs (or whose id a new process has taken) keeps its
// file. One with this process's id is this process's only while this
// process is writing it: otherwise an earlier game that ran with the same id
// (as the first process of a sandbox always does) left it.
bool writerGone(long long writer, const std::string& relativePath) {
    if (writer <= 0 || writer > INT_MAX) return false;
    if (writer == ::getpid()) return !Files::isWritingTemporary(relativePath);
    return ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH;
}

// Removes the dead writers' temporaries of the files `isTarget` names in
// one open folder (at `relativeFolder` in the user folder), not looking into
// its folders.
std::size_t removeTemporariesIn(int folder, const std::string& relativeFolder,
                                bool (*isTarget)(const std::string&)) {
    std::size_t removed = 0;
    for (const std::string& name : entryNames(folder)) {
        const auto temporary = Files::parseTemporaryName(name);
        if (!temporary || !isTarget(temporary->target) ||
            !writerGone(temporary->writer, relativeFolder.empty() ? name : relativeFolder + "/" + name))
            continue;
        struct stat info {};
        // The entry itself, never what a link points to.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlinkat(folder, name.c_str(), 0) == 0)
            ++removed;
        else
            TRACE("cannot remove the stale temporary " + name + ": " + std::strerror(errno));
    }
    return removed;
}
}  // namespace

Claim claim(std::chrono::milliseconds wait) {
    if (claimState == Claim::HELD) return claimState;
    const std::string& root = Files::userRoot();
    std::error_code made;
    std::filesystem::create_directories(root, made);
    FolderHandle folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        const int error = errno;
        // A folder that could not be made is missing for that reason.
        if (error == ENOENT && made) return unavailable(root + " cannot be made: " + made.message());
        return unavailable(root + (error == ENOTDIR ? std::string(" is not a folder")
                                                    : ": " + std::string(std::strerror(error))));
    }

    // The folder's own descriptor holds the lock: read-only access is
    // enough, so a folder the player cannot write to is locked as well.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        if (::flock(folder.get(), LOCK_EX | LOCK_NB) == 0) break;
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK) return unavailable(std::string("flock: ") + std::strerror(error));
        if (std::chrono::steady_clock::now() >= deadline) {
            TRACE("Another game holds the user folder " + root);
            claimState = Claim::IN_USE;
            return claimState;
        }
        std::this_thread::sleep_for(CLAIM_RETRY);
    }
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    if (waited >= CLAIM_RETRY) {
        TRACE("The user folder was let go by an ending game after " + std::to_string(waited.count()) + " ms");
    }
    lockedFolder = folder.release();
    claimState = Claim::HELD;
    return claimState;
}

Claim state() {
    return claimState;
}

const std::string& unavailableReason() { return unavailableText; }

void release() {
    if (lockedFolder >= 0) ::close(lockedFolder);
    lockedFolder = -1;
    claimState = Claim::NONE;
    unavailableText.clear();
}

std::size_t removeStaleTemporaries() {
    if (claimState != Claim::HELD) return 0;
    FolderHandle root(::open(Files::userRoot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) return 0;
    std::size_t removed = removeTemporariesIn(root.get(), "", isOptionsFile);
    {
        FolderHandle saves = openInner(root.get(), "saves");
        if (saves.get() >= 0) removed += removeTemporariesIn(saves.get(), "saves", isSaveFile);
    }
    {
        FolderHandle scripts = openInner(root.get(), "scripts");
        if (scripts.get() >= 0) {
            FolderHandle paths = openInner(scripts.get(), "paths");
            if (paths.get() >= 0) removed += removeTemporariesIn(paths.get(), "scripts/paths", isPathTable);
        }
    }
    FolderHandle levels = openInner(root.get(), "levels");
    if (levels.get() >= 0) {
        // The editor saves into "levels" and into each folder in it.
        removed += removeTemporariesIn(levels.get(), "levels", isLevelFile);
        for (const std::string& name : entryNames(levels.get())) {
            FolderHandle inner = openInner(levels.get(), name);
            if (inner.get() >= 0) removed += removeTemporariesIn(inner.get(), "levels/" + name, isLevelFile);
        }
    }
    if (removed > 0)
        TRACE("Removed " + std::to_string(removed) + " temporary files left by interrupted writes");
    return removed;
}

}  // namespace UserFolder
