/*
 * Runs the level's objects: they enter the slot table through add, are updated and drawn from it
 * slot by slot, and leave it through clear. Objects that can be hit are also kept in
 * spriteCanBeHit, which the box index and the per-team position lists mirror; both are brought up
 * to date when asked, by comparing the list's present state with the one they were made from.
 * Movement and the collision queries read these together with solidSprites and the map. nullSprite
 * serves both as the "nothing found" answer of several queries and as the one-pixel probe of
 * others.
 */
#include "world/Sprites.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "graphics/Gfx.h"
#include "platform/Trace.h"
#include "world/GameObject.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Utils.h"

// The slot table's free, importance and hittable bits cover MAX_SLOTS slots, so a larger object
// table could not be tracked.
static_assert(Sprites::MAX_SPRITES <= static_cast<Int>(SlotTable::MAX_SLOTS));
// The table files its objects that can be hit in the box index.
SlotTable Sprites::sprite(Sprites::MAX_SPRITES, true);
HittableList Sprites::spriteCanBeHit;
Sprites::ListSeen Sprites::indexedList;
std::vector<Sprites::HittableWalk*> Sprites::hittableWalks;
std::deque<Sprites::OtherTeams> Sprites::otherTeams;
Sprites::OtherTeamsSource Sprites::otherTeamsSource;
Sprites::Ptr Sprites::player;
Sprites::Ptr Sprites::prevSprite;
std::vector<Sprites::Ptr> Sprites::solidSprites;
Int Sprites::numSolidSprites = 0;
Sprites::Ptr Sprites::nullSprite = [] {
    auto placeholder = std::make_shared<GameObject>();
    placeholder->canBeHit = false;
    return placeholder;
}();

namespace {

// Whether a full table, and a refused add, have been traced since the level
// started: each is traced once per level, not once per object that asks.
bool fullTraced = false;
bool refusalTraced = false;

}  // namespace

// ---------------------------------------------------------------- the table

void Sprites::start() {
    TRACE("Sprites.start()");
    fullTraced = false;
    refusalTraced = false;
    prevSprite = nullptr;
    // Walks in progress must take their copy before the list is emptied.
    hittableListChanging();
    spriteCanBeHit.clear();
    nullSprite = std::make_shared<GameObject>();
    nullSprite->canBeHit = false;
    for (Int i = 0; i < MAX_SPRITES; ++i) clear(i);
    player = nullptr;
}

void Sprites::clearAll() {
    for (Int i = 0; i < MAX_SPRITES; ++i) clear(i);
    player = nullptr;
    // Nothing of the level may stay referenced from the table's statics.
    prevSprite = nullptr;
    solidSprites.clear();
    numSolidSprites = 0;
    LevelStatics::resetAll();
}

// Empties a slot; an index outside the table is ignored. The object leaves the hittable list
// first, then runs its own clear while the slot still holds it, and only then is the slot set to
// null and free for a newcomer.
void Sprites::clear(Int index) {
    if (index < 0 || index >= MAX_SPRITES) return;
    // Our own reference keeps the object alive while its clear runs.
    Ptr object = sprite[static_cast<std::size_t>(index)];
    if (object) {
        removeHittable(object.get());
        object->clear();
    }
    sprite.set(static_cast<std::size_t>(index), nullptr);
}

void Sprites::update() {
    for (Int i = 0; i < MAX_SPRITES; ++i) {
        // Read afresh at each slot, so objects added during the pass count: when the object in
        // slot 10 adds one in slot 12, that one is updated in this pass, while one put in slot 3
        // waits for the next.
        GameObject* object = sprite[static_cast<std::size_t>(i)].get();
        if (!object) continue;
        // An object marked for clearing during one update stays in its slot until the pass next
        // reaches it, and is then cleared instead of updated.
        if (object->state == STATE_ABOUT_TO_BE_CLEARED) {
            clear(i);
        } else {
            const SlotTable::Keep keep(sprite, static_cast<std::size_t>(i));
            object->update();
        }
    }
}

void Sprites::draw(Int layer, Float r, Float g, Float b) {
    for (std::size_t i = 0; i < sprite.size(); ++i) {
        GameObject* object = sprite[i].get();
        if (!object || object->layer != layer || onScreen(object) != ON_SCREEN) continue;
        // The pointer is copied only for objects that are really drawn, and holds the object
        // should it leave its slot while drawing.
        Ptr keep = sprite[i];
        keep->draw(r, g, b);
    }
}

