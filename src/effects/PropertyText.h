#pragma once

#include <string>

#include "platform/Numbers.h"

// Numbers read from the editor properties of placed pieces.
class PropertyText {
public:
    // The whole number the text starts with; 0 when it starts with none.
    static Int leadingInt(const std::string& text);
    // The decimal number the text starts with; `fallback`, with one trace
    // naming `what`, when it starts with none or it is not finite.
    static Float finiteFloat(const std::string& text, Float fallback, const std::string& what);
};
