#pragma once

#include <memory>

#include "world/GameObject.h"

class PathNode;

// The winged villain who follows the player around the wasteland town
// (while QUEST_WASTELAND_MRB is 1 or 2): he stands at a path node facing
// the main player, and whenever the node nearest the player changes to one
// from which the player can be seen, he vanishes into a portal and comes
// out of one at that node. He cannot be hit and does not attack.
class Questwastelandmrb : public GameObject {
public:
    // The portal-in lasts this many frames while he is seen.
    static constexpr Int PORTAL_IN_FRAMES = 170;
    // The portal-out ends on this frame.
    static constexpr Int PORTAL_OUT_FRAMES = 46;
    // The nearest-node search starts from this distance.
    static constexpr Float FAR = 99999;
    // A node sees the player from this far above it.
    static constexpr Float EYE_HEIGHT = 40;

    Questwastelandmrb();

    std::shared_ptr<PathNode> node;

    // The villain started last; reset with the level.
    static std::shared_ptr<Questwastelandmrb> _instance;
    static std::shared_ptr<Questwastelandmrb> getInstance() { return _instance; }

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = true) override;
    void clear() override;

    // The node of PathNode::pathnodes nearest to the point: strictly nearer
    // than the best so far, which starts at FAR; null when none is.
    static std::shared_ptr<PathNode> nearestNode(Float px, Float py);

private:
    void faceThePlayer();
    void updateIdle();
    void updatePortalIn();
    void updatePortalOut();
    static bool questRuns();
};