Int Sprites::onScreen(const GameObject* o) {
    if (o->alwaysOnScreen) return ON_SCREEN;
    Float left = o->x + o->ho + Gfx::alignX(o->alignment, o->frameWidth) - Map::cameraLeft;
    // Touching the edge still counts as on screen on the left: a frame 40 wide with its left side
    // at -40 gives 0 and is kept, at -41 it is off.
    if (left >= Main::STAGE_WIDTH || left + o->frameWidth < 0) return OFF_SCREEN;
    Float top = o->y + o->z + o->vo + Gfx::alignY(o->alignment, o->frameHeight) - Map::cameraTop;
    if (top >= Main::STAGE_HEIGHT || top + o->frameHeight < 0) return OFF_SCREEN;
    return ON_SCREEN;
}

// The slot returned may still be occupied: with a full table an important newcomer gets the lowest
// slot of an object that is not important, and the caller has to clear it. The answer is -1 when a
// newcomer that is not important finds the table full, or when every object in it is important.
Int Sprites::getEmptySlot(bool important) {
    const Int free = sprite.lowestFree();
    if (free != -1) return free;
    // A full table stays full for many calls (every particle of every frame
    // asks): it is traced once per level.
    if (!fullTraced) TRACE("SPRITE MAX OUT OMFG!!111!1!ONE " + std::to_string(Main::ticks));
    fullTraced = true;
    if (!important) return -1;
    return sprite.lowestNotImportant();
}

Sprites::Ptr Sprites::add(const Ptr& object, bool important, bool start, Float x, Float y, Float z) {
    if (!object) return nullptr;
    Int slot = getEmptySlot(important);
    if (slot == -1) {
        if (!refusalTraced) TRACE("  OUT OF SPRITES!");
        refusalTraced = true;
        prevSprite = nullptr;
        return nullptr;
    }
    // A non-important object giving up its slot is cleared properly first, so
    // it leaves the hittable list and every class list it joined.
    if (sprite[static_cast<std::size_t>(slot)]) clear(slot);
    // The object is important exactly when it was last added as important:
    // only objects added as not important give up their slot to a newcomer.
    // The table records it in every slot holding the object.
    sprite.setImportant(*object, important);
    // The table reads `important` from the object as it stores it, so the flag had to be set
    // first.
    sprite.set(static_cast<std::size_t>(slot), object);
    object->index = slot;
    object->x = x;
    object->y = y;
    object->z = z;
    // Slot, index and position are in place by now, so init and start can rely on them.
    object->init();
    if (start) object->start();
    // Set last: when init or start adds further objects, those calls set prevSprite too, and it
    // must end up as the object of this call.
    prevSprite = object;
    return object;
}

// Gives the match in the lowest slot, or null rather than nullSprite when there is none.
Sprites::Ptr Sprites::findByType(Int type) {
    for (const auto& object : sprite) {
        if (object && object->type == type) return object;
    }
    return nullptr;
}

// ------------------------------------------------------- the hittable list

void Sprites::hittableListChanging() {
    // Must be called before the list changes. Each walk saves the entries as they were at the
    // first change; `copied` stops later changes from overwriting that picture.
    for (HittableWalk* walk : hittableWalks) {
        if (walk->copied) continue;
        walk->before = spriteCanBeHit.entries();
        walk->copied = true;
    }
}

void Sprites::addHittable(const Ptr& object) {
    // The index has to match the list before one entry is added to it alone. Recording listNow()
    // at the end then marks the two as equal again; without it the next query would file the whole
    // list anew.
    indexHittableList();
    hittableListChanging();
    spriteCanBeHit.push_back(object);
    if (object) BoxIndex::listJoined(*object, static_cast<std::uint32_t>(spriteCanBeHit.size() - 1));
    if (object) object->team.listed(1);
    indexedList = listNow();
}

