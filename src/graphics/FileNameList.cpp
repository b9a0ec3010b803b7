/*
 * Keeps names by position and finds positions by name through a lazily filled hash map, so a run
 * of writes costs one walk at the next look-up.
 */
#include "graphics/FileNameList.h"

#include <utility>

FileNameList& FileNameList::operator=(std::initializer_list<std::string> names) {
    names_ = names;
    changed();
    return *this;
}

void FileNameList::set(std::size_t i, std::string name) {
    // Setting index 5 in a list of two leaves 2 to 4 empty.
    if (i >= names_.size()) names_.resize(i + 1);
    names_[i] = std::move(name);
    changed();
}

void FileNameList::push_back(std::string name) {
    names_.push_back(std::move(name));
    changed();
}

void FileNameList::clear() {
    names_.clear();
    changed();
}

void FileNameList::changed() {
    index_.clear();
    indexed_ = false;
}

Int FileNameList::indexOf(const std::string& name) const {
    if (name.empty()) return -1;
    // This const method fills mutable members, so threads sharing a list need their own locking.
    if (!indexed_) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            // emplace keeps the first index of a name given twice.
            if (!names_[i].empty()) index_.emplace(names_[i], static_cast<Int>(i));
        }
        indexed_ = true;
    }
    const auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
}
