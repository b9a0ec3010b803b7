#pragma once

#include "world/GameObject.h"

// The scene after the tree boss falls: a cage with a granny drops from the
// top of the level; when the main player comes near, the players freeze, the
// granny pulls the main player close and punches everyone down, turns out to
// be the villain, laughs while three cats walk in, and 300 frames later the
// game leaves for the escape scene (place 933).
class Boss_treevale_mum : public GameObject {
public:
    Boss_treevale_mum();

    // The main player's distance that starts the scene.
    static constexpr Float NOTICE_DISTANCE = 120;
    // The pull ends and the blow lands on this frame of the punch.
    static constexpr Int BLOW_FRAME = 135;
    static constexpr Int LAUGH_FRAMES = 300;
    static constexpr Int ESCAPE_PLACE = 933;
    static constexpr Int SPLINTERS = 32;

    void start() override;
    void update() override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;

private:
    void faceMainPlayer();
    void updatePunch();
    void transform();
    void throwSplinters();
    void bringCat(const char* from, const char* rigName, Float speed, const char* skin, const char* goal);
    // Puts every player thrown back by the blow down for good.
    static void keepPlayersDown();
    void play(const char* animation, bool loop, const char* then = nullptr);
};
