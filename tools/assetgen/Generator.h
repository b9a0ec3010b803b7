#pragma once

#include <string>

// A generator of placeholder assets. Each generator file registers itself
// with a static Generator object; assetgen runs them all, in name order,
// after copying the committed text assets.
struct Generator {
    using Fn = void (*)(const std::string& outputRoot);
    Generator(const char* name, Fn fn);
};
