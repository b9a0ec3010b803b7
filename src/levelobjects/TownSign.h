#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class BitmapFont;

// A sign board on a post by one of a town's ways out, so a newcomer sees
// where each edge leads. A level places it by class name (type 96, "Game
// Object" = "townSign"); its "Name" is the way the edge lies and the words
// for the board: "left World map", "up Shop". The board (the skeleton
// "townsign") carries an arrow pointing that way, at its left end or, for a
// way to the right, at its right end, and the words beside it. A name
// without a way word shows its words and no arrow. The sign stands still,
// is never mirrored and nothing collides with it.
class TownSign : public GameObject {
public:
    enum class Way { None, Left, Right, Up, Down };

    // The board's font, "conversationfont" in the overlay pack; dropped when
    // that pack is rebuilt, so the next sign builds it on the new one.
    static std::shared_ptr<BitmapFont> font;

    // How far the words stand off the board's middle, away from the arrow.
    static constexpr Float WORDS_OFFSET = 22;
    // The widest words the board holds beside its arrow, in pixels.
    static constexpr Int WORDS_WIDTH = 220;

    // The way and the words of a sign's name: its first word when that is
    // "left", "right", "up" or "down" (any case), the rest trimmed.
    struct Reading {
        Way way = Way::None;
        std::string words;
    };
    static Reading read(const std::string& name);

    TownSign();

    Way way = Way::None;
    std::string words;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    // The name the way and words were last read from (the level hands the
    // name over after start).
    std::string readFrom;
    bool readOnce = false;
    bool fontFailed = false;
    std::shared_ptr<BitmapFont> boardFont();
    // Reads the name again when it changed, and shows the arrow of its way.
    void readName();
};
