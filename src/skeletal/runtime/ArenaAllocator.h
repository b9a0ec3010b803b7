#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <utility>

// Allocator drawing from one block shared by every object built with it, for
// std::allocate_shared. A skeleton builds its bones, slots and constraints
// through one of these so that the objects the frame walks sit side by side
// instead of wherever the heap had room; each object (with its reference
// count) still lives as long as a pointer to it does, and the block goes
// when the last of them has gone, since every reference count holds a copy
// of the allocator and so of the block.
template <typename T>
class ArenaAllocator {
public:
    using value_type = T;
    using Arena = std::pmr::monotonic_buffer_resource;

    explicit ArenaAllocator(std::shared_ptr<Arena> arena) noexcept : arena_(std::move(arena)) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
    // The block frees its memory all at once, when it goes.
    void deallocate(T* p, std::size_t n) noexcept { arena_->deallocate(p, n * sizeof(T), alignof(T)); }

    const std::shared_ptr<Arena>& arena() const noexcept { return arena_; }

    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena_ == other.arena();
    }

private:
    std::shared_ptr<Arena> arena_;
};