// Takes out one entry, so an object listed twice stays listed once. A null object skips the index
// and removes the first empty entry, if there is one.
void Sprites::removeHittable(const GameObject* object) {
    auto& list = spriteCanBeHit;
    indexHittableList();
    // The index knows whether the object is listed, and mostly where: most
    // objects cleared (particles) never were.
    const BoxIndex::Record* record = object ? BoxIndex::find(*object) : nullptr;
    if (object && (!record || record->listEntries == 0)) return;
    auto it = list.end();
    // The recorded position is used only if the list really holds the object there; otherwise the
    // search below finds its first entry.
    if (record && record->listPosition < list.size() && list[record->listPosition].get() == object) {
        it = list.begin() + static_cast<std::ptrdiff_t>(record->listPosition);
    } else {
        it = std::find_if(list.begin(), list.end(), [object](const Ptr& e) { return e.get() == object; });
    }
    if (it == list.end()) return;
    hittableListChanging();
    if (*it) (*it)->team.listed(-1);
    // The entry leaves the index while the list still holds its object.
    BoxIndex::listLeft(it->get(), static_cast<std::uint32_t>(it - list.begin()));
    list.erase(it);
    indexedList = listNow();
}

void Sprites::indexHittableList() {
    // Catches changes to the list that did not go through addHittable or removeHittable; when
    // nothing changed this costs one comparison.
    if (listNow() == indexedList) return;
    // The objects the index held for the list may be gone: it forgets them
    // without looking at them, and files the list's objects anew.
    BoxIndex::listForgotten();
    for (std::size_t i = 0; i < spriteCanBeHit.size(); ++i) {
        if (spriteCanBeHit[i]) BoxIndex::listJoined(*spriteCanBeHit[i], static_cast<std::uint32_t>(i));
    }
    indexedList = listNow();
}

void Sprites::hittableReaching(Float low, Float high, std::size_t from, std::vector<std::uint32_t>& out) {
    indexHittableList();
    BoxIndex::near(low, high, [from, &out](const BoxIndex::Record& record) {
        if (record.listEntries == 0) return;
        if (record.listPosition != BoxIndex::UNKNOWN_POSITION) {
            // A known position stands for the object's single entry, so no search of the list is
            // needed.
            if (record.listPosition >= from) out.push_back(record.listPosition);
            return;
        }
        // An object listed more than once.
        for (std::size_t i = from; i < spriteCanBeHit.size(); ++i) {
            if (spriteCanBeHit[i].get() == record.object) out.push_back(static_cast<std::uint32_t>(i));
        }
    });
    // The index is not asked for any order, so the positions are sorted to let callers go through
    // them in list order.
    std::sort(out.begin(), out.end());
}

const std::vector<std::uint32_t>& Sprites::hittableNotOfTeam(Int team) {
    const OtherTeamsSource now{listNow(), TeamNumber::changes};
    // One list of positions is kept per team asked for. A change to the hittable list or to
    // TeamNumber::changes makes all of them stale together.
    if (!(now == otherTeamsSource)) {
        otherTeams.clear();
        otherTeamsSource = now;
    }
    for (const OtherTeams& kept : otherTeams) {
        if (kept.team == team) return kept.positions;
    }
    OtherTeams made{team, {}};
    for (std::size_t i = 0; i < spriteCanBeHit.size(); ++i) {
        prefetchAhead(spriteCanBeHit, i);
        const GameObject* o = spriteCanBeHit[i].get();
        if (o && o->team != team) made.positions.push_back(static_cast<std::uint32_t>(i));
    }
    // otherTeams is a deque because adding at its end leaves references to earlier elements valid:
    // a caller still walking one team's positions is not disturbed when another team's are made. A
    // reference does end once the lists are dropped above.
    otherTeams.push_back(std::move(made));
    return otherTeams.back().positions;
}

// ------------------------------------------------------------- movement

