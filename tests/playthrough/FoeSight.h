#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/Numbers.h"

class GameObject;
class Player;

// What the level runner sees of the fight: every frame, the player and the
// foes on the stage (the 1920 by 1080 view around the camera, as
// Sprites::onScreen tells it; a foe off it is not known at all), kept for a
// short while, so that a newcomer can act on the screen as it was a
// reaction time ago. Read only: it never writes the game's state.
class FoeSight {
public:
    // The longest look back, in frames.
    static constexpr Int MEMORY = 40;

    struct Foe {
        std::weak_ptr<GameObject> object;
        // The box: its middle and size.
        Float x = 0, middleY = 0, width = 0, height = 0;
        // How far ahead of its middle, the way it faces, its strike reaches;
        // 0 for a foe that does not strike (a blob, the purple monster).
        Float reach = 0;
        Int facing = 1;
        // A melee foe winding up (its strike follows), and in its strike.
        bool windingUp = false;
        bool striking = false;
        // A hit does not break its wind-up (a big kind, whose wind-up shows
        // the dodge prompt): it is evaded, not struck.
        bool heavy = false;
        // A melee foe (the walking kinds).
        bool melee = false;
        // A blob stuck to the player.
        bool stuck = false;
        // The running shield generator that keeps it whole, if one does.
        std::weak_ptr<GameObject> shield;
    };

    struct View {
        Int frame = -1;
        // The player's feet and health; no player: `present` false.
        bool present = false;
        Float playerX = 0, playerY = 0, playerHeight = 0, playerHp = 0;
        std::vector<Foe> foes;
    };

    void clear() { views.clear(); }
    // Records the frame's view; called once a frame, after it ran.
    void look(Int frame, const std::shared_ptr<Player>& player);
    // The view of `delay` frames ago (the oldest kept when there are fewer;
    // an empty one before the first look).
    const View& seen(Int delay) const;

private:
    std::deque<View> views;
};
