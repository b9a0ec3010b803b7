#pragma once

#include <string>

#include "platform/Numbers.h"

// Random numbers, angle and distance arithmetic, point and rectangle tests,
// text helpers and the developer trace. Statics only. Every random draw takes
// one float from the process-wide source (platform/Random.h).
class Utils {
public:
    static const Float DEGREES_15;
    static const Float DEGREES_30;
    static const Float DEGREES_45;
    static const Float DEGREES_90;
    static const Float DEGREES_135;
    static const Float DEGREES_180;
    static const Float DEGREES_225;
    static const Float DEGREES_270;
    static const Float DEGREES_315;
    static const Float DEGREES_360;

    // Prints only when Main::debugMode is set, always from this one position.
    static void trace(const std::string& message);

    static Int randomInt(Int n);
    static Float randomFloat(Float low, Float high);
    static Float randomOffset(Float amount);
    static Float shake(Float amount);
    static bool heads();
    static Float radiansToDegrees(Float angle);
    static Float degreesToRadians(Float angle);
    static Float distanceBetweenPoints(Float x1, Float y1, Float x2, Float y2);
    // The direction from point 2 towards point 1, in [-pi, pi].
    static Float angleBetweenPoints(Float x1, Float y1, Float x2, Float y2);
    // True when the point lies OUTSIDE the rectangle (edges count as inside).
    static bool pointIsInRegion(Float px, Float py, Float rx, Float ry, Float width, Float height);
    static bool rectanglesIntersect(Int x1, Int y1, Int w1, Int h1, Int x2, Int y2, Int w2, Int h2);
    static bool mouseIsOverRegion(Int x, Int y, Int width, Int height);
    static Int argbtohex(Int a, Int r, Int g, Int b);
    static std::string addCommas(Int value);
    static Int readInt(const std::string& key, const std::string& text);
    static bool StringToBool(const std::string& value);
};
