#pragma once

#include <cstdint>

#include "world/BoxIndex.h"

// A field of an object that places its box along x (x, width, alignment, and
// vx for the scans that move the boxes by the velocities): reads as its
// value. While the box index holds the object, every change of the value is
// reported to the index, which files the object again before it is next
// asked where the objects lie. Compound assignments compute as they would on
// the plain value.
template <class T>
class BoxField {
public:
    BoxField(T value = T{}) : value_(value) {}
    // A copy is the field of an object the index does not hold.
    BoxField(const BoxField& other) : value_(other.value_) {}
    BoxField& operator=(const BoxField& other) { return *this = other.value_; }
    // Stores what it is given, even a value that compares equal (-0.0 over
    // +0.0, whose sign later arithmetic shows); only a value that compares
    // unequal can move the box, so only that is reported.
    BoxField& operator=(T value) {
        const bool moved = !(value == value_);
        value_ = value;
        if (moved && id_ != BoxIndex::NONE) BoxIndex::moved(id_);
        return *this;
    }
    operator T() const { return value_; }

    template <class U>
    BoxField& operator+=(U by) {
        T value = value_;
        value += by;
        return *this = value;
    }
    template <class U>
    BoxField& operator-=(U by) {
        T value = value_;
        value -= by;
        return *this = value;
    }
    template <class U>
    BoxField& operator*=(U by) {
        T value = value_;
        value *= by;
        return *this = value;
    }
    template <class U>
    BoxField& operator/=(U by) {
        T value = value_;
        value /= by;
        return *this = value;
    }
    BoxField& operator++() { return *this += 1; }
    BoxField& operator--() { return *this -= 1; }
    T operator++(int) {
        const T before = value_;
        *this += 1;
        return before;
    }
    T operator--(int) {
        const T before = value_;
        *this -= 1;
        return before;
    }

    // By the box index: the record its changes go to (BoxIndex::NONE for none).
    void reportTo(std::uint32_t id) { id_ = id; }
    std::uint32_t reportsTo() const { return id_; }

private:
    T value_;
    std::uint32_t id_ = BoxIndex::NONE;
};
