#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "graphics/Gfx.h"
#include "platform/Numbers.h"
#include "world/GameObject.h"
#include "world/HittableList.h"
#include "world/SlotTable.h"

class Bitmap;

// The process-wide table of the current level's world objects (3072 slots
// scanned in slot order), the shared vocabulary of state codes, teams and
// attack types, the object factory by type id, the movement step and the
// collision and targeting queries. Statics only.
//
// Queries take the objects they look at as plain pointers (they keep no
// reference); objects are stored and returned as shared_ptr.
class Sprites {
public:
    using Ptr = std::shared_ptr<GameObject>;

    static constexpr Int MAX_SPRITES = 3072;
    static constexpr Int OFF_SCREEN = -1;
    static constexpr Int ON_SCREEN = 1;

    static constexpr Int TEAM_KILL_ALL = -2;
    static constexpr Int TEAM_ENEMIES = -1;

    static constexpr Int ATTACK_NORMAL = 0;
    static constexpr Int ATTACK_UP_THRUST = 1;
    static constexpr Int ATTACK_KNOCK_BACK = 2;
    static constexpr Int ATTACK_NO_REACTION = 3;

    static constexpr Int STATE_ABOUT_TO_BE_CLEARED = -2;
    static constexpr Int STATE_INACTIVE = -1;
    static constexpr Int STATE_IDLE = 0;
    static constexpr Int STATE_ACTIVE = 1;
    static constexpr Int STATE_MOVING = 2;
    static constexpr Int STATE_DUCKING = 3;
    static constexpr Int STATE_JUMPING = 4;
    static constexpr Int STATE_ATTACKING = 5;
    static constexpr Int STATE_ON = 6;
    static constexpr Int STATE_OFF = 7;
    static constexpr Int STATE_LEDGE_GRAB = 8;
    static constexpr Int STATE_WALL_SLIDE = 9;
    static constexpr Int STATE_WALL_JUMP = 10;
    static constexpr Int STATE_THROWN = 11;
    static constexpr Int STATE_IN_WALL = 12;
    static constexpr Int STATE_RETURN = 13;
    static constexpr Int STATE_DASH = 14;
    static constexpr Int STATE_DOWNWARD_STRIKE = 15;
    static constexpr Int STATE_SLIDE = 16;
    static constexpr Int STATE_SWING = 17;
    static constexpr Int STATE_LEDGE_CLIMB = 18;
    static constexpr Int STATE_ACTIVATE_SWITCH = 19;
    static constexpr Int STATE_GRAPPLE = 20;
    static constexpr Int STATE_UPWARD_STRIKE = 21;
    static constexpr Int STATE_CEILING_GRINDING = 22;
    static constexpr Int STATE_SHIELD_SLIDE_FLOOR = 23;
    static constexpr Int STATE_CANNON = 24;
    static constexpr Int STATE_GRINDING = 25;
    static constexpr Int STATE_TELEPORTING = 26;
    static constexpr Int STATE_PATROLLING = 27;
    static constexpr Int STATE_CHASING = 28;
    static constexpr Int STATE_COMBAT_MODE = 29;
    static constexpr Int STATE_ANTICIPATION = 30;
    static constexpr Int STATE_AWAIT_COMBAT = 31;
    static constexpr Int STATE_DAZED = 32;
    static constexpr Int STATE_THROWN_BACK = 33;
    static constexpr Int STATE_RECOVER = 34;
    static constexpr Int STATE_INVENTORY = 35;
    static constexpr Int STATE_PANIC = 36;
    static constexpr Int STATE_LEVEL_COMPLETED = 37;
    static constexpr Int STATE_OUT_OF_GAME = 38;
    static constexpr Int STATE_ENTER_LEVEL = 39;
    static constexpr Int STATE_ITEM_GET = 40;
    static constexpr Int STATE_LEVEL_EXIT = 41;
    static constexpr Int STATE_DODGE = 42;
    static constexpr Int STATE_GIRAFFECOPTER = 43;
    static constexpr Int STATE_ZIP_LINE = 44;
    static constexpr Int STATE_IN_CONVERSATION = 45;
    static constexpr Int STATE_ENTER_TOWN = 46;
    static constexpr Int STATE_EXIT_TOWN = 47;
    static constexpr Int STATE_REMOTE_CONTROL = 48;
    static constexpr Int STATE_AWAIT_CAMERA = 49;
    static constexpr Int STATE_LEVEL_UP = 50;
    static constexpr Int STATE_SWIMMING = 51;
    static constexpr Int STATE_VINE = 52;
    static constexpr Int STATE_EATEN = 53;
    static constexpr Int STATE_EATEN_ANTICIPATION = 54;
    static constexpr Int STATE_WAIT_TO_RESPAWN = 55;
    static constexpr Int STATE_ATTACK_1 = 56;
    static constexpr Int STATE_ATTACK_2 = 57;
    static constexpr Int STATE_ATTACK_3 = 58;
    static constexpr Int STATE_VULNERABLE = 59;
    static constexpr Int STATE_VULNERABLE_RECOVERY = 60;
    static constexpr Int STATE_TAUNT = 61;
    static constexpr Int STATE_TAUNT_ANGRY = 62;
    static constexpr Int STATE_DEFEATED = 63;
    static constexpr Int STATE_CAPTURED = 64;
    static constexpr Int STATE_GOT_GIRAFFE = 65;
    static constexpr Int STATE_GOT_GIRAFFE_RETURN = 66;
    static constexpr Int STATE_STAY_DOWN = 67;
    static constexpr Int STATE_GET_HAT = 68;
    static constexpr Int STATE_TRAVEL_WATER = 69;
    static constexpr Int STATE_LOST = 70;
    static constexpr Int STATE_ATTACK_4 = 71;
    static constexpr Int STATE_RETREAT = 72;
    static constexpr Int STATE_PLAYER_TOWN_WALK_TO = 73;
    static constexpr Int STATE_ENTER_WHALE = 74;
    static constexpr Int STATE_EXIT_WHALE = 75;

