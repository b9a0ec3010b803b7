#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class GameObject;

// The hittable list of the object table (Sprites::spriteCanBeHit): read like
// a vector of objects, written only through its own operations. Every write
// (an entry added or erased, the list cleared, assigned or copied over)
// takes a new stamp from a count that only grows in the process, so what is
// kept from the list (the box index's view, the lists of foes per team)
// knows it is out of date by the stamp alone: also a list assigned over at
// the same length in the same storage, or put back as it stood earlier.
class HittableList {
public:
    using Ptr = std::shared_ptr<GameObject>;
    using value_type = Ptr;
    using size_type = std::size_t;
    using const_iterator = std::vector<Ptr>::const_iterator;
    using iterator = const_iterator;
    using const_reference = const Ptr&;
    using reference = const Ptr&;

    HittableList() = default;
    HittableList(std::initializer_list<Ptr> entries) : entries_(entries) {}
    explicit HittableList(std::vector<Ptr> entries) : entries_(std::move(entries)) {}
    HittableList(const HittableList& other) : entries_(other.entries_) {}
    HittableList& operator=(const HittableList& other);
    HittableList& operator=(std::vector<Ptr> entries);
    HittableList& operator=(std::initializer_list<Ptr> entries);

    const Ptr& operator[](std::size_t i) const { return entries_[i]; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const Ptr& front() const { return entries_.front(); }
    const Ptr& back() const { return entries_.back(); }
    const std::vector<Ptr>& entries() const { return entries_; }

    void push_back(Ptr object);
    const_iterator erase(const_iterator at);
    void clear();

    // The stamp of the last write; no two writes in the process share one.
    std::uint64_t stamp() const { return stamp_; }

    friend bool operator==(const HittableList& list, const std::vector<Ptr>& entries) {
        return list.entries_ == entries;
    }

private:
    static std::uint64_t nextStamp();

    std::vector<Ptr> entries_;
    std::uint64_t stamp_ = nextStamp();
};
