#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class GameObject;
class NPCTalk;

// What the quest scenes share: starting a dialogue through a talk object,
// firing an object's linkages, and driving a skeleton whose file or
// animation may be missing from the data (a trace instead of a failure, so
// a scene with broken art still runs).
class SetPieceSupport {
public:
    // A new talk object added to the table at (x, y, z) (important, not
    // started), its "Script" set and then started: it plays
    // "scripts/<script>.xml" once the main player is inside its talk box.
    static std::shared_ptr<NPCTalk> talk(const std::string& script, Float x, Float y, Float z);
    // linkageTrigger on every object of the owner's linkages, in order, with
    // `caller` as the caller.
    static void fireLinkages(GameObject& owner, const std::shared_ptr<GameObject>& caller);
    // The owner's skeleton, or none (traced) when it cannot be loaded.
    static void makeRig(GameObject& owner, const std::string& name, Float scale, const std::string& animation);
    // rig->anim / rig->addAnim on track 0; nothing without a skeleton, a
    // trace for an animation the skeleton lacks.
    static void play(GameObject& owner, const std::string& animation, bool loop, bool restart = false);
    static void queue(GameObject& owner, const std::string& animation, bool loop);
    // The skeleton's current animation on track 0, "" without a skeleton.
    static std::string current(const GameObject& owner);
};
