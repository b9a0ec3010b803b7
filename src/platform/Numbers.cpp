/*
 * Rounds and parses numbers, leaving the final conversion to toInt so both saturate alike.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

// Floor must come first because toInt truncates toward zero: -1.5 gives -2 here, not -1.
Int floorToInt(Float value) { return toInt(std::floor(value)); }

std::optional<Int> parseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Only one sign is taken, so "--5" gives nothing, while "-12px" gives -12.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // Capped far past the Int range; toInt then saturates.
    Float value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1e12);
    return toInt(negative ? -value : value);
}