    // Object type ids of the level files.
    static constexpr Int NONE = 0;
    static constexpr Int ENTRANCE = 1;
    static constexpr Int EXIT = 2;
    static constexpr Int PURPLE_BLOB = 3;
    static constexpr Int PURPLE_MONSTER = 4;
    static constexpr Int COIN = 5;
    static constexpr Int PATROL_FLY = 6;
    static constexpr Int FLYING_JELLY_BOMB = 7;
    static constexpr Int HOT_DOG = 8;
    static constexpr Int SWITCH = 9;
    static constexpr Int SWITCH_SMASHABLE = 10;
    static constexpr Int SAW = 11;
    static constexpr Int DOOR = 12;
    static constexpr Int TOASTER = 13;
    static constexpr Int COLLECTIBLE = 14;
    static constexpr Int BLUE_GHOST = 15;
    static constexpr Int BREAK_BLOCK = 16;
    static constexpr Int WATER = 17;
    static constexpr Int GRAPPLE_POINT = 18;
    static constexpr Int SPIKE = 19;
    static constexpr Int RUBY_EXIT = 20;
    static constexpr Int CHEST_ENEMY = 21;
    static constexpr Int CHEST = 22;
    static constexpr Int CRITTER_RABBIT = 23;
    static constexpr Int ENEMY1 = 24;
    static constexpr Int FATHER = 25;
    static constexpr Int TOWN_FOLK = 26;
    static constexpr Int JELLY_BOMB = 27;
    static constexpr Int ENEMY2 = 28;
    static constexpr Int CRITTER_SQUIRREL = 29;
    static constexpr Int CRITTER_DOVE = 30;
    static constexpr Int CRITTER_BEE = 31;
    static constexpr Int EXPLOSIVE_BLOCK = 32;
    static constexpr Int WALL_CRAB = 33;
    static constexpr Int ZIP_LINE = 34;
    static constexpr Int MOVING_PLATFORM = 35;
    static constexpr Int PIRATE_PROJECTILE = 36;
    static constexpr Int PIRATE_MEDIC = 37;
    static constexpr Int HOT_DOG_CANNON = 38;
    static constexpr Int ENEMY_PIRATE_SMALL = 39;
    static constexpr Int ENEMY_PIRATE_LARGE = 40;
    static constexpr Int CAT_KEY = 41;
    static constexpr Int CAT_KEY_BASKET = 42;
    static constexpr Int SHOP_KEEPER = 43;
    static constexpr Int REMOTE_CONTROL = 44;
    static constexpr Int REMOTE_CONTROL_CONSOLE = 45;
    static constexpr Int REMOTE_CONTROL_SWITCH = 46;
    static constexpr Int MOVE_BLOCK = 47;
    static constexpr Int SWINGING_AXE = 48;
    static constexpr Int LASER_BLOCK = 50;
    static constexpr Int FOUR_DOOR = 51;
    static constexpr Int ARMADILLO = 52;
    static constexpr Int INK_SPRAYER = 53;
    static constexpr Int DEATH_BLOCK = 54;
    static constexpr Int INK_TURRET = 55;
    static constexpr Int SLIME = 56;
    static constexpr Int ENEMY_DINOSAUR_SMALL = 57;
    static constexpr Int ENEMY_DINOSAUR_LARGE = 58;
    static constexpr Int BARREL_THROWER = 59;
    static constexpr Int FLYING_PROJECTILE_ENEMY = 60;
    static constexpr Int POUNCER = 61;
    static constexpr Int PATROLLING_FISH = 62;
    static constexpr Int VINE = 63;
    static constexpr Int UNDERWATER_HOOP = 64;
    static constexpr Int PRESSURE_PAD = 65;
    static constexpr Int PUFFER_FISH = 66;
    static constexpr Int SIMON_SAYS = 67;
    static constexpr Int COLOUR_LINK_RED = 68;
    static constexpr Int COLOUR_LINK_BLUE = 69;
    static constexpr Int COLOUR_LINK_GREEN = 70;
    static constexpr Int FLYING_SWINGING_AXE = 71;
    static constexpr Int CONVEYOR_BELT = 72;
    static constexpr Int TRAMPOLINE = 73;
    static constexpr Int HUNGRY_ENEMY = 74;
    static constexpr Int CAMERA = 75;
    static constexpr Int SHIELD_GENERATOR = 76;
    static constexpr Int RED_JELLY_FISH = 77;
    static constexpr Int ENEMY_CRAB_BIG = 78;
    static constexpr Int ENEMY_CRAB_SMALL = 79;
    static constexpr Int RIG_OBJECT = 80;
    static constexpr Int QUEST_RESCUE = 81;
    static constexpr Int ENEMY_MOON_SMALL = 82;
    static constexpr Int ENEMY_MOON_LARGE = 83;
    static constexpr Int QUEST_ASSASSINATE = 84;
    static constexpr Int NPC_TALK = 85;
    static constexpr Int ARENA_DIRECTOR = 87;
    static constexpr Int ARENA_SPAWNER = 88;
    static constexpr Int PLATFORM = 89;
    static constexpr Int PATH_FINDER = 90;
    static constexpr Int PATH_NODE = 91;
    static constexpr Int TOWN_ENTRANCE = 92;
    static constexpr Int PLAYER_MAP = 93;
    static constexpr Int MAP_LOCATION = 94;
    static constexpr Int TEST_DUMMY = 95;
    static constexpr Int GENERIC_GAME_OBJECT = 96;
    static constexpr Int TILE_DECORATION = 97;
    static constexpr Int ARENA_ENTRANCE = 98;
    static constexpr Int SCENERY_0 = 100;
    static constexpr Int LAST_SCENERY = 300;
    static constexpr Int NUM_SCENERY = 200;

