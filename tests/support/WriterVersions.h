#pragma once

// The versions of one file that the file tests' writer process and the tests
// themselves agree on: of different lengths and fillings, long enough that a
// write is often under way when the writer is killed.
#include <string>
#include <vector>

inline const std::vector<std::string>& writerVersions() {
    static const std::vector<std::string> versions = {std::string(40000, 'o'), std::string(90000, 'a') + "end",
                                                      std::string(150000, 'b') + "tail"};
    return versions;
}
