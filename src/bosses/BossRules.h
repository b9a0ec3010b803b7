#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class GameObject;
class PathNode;
class Rig;

// Rules the boss fights share: the two-player choice of target, the named
// path nodes a fight fires or walks to, and skeleton bones in world
// coordinates.
class BossRules {
public:
    // The target of a boss part or minion this frame: in two-player mode the
    // one of the first two players whose x is nearer to the object's (the
    // second on a tie; the one present when there are fewer than two); in
    // one-player mode the object's existing target, else the main player.
    // Null when there is none.
    static std::shared_ptr<GameObject> chooseTarget(const GameObject& self);

    // The placed path node of that name. A missing one is traced (once per
    // name and level, for `who`) and gives null: the caller then stands at
    // its maker, counts the walk as arrived and fires nothing.
    static std::shared_ptr<PathNode> namedNode(const std::string& name, const std::string& who);
    // Triggers every linkage of the named node, in list order, with no source.
    static void fireNode(const std::string& name, const std::string& who);

    // The bone's position in the world (stage position plus the camera
    // corner); the owner's own position when it has no skeleton or no such bone.
    static void bonePosition(const GameObject& owner, const std::string& bone, Float& outX, Float& outY);

    // Plays or queues an animation when the owner has a skeleton; a name the
    // skeleton lacks is traced and skipped.
    static void play(const GameObject& owner, const std::string& animation, bool loop);
    static void queue(const GameObject& owner, const std::string& animation, bool loop);
    static std::string current(const GameObject& owner);
    static bool completed(const GameObject& owner);
};