    // The table's slots; stores go through SlotTable::set (add and clear do).
    static SlotTable sprite;
    static HittableList spriteCanBeHit;
    static Ptr player;
    static Ptr prevSprite;
    static std::vector<Ptr> solidSprites;
    static Int numSolidSprites;
    static Ptr nullSprite;

    // The table.
    static void start();
    // Clears every slot, then resets the static instance lists and
    // singletons of the level's classes (LevelStatics).
    static void clearAll();
    static void clear(Int index);
    static void update();
    static void draw(Int layer, Float r = 1, Float g = 1, Float b = 1);
    static Int onScreen(const GameObject* object);
    static Int getEmptySlot(bool important);
    // Stores the object in the first free slot and records `important` in
    // the object; when the table is full an important object takes the slot
    // of the lowest object added as not important. Nothing when no slot is
    // found.
    static Ptr add(const Ptr& object, bool important = true, bool start = false, Float x = 0, Float y = 0, Float z = 0);
    static Ptr findByType(Int type);

    // The factory: a new object of the class of a type id (not initialised,
    // not started), or null for an id without a class. An id without a class
    // is traced, as level data should hold none; `traceUnknown` false is for
    // callers that probe a range of ids (the editor's templates).
    static Ptr getGameObjectByType(Int type, bool traceUnknown = true);
    // The editor palette: a 33-pixel cell per entry with the bottom-centre
    // 32 by 32 square of the object's editor frame.
    static std::shared_ptr<Bitmap> createPalette(const std::vector<Int>& entries, Int columns);

