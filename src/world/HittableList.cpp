/*
 * Keeps the stored entries and their stamp in step: each write below changes the entries first and
 * then takes a new stamp.
 */
#include "world/HittableList.h"

std::uint64_t HittableList::nextStamp() {
    // The count is raised before it is returned, so the first stamp is 1 and 0 belongs to no list.
    static std::uint64_t count = 0;
    return ++count;
}

HittableList& HittableList::operator=(const HittableList& other) {
    entries_ = other.entries_;
    stamp_ = nextStamp();
    return *this;
}

HittableList& HittableList::operator=(std::vector<Ptr> entries) {
    entries_ = std::move(entries);
    stamp_ = nextStamp();
    return *this;
}

HittableList& HittableList::operator=(std::initializer_list<Ptr> entries) {
    entries_ = entries;
    stamp_ = nextStamp();
    return *this;
}

void HittableList::push_back(Ptr object) {
    entries_.push_back(std::move(object));
    stamp_ = nextStamp();
}

HittableList::const_iterator HittableList::erase(const_iterator at) {
    auto next = entries_.erase(at);
    stamp_ = nextStamp();
    return next;
}

void HittableList::clear() {
    entries_.clear();
    stamp_ = nextStamp();
}
