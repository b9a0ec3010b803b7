/*
 * Animates one skeleton for a game object, with data shared through RigKind and an animation state
 * and renderer of its own. Each frame update copies the owner's placement to the renderer, root
 * bone and flips; step then advances the state, poses the skeleton and recomputes the world
 * transform that getBonePosition reads. Listeners run inside step and may clear or drop the Rig,
 * so step, onEvent and the listener closure check the shared live_ flag before touching members
 * again. clear nulls the pointers that other operations test first.
 */
#include "skeletal/runtime/Rig.h"

#include <cmath>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/Trace.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/Attachment.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/EventData.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/Skin.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/RigKind.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/SkeletonAnimation.h"
#include "skeletal/runtime/Slot.h"
#include "skeletal/runtime/TrackEntry.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Utils.h"

namespace {
// One frame's step in seconds (not 1/60).
constexpr Float STEP = 0.016;
constexpr Float PI = 3.141592653589793;

std::string assetText(const std::string& id) {
    auto text = Assets::getText(id);
    if (!text) throw SkeletalError("Skeleton asset not found: " + id);
    return *text;
}

// The placeholder lets anim compare an empty track by name like any other.
std::string entryName(const std::shared_ptr<TrackEntry>& entry) { return entry ? entry->toString() : "<none>"; }
}  // namespace

Rig::Rig(const std::string& name, const std::shared_ptr<GameObject>& owner, Float scale,
         const std::string& animation, std::shared_ptr<DisplayObject> canvas)
    : gameobject(owner), name_(name) {
    if (!owner) throw Exception("gameobject cannot be null.");
    if (!canvas) canvas = Main::CANVAS;

    // Both texts are read before acquire, so a missing asset raises before any hold on the shared
    // data is taken.
    std::string atlasText = assetText(RigKind::FOLDER + name + ".atlas");
    std::string skeletonText = assetText(RigKind::FOLDER + name + ".json");
    kind_ = RigKind::acquire(name, scale, atlasText, skeletonText);
    atlas = kind_->atlas;
    skeletonData = kind_->skeletonData;

    TRACE("=========================================== ==== RIG OBJECT:   " + name);
    // The length is traced in frames at 60 per second: 1.5 seconds shows as 90.
    for (const auto& a : skeletonData->animations)
        TRACE(name + "  " + a->name + "  " + std::to_string(toInt(std::ceil(a->duration * 60))));

    stateData = std::make_shared<AnimationStateData>(skeletonData);
    state = std::make_shared<AnimationState>(stateData);
    state->setAnimationByName(0, animation, true);

    renderer = std::make_shared<SkeletonAnimation>(skeletonData, nullptr, true, std::move(canvas));
    skeleton = renderer->skeleton;
    // The camera is not subtracted yet; update does that.
    renderer->x = owner->x;
    renderer->y = owner->y + owner->z;

    root_ = skeleton->findBone(std::string("root"));
    skeleton->updateWorldTransform();
    owner->frameHeight = getHeight();
    owner->frameWidth = getWidth();
    // No shared_ptr owns the Rig during construction, so self in step is null here and the other
    // local copies do the work.
    step();
}

Rig::~Rig() {
    *live_ = false;
    // Passing false means that dropping a Rig never asks for its page images to be disposed.
    RigKind::release(kind_, false);
}

void Rig::update() {
    if (!state) return;
    // Once the owner is gone the animation still advances, at the last position.
    if (auto owner = gameobject.lock()) {
        // The offset mirrors with facing: x 100, ho 5 and cameraLeft 30 give 75 facing 1 and 65
        // facing -1.
        renderer->x = owner->facing * owner->ho + owner->x - Map::cameraLeft;
        renderer->y = owner->y + owner->vo - Map::cameraTop + owner->z;
        // Rotation and flips are set before step so that its world transform includes them in this
        // frame.
        rotate(-owner->yFacing * owner->rotation);
        skeleton->flipX = owner->facing != 1;
        skeleton->flipY = owner->yFacing != 1;
    }
    step();
}