    // Movement: one step against the grid and the solid objects.
    static void move(GameObject* object, Int platformDirection = 0);
    static void platformCheck(GameObject* object, Int direction);
    static bool nextToEmptyH(GameObject* object, Int direction, Float velocity);
    static bool nextToEmptyV(GameObject* object, Int direction, Float velocity);
    static bool onGround(const GameObject* object, Int direction = 1);

    // Targeting and collision queries over the hittable list.
    static Ptr getTarget(const GameObject* object, Float range = 500);
    static bool areColliding(const GameObject* a, const GameObject* b, bool useVelocity = false);
    // One object's box as areColliding sees it, taken once for a scan that
    // tests it against many objects; take it again once something may have
    // moved the object.
    class Box;
    // The first object of the hittable list (in its order) that touches the
    // object's box, is of another team, has health left and can be hit (or,
    // with includeOptional, is included in collisions); nullSprite if none.
    static Ptr collideWithEnemy(const GameObject* object, bool useVelocity = false, bool includeOptional = false);
    static Ptr pointCollideWithSprite(Float x, Float y, Int team, bool useVelocity = false);
    static bool collidingWithRect(const GameObject* object, Int x, Int y, Int width, Int height, Int alignment);
    static bool rectCollidingWithCanBeHitSprites(Float x, Float y, Int width, Int height, Int alignment);
    static std::vector<Ptr> getEnemies(const GameObject* object);
    static bool canSeePlayer(const GameObject* object, Float x1, Float y1, Float x2, Float y2, Int maxDistance = -1);
    static void applyForce(GameObject* object, Float angle, Float force, Float spread);
    static Float angleBetween(const GameObject* a, const GameObject* b);
    static Int getRandomFrame() { return 0; }

    // Walks a list of objects (the hittable list, a class's instance list)
    // in order as a copy of it taken now would hold them, and runs `act` on
    // each entry that `test` accepts; `act` returns true to end the walk.
    // An act may add objects (they are not visited) or clear some (they
    // still are). `test` only reads: until the first act nothing changes, so
    // the list is walked in place. After it, another list is copied from the
    // entry acted on; the hittable list is walked on in place too, and only
    // copied, as it stood, by the first change made to it while the walk
    // runs (see HittableWalk), which is rare.
    template <class List, class Test, class Act>
    static void forEachAsCopied(const List& list, Test test, Act act) {
        const std::size_t n = list.size();
        std::size_t i = 0;
        for (; i < n; ++i) {
            prefetchAhead(list, i);
            if (test(list[i])) break;
        }
        actFrom(list, i, n, test, act);
    }

    // The first position from `from` on of the hittable list whose entry
    // `test` accepts, or the list's size, for a `test` that turns away every
    // object that does not touch `box` (Box::touches): only the entries of
    // the objects that the box index finds near the box are tested. `test`
    // only reads.
    template <class Test>
    static std::size_t firstHittableTouching(const Box& box, std::size_t from, Test test);

    // forEachAsCopied over the hittable list for a test that turns away
    // every object that does not touch `box`, as firstHittableTouching. An
    // act may change `box` (its owner moved): the entries after are looked
    // for where the box then lies.
    template <class Test, class Act>
    static void forEachHittableTouching(const Box& box, Test test, Act act);

    // forEachHittableTouching for a test that also turns away every object
    // of team `ownTeam`. When the list holds few objects of other teams
    // (FEW_FOES), those are walked: that costs less than asking the index.
    template <class Test, class Act>
    static void forEachFoeTouching(const Box& box, Int ownTeam, Test test, Act act);
    static constexpr std::size_t FEW_FOES = 48;

