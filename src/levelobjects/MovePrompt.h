#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/GameObject.h"

class ControlInstruction;
class Player;

// A lesson a level places where a move is first needed: while a player is
// in its zone and in the situation the move is for, the move's button prompt
// stands over the player's head; once a player has made the move it goes
// quiet for good. Placed by class name (a GenericGameObject whose "Game
// Object" is "MovePrompt"); its Name says the move, optionally followed by
// the zone's half width and height in tiles: "walljump 3 12". The zone
// reaches from the object's cell that many tiles left, right and up, and
// three tiles down (into the ditch a first try may end in).
//
// The moves:
//   "glide"     in the air: hold jump (a second press, held, opens the glide)
//   "walljump"  sliding down a wall: jump
//   "vine"      on the ground: jump into the rope; hanging on it: jump to let go
//   "zipline"   on the ground: jump up to the rope; riding it over a floor:
//               jump to let go (never over a pit)
//   "grapple"   on the ground: jump (the point then shows its own prompt)
class MovePrompt : public GameObject {
public:
    enum class Move { None, Glide, WallJump, Vine, ZipLine, Grapple };

    static constexpr Int DEFAULT_HALF_WIDTH = 6;
    static constexpr Int DEFAULT_HEIGHT = 8;
    static constexpr Int DEPTH_BELOW = 3;
    static constexpr Int MAX_ZONE = 60;
    // The prompt's height over the player's head, clear of the giraffe.
    static constexpr Float ABOVE_HEAD = 70;

    MovePrompt();

    Move move = Move::None;
    // The zone, in tiles.
    Int halfWidth = DEFAULT_HALF_WIDTH;
    Int zoneHeight = DEFAULT_HEIGHT;
    // A player has made the move: nothing more is shown.
    bool learnt = false;

    // Reads the move and the zone from a Name such as "walljump 3 12"; an
    // unknown move gives Move::None (the lesson shows nothing), a bad or
    // missing size the defaults.
    void readName(const std::string& text);
    bool inZone(const GameObject& player) const;
    // The action whose prompt the player needs now ("" for none), and
    // whether it is held rather than pressed.
    std::string actionFor(const Player& player, bool& hold) const;
    // Whether the state change from `before` to the player's state now
    // is the move made.
    bool madeMove(const Player& player, Int before) const;
    // The prompt shown over a player, or null.
    std::shared_ptr<ControlInstruction> promptOver(const Player& player) const;

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;

private:
    struct Watch {
        std::weak_ptr<Player> player;
        std::shared_ptr<ControlInstruction> prompt;
        std::string action;
        Int lastState = 0;
    };
    std::vector<Watch> watches;
    bool nameRead = false;

    Watch& watchOf(const std::shared_ptr<Player>& player);
    void show(Watch& watch, const Player& player, const std::string& action, bool hold);
    static void dismiss(Watch& watch);
    // A floor within a few rows under the feet: letting go lands there.
    static bool floorBelow(const GameObject& player);
};
