#pragma once

// The placeholder of a standing character, shared by the generators of the
// quest scenes and the places: legs, a body carrying the character's label
// and a head, with the origin at the feet.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SkeletonSpec.h"

inline SkeletonSpec standingCharacter(const std::string& name, const std::string& label, std::uint32_t body,
                                      double w, double h, std::vector<AnimationSpec> animations) {
    return SkeletonSpec{
        .name = name,
        .width = w,
        .height = h,
        .bones = {{"hip", "", 0, h * 0.3, Motion::Bob, 4},
                  {"body", "hip", 0, h * 0.05, Motion::Sway, 6},
                  {"head", "body", 0, h * 0.45, Motion::Sway, 10},
                  {"legs", "hip", 0, 0, Motion::Sway, 14}},
        .parts = {{"legs", "legs", {"legs"}, 0x3A2A1A, w * 0.5, h * 0.3, 0, -h * 0.15, " "},
                  {"body", "body", {"body"}, body, w * 0.8, h * 0.45, 0, h * 0.2, label},
                  {"head", "head", {"head"}, body ^ 0x202020, w * 0.6, h * 0.3, 0, h * 0.12, " "}},
        .animations = std::move(animations),
    };
}