    // forEachAsCopied over the hittable list for a test that turns away
    // every missing object and every object of team `ownTeam`: only the
    // entries of other teams are read.
    template <class Test, class Act>
    static void forEachHittableOfOtherTeams(Int ownTeam, Test test, Act act) {
        const HittableList& list = spriteCanBeHit;
        const std::vector<std::uint32_t>& others = hittableNotOfTeam(ownTeam);
        std::size_t i = list.size();
        for (std::uint32_t at : others) {
            if (test(list[at])) {
                i = at;
                break;
            }
        }
        actFrom(list, i, list.size(), test, act);
    }

    // The positions in the hittable list, in order, of its objects of every
    // team but `team`. Kept from one call to the next until the list, or the
    // team of an object in it, changes: most scans are made by objects of a
    // few teams over a list that holds few objects of other teams. The list
    // returned stays where it is, unchanged, until then: queries for other
    // teams in between add lists of their own beside it.
    static const std::vector<std::uint32_t>& hittableNotOfTeam(Int team);
    struct OtherTeams {
        Int team;
        std::vector<std::uint32_t> positions;
    };
    // A deque: adding a team's list moves none of the others.
    static std::deque<OtherTeams> otherTeams;
    // The hittable list as something kept from it last saw it: the stamp
    // of its last write, which every write renews.
    struct ListSeen {
        std::uint64_t stamp = 0;
        bool operator==(const ListSeen&) const = default;
    };
    static ListSeen listNow() { return {spriteCanBeHit.stamp()}; }
    // What otherTeams was taken from: the list and the teams' changes.
    struct OtherTeamsSource {
        ListSeen list;
        std::uint64_t teamChanges = 0;
        bool operator==(const OtherTeamsSource&) const = default;
    };
    static OtherTeamsSource otherTeamsSource;

    // Runs forEachAsCopied's acts from the entry at `i` that its test
    // accepted, to `n`, the list's size when the walk began.
    template <class List, class Test, class Act>
    static void actFrom(const List& list, std::size_t i, std::size_t n, Test& test, Act& act) {
        if (i >= n) return;
        if constexpr (std::is_same_v<List, HittableList>) {
            if (&list == &spriteCanBeHit) {
                HittableWalk walk;
                for (std::size_t k = i; k < n; ++k) {
                    const std::vector<Ptr>& from = walk.copied ? walk.before : list.entries();
                    if (k != i && !test(from[k])) continue;
                    // The act may change the list: it gets a reference of its own.
                    const Ptr entry = from[k];
                    if (act(entry)) return;
                }
                return;
            }
        }
        const std::vector<typename List::value_type> rest(list.begin() + static_cast<std::ptrdiff_t>(i),
                                                          list.begin() + static_cast<std::ptrdiff_t>(n));
        if (act(rest[0])) return;
        for (std::size_t k = 1; k < rest.size(); ++k) {
            if (test(rest[k]) && act(rest[k])) return;
        }
    }

    // Adds an object to the hittable list and takes one out of it (when it
    // is there). Every change of the list goes through these (or start),
    // so the walks under way keep the list as it stood.
    static void addHittable(const Ptr& object);
    static void removeHittable(const GameObject* object);

    // Asks the processor for the object a few entries ahead of a walk over
    // a list of objects: the walks that test every object they pass then
    // wait on several memory reads at once, not on one after another.
    template <class List>
    static void prefetchAhead(const List& list, std::size_t i) {
        constexpr std::size_t AHEAD = 16;
        if (i + AHEAD < list.size()) __builtin_prefetch(list[i + AHEAD].get());
    }

private:
    // An object's extent along one axis as areColliding compares it: the box
    // aligned by `alignment`, 30 pixels deep, moved by the velocity when asked.
    struct Span {
        Float low, high;
        bool overlaps(const Span& other) const { return low < other.high && other.low < high; }
    };
    static Span spanX(const GameObject& o, bool useVelocity) {
        Float low = o.x + Gfx::alignX(o.alignment, o.width);
        if (useVelocity) low += o.vx;
        return {low, low + o.width};
    }
    static Span spanY(const GameObject& o, bool useVelocity) {
        Float low = o.y + Gfx::alignY(o.alignment, o.height);
        if (useVelocity) low += o.vy;
        return {low, low + o.height};
    }
    static Span spanZ(const GameObject& o, bool useVelocity) {
        Float low = o.z + Gfx::alignY(o.alignment, 30);
        if (useVelocity) low += o.vz;
        return {low, low + 30};
    }

