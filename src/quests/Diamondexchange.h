#pragma once

#include "quests/ArenaStation.h"

// The diamond seller's stall of an arena: when a player walks up the seller
// talks and the box opens, reading "BUY" while the stall stands to the right
// of the served player and "SELL" otherwise, at 50; on the buy side the box
// plays its "alt" animations and its pointer bone swings to 90 degrees. The
// stall takes no input and exchanges nothing.
class Diamondexchange : public ArenaStation {
public:
    Diamondexchange();

    Int cost = 50;

    void start() override;
    void changeState(Int state, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // A player is served and the stall stands to their right.
    bool buySide() const;
};
