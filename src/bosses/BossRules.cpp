/*
 * Gives the boss fights one place for picking a target, triggering path nodes, locating bones and
 * driving the skeleton. The helpers tolerate a missing node, skeleton or animation, so a fight
 * goes on without it. Their one shared state is the set of node names already traced, emptied with
 * the other level statics.
 */
#include "bosses/BossRules.h"

#include <cmath>
#include <exception>
#include <set>

#include "app/Game.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

std::set<std::string>& tracedNames() {
    static std::set<std::string> names;
    return names;
}

const bool registeredBossRules = LevelStatics::add([] { tracedNames().clear(); });

}  // namespace

std::shared_ptr<GameObject> BossRules::chooseTarget(const GameObject& self) {
    if (Game::TWO_PLAYERS) {
        const auto& players = Player::players;
        const std::shared_ptr<GameObject> first = players.empty() ? nullptr : players[0];
        const std::shared_ptr<GameObject> second = players.size() < 2 ? nullptr : players[1];
        if (!first || !second) return first ? first : second;
        // The nearer in x; the second on a tie.
        return std::abs(first->x - self.x) < std::abs(second->x - self.x) ? first : second;
    }
    // The null sprite counts as no target here, so the main player takes its place.
    if (self.target && self.target != Sprites::nullSprite) return self.target;
    return Sprites::player;
}

std::shared_ptr<PathNode> BossRules::namedNode(const std::string& name, const std::string& who) {
    auto node = PathNode::getNodeByName(name);
    // insert() reports true for a new name alone. The key leaves out the asker, so a second boss
    // asking for the same missing node adds no trace.
    if (!node && tracedNames().insert(name).second) {
        TRACE(who + ": the level has no path node named \"" + name + "\"");
    }
    return node;
}

void BossRules::fireNode(const std::string& name, const std::string& who) {
    auto node = namedNode(name, who);
    if (!node) return;
    // A trigger may change the node's list; walk a copy.
    const auto linked = node->linkages;
    for (const auto& object : linked) {
        if (object) object->linkageTrigger(nullptr);
    }
}

void BossRules::bonePosition(const GameObject& owner, const std::string& bone, Float& outX, Float& outY) {
    outX = owner.x;
    outY = owner.y;
    if (!owner.rig) return;
    if (auto p = owner.rig->getBonePosition(bone)) {
        // A bone at stage x 300 with the camera's left edge at 1000 lies at world x 1300.
        outX = p->x + Map::cameraLeft;
        outY = p->y + Map::cameraTop;
    }
}

void BossRules::play(const GameObject& owner, const std::string& animation, bool loop) {
    if (!owner.rig) return;
    // The exception ends here, so a caller in the middle of a state change still finishes it.
    try {
        owner.rig->anim(animation, loop);
    } catch (const std::exception& e) {
        TRACE(owner.fileName + ": " + e.what());
    }
}

void BossRules::queue(const GameObject& owner, const std::string& animation, bool loop) {
    if (!owner.rig) return;
    try {
        owner.rig->addAnim(animation, loop);
    } catch (const std::exception& e) {
        TRACE(owner.fileName + ": " + e.what());
    }
}

// Without a skeleton the name is empty, which matches none of the animations a caller compares it
// with.
std::string BossRules::current(const GameObject& owner) { return owner.rig ? owner.rig->currentAnimation() : ""; }

bool BossRules::completed(const GameObject& owner) { return owner.rig && owner.rig->animCompleted(); }
