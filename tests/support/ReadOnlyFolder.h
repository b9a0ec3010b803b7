#pragma once

// A folder the process may read but not write to, for as long as the object
// lives, as it is for a player whose folder is read-only: its permissions
// lose every write bit, and a process running as root (who writes anywhere
// whatever the bits say) takes the rights of nobody meanwhile, its folders'
// parents opened for nobody to pass through. Everything is put back when
// the object goes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ReadOnlyFolder {
public:
    // `reachable`: folders on the way that nobody must be able to pass
    // through and read (a folder made for the owner alone, say).
    explicit ReadOnlyFolder(std::filesystem::path folder, std::vector<std::filesystem::path> reachable = {})
        : folder_(std::move(folder)) {
        namespace fs = std::filesystem;
        for (const auto& path : reachable) {
            opened_.emplace_back(path, fs::status(path).permissions());
            fs::permissions(path, fs::perms::others_read | fs::perms::others_exec | fs::perms::group_read |
                                      fs::perms::group_exec,
                            fs::perm_options::add);
        }
        mode_ = fs::status(folder_).permissions();
        fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        if (::geteuid() == 0) {
            // The group first: without root's rights it could not be changed.
            if (::setegid(NOBODY) == 0) {
                dropped_ = ::seteuid(NOBODY) == 0;
                if (!dropped_) (void)::setegid(::getgid());
            }
        } else {
            dropped_ = true;
        }
    }
    ~ReadOnlyFolder() {
        restoreRoot();
        std::error_code ec;
        std::filesystem::permissions(folder_, mode_, ec);
        for (const auto& [path, mode] : opened_) std::filesystem::permissions(path, mode, ec);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether the folder is read-only to this process now.
    bool inForce() const { return dropped_; }

private:
    static constexpr uid_t NOBODY = 65534;

    void restoreRoot() {
        if (::getuid() == 0 && ::geteuid() != 0) {
            // Root's rights first: without them the group could not be set.
            (void)::seteuid(0);
            (void)::setegid(::getgid());
        }
    }

    std::filesystem::path folder_;
    std::filesystem::perms mode_{};
    std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> opened_;
    bool dropped_ = false;
};
