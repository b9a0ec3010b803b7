/*
 * Gives a test a folder of its own on disk, made on construction and deleted with its contents on
 * destruction, and writes text files into it.
 */
#pragma once

// A fresh folder under the system's temporary folder, removed with the object.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, the counter the folders
        // of one process.
        path_ = std::filesystem::temp_directory_path() /
                ("lantern-fixture-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a killed run may have left this name behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path with a trailing "/".
    std::string path() const { return path_.string() + "/"; }
    void writeText(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative) << text;
    }

private:
    std::filesystem::path path_;
};
