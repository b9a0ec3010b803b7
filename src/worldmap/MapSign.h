#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class BitmapFont;
class MapLocation;

// Placeholder scenery that names a world-map location: a wooden board just
// below the location's pad with its display name ("Location Name",
// word-capitalised as the place-name banner has it) written on it. Every
// location puts one up when it starts. The sign is shown only while its
// location is visible, so a hidden level keeps its name to itself until it
// is revealed. It is drawn above the objects of the depth band, and the
// location's pointer keeps off it, so the name always reads. A padlocked place
// that waits for something says what while a token stands at its padlock.
class MapSign : public GameObject {
public:
    // From the location's ground point to the middle of the board: below
    // the pad (whose rim lies 80 pixels out).
    static constexpr Float BELOW = 104;
    // The board's margin either side of the name.
    static constexpr Float MARGIN = 18;
    // Half the board picture's height.
    static constexpr Float HALF_HEIGHT = 22;
    // The board's width for a text this wide. The picture's rounded ends are
    // a tenth of its width each and stretch with it, so a long text (a
    // padlock's reason) keeps to the straight middle, clear of the ends.
    static Float boardWidthFor(Float textWidth);
    // Half the width of the widest board a name needs.
    static constexpr Float MOST_HALF_WIDTH = 200;

    // The board's font, "conversationfont" in the overlay pack; dropped when
    // that pack is rebuilt, so the next sign builds it on the new one.
    static std::shared_ptr<BitmapFont> font;

    explicit MapSign(std::shared_ptr<MapLocation> location);

    std::shared_ptr<MapLocation> location;
    // The location's display name, and what the board shows: the name, or
    // at a padlock with a reason (MapLocation::lockReason) while a token
    // stands there, the reason.
    std::string placeName;
    std::string text;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;

private:
    bool fontFailed = false;
    // The font, built on first use; null when it cannot be loaded.
    std::shared_ptr<BitmapFont> boardFont();
};