void Rig::step() {
    if (!state) return;
    // A listener may clear this Rig, and its owner drop it, in the middle of
    // apply: the step keeps what it works on alive and stops after the apply.
    auto self = weak_from_this().lock();
    auto live = live_;
    // A listener may call setMix, which replaces state; the old one must outlive its own running
    // call.
    auto currentState = state;
    auto posed = skeleton;
    // Speed 2 during slow motion gives 2 * 0.016 * 0.5 = 0.016 seconds.
    Float dt = speed * STEP * (Game::slowMo > 0 ? 0.5 : 1.0);
    currentState->update(dt);
    if (!*live) return;
    currentState->apply(posed.get());
    if (!*live) return;
    posed->updateWorldTransform();
}

void Rig::draw() {
    if (renderer) renderer->draw();
}

void Rig::clear(bool dispose) {
    *live_ = false;
    // onEvent may be in the middle of these lists; it tests live_ and the size before reading the
    // next entry.
    listenCallBacks.clear();
    listenEvents.clear();
    RigKind::release(kind_, dispose);
    atlas = nullptr;
    skeleton = nullptr;
    root_ = nullptr;
    state = nullptr;
    renderer = nullptr;
    gameobject.reset();
    skeletonData = nullptr;
    stateData = nullptr;
}

void Rig::rotate(const std::string& bone, Float angle) {
    if (!skeleton) return;
    Float degrees = angle * 180 / PI;
    if (bone == "root") {
        if (root_) {
            root_->rotation = degrees;
        } else if (!rootTraced_) {
            // update turns the root every frame, so the flag keeps this to one trace per Rig.
            rootTraced_ = true;
            TRACE("skeleton " + name_ + " has no bone named root; its root rotation is skipped");
        }
        return;
    }
    if (auto b = skeleton->findBone(bone)) b->rotation = degrees;
}

Float Rig::getRotation(const std::string& bone) const {
    if (!skeleton) return 0;
    auto b = skeleton->findBone(bone);
    return b ? b->rotation * PI / 180 : 0;
}

// Lasts only until the next update that finds a live owner, which sets both coordinates again.
void Rig::setPosition(Float x, Float y) {
    if (!renderer) return;
    renderer->x = x;
    renderer->y = y;
}

// Comes from the skeleton data, not the current pose, and is rounded up: 40.2 gives 41.
Int Rig::getHeight() const { return skeleton ? toInt(std::ceil(skeleton->data->height)) : 0; }

Int Rig::getWidth() const { return skeleton ? toInt(std::ceil(skeleton->data->width)) : 0; }

void Rig::anim(const std::string& name, bool loop, bool restart, Int track) {
    if (!state) return;
    // Without this test, asking for the same animation every frame would keep starting it over.
    if (entryName(state->getCurrent(track)) == name && !restart) return;
    state->setAnimationByName(track, name, loop);
}

void Rig::addAnim(const std::string& name, bool loop, Int track, Int delay) {
    if (!state) return;
    state->addAnimationByName(track, name, loop, static_cast<Float>(delay));
}

std::string Rig::currentAnimation() const { return state ? entryName(state->getCurrent(0)) : "<none>"; }

bool Rig::animCompleted() const { return state && state->animCompleted; }

bool Rig::hasAnimation(const std::string& name) const {
    return stateData && stateData->skeletonData->findAnimation(name) != nullptr;
}

void Rig::setMix(const std::vector<Mix>& mixes, const std::string& startAnimation) {
    if (!state) return;
    auto data = std::make_shared<AnimationStateData>(skeletonData);
    for (const Mix& mix : mixes) {
        // Both names must be animations of the skeleton; one animation named
        // twice counts twice and mixes with itself.
        Int matches = 0;
        for (const auto& a : skeletonData->animations) {
            if (mix.from == a->name) ++matches;
            if (mix.to == a->name) ++matches;
        }
        if (matches >= 2) data->setMixByName(mix.from, mix.to, mix.duration);
    }
    // The new state has no listeners, so initListener must be called after setMix, not before it.
    state = std::make_shared<AnimationState>(data);
    state->setAnimationByName(0, startAnimation, true);
}

