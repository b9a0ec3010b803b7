/*
 * Value types, zero by default, whose equality compares every member exactly, without tolerance
 * for rounding in the doubles.
 */
#pragma once

// Plain rectangles and points of the platform layer.
struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // A negative side counts as empty too, yet empty rectangles at different positions still
    // compare unequal.
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const IntRect&) const = default;
};

struct FloatRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const FloatRect&) const = default;
};

struct FloatPoint {
    double x = 0;
    double y = 0;
    bool operator==(const FloatPoint&) const = default;
};
