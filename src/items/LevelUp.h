#pragma once

#include <memory>

#include "ui/Overlay.h"

class Player;

// The level-up panel (stand-in: shows nothing and closes at once; closing
// takes the experience cost and brings the music back).
class LevelUp : public Overlay {
public:
    LevelUp() = default;
    explicit LevelUp(const std::shared_ptr<Player>& player);

    // 2 or more when the panel has finished.
    Int end = 0;
    std::shared_ptr<Player> player;

    void clear() override;
};
