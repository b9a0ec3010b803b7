/*
 * Moves a character from path node to path node after the main player, with state as the cycle.
 * updateIdle picks a new node and enters STATE_OFF, updatePortalIn waits and enters STATE_ON,
 * where changeState moves him to that node, and updatePortalOut returns him to STATE_IDLE. node is
 * therefore his destination from the moment he starts to vanish, and timer counts the frames of
 * each portal.
 */
#include "setpieces/Questwastelandmrb.h"

#include <cmath>

#include "enemies/PathNode.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/SetPieceSupport.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Questwastelandmrb> Questwastelandmrb::_instance;

namespace {
const bool registeredQuestwastelandmrb = LevelStatics::add([] { Questwastelandmrb::_instance = nullptr; });
// The lookup runs when a speaker is asked for, so it yields the current instance, or null while
// there is none.
const bool speakerQuestwastelandmrb = NPCTalk::addSpeaker(
    "mrbwastelands", [] { return std::static_pointer_cast<GameObject>(Questwastelandmrb::getInstance()); });
}  // namespace

Questwastelandmrb::Questwastelandmrb() { layer = 4; }

bool Questwastelandmrb::questRuns() {
    return Quests::QUEST_WASTELAND_MRB == 1 || Quests::QUEST_WASTELAND_MRB == 2;
}

void Questwastelandmrb::start() {
    if (!questRuns()) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    } else {
        _instance = std::static_pointer_cast<Questwastelandmrb>(shared_from_this());
        GameObject::start();
        SetPieceSupport::makeRig(*this, "mrb", 1, "idle");
        if (rig) rig->mixAllAnimations(0.3);
        visible = false;
        // state is set directly because changeState would play "idle" at once, in place of the
        // portal animation that brings him in below.
        state = Sprites::STATE_IDLE;
        node = PathNode::getNodeByName("mrbstart");
        if (node) {
            x = node->x;
            y = node->y;
            SetPieceSupport::play(*this, "portalout", false, true);
            SetPieceSupport::queue(*this, "idle", true);
            visible = true;
        }
    }
    frameWidth = 160;
    frameHeight = 240;
}

void Questwastelandmrb::clear() {
    target = nullptr;
    node = nullptr;
    GameObject::clear();
}

void Questwastelandmrb::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    // Both portal phases count up from zero, so a count left over from the last one would cut the
    // next short.
    timer = 0;
    switch (newState) {
        case Sprites::STATE_IDLE:
            visible = true;
            SetPieceSupport::play(*this, "idle", true);
            break;
        case Sprites::STATE_OFF: SetPieceSupport::play(*this, "portalin", false, true); break;
        case Sprites::STATE_ON:
            // The jump happens here, between the two portal animations, so he is not seen sliding
            // across the map.
            if (node) {
                x = node->x;
                y = node->y;
            }
            visible = true;
            SetPieceSupport::play(*this, "portalout", false, true);
            break;
        default: break;
    }
}

std::shared_ptr<PathNode> Questwastelandmrb::nearestNode(Float px, Float py) {
    std::shared_ptr<PathNode> best;
    Float bestDistance = FAR;
    for (const auto& candidate : PathNode::pathnodes) {
        const Float d = Utils::distanceBetweenPoints(px, py, candidate->x, candidate->y);
        // With nodes at 300, 120 and 120 the second wins: an equal distance does not replace the
        // best, so the choice stays steady from frame to frame.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

void Questwastelandmrb::faceThePlayer() { facing = x > Sprites::player->x ? -1 : 1; }

void Questwastelandmrb::update() {
    // The methods below use Sprites::player without a check. Once the quest has moved past 2 he no
    // longer follows, but the base update still runs.
    if (!Sprites::player) return;
    if (questRuns()) {
        switch (state) {
            case Sprites::STATE_IDLE: updateIdle(); break;
            case Sprites::STATE_OFF: updatePortalIn(); break;
            case Sprites::STATE_ON: updatePortalOut(); break;
            default: break;
        }
    }
    GameObject::update();
}

void Questwastelandmrb::updateIdle() {
    const auto& player = Sprites::player;
    if (!Conversation::inConversation) faceThePlayer();
    auto nearest = nearestNode(player->x, player->y);
    // Being at the nearest node already is the normal resting case; without this test he would
    // enter the portal again and again.
    if (!nearest || nearest == node) return;
    const Float centreY = player->y - std::floor(player->height / 2.0);
    // A nearest node without a clear view of the player is passed over for now and tried again
    // next frame.
    if (!Map::canSeePoint(nearest->x, nearest->y - EYE_HEIGHT, player->x, centreY)) return;
    node = nearest;
    changeState(Sprites::STATE_OFF);
}

void Questwastelandmrb::updatePortalIn() {
    const Int before = timer;
    timer += 1;
    // The switch comes on the call that finds timer at 170. Off screen there is no animation to
    // wait for, so he moves on at once.
    if (before > PORTAL_IN_FRAMES - 1 || Sprites::onScreen(this) != Sprites::ON_SCREEN) {
        changeState(Sprites::STATE_ON);
    }
}

void Questwastelandmrb::updatePortalOut() {
    faceThePlayer();
    const Int before = timer;
    timer += 1;
    // The call that finds timer at 45, the 46th from zero, ends the phase.
    if (before >= PORTAL_OUT_FRAMES - 1) changeState(Sprites::STATE_IDLE);
}