    static bool probeTouchesSolidObject(Float px, Float py);

    // The positions in the hittable list, ascending and from `from` on, of
    // the entries whose object the box index finds near [low, high).
    static void hittableReaching(Float low, Float high, std::size_t from, std::vector<std::uint32_t>& out);
    // Brings the box index's view of the hittable list in step with the
    // list: every change made through addHittable and removeHittable is
    // passed on as it happens; any other (the list cleared or assigned, as
    // start and tests do) is found here, and the list is filed anew.
    static void indexHittableList();
    // The list as the index last saw it.
    static ListSeen indexedList;

    // A walk of forEachAsCopied over the hittable list, from its first act
    // to its end. Before the list changes, every walk under way that has no
    // copy yet gets one of the list as it stood, and walks on in the copy.
    struct HittableWalk {
        std::vector<Ptr> before;
        bool copied = false;
        HittableWalk() { hittableWalks.push_back(this); }
        ~HittableWalk() { hittableWalks.pop_back(); }
        HittableWalk(const HittableWalk&) = delete;
        HittableWalk& operator=(const HittableWalk&) = delete;
    };
    // The walks under way, innermost last.
    static std::vector<HittableWalk*> hittableWalks;
    static void hittableListChanging();
};

class Sprites::Box {
public:
    Box(const GameObject& owner, bool useVelocity)
        : owner_(&owner),
          useVelocity_(useVelocity),
          x_(spanX(owner, useVelocity)),
          y_(spanY(owner, useVelocity)),
          z_(spanZ(owner, useVelocity)) {}

    // areColliding(owner, other, useVelocity).
    bool touches(const GameObject* other) const {
        if (!other || other == owner_) return false;
        return x_.overlaps(spanX(*other, useVelocity_)) && y_.overlaps(spanY(*other, useVelocity_)) &&
               z_.overlaps(spanZ(*other, useVelocity_));
    }
    // The box along x.
    Float left() const { return x_.low; }
    Float right() const { return x_.high; }

private:
    const GameObject* owner_;
    bool useVelocity_;
    Span x_, y_, z_;
};

template <class Test>
std::size_t Sprites::firstHittableTouching(const Box& box, std::size_t from, Test test) {
    const std::size_t n = spriteCanBeHit.size();
    BoxIndex::Found found;
    hittableReaching(box.left(), box.right(), from, found.list());
    for (std::uint32_t i : found.list()) {
        if (test(spriteCanBeHit[i])) return i;
    }
    return n;
}

template <class Test, class Act>
void Sprites::forEachHittableTouching(const Box& box, Test test, Act act) {
    const std::size_t n = spriteCanBeHit.size();
    std::size_t i = firstHittableTouching(box, 0, test);
    if (i >= n) return;
    HittableWalk walk;
    while (i < n) {
        // The act may change the list: it gets a reference of its own.
        const Ptr entry = (walk.copied ? walk.before : spriteCanBeHit.entries())[i];
        if (act(entry)) return;
        if (!walk.copied) {
            // The list is as the walk found it: its positions still hold.
            i = firstHittableTouching(box, i + 1, test);
            continue;
        }
        // The rest of the walk is over the list as it stood.
        for (++i; i < n && !test(walk.before[i]); ++i) {
        }
    }
}

template <class Test, class Act>
void Sprites::forEachFoeTouching(const Box& box, Int ownTeam, Test test, Act act) {
    if (hittableNotOfTeam(ownTeam).size() <= FEW_FOES) {
        forEachHittableOfOtherTeams(ownTeam, test, act);
    } else {
        forEachHittableTouching(box, test, act);
    }
}

// Inline: the scans over the hittable list and the table call it for every
// object they pass. The axes are compared one at a time, x first, so most
// objects (beside or far from the box) cost one axis.
inline bool Sprites::areColliding(const GameObject* a, const GameObject* b, bool useVelocity) {
    if (!a || !b || a == b) return false;
    return spanX(*a, useVelocity).overlaps(spanX(*b, useVelocity)) &&
           spanY(*a, useVelocity).overlaps(spanY(*b, useVelocity)) &&
           spanZ(*a, useVelocity).overlaps(spanZ(*b, useVelocity));
}
