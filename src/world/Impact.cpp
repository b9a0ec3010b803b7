#include "world/Impact.h"

#include "levelobjects/RemoteControl.h"
#include "world/Sprites.h"

Impact::Impact(const Params& p)
    : power(p.power),
      hitCallBack(p.hitCallBack),
      killCallBack(p.killCallBack),
      missCallBack(p.missCallBack),
      origin(p.origin),
      attackType(p.attackType),
      posionDamage(p.posionDamage),
      fireDamage(p.fireDamage),
      continuous(p.continuous),
      checkForReflectExplosion(p.checkForReflectExplosion) {
    team = p.team;
    width = p.width;
    height = p.height;
    facing = p.facing;
    timer = p.timer;
    if (p.alignment != -1) alignment = p.alignment;
    visible = false;
}

void Impact::update() {
    // A callback may clear this impact; our own reference keeps it alive.
    auto self = shared_from_this();
    onHit = false;
    // A hit's callbacks may move this impact: its box is taken again after each.
    Sprites::Box box(*this, false);
    // The slots in order, each read when the scan reaches it; only those
    // whose object can be hit are visited (the others would be passed over).
    // The box first: it turns away nearly every object.
    auto victim = [this, &box](const Sprites::Ptr& slot) {
        return slot && box.touches(slot.get()) && slot->team != team &&
               !(checkForReflectExplosion && slot->reflectBombs);
    };
    auto next = [&box, &victim](std::size_t from) {
        return Sprites::sprite.nextHittableReaching(box.left(), box.right(), from, victim);
    };
    for (Int i = next(0); i != -1 && i < Sprites::MAX_SPRITES; i = next(static_cast<std::size_t>(i) + 1)) {
        // The reference is copied (and so kept alive through the hit) only
        // once the slot is a victim.
        auto object = Sprites::sprite[static_cast<std::size_t>(i)];

        onHit = true;
        // A copy: the hit's particles may evict this impact from a full
        // table, and its clear drops origin.
        const std::shared_ptr<GameObject> attacker = origin;
        bool killed = object->hit(power, attackType, attacker);
        auto callBack = killed ? killCallBack : hitCallBack;
        if (callBack) callBack(object);
        object->poison = posionDamage;
        if (object->hp > 0 && object->invincible <= 0) {
            object->onFire = fireDamage;
            if (fireDamage > 0 && object->canPanic) object->changeState(Sprites::STATE_PANIC);
        }
        if (!continuous) break;
        box = Sprites::Box(*this, false);
    }

    // Remote-controlled objects are dazed by any blow, whatever their team.
    auto remotes = RemoteControl::remotecontrols;
    for (const auto& remote : remotes) {
        if (remote && remote->state != Sprites::STATE_DAZED && Sprites::areColliding(this, remote.get())) {
            remote->changeState(Sprites::STATE_DAZED);
        }
    }

    if (!onHit && missCallBack) {
        auto callBack = missCallBack;
        callBack();
    }

    if (timer != -1) {
        Int before = timer;
        timer -= 1;
        if (before <= 1) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

void Impact::clear() {
    origin = nullptr;
    hitCallBack = nullptr;
    killCallBack = nullptr;
    missCallBack = nullptr;
    GameObject::clear();
}
