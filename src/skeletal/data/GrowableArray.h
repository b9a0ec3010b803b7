#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/NullableString.h"

// The runtime's array of values. Reading an index at or past the end (or a
// negative one) yields the zero value; writing past the end first extends the
// array with zero values to that index plus one. Timelines, deformations and
// the readers rely on both rules, so every value array of the skeletal code
// is one of these and none of them can be read or written out of bounds.
//
// FloatArray, IntArray and StringArray (entries NullableString, zero value
// null) are the three kinds in use.
template <typename T>
class GrowableArray {
public:
    // Writes at or beyond this index are refused: no file may make an
    // array grow without bound.
    static constexpr Int MAX_LENGTH = 1 << 24;

    GrowableArray() = default;
    // n zero values (a negative n gives an empty array).
    explicit GrowableArray(Int n) : values_(n > 0 ? static_cast<std::size_t>(n) : 0) {}
    GrowableArray(std::initializer_list<T> init) : values_(init) {}

    Int length() const { return static_cast<Int>(values_.size()); }
    bool empty() const { return values_.empty(); }

    T get(Int i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= values_.size()) return T{};
        return values_[static_cast<std::size_t>(i)];
    }
    T operator[](Int i) const { return get(i); }

    // Extends the array as needed. A negative index or one at or beyond
    // MAX_LENGTH writes nothing and returns false.
    bool set(Int i, T value) {
        if (i < 0 || i >= MAX_LENGTH) return false;
        auto index = static_cast<std::size_t>(i);
        if (index >= values_.size()) values_.resize(index + 1);
        values_[index] = std::move(value);
        return true;
    }

    // Beyond MAX_LENGTH entries nothing is appended.
    void push(T value) {
        if (length() < MAX_LENGTH) values_.push_back(std::move(value));
    }
    // Length 0; the array object stays the same.
    void clear() { values_.clear(); }

    const std::vector<T>& values() const { return values_; }
    typename std::vector<T>::const_iterator begin() const { return values_.begin(); }
    typename std::vector<T>::const_iterator end() const { return values_.end(); }

    bool operator==(const GrowableArray& other) const { return values_ == other.values_; }

private:
    std::vector<T> values_;
};

using FloatArray = GrowableArray<Float>;
using IntArray = GrowableArray<Int>;
using StringArray = GrowableArray<NullableString>;