void Sprites::move(GameObject* o, Int platformDirection) {
    if (o->state == STATE_ABOUT_TO_BE_CLEARED) return;
    o->prev_x = o->x;
    o->prev_y = o->y;
    o->prev_z = o->z;
    o->prev_c = o->c;
    o->prev_r = o->r;
    // The conveyor's push fades by a fifteenth each call, from 15 to 14 for example. It is added
    // to vx for this move only and taken off again at the end, so it does not build up in the
    // object's own speed.
    o->conveyorX += (0 - o->conveyorX) / 15;
    o->vx += o->conveyorX;
    if (platformDirection != 0) platformCheck(o, platformDirection);
    Map::checkForCollision(o);
    // The platform and map checks may have marked the object for clearing, in which case it is not
    // moved.
    if (o->state == STATE_ABOUT_TO_BE_CLEARED) return;

    const bool town = Map::inTown == 1;
    // In water the object covers half the distance, while its velocity stays as it is.
    const Float factor = o->inWater ? 0.5 : 1;
    o->x += o->vx * factor;
    if (town && o->vy > 0 && o->y + (o->alignment == 48 ? (o->height >> 1) : 0) >= 0) {
        // Landing on the ground plane of a top-down place.
        o->y = 0;
        o->verticalCollision(1);
    } else {
        o->y += o->vy * factor;
    }
    o->z += o->vz * factor;

    if (o->gap_check_vdir != 0) {
        // After the move, a gap ahead of an object with gap_check_vdir set is reported as a
        // horizontal collision in its direction of travel, as if it had met a wall.
        if (nextToEmptyH(o, o->gap_check_vdir, o->vx)) o->horizontalCollision(o->vx < 0 ? -1 : 1, true);
    } else if (o->gap_check_hdir != 0 && !o->platform) {
        Float v = town ? o->vz : o->vy;
        if (nextToEmptyV(o, o->gap_check_hdir, v)) o->verticalCollision(v < 0 ? -1 : 1);
    }

    o->c = Map::xToColumn(o->x);
    o->r = Map::yToRow(o->y + o->z);
    o->vx -= o->conveyorX;
}

void Sprites::platformCheck(GameObject* o, Int /*direction*/) {
    // Being carried into a solid tile blocks platforms for a while: the counter runs from 30, so
    // this call and the next 28 return early, and the one after may land again.
    if (o->platform && Map::solid(Map::xToColumn(o->x), Map::yToRow(o->y) - 1)) o->platformTimer = 30;
    // The platform is dropped on each call and has to be found again below, so an object that has
    // walked off the edge loses it.
    o->platform = nullptr;
    Int before = o->platformTimer;
    o->platformTimer -= 1;
    if (before > 1) return;
    if (o->vy < 0) return;
    // Distance from y to the feet: half the height, rounded up, for alignment 48 (13 for a height
    // of 25), and 0 otherwise.
    const Float f = o->alignment == 48 ? std::ceil(o->height / 2.0) : 0;
    const Int count = std::min<Int>(numSolidSprites, static_cast<Int>(solidSprites.size()));
    for (Int i = 0; i < count; ++i) {
        const Ptr& s = solidSprites[static_cast<std::size_t>(i)];
        if (!s || s.get() == o) continue;
        // A solid object pushed into the grid carries nobody.
        Float probeY = s->vy <= 0 ? s->y - 0.3 * s->height : s->y + 0.3 * s->height;
        // The probe lies 0.3 of the height from y in the direction of travel: with y 100 and
        // height 40 it is 88 when rising or still, 112 when falling.
        if (Map::solid(Map::xToColumn(s->x), Map::yToRow(probeY))) continue;
        const Int halfW = s->width >> 1;
        const Int halfH = s->height >> 1;
        if (std::abs(o->x - s->x) < halfW && std::abs(o->y + f - s->y) < halfH) {
            o->platform = s;
            // Sets the feet slightly inside the solid object, so that the overlap test finds it
            // again on the next call. With s->y 200, halfH 16 and f 10, y becomes 182, which puts
            // the feet at 192, 8 below the top edge at 184. With vy -2 it becomes 177.
            o->y = s->vy < 0 ? s->y - f - halfH + 5 + s->vy : s->y - f - halfH + 8;
            o->verticalCollision(1);
            o->x += s->vx;
            break;
        }
    }
}

bool Sprites::probeTouchesSolidObject(Float px, Float py) {
    // Borrows nullSprite as a one-pixel object, overwriting its position and size, so neither may
    // be relied on after a probe.
    GameObject* probe = nullSprite.get();
    probe->x = px;
    probe->y = py;
    probe->width = 1;
    probe->height = 1;
    const Int count = std::min<Int>(numSolidSprites, static_cast<Int>(solidSprites.size()));
    for (Int i = 0; i < count; ++i) {
        const Ptr& s = solidSprites[static_cast<std::size_t>(i)];
        if (s && areColliding(probe, s.get())) return true;
    }
    return false;
}

