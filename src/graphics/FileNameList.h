#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Numbers.h"

// A texture pack's image names by tile index, read like a vector of strings.
// Every write goes through the list's own operations, and each of them drops
// the look-up by name, which the next indexOf builds again from the names as
// they then are. Every object added to a level looks its image up, so a walk
// of all the names per object would cost more than the object's whole frame.
class FileNameList {
public:
    FileNameList() = default;
    FileNameList(std::initializer_list<std::string> names) : names_(names) {}
    FileNameList& operator=(std::initializer_list<std::string> names);

    const std::string& operator[](std::size_t i) const { return names_[i]; }
    std::size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    std::vector<std::string>::const_iterator begin() const { return names_.begin(); }
    std::vector<std::string>::const_iterator end() const { return names_.end(); }

    // Names the index, growing the list with empty names up to it.
    void set(std::size_t i, std::string name);
    void push_back(std::string name);
    void clear();

    // The first index holding the name, or -1. The empty name (the later
    // frames of an image) names nothing.
    Int indexOf(const std::string& name) const;

private:
    void changed();

    std::vector<std::string> names_;
    // Each name at its first index; valid while indexed_.
    mutable std::unordered_map<std::string, Int> index_;
    mutable bool indexed_ = false;
};
