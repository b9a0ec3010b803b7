#pragma once

#include <memory>

#include "world/GameObject.h"

class PathNode;

// The villain of the tutorial's closing scene, riding his bee: made by the
// guide's last step, it flies in along named path nodes by its own
// arithmetic (no tile collision, never hittable), talks, grabs the guide and
// carries him off, drops the guide's hat, springs the trap and bombs the
// player until the player stays down, then leaves the tutorial for the
// lighthouse (place 903). Dialogue scripts reach it as speaker
// "mrbtutorial".
class TutorialMrB : public GameObject {
public:
    // Within this distance of the node's point a flight counts as arrived.
    static constexpr Float REACHED = 80;
    static constexpr Int BOMB_INTERVAL = 25;
    static constexpr Int GRAB_FRAME = 200;
    static constexpr Int LEAVE_FRAME = 300;
    // Frames the player must lie down before the tutorial ends.
    static constexpr Int STAY_DOWN_FRAMES = 240;

    explicit TutorialMrB(std::shared_ptr<GameObject> grabbed);

    Int tutorialPosition = 0;
    Float aim = 0;
    std::shared_ptr<PathNode> node;
    Float moveSpeed = 0;
    bool hasTarget = false;
    Float bob = 0;
    Int bombTimer = 0;

    // The villain started last; reset with the level.
    static std::shared_ptr<TutorialMrB> _instance;
    static std::shared_ptr<TutorialMrB> getInstance() { return _instance; }

    void start() override;
    void update() override;
    void clear() override;
    // The end of the first conversation: music, letterbox, zoom, the grab.
    virtual void callBack();

private:
    void runStep();
    void aimAtNode();
    void fly();
    void rampTo(Float speed);
    bool reached() const;
    void trigger(const std::shared_ptr<PathNode>& at);
    void dropBomb();
    void checkEnd();
    void leaveTutorial();
    // A finder node by name (the path finder's list); a missing one is
    // traced once and leaves the step waiting.
    std::shared_ptr<PathNode> finderNode(const char* name);
    std::shared_ptr<PathNode> placedNode(const char* name);
    void play(const std::string& animation, bool loop);

    bool talkStarted_ = false;
    bool missingTraced_ = false;
};
