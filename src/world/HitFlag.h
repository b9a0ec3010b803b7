#pragma once

#include <cstdint>

// An object's canBeHit: reads as a bool. It also counts the slots of the
// object table that hold its object (the table keeps the count), and every
// change of the flag while some slot holds the object is counted, so that the
// table's set of the slots whose object can be hit, which the hit boxes walk
// instead of every slot, knows when to look at the objects again.
class HitFlag {
public:
    HitFlag(bool value = false) : value_(value) {}
    // A copy is the flag of an object that no slot holds yet.
    HitFlag(const HitFlag& other) : value_(other.value_) {}
    HitFlag& operator=(const HitFlag& other) { return *this = other.value_; }
    HitFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            if (slots_ > 0) ++changes;
        }
        return *this;
    }
    operator bool() const { return value_; }

    // By the object table when a slot takes (+1) or gives up (-1) the object.
    void stored(int by) { slots_ = static_cast<std::uint16_t>(slots_ + by); }
    // How many slots hold the object (of every copy of the table).
    int slots() const { return slots_; }

    // Changes of the flag of an object in a slot since the program started.
    static inline std::uint64_t changes = 0;

private:
    bool value_;
    // Two bytes, so that the flag takes no more of the object's first cache
    // line than the bool before it and its neighbours: a table holds at most
    // 4096 slots, and only tests copy one.
    std::uint16_t slots_ = 0;
};