bool Sprites::nextToEmptyH(GameObject* o, Int direction, Float velocity) {
    const bool b = (o->alignment & Gfx::VCENTRE) != 0;
    const Int d = velocity < 0 ? -1 : 1;
    const Float px = o->x + d * (o->width >> 1) + velocity;
    // Looks just past the box on the side `direction` names: with y 50, height 30 and centred, the
    // point is 66, 1 below the bottom edge, or 32 for a direction of 0 or less, 3 above the top
    // edge.
    const Float py = o->y + (b ? (o->height >> 1) : 0) + (direction > 0 ? 1 : -o->height - 3);
    if (probeTouchesSolidObject(px, py)) return false;
    return !Map::solid(Map::xToColumn(px), Map::yToRow(py));
}

bool Sprites::nextToEmptyV(GameObject* o, Int direction, Float velocity) {
    const bool b = (o->alignment & Gfx::VCENTRE) != 0;
    const Float px = o->x + direction * ((o->width >> 1) + 2);
    // Starts from the edge that leads the movement: with y 50, height 30 and centred, a velocity
    // of 4 probes 69, and -4 probes 31.
    const Float py = o->y + (b ? (o->height >> 1) : 0) + velocity - (velocity < 0 ? o->height : 0);
    if (probeTouchesSolidObject(px, py)) return false;
    return !Map::solid(Map::xToColumn(px), Map::yToRow(py));
}

bool Sprites::onGround(const GameObject* o, Int direction) {
    if (o->platform) return true;
    if (Map::inTown == 1 && o->y == 0) return true;
    const bool b = (o->alignment & Gfx::VCENTRE) != 0;
    // Probes 2 below the feet, or 1 above the head for a negative direction. The row is then
    // tested at the centre and both sides, so an object with one side over a ledge still stands.
    const Float py = static_cast<Float>(toInt(o->y)) + (direction >= 0 ? 2 : -o->height - 1) + (b ? (o->height >> 1) : 0);
    const Int row = Map::yToRow(py);
    const Int half = o->width >> 1;
    return Map::solid(Map::xToColumn(o->x), row) || Map::solid(Map::xToColumn(o->x - half), row) ||
           Map::solid(Map::xToColumn(o->x + half), row);
}

// ------------------------------------------------------------- queries

Sprites::Ptr Sprites::getTarget(const GameObject* o, Float range) {
    // Stays nullSprite when nobody is nearer than `range`. The comparison is strict, so an object
    // exactly at `range` is not taken, and of two equally near the earlier in the list wins.
    Ptr best = nullSprite;
    Float d = range;
    // Only the objects of other teams can be a target.
    for (std::uint32_t i : hittableNotOfTeam(o->team)) {
        const Ptr& c = spriteCanBeHit[i];
        if (!c || !c->canBeHit || c->team == o->team || c == nullSprite || c->state == STATE_ABOUT_TO_BE_CLEARED) {
            continue;
        }
        Float distance = Utils::distanceBetweenPoints(o->x, o->y, c->x, c->y);
        if (distance < d) {
            best = c;
            d = distance;
        }
    }
    return best;
}

Sprites::Ptr Sprites::collideWithEnemy(const GameObject* o, bool useVelocity, bool includeOptional) {
    const Box box(*o, useVelocity);
    auto enemy = [o, &box, includeOptional](const Ptr& e) {
        // The box first (it turns away a missing object): nearly every object
        // fails it on its first axis.
        if (!box.touches(e.get()) || e->team == o->team || e->hp <= 0) return false;
        // With includeOptional, an object whose canBeHit is off still counts if it has
        // includeInCollissionOptional set.
        return e->canBeHit || (includeOptional && e->includeInCollissionOptional);
    };
    const std::vector<std::uint32_t>& foes = hittableNotOfTeam(o->team);
    // Few foes are walked one by one: that costs less than asking the index.
    if (foes.size() <= FEW_FOES) {
        for (std::uint32_t i : foes) {
            if (enemy(spriteCanBeHit[i])) return spriteCanBeHit[i];
        }
        return nullSprite;
    }
    const std::size_t i = firstHittableTouching(box, 0, enemy);
    // A position at or past the end of the list means that nothing was touched.
    return i < spriteCanBeHit.size() ? spriteCanBeHit[i] : nullSprite;
}

