#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/GameObject.h"

class Controller;
class GrapplePoint;
class HUD;
class PlayerProfile;
class Vine;
class ZipTrack;

// The player character (stand-in: a box that its controller walks and makes
// jump, with tile collision through the world's movement step; in towns it
// walks across the ground plane. It has the states and fields the level
// flow reads and writes, and pulls levers: STATE_ACTIVATE_SWITCH steers it
// to targetX for 92 frames. It rides platforms, slides along zip lines,
// hangs from vines, swings from grapple points and sits still while
// STATE_INACTIVE).
class Player : public GameObject {
public:
    // Drawn by no layer pass: the level screen draws each player itself.
    static constexpr Int LAYER = -999;
    static constexpr Int BOX_WIDTH = 50;
    static constexpr Int BOX_HEIGHT = 100;
    static constexpr Float RUN_SPEED = 9;
    static constexpr Float JUMP_SPEED = -24;
    static constexpr Float GRAVITY = 1.2;
    static constexpr Float MAX_FALL = 22;

    // `skeleton` is "player" or "player2"; the character reads `controller`
    // every frame and uses the numbers of `profile`.
    explicit Player(std::string skeleton = "player", std::shared_ptr<Controller> controller = nullptr, Int team = 3,
                    std::shared_ptr<PlayerProfile> profile = nullptr);

    // The live players in the order they started (player 1 first).
    static std::vector<std::shared_ptr<Player>> players;

    std::string skeleton;
    // Read every frame; swapped by the input hub when a pad comes or goes.
    std::shared_ptr<Controller> controller;
    std::shared_ptr<PlayerProfile> profile;
    std::shared_ptr<HUD> hud;
    // Set when an exit sequence has ended.
    bool levelCompleted = false;
    // Where an exit sequence leads the player.
    Float targetX = 0;
    Float targetY = 0;
    // The jump button must be let go between jumps.
    bool jumpReleased = true;
    // Set once a fall out of the level has asked for a restart.
    bool fellOut = false;
    // The activate control (up, or the right shoulder) must be let go
    // between uses; `activating` is true in the frame it is pressed.
    bool activateReleased = true;
    // The height of the hands above the feet, where ropes are caught.
    static inline Int zipDistance = 120;
    // The zip-line rope ridden, the vine hung from, the grapple point chosen.
    std::shared_ptr<ZipTrack> zipTrack;
    std::shared_ptr<Vine> vine;
    std::shared_ptr<GrapplePoint> closestGrapple;
    // Frames in which no vine may catch the player, and no grapple search runs.
    Int vineDelay = 0;
    Int swingDelay = 0;
    Float aim = 0;
    // The rope length of a grapple swing.
    Float swingLength = 0;
    // The other player in two-player mode.
    std::shared_ptr<Player> otherPlayer;

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = false) override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // The grapple search: marks the nearest usable grapple point in front and
    // swings to it when the player activates in the air.
    void canGrapple();

private:
    void control();
    void updateZipLine();
    void updateVine();
    void updateSwing();
    // Towns: the arrows walk the box across the ground plane (x and depth z).
    void walkTopDown();
};
