/*
 * Supplies stateless helpers for random draws, angles, rectangles, number formatting and text
 * parsing. The random helpers share one stream, so the number of draws a call takes shifts what
 * later callers get. The mouse test and the trace also read live values from Controls and Main.
 */
#include "world/Utils.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "app/Controls.h"
#include "app/Main.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace {
constexpr Float PI = 3.141592653589793;
}

const Float Utils::DEGREES_15 = (PI / 6) * 0.5;
const Float Utils::DEGREES_30 = PI / 6;
const Float Utils::DEGREES_45 = 0.25 * PI;
const Float Utils::DEGREES_90 = PI * 0.5;
const Float Utils::DEGREES_135 = PI - 0.25 * PI;
const Float Utils::DEGREES_180 = PI;
const Float Utils::DEGREES_225 = PI + 0.25 * PI;
const Float Utils::DEGREES_270 = PI * 0.5 + PI;
const Float Utils::DEGREES_315 = (PI * 0.5 + PI) + 0.25 * PI;
const Float Utils::DEGREES_360 = PI + PI;

void Utils::trace(const std::string& message) {
    if (!Main::debugMode) return;
    TRACE(message);
}

// With a draw in [0, 1) the result runs from 0 to n - 1, so randomInt(2) gives 0 or 1.
Int Utils::randomInt(Int n) { return floorToInt(Random::next() * n); }

Float Utils::randomFloat(Float low, Float high) { return Random::next() * (high - low) + low; }

Float Utils::randomOffset(Float amount) {
    // Size is drawn first and sign second; swapping them would change the results for the same
    // sequence of draws.
    Float magnitude = Random::next() * amount;
    return Random::next() < 0.5 ? -magnitude : magnitude;
}

Float Utils::shake(Float amount) {
    // A negative amount returns before any draw, while zero still uses two.
    if (amount < 0) return 0;
    return randomOffset(amount);
}

bool Utils::heads() { return Random::next() < 0.5; }

Float Utils::radiansToDegrees(Float angle) { return angle * 180 / PI; }

Float Utils::degreesToRadians(Float angle) { return angle * PI / 180; }

Float Utils::distanceBetweenPoints(Float x1, Float y1, Float x2, Float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

Float Utils::angleBetweenPoints(Float x1, Float y1, Float x2, Float y2) { return std::atan2(y1 - y2, x1 - x2); }

bool Utils::pointIsInRegion(Float px, Float py, Float rx, Float ry, Float width, Float height) {
    return py < ry || px < rx || px > rx + width || py > ry + height;
}

bool Utils::rectanglesIntersect(Int x1, Int y1, Int w1, Int h1, Int x2, Int y2, Int w2, Int h2) {
    // Widened to 64 bits so huge boxes cannot overflow the sums.
    auto l = [](Int v) { return static_cast<std::int64_t>(v); };
    // Strict comparisons, so boxes that only touch do not intersect: with x1 = 0, w1 = 10 and x2 =
    // 10, the test 10 < 10 fails.
    return l(x1) < l(x2) + w2 && l(x2) < l(x1) + w1 && l(y1) < l(y2) + h2 && l(y2) < l(y1) + h1;
}

bool Utils::mouseIsOverRegion(Int x, Int y, Int width, Int height) {
    Float mx = Controls::mouseX, my = Controls::mouseY;
    return x < mx && mx < static_cast<Float>(x) + width && y < my && my < static_cast<Float>(y) + height;
}

Int Utils::argbtohex(Int a, Int r, Int g, Int b) {
    auto u = [](Int v) { return static_cast<std::uint32_t>(v); };
    // Each part must be 0 to 255: nothing is masked, so a larger value would spill into the
    // channel above.
    return static_cast<Int>((u(a) << 24) | (u(r) << 16) | (u(g) << 8) | u(b));
}

std::string Utils::addCommas(Int value) {
    // The minus sign counts as one more character, so -123 gives "-,123".
    std::string text = std::to_string(value);
    std::string result;
    int k = 0;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        result.insert(result.begin(), *it);
        ++k;
        // Groups are counted from the last digit, so 1234567 gives "1,234,567". The end check
        // keeps 123 from becoming ",123".
        if (k % 3 == 0 && std::next(it) != text.rend()) result.insert(result.begin(), ',');
    }
    return result;
}

Int Utils::readInt(const std::string& key, const std::string& text) {
    // A key that does not occur, or a value with no space after it, reads as 0.
    std::size_t p = text.find(key);
    if (p == std::string::npos) return 0;
    std::size_t s = p + key.size();
    std::size_t e = text.find(' ', s);
    if (e == std::string::npos) return 0;
    std::string value = text.substr(s, e - s);
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    std::int64_t n = 0;
    bool any = false;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) {
        any = true;
        // Digits stop being added once n reaches 2^40, which keeps the product within 64 bits; the
        // remaining digits are only skipped.
        if (n < (std::int64_t{1} << 40)) n = n * 10 + (value[i] - '0');
        ++i;
    }
    if (!any) return 0;
    return toInt(static_cast<Float>(negative ? -n : n));
}

bool Utils::StringToBool(const std::string& value) {
    std::string lower = value;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The word may stand anywhere in the text, so "untrue" also gives true.
    return lower.find("true") != std::string::npos;
}