Sprites::Ptr Sprites::pointCollideWithSprite(Float x, Float y, Int team, bool useVelocity) {
    GameObject* probe = nullSprite.get();
    for (const Ptr& e : spriteCanBeHit) {
        if (!e) continue;
        probe->x = x;
        probe->y = y;
        probe->width = 1;
        probe->height = 1;
        // The first match in list order is returned, not the nearest.
        if (e->team != team && areColliding(probe, e.get(), useVelocity) && e->hp > 0) return e;
    }
    return nullSprite;
}

bool Sprites::collidingWithRect(const GameObject* o, Int x, Int y, Int width, Int height, Int alignment) {
    // Both rectangles are turned into top-left corners first, each by its own alignment, as x and
    // y may name a centre or an edge.
    Int left = toInt(o->x + Gfx::alignX(o->alignment, o->width));
    Int top = toInt(o->y + Gfx::alignY(o->alignment, o->height));
    return Utils::rectanglesIntersect(left, top, o->width, o->height, x + Gfx::alignX(alignment, width),
                                      y + Gfx::alignY(alignment, height), width, height);
}

bool Sprites::rectCollidingWithCanBeHitSprites(Float x, Float y, Int width, Int height, Int alignment) {
    Int rectLeft = toInt(x + Gfx::alignX(alignment, width));
    Int rectTop = toInt(y + Gfx::alignY(alignment, height));
    for (const Ptr& e : spriteCanBeHit) {
        if (!e) continue;
        Int left = toInt(e->x + Gfx::alignX(e->alignment, e->width));
        Int top = toInt(e->y + Gfx::alignY(e->alignment, e->height));
        // Everything listed counts here, whatever its team or hp.
        if (Utils::rectanglesIntersect(left, top, e->width, e->height, rectLeft, rectTop, width, height)) return true;
    }
    return false;
}

std::vector<Sprites::Ptr> Sprites::getEnemies(const GameObject* o) {
    std::vector<Ptr> enemies;
    for (const Ptr& e : spriteCanBeHit) {
        // The result holds its own pointers, so a caller may change the hittable list while going
        // through it.
        if (e && e->team != o->team) enemies.push_back(e);
    }
    return enemies;
}

// Steps along the line from (x1, y1) to (x2, y2) and answers whether a point of it falls within s,
// using half the player's width and half the height of s as reach. A maxDistance of -1 means no
// limit.
bool Sprites::canSeePlayer(const GameObject* s, Float x1, Float y1, Float x2, Float y2, Int maxDistance) {
    // The line is as wide as the first player; without one nothing is seen.
    if (!player || !s) return false;
    Float d = std::ceil(Utils::distanceBetweenPoints(x1, y1, x2, y2));
    // d was rounded up, so a distance of 100.2 counts as 101 and fails a limit of 100.
    if (maxDistance != -1 && d > maxDistance) return false;
    Int n = toInt(std::ceil(Map::LINE_OF_SIGHT_STEPS * d / Map::TILE_SIZE));
    // Both ends at the same point give no steps, and would otherwise divide by zero below.
    if (n <= 0) return false;
    const Float xstep = (x2 - x1) / n;
    const Float ystep = (y2 - y1) / n;
    const Int halfWidth = player->width / 2;
    const Int halfHeight = s->height / 2;
    // The points run from the start to one step short of (x2, y2), which is itself not tested.
    for (Int i = 0; i < n; ++i) {
        Float px = x1 + i * xstep;
        Float py = y1 + i * ystep;
        if (std::abs(s->x - px) < halfWidth && std::abs(s->y - halfHeight - py) < halfHeight) return true;
    }
    return false;
}

void Sprites::applyForce(GameObject* o, Float angle, Float force, Float spread) {
    if (!o) return;
    if (spread > 0) angle += Utils::randomOffset(spread);
    // Replaces the velocity rather than adding to it, and points it against the angle: angle 0
    // with force 5 gives vx -5.
    o->vx = -std::cos(angle) * force;
    o->vy = -std::sin(angle) * force;
}

Float Sprites::angleBetween(const GameObject* a, const GameObject* b) {
    return Utils::angleBetweenPoints(a->x, a->y, b->x, b->y);
}
