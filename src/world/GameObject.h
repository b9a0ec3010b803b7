#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "world/BoxField.h"
#include "world/HitFlag.h"
#include "world/TeamNumber.h"

class Rig;
class Water;

// The base of every object that lives in a level. Held by shared_ptr: the
// object table owns it while it is in a slot, and anything else that refers
// to it keeps it valid; `clear` drops the references the object holds.
class alignas(64) GameObject : public std::enable_shared_from_this<GameObject> {
public:
    using Properties = std::map<std::string, std::string>;

    GameObject();
    virtual ~GameObject();

    // What the scans over the hittable list and the object table read of
    // every object they pass, gathered at the start of the object (which is
    // aligned to a cache line): the first lines hold the rejecting tests
    // (state, team, the box), then the velocity, the health and what the
    // draw pass reads. A scan then touches two lines per object instead of
    // five or six. The fields that place the box along x report their
    // changes to the box index (BoxField).
    Int state = 0;
    TeamNumber team = -1;
    BoxField<Int> alignment = 20;
    BoxField<Int> width = 0;
    Int height = 0;
    HitFlag canBeHit = false;
    bool includeInCollissionOptional = false;
    bool canBeShoved = true;
    bool reflectBombs = false;
    BoxField<Float> x = 0;
    Float y = 0, z = 0;
    BoxField<Float> vx = 0;
    Float vy = 0, vz = 0;
    Float hp = 1;
    Int layer = 3;
    bool alwaysOnScreen = false;
    Int frameWidth = 0, frameHeight = 0;
    Float ho = 0, vo = 0;

    std::string name;
    std::string fileName;
    Int type = 0;
    Int image = -1;
    Int index = 0;
    // Set by Sprites::add from its argument.
    bool important = true;
    Float totalHp = 0;
    Float damage = 0;
    Int range = 0;
    Int invincible = 0;
    std::string defaultAnimation = "animation";
    bool inArena = false;
    std::shared_ptr<Rig> rig;
    Int conversationY = 0;
    bool dontFaceSpeakerInConversation = false;
    Float prev_x = 0, prev_y = 0, prev_z = 0;
    Float conveyorX = 0;
    Float target_vx = 0, target_vy = 0, target_vz = 0;
    Int c = 0, r = 0;
    Int prev_c = 0, prev_r = 0;
    Float weight = 0;
    Float xScale = 1, yScale = 1;
    std::shared_ptr<GameObject> target;
    std::shared_ptr<GameObject> attacker_left;
    std::shared_ptr<GameObject> attacker_right;
    Int dontMoveCount = 0;
    Int columns = 0, rows = 0;
    Int frames = 0;
    Int flag = -1;
    Int anim_c = 0, anim_r = 0;
    Int frame = 0;
    Float animTimer = 0;
    Int animTick = 0, animTickRate = 0;
    Int facing = 1;
    Int yFacing = 1;
    Int timer = 0;
    bool canPanic = false;
    bool canBeUpThrusted = false;
    bool canSplash = false;
    bool canSlime = false;
    bool active = true;
    bool solid = false;
    Int grounded = 0;
    std::shared_ptr<GameObject> platform;
    Int platformTimer = 0;
    bool visible = true;
    Float rotation = 0;
    Float alpha = 1;
    Int gap_check_vdir = 0, gap_check_hdir = 0;
    bool inWater = false;
    Float friction = 1;
    Int IMAGE_SHADOW = 0;
    bool hasShadow = false;
    // Added to z where towns and world maps sort their objects by depth: an
    // object that lies flat on the ground (a world-map pad) sorts as far
    // back as its back edge, so whatever stands on it is drawn over it.
    Float depthBias = 0;
    bool activating = false;
    bool sunshineToRabbit = false;
    Int poison = 0;
    Int electric = 0;
    Int onFire = 0;
    std::vector<Int> flags;
    Int editorIcon = 0, editorFrame = 0;
    bool editorShowBox = false;
    bool imageBottom = false;
    Float red = 1, green = 1, blue = 1;
    // Shared with the level grid's per-cell table once the level is placed.
    std::shared_ptr<Properties> properties;
    std::vector<std::shared_ptr<GameObject>> linkages;
    Int numXP = 5;
    std::shared_ptr<Water> water;
    Int slimeTick = 0, bubbleTick = 0;
    bool canBubble = false;

    // Called by Sprites::add after the slot and position are set.
    virtual void init();
    // Called by Sprites::add when asked, or by the level placer.
    virtual void start();
    // Once on every placed object after all linkages are wired.
    virtual void gotLinkages() {}
    virtual void newTarget(const std::shared_ptr<GameObject>& t) { target = t; }
    // True when the hit killed the object. A null attacker stands for the
    // object itself. The attacker is held by value: the particles the hit
    // adds may rebind the caller's pointer (Sprites::prevSprite) or clear the
    // object that holds it (an evicted impact).
    virtual bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
                     Int direction = 0);
    virtual void spawnXP();
    virtual void die();
    virtual void horizontalCollision(Int direction, bool keepMoving);
    virtual void zCollision(Int direction);
    virtual void verticalCollision(Int direction);
    virtual void changeState(Int newState, bool option = false);
    // Once per frame from the object table.
    virtual void update();
    // An air bubble that lives only in water, drifting up from (px, py) on
    // `bubbleLayer`. Draws its sideways drift, then (with `randomSize`) a size
    // of 0.4 to 0.7, then (with a `spread`) an offset in x and one in y, in
    // that order.
    void addBubble(Int bubbleLayer, Float px, Float py, bool randomSize = false, Float spread = 0);
    virtual void enterWater();
    virtual void exitWater() {}
    // When the table clears the object: drops every reference it holds.
    virtual void clear();
    virtual void draw(Float r = 1, Float g = 1, Float b = 1);
    virtual void linkageTrigger(const std::shared_ptr<GameObject>& source);

    // The object's offset from its anchor to its box middle: half the height
    // (not rounded) for centred objects, 0 for bottom-anchored ones.
    Float centreOffset() const { return alignment == 48 ? height / 2.0 : 0; }

private:
    void updateSlime();
    void updateWater();
    void throwSlimeParticle(Float px, Float py, Float pvx, Float pvy);
};
