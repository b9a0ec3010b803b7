#pragma once

#include <string>

#include "platform/Numbers.h"

class TexturePack;

// The length of an image run in a texture pack. A flip-book is either one
// image cut into a frame grid ("_4x1") or a run of numbered images packed one
// after another ("deathSmoke0001", "deathSmoke0002", ...); an object draws
// `image` + `frame`, and a frame outside the run would show a neighbouring
// picture of the pack, so effects that count their frame past the ends of a
// run leave those frames undrawn.
class FlipBook {
public:
    // How many consecutive tiles from `image` belong to the run that the
    // image named `name` starts; 0 when the image is not in the pack.
    static Int runLength(const TexturePack& pack, const std::string& name, Int image);

    static bool inRun(Int frame, Int runLength) { return frame >= 0 && frame < runLength; }
};
