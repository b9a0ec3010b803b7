/*
 * Turns a route into text for people to read. Route::describe numbers the steps and asks each
 * RouteStep for its own line. That line is worded by the step's kind, from the fields that kind
 * uses, and then gains the edge variant and the note where they are set.
 */
#include "levelcheck/Route.h"

#include <cmath>
#include <sstream>

namespace {

// Rounds to whole pixels, halves away from zero: (120.5, 878.6) reads "(121, 879)", so the text is
// less exact than the step.
std::string at(Float x, Float y) {
    std::ostringstream out;
    out << "(" << std::lround(x) << ", " << std::lround(y) << ")";
    return out.str();
}

}  // namespace

std::string RouteStep::describe() const {
    std::string text;
    // There is no default: a new kind without a case here leaves the text empty before the
    // suffixes.
    switch (what) {
        case Do::WALK: text = "walk to x " + std::to_string(std::lround(x)); break;
        case Do::MOVE: text = "from " + at(x, y) + ": " + program.describe() + ", to " + at(toX, toY); break;
        case Do::FROM_WALL: text = "off the wall: " + program.describe() + ", to " + at(toX, toY); break;
        case Do::SWIM: text = "swim to " + at(x, y) + ", then " + program.describe() + ", to " + at(toX, toY); break;
        case Do::TOAST: text = "into the toaster at x " + std::to_string(std::lround(x)) + ": " + program.describe() + ", to " + at(toX, toY); break;
        case Do::VINE:
            // The angle is held in radians: 1.5708 prints as 90.
            text = "let go of the vine at " + std::to_string(std::lround(angle * 180 / 3.14159265358979)) +
                   " degrees: " + program.describe() + ", to " + at(toX, toY);
            break;
        case Do::WAIT_FOR_MOVER: text = "wait at x " + std::to_string(std::lround(x)) + " for the moving platform"; break;
        case Do::RIDE: text = "ride the moving platform to its stop " + std::to_string(stop); break;
        case Do::PULL: text = "pull the lever at x " + std::to_string(std::lround(x)); break;
        case Do::OPEN: text = "open the chest at x " + std::to_string(std::lround(x)); break;
        case Do::STAND: text = "stand on the pad at x " + std::to_string(std::lround(x)); break;
        case Do::STRIKE: text = "strike from x " + std::to_string(std::lround(x)); break;
        case Do::SOLVE: text = "solve the colour puzzle from x " + std::to_string(std::lround(x)); break;
        case Do::WAIT: text = "wait " + std::to_string(frames) + " frames"; break;
        case Do::HOLD: text = "hold " + RunnerNotes::keyName(key) + " " + std::to_string(frames) + " frames"; break;
    }
    // The edge fields stay 0 unless this flag is set, so they are read only under it.
    if (fromTheEdge) {
        text += "; a person from the edge: from x " + std::to_string(std::lround(edgeX)) + ", run " +
                std::to_string(edgeRunUp) + " frames, to x " + std::to_string(std::lround(edgeToX));
    }
    if (!note.empty()) text += " (" + note + ")";
    return text;
}

std::string Route::describe() const {
    std::string text;
    // Counts from 1 and ends each line with a newline; a route without steps gives an empty
    // string.
    for (std::size_t i = 0; i < steps.size(); ++i) text += std::to_string(i + 1) + ". " + steps[i].describe() + "\n";
    return text;
}