void Rig::mixAllAnimations(Float duration, const std::vector<std::string>& instantAnimations,
                           const std::vector<std::pair<std::string, std::string>>& instantPairs) {
    if (!stateData) return;
    const auto& animations = skeletonData->animations;
    // The general duration goes in first, for each animation with itself too, so that the zeros
    // below can replace it.
    for (const auto& a : animations)
        for (const auto& b : animations) stateData->setMixByName(a->name, b->name, duration);
    for (const auto& instant : instantAnimations) {
        for (const auto& b : animations) {
            // A mix has a direction, so both orders are set to make the change instant into and
            // out of the animation.
            stateData->setMixByName(instant, b->name, 0);
            stateData->setMixByName(b->name, instant, 0);
        }
    }
    for (const auto& [first, second] : instantPairs) {
        TRACE(first + "    " + second);
        stateData->setMixByName(first, second, 0);
        stateData->setMixByName(second, first, 0);
    }
}

std::string Rig::currentSkin() const { return skeleton ? skeleton->get_skinName() : std::string(); }

void Rig::changeSkin(const std::string& name) {
    if (!skeleton) return;
    auto newSkin = skeletonData->findSkin(name);
    // Raised before anything changes, so the current skin stays in place.
    if (!newSkin) throw Exception("Skin not found: " + name);
    // Found through the skeleton's current skin name, so this must come before set_skin.
    auto oldSkin = skeletonData->findSkin(skeleton->get_skinName());
    newSkin->attachAll(*skeleton, oldSkin.get());
    skeleton->set_skin(newSkin);
    skeleton->setSlotsToSetupPose();
}

void Rig::setSlotAttachment(const std::string& slot, const std::string& attachment) {
    if (!skeleton) return;
    // The word "null" leaves name without a value. getSlotAttachment returns the same word for an
    // empty slot, so its result can be passed back here.
    NullableString name;
    if (attachment != "null") name = attachment;
    skeleton->setAttachment(slot, name);
}

std::string Rig::getSlotAttachment(const std::string& slot) const {
    auto s = skeleton ? skeleton->findSlot(slot) : nullptr;
    if (!s || !s->attachment) return "null";
    return s->attachment->toString();
}

void Rig::setBonePosition(const std::string& bone, FloatPoint point) {
    if (!skeleton) return;
    auto b = skeleton->findBone(bone);
    if (!b) return;
    // getBonePosition reads world coordinates, so it does not see this until the next world
    // transform.
    b->x = point.x;
    b->y = point.y;
}

std::optional<FloatPoint> Rig::getBonePosition(const std::string& bone) const {
    if (!skeleton) return std::nullopt;
    auto b = skeleton->findBone(bone);
    if (!b) return std::nullopt;
    return FloatPoint{renderer->x + b->worldX, renderer->y + b->worldY};
}

void Rig::playRandomFrame() {
    if (!state) return;
    auto entry = state->getCurrent(0);
    if (!entry || !entry->animation) return;
    // Only the entry's time moves; the pose follows at the next step.
    entry->time = Utils::randomFloat(0, entry->animation->duration);
}

void Rig::addListener(const std::string& eventName, std::function<void()> callBack) {
    if (!*live_) return;
    // The two lists grow together, since onEvent pairs them by index.
    listenEvents.push_back(eventName);
    listenCallBacks.push_back(std::move(callBack));
}

void Rig::initListener() {
    if (!state) return;
    // The state can outlive the Rig, so the closure tests this flag before using this. Calling
    // initListener twice on one state adds two listeners, and each registration then runs twice
    // per event.
    std::weak_ptr<bool> live = live_;
    state->onEvent.add(Listeners::make([this, live](Int trackIndex, const ListenerValue& value) {
        auto alive = live.lock();
        if (!alive || !*alive) return;
        // get_if yields null when the value holds no event, so other notices are ignored.
        const auto* event = std::get_if<std::shared_ptr<Event>>(&value);
        if (!event || !*event || !(*event)->data) return;
        onEvent(trackIndex, (*event)->data->name);
    }));
}

void Rig::onEvent(Int trackIndex, const std::string& eventName) {
    TRACE(eventName + "   " + std::to_string(trackIndex) + "  Event");
    auto live = live_;
    // The count is fixed up front, so a registration added by a callback waits for the next event.
    const std::size_t n = listenEvents.size();
    for (std::size_t i = 0; i < n && *live; ++i) {
        // The lists are public and a callback may shorten them, so the index is checked again.
        if (i >= listenEvents.size() || listenEvents[i] != eventName) continue;
        // A copy: the function may clear this Rig and with it the list.
        auto callBack = listenCallBacks[i];
        if (callBack) callBack();
    }
}
