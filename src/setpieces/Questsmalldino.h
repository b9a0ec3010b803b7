#pragma once

#include <memory>

#include "world/GameObject.h"

class Animationcat;

// The small dinosaur's escape in Ubertown (while QUEST_WASTELAND_SMALLDINO
// is 2): the dinosaur runs to "dinogoto" when the player comes near it,
// talks, runs on to "dinoendoftalk" and settles down to write. The
// controller is invisible and removes itself once the dinosaur writes.
class Questsmalldino : public GameObject {
public:
    // The talk starts within this distance of the node "dinogoto".
    static constexpr Float MEET_RANGE = 240;

    Questsmalldino();

    std::shared_ptr<Animationcat> dino;
    std::shared_ptr<GameObject> node;

    void start() override;
    void update() override;
    void clear() override;
};
