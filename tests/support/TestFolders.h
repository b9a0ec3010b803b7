#pragma once

#include <string>
#include <vector>

// The folder under tests/ that holds each registered case. The build runs
// the cases one folder at a time (one process and one CTest entry per
// folder), so a folder name selects its cases without a list of suites to
// keep up to date.
//
// Used from main, after the cases have registered and before they run.
class TestFolders {
public:
    // The first folder below tests/ on the path of a case's source file, or
    // "" when the file lies in no such folder. A relative path is taken from
    // the build folder, where the compiler ran.
    static std::string folderOf(const std::string& file);

    // A filter naming every registered case of the folder, one full name
    // each, so a suite spread over two folders still runs each case once.
    // "" when no case lies there.
    static std::string filterFor(const std::string& folder);

    // "Suite.Case (file)" for each registered case whose folder is not in
    // the list.
    static std::vector<std::string> casesOutside(const std::vector<std::string>& folders);
};
