#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class Player;

// The end of the last level of a set: a floating gem over a pedestal, a ruby
// the first time the set is completed and a diamond every later time. A
// grounded player who touches it carries the gem away; once the level is
// completed the gem is counted, the set is marked done and the results
// panel takes over. It may start hidden and be revealed by a linked object.
class RubyExit : public GameObject {
public:
    RubyExit();

    Int IMAGE_OBJECT = 0;
    Int OBJECT_WIDTH = 0;
    Int OBJECT_HEIGHT = 0;
    Float bob = 0;
    bool ruby = true;
    // Updates since the reveal began; -1 when none was triggered.
    Int revealTimer = -1;
    std::shared_ptr<Player> player;
    bool showRuby = true;
    // World position of the gem's centre.
    Float _x = 0;
    Float _y = 0;
    Float itemScale = 1;
    Float itemvo = 0;
    Int itemFrameHeight = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;

    // The quest value that marks the current level set as done, e.g. "LEVEL_203".
    static std::string levelSetQuest();

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
    void clear() override;
    // The results panel leads on from the level, not this object.
    virtual void nextLevel() {}
    // The player takes the gem, as when touching it: the player plays its
    // level-exit animation and the gem is carried. A hidden gem shows
    // itself. False when it is already carried or there is no player.
    bool takeBy(const std::shared_ptr<Player>& taker);
    // One update of the gem while the taking player plays "pickup": it
    // follows the bone "item" (given in stage coordinates) when the skeleton
    // has one, and from the 96th update on it shrinks.
    void followItem(const std::optional<FloatPoint>& itemBone);

private:
    void updateReveal();
    void updateWaiting();
    void updateCarried();
};
