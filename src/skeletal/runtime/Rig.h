#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Numbers.h"

class AnimationState;
class AnimationStateData;
class Atlas;
class Bone;
class DisplayObject;
class GameObject;
class RigKind;
class Skeleton;
class SkeletonAnimation;
class SkeletonData;

// The game's handle on one animated skeleton: loads it by name, plays, queues
// and mixes its animations, changes skins and slot attachments, moves and
// reads bones, calls game functions on its events, and draws it.
//
// Every frame the owner calls update (or setPosition and step when it is not
// a level object) and, in the draw pass, draw after flushing the pending tile
// batch. Listener functions run inside step. clear releases everything; the
// owner then drops its reference. Held by shared_ptr like the world objects.
//
// Errors of the runtime (unknown animation, skin, slot or attachment names,
// bad files) are raised, never caught here. A cleared Rig ignores every
// operation (queries give "<none>", "null", "", false, 0 or nothing), so an
// owner whose listener cleared it during update does no harm if it goes on.
class Rig : public std::enable_shared_from_this<Rig> {
public:
    // One cross-fade of setMix: from one animation to another, in seconds.
    struct Mix {
        std::string from;
        std::string to;
        Float duration = 0;
    };

    // Reads "art/sprites/animated/" + name + ".atlas" and ".json" (lengths
    // multiplied by scale), starts animation looping on track 0, places the
    // skeleton at the owner's x and y + z, sets the owner's frame size to the
    // skeleton's and applies one step. A null canvas means Main::CANVAS.
    // Raises Exception "gameobject cannot be null.", SkeletalError "Skeleton
    // asset not found: " and the asset id, the readers' errors, and
    // Exception "Animation not found: " and the name.
    Rig(const std::string& name, const std::shared_ptr<GameObject>& gameobject, Float scale = 1.0,
        const std::string& animation = "normal", std::shared_ptr<DisplayObject> canvas = nullptr);
    ~Rig();

    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // The atlas and skeleton data are shared by every Rig of this skeleton
    // and scale (see RigKind) and never changed.
    std::shared_ptr<Atlas> atlas;
    // The posed skeleton; the one the renderer draws.
    std::shared_ptr<Skeleton> skeleton;
    // The bone named "root", or null.
    std::shared_ptr<Bone> root_;
    // Advanced and applied by step; setMix replaces it.
    std::shared_ptr<AnimationState> state;
    std::shared_ptr<SkeletonAnimation> renderer;
    // The owner the skeleton follows; not kept alive by the skeleton.
    std::weak_ptr<GameObject> gameobject;
    std::shared_ptr<SkeletonData> skeletonData;
    // Mix durations of the state made at construction.
    std::shared_ptr<AnimationStateData> stateData;
    // Read by the owner: while true it draws its tile image instead.
    bool disabled = false;
    // Event names registered by addListener, entry for entry with
    // listenCallBacks.
    std::vector<std::string> listenEvents;
    std::vector<std::function<void()>> listenCallBacks;
    // Multiplies the time step.
    Float speed = 1.0;

    // ---- lifecycle, once per frame -------------------------------------

    // Follows the owner (screen position from its position, draw offsets,
    // facing and the camera; flips; root rotation from its rotation), then
    // step.
    void update();
    // Advances the state by speed x 0.016 seconds (half of it while
    // Game::slowMo > 0), applies it and computes the world transform. A Rig
    // cleared by one of its listeners stops after the apply.
    void step();
    // Adds the skeleton's triangles to its canvas.
    void draw();
    // Drops every reference. With dispose, and when no other Rig shares this
    // one's atlas (see RigKind), also releases the atlas's use of its page
    // images (disposed once no live atlas uses them).
    void clear(bool dispose = false);

    // ---- position, rotation, size ---------------------------------------

    // Radians; "root" turns the root bone. An unknown bone name does nothing.
    void rotate(const std::string& bone, Float angle);
    // Radians; turns the root bone.
    void rotate(Float angle) { rotate("root", angle); }
    // Radians; 0 for an unknown bone.
    Float getRotation(const std::string& bone) const;
    void setPosition(Float x, Float y);
    Int getHeight() const;
    Int getWidth() const;

    // ---- playback --------------------------------------------------------

    // Plays name on the track unless the track already shows it (restart
    // plays it again from the start). Raises "Animation not found: ".
    void anim(const std::string& name, bool loop, bool restart = false, Int track = 0);
    // Queues name after the track's last entry; a delay of 0 starts it when
    // the entry before ends, less their cross-fade.
    void addAnim(const std::string& name, bool loop, Int track = 0, Int delay = 0);
    // Track 0's animation name, or "<none>".
    std::string currentAnimation() const;
    bool animCompleted() const;
    bool hasAnimation(const std::string& name) const;
    // New mix data from the pairs whose two names are animations of the
    // skeleton (others are skipped), a new state, and startAnimation playing
    // looping on track 0. Listeners of the old state are dropped with it.
    void setMix(const std::vector<Mix>& mixes, const std::string& startAnimation = "idle");
    // Every ordered pair of animations mixes in duration; every pair with an
    // instant animation, and each instant pair both ways, in 0.
    void mixAllAnimations(Float duration = 0.2, const std::vector<std::string>& instantAnimations = {},
                          const std::vector<std::pair<std::string, std::string>>& instantPairs = {});

    // ---- skins, slots, bones ----------------------------------------------

    std::string currentSkin() const;
    // Slots showing an attachment of the current skin switch to the new
    // skin's attachment of that name; then every slot returns to its setup
    // pose. Raises Exception "Skin not found: " and the name. A current skin
    // the data does not hold counts as holding no attachments.
    void changeSkin(const std::string& name);
    // The attachment "null" empties the slot. Raises "Slot not found: " or
    // "Attachment not found: ".
    void setSlotAttachment(const std::string& slot, const std::string& attachment);
    // The attachment's name, or "null" (also for an unknown slot).
    std::string getSlotAttachment(const std::string& slot) const;
    // The bone's local position; nothing for an unknown bone.
    void setBonePosition(const std::string& bone, FloatPoint point);
    // Moves the bone named "root".
    void setBonePosition(FloatPoint point) { setBonePosition("root", point); }
    // The bone's position on the canvas at the last world transform.
    std::optional<FloatPoint> getBonePosition(const std::string& bone = "root") const;
    // Moves track 0's entry to a random time within its animation.
    void playRandomFrame();

    // ---- events ----------------------------------------------------------

    // Registers callBack for the event name; every matching registration is
    // called, in registration order.
    void addListener(const std::string& eventName, std::function<void()> callBack);
    // Adds the event listener to the current state: it traces every event
    // and calls the registrations of its name.
    void initListener();

private:
    void onEvent(Int trackIndex, const std::string& eventName);

    std::string name_;
    // This Rig's hold on what the Rigs of its skeleton and scale share
    // (atlas and skeleton data); let go by clear and the destructor.
    std::shared_ptr<RigKind> kind_;
    // False once cleared or destroyed; listeners left on a state that
    // outlives the Rig check it.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
    bool rootTraced_ = false;
};
