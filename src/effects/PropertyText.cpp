/*
 * Turns editor text into numbers, with a substitute for what cannot be read.
 */
#include "effects/PropertyText.h"

#include <cmath>
#include <cstdlib>

#include "platform/Trace.h"

Int PropertyText::leadingInt(const std::string& text) { return parseLeadingInt(text).value_or(0); }

Float PropertyText::finiteFloat(const std::string& text, Float fallback, const std::string& what) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const Float value = std::strtod(begin, &end);
    // "12px" gives 12; "" and "abc" leave end at begin; "inf" and "1e999" parse but are not
    // finite.
    if (end == begin || !std::isfinite(value)) {
        TRACE(what + " \"" + text + "\" is not a number; " + std::to_string(fallback) + " kept");
        return fallback;
    }
    return value;
}
