#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A tall ghost with 10 hit points that never walks. It notices a player
// within 400 by 160 pixels, then teleports between spots of solid ground
// within 5 tiles of its start, facing the player and now and then releasing
// one blob (`BlueGhostSpawn`) at a time. Every hit makes it flinch and then
// teleport; objects moving into it are pushed away; its death fires its
// linkages.
class BlueGhost : public GameObject {
public:
    BlueGhost();

    // The centre of the area it teleports in.
    Float initX = 0;
    Float initY = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Float spring = 0.1;
    Float scaleFriction = 0.9;
    // Two blob slots, each a live blob or Sprites::nullSprite.
    std::vector<std::shared_ptr<GameObject>> children;
    Int numChildren = 0;
    // The teleport destination.
    Int targetX = 0;
    Int targetY = 0;
    // While set the squash spring rests.
    bool dontSquish = false;
    Int armImage = -1;
    Int armFrame = 0;
    Int armAnimTick = 0;
    Int showParticle = 0;
    // Frames before a random teleport may come again.
    Int moveDelay = 0;

    static constexpr Int SEARCH = 5;
    static constexpr Int SHOVE_FRAMES = 15;
    static constexpr Float SHOVE_SPEED = 4;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // Picks a teleport destination: a solid cell with a free cell above it,
    // within 5 tiles of the start, other than the cell it stands on. False
    // when there is none.
    virtual bool findPostitionToMoveto();
    virtual void spawnBlob();

private:
    void updateIdle();
    void updateTeleport();
    // True when the frame ends at once.
    bool updateCombat();
    void countLostBlobs();
    void shove();
};
