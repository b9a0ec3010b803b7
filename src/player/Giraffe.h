#pragma once

#include <memory>
#include <vector>

#include "player/GiraffeSpring.h"
#include "world/GameObject.h"

class Bitmap;
class Player;

// The giraffe in the player's backpack: a neck that streams out behind the
// player on a chain of damped springs, drawn as a textured strip with the
// head image at its end. The player's state machine shows it (resetPositions)
// and hides it; it grows and shrinks by itself.
class Giraffe : public GameObject {
public:
    explicit Giraffe(const std::shared_ptr<Player>& host, Int w = 8, Int h = 1);

    Int IMAGE_HEAD = -1;
    Float neckHeight = 0;
    Float targetNeckHeight = 0;
    std::vector<GiraffeSpring> springs;
    std::vector<Float> lDeltas, lDeltasX, rDeltas, rDeltasX;
    std::shared_ptr<Bitmap> tex;
    std::vector<int> indices;
    std::vector<float> uvt;
    std::vector<float> verts;
    Float Spread = 0.025;
    Float xSpread = 0.005;
    Int w = 8;
    Int h = 1;
    Float dist = 0;
    Float targetDist = 0;
    // Not an owner: the player owns its giraffe.
    std::weak_ptr<Player> host;
    Float scale = 1.0;
    Float yHeight = 0;

    void start() override;
    void die() override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    virtual void setDist();
    virtual void hide();
    virtual void resetPositions();

private:
    // The screen position of the host skeleton's bone "bag", if it has one.
    bool bagPosition(Float& bx, Float& by);
    bool bagTraced_ = false;
};
