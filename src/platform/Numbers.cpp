#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

Int toInt(Float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<Float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<Float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

Int floorToInt(Float value) { return toInt(std::floor(value)); }

std::optional<Int> parseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // Capped far past the Int range; toInt then saturates.
    Float value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1e12);
    return toInt(negative ? -value : value);
}
