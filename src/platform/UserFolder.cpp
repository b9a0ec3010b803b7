#include "platform/UserFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Trace.h"

namespace UserFolder {
namespace {
// The folders the game writes into lie at most two below the user folder
// (levels/<folder>/, scripts/paths/); the walk looks a little deeper and
// no further, so a deep tree a person put there costs nothing.
constexpr int TEMPORARY_DEPTH = 4;

Claim claimState = Claim::NONE;
// The open lock file while the lock is held; the lock lives with it.
int lockFile = -1;

Claim unavailable(const std::string& why) {
    TRACE("The user folder cannot be locked (" + why + "); the game runs without the lock");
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

private:
    int fd_;
};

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
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

std::size_t removeTemporariesIn(int folder, int depth) {
    std::size_t removed = 0;
    for (const std::string& name : entryNames(folder)) {
        struct stat info {};
        // The entry itself, never what a link points to.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode)) {
            if (!Files::isTemporaryName(name)) continue;
            if (::unlinkat(folder, name.c_str(), 0) == 0)
                ++removed;
            else
                TRACE("cannot remove the stale temporary " + name + ": " + std::strerror(errno));
        } else if (S_ISDIR(info.st_mode) && depth < TEMPORARY_DEPTH) {
            FolderHandle inner(
                ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (inner.get() >= 0) removed += removeTemporariesIn(inner.get(), depth + 1);
        }
    }
    return removed;
}
}  // namespace

Claim claim() {
    if (claimState == Claim::HELD) return claimState;
    const std::string& root = Files::userRoot();
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    FolderHandle folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return unavailable(root + ": " + std::strerror(errno));

    // Opening for writing creates the file; a folder the player cannot
    // write to may still hold one from an earlier run, opened for reading.
    // O_NONBLOCK: a pipe put in its place cannot stall the start.
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(folder.get(), LOCK_NAME, O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::openat(folder.get(), LOCK_NAME, O_RDONLY | flags);
    if (fd < 0)
        return unavailable(std::string(LOCK_NAME) +
                           (errno == ELOOP ? " is a link" : std::string(": ") + std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unavailable(std::string(LOCK_NAME) + " is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) return unavailable(std::string("flock: ") + std::strerror(error));
        TRACE("Another game holds the user folder " + root);
        claimState = Claim::IN_USE;
        return claimState;
    }
    lockFile = fd;
    claimState = Claim::HELD;
    return claimState;
}

Claim state() {
    return claimState;
}

void release() {
    if (lockFile >= 0) ::close(lockFile);
    lockFile = -1;
    claimState = Claim::NONE;
}

std::size_t removeStaleTemporaries() {
    if (claimState != Claim::HELD) return 0;
    FolderHandle folder(::open(Files::userRoot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return 0;
    const std::size_t removed = removeTemporariesIn(folder.get(), 0);
    if (removed > 0)
        TRACE("Removed " + std::to_string(removed) + " temporary files left by interrupted writes");
    return removed;
}

}  // namespace UserFolder
