#pragma once

#include <cstdint>

#include "platform/Numbers.h"

// An object's team: reads as an Int. Every change of the team of an object
// in the hittable list is counted, so the object table's scans that keep
// the positions of each team's objects in that list (Sprites) know when to
// look at the objects again.
class TeamNumber {
public:
    TeamNumber(Int value = -1) : value_(value) {}
    // A copy is a team of an object that has not joined the list yet.
    TeamNumber(const TeamNumber& other) : value_(other.value_) {}
    TeamNumber& operator=(const TeamNumber& other) { return *this = other.value_; }
    TeamNumber& operator=(Int value) {
        if (value != value_) {
            value_ = value;
            if (listed_ > 0) ++changes;
        }
        return *this;
    }
    operator Int() const { return value_; }

    // By the object table when the object joins (+1) or leaves (-1) the
    // hittable list.
    void listed(Int by) { listed_ += by; }

    // Changes of the team of a listed object since the program started.
    static inline std::uint64_t changes = 0;

private:
    Int value_;
    Int listed_ = 0;
};
