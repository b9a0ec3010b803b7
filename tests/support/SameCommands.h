/*
 * Compares two lists of draw commands for a test and stops at the first place they part. It goes
 * from coarse to fine: the number of commands, then each command's texture, blend and smoothing,
 * indices and vertices. The result is a gtest AssertionResult, so inside EXPECT_TRUE its message
 * is printed with the failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/Graphics.h"

// Whether two command lists draw exactly the same: texture, blend,
// smoothing, every vertex field and every index, command by command. Names
// the first difference.
inline ::testing::AssertionResult sameCommands(const std::vector<DrawCommand>& actual,
                                               const std::vector<DrawCommand>& expected) {
    // The counts must agree before the loop, which runs to the size of actual and indexes expected
    // with the same c.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " commands, expected " << expected.size();
    for (std::size_t c = 0; c < actual.size(); ++c) {
        const DrawCommand& a = actual[c];
        const DrawCommand& e = expected[c];
        if (a.texture != e.texture) return ::testing::AssertionFailure() << "command " << c << ": texture";
        if (a.blend != e.blend || a.smooth != e.smooth)
            return ::testing::AssertionFailure() << "command " << c << ": blend or smoothing";
        if (a.indices != e.indices) return ::testing::AssertionFailure() << "command " << c << ": indices";
        if (a.vertices.size() != e.vertices.size())
            return ::testing::AssertionFailure() << "command " << c << ": " << a.vertices.size()
                                                 << " vertices, expected " << e.vertices.size();
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            const Vertex& v = a.vertices[i];
            const Vertex& w = e.vertices[i];
            // There is no tolerance here: a difference in a field's last bit fails too.
            if (v.x != w.x || v.y != w.y || v.r != w.r || v.g != w.g || v.b != w.b || v.a != w.a || v.u != w.u ||
                v.v != w.v)
                return ::testing::AssertionFailure() << "command " << c << ", vertex " << i;
        }
    }
    return ::testing::AssertionSuccess();
}
