#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levelcheck/LevelView.h"
#include "levelcheck/Route.h"
#include "platform/Geometry.h"

class Bitmap;

// A picture of a side-view map for designers and reviewers
// (`scripts/check-levels --draw`): the grid's tiles (ground, one-way
// ledges, water, deadly tiles), the line below which a fall kills, every
// placed object as a lettered mark coloured by what it does, the route the
// search found, and the places where the newcomer runner died, each a black
// cross. Captions run above the map and a legend of the marks below it.
//
// Colours: ground brown with a green top, ledges light brown, water blue,
// deadly tiles and the kill line red; marks: foes red, hazards orange,
// things that carry the player purple, switches and pads yellow, doors and
// blocks grey, the entrance and the ways out green, chests brown, coins
// gold dots, anything else teal. The route is magenta.
class MapPicture {
public:
    // Pixels a tile takes on the picture, and the blank edge round it.
    static constexpr int TILE = 20;
    static constexpr int MARGIN = 8;

    // The colours, 0xAARRGGBB: the tiles, the words and the route...
    static constexpr std::uint32_t SKY = 0xFFE6EDF2;
    static constexpr std::uint32_t GROUND = 0xFF6E5B43;
    static constexpr std::uint32_t GRASS = 0xFF7FAE4E;
    static constexpr std::uint32_t LEDGE = 0xFFB08850;
    static constexpr std::uint32_t WATER = 0xFF4A8FE0;
    static constexpr std::uint32_t SLIME = 0xFF6CC040;
    static constexpr std::uint32_t DEADLY = 0xFFE02828;
    static constexpr std::uint32_t INK = 0xFF202020;
    static constexpr std::uint32_t PAPER = 0xFFFFFFFF;
    static constexpr std::uint32_t ROUTE = 0xFFD81BD8;
    // ...and the marks.
    static constexpr std::uint32_t FOE = 0xFFD83030;
    static constexpr std::uint32_t HAZARD = 0xFFF08A10;
    static constexpr std::uint32_t CARRIER = 0xFF8A4FD8;
    static constexpr std::uint32_t TRIGGER = 0xFFE0C020;
    static constexpr std::uint32_t BLOCKER = 0xFF8C8C8C;
    static constexpr std::uint32_t WAY = 0xFF2EA043;
    static constexpr std::uint32_t CHEST = 0xFF9A6030;
    static constexpr std::uint32_t COIN = 0xFFF0C818;
    static constexpr std::uint32_t OTHER = 0xFF2A9D9D;

    // Draws the map (installing its grid into Map as the level starts);
    // `route` when it was found; `deaths` in level pixels (the feet).
    static std::shared_ptr<Bitmap> draw(const LevelView& view, const Route& route,
                                        const std::vector<FloatPoint>& deaths,
                                        const std::vector<std::string>& captions);

    // The mark of a placed object: its letter, its colour and the name the
    // legend gives it.
    struct Mark {
        char letter = '?';
        std::uint32_t colour = 0;
        std::string name;
        // A coin: a dot, no letter.
        bool dot = false;
    };
    static Mark markOf(const LevelView::Thing& thing);
    // The picture's row where the map's first row begins, under so many
    // lines of captions; the map's first column begins at MARGIN.
    static int mapTop(std::size_t captions);
};
