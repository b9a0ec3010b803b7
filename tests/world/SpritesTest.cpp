/*
 * Exercises the sprite table: which slot an added object gets, who is evicted when the table is
 * full, and how the update and draw passes treat what is in it. Small GameObject subclasses record
 * or provoke events, and the tests read the results back from the static members of Sprites, which
 * every test here shares. Loops that need an empty table call Sprites::start() before each case.
 * The later tests compare the table's own answers about free and hittable slots with plain scans
 * of every slot, first for arranged tables and then after each step of a long random run.
 */
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <random>

#include "WorldTestSupport.h"
#include "effects/Water.h"
#include "levelobjects/RemoteControl.h"

namespace {

// Counts its updates and clears.
class Counter : public GameObject {
public:
    int updates = 0;
    int clears = 0;
    void update() override { ++updates; }
    void clear() override {
        ++clears;
        // The base version still runs, so counting does not replace the normal clearing.
        GameObject::clear();
    }
};

class SpritesTest : public WorldTest {
protected:
    // Static, so the lambdas without captures in the case tables below can call it.
    static std::shared_ptr<Counter> counter() { return std::make_shared<Counter>(); }
    // Fills every free slot; the objects are added as important unless told otherwise.
    static void fillTable(bool important = true) {
        while (Sprites::getEmptySlot(false) != -1) Sprites::add(counter(), important);
    }
};

TEST_F(SpritesTest, AddFillsSlotsInOrderAndReusesTheLowestFreeSlot) {
    std::vector<std::shared_ptr<Counter>> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(counter());
        // A successful add hands back the object it was given. The x of object i is 10 * i, so
        // objects[2] stands at 20.
        EXPECT_EQ(Sprites::add(objects.back(), true, false, 10 * i, 20, 30), objects.back());
        EXPECT_EQ(objects.back()->index, i);
    }
    EXPECT_EQ(Sprites::prevSprite, objects[3]);
    EXPECT_DOUBLE_EQ(objects[2]->x, 20);
    EXPECT_DOUBLE_EQ(objects[2]->z, 30);

    // Slots 0, 2 and 3 stay occupied, so the next add must get 1 and not 4.
    Sprites::clear(1);
    EXPECT_EQ(objects[1]->clears, 1);
    EXPECT_EQ(Sprites::sprite[1], nullptr);
    auto again = counter();
    Sprites::add(again);
    EXPECT_EQ(again->index, 1);

    Sprites::clear(-1);  // out of range: ignored
    Sprites::clear(Sprites::MAX_SPRITES);
    EXPECT_EQ(Sprites::sprite.size(), static_cast<std::size_t>(Sprites::MAX_SPRITES));
}

TEST_F(SpritesTest, StartAndAddJoinTheHittableList) {
    auto hittable = counter();
    hittable->canBeHit = true;
    auto optional = counter();
    optional->includeInCollissionOptional = true;
    auto plain = counter();
    Sprites::add(hittable, true, true);
    Sprites::add(optional, true, true);
    Sprites::add(plain, true, true);
    // The list keeps the order of adding. Either flag is enough to get in, and plain, which sets
    // neither, stays out.
    EXPECT_EQ(Sprites::spriteCanBeHit, (std::vector<Sprites::Ptr>{hittable, optional}));
    Sprites::clear(hittable->index);
    EXPECT_EQ(Sprites::spriteCanBeHit, (std::vector<Sprites::Ptr>{optional}));
}

TEST_F(SpritesTest, FullTableRefusesUnimportantObjects) {
    fillTable();
    auto extra = counter();
    EXPECT_EQ(Sprites::add(extra, false), nullptr);
    // A refused add leaves no previous sprite behind, although the fill before it had set one.
    EXPECT_EQ(Sprites::prevSprite, nullptr);
    EXPECT_TRUE(traced("SPRITE MAX OUT OMFG!!111!1!ONE "));
    EXPECT_TRUE(traced("  OUT OF SPRITES!"));
    // Every object is important: an important one is refused as well.
    EXPECT_EQ(Sprites::add(counter(), true), nullptr);
}

// A full table stays full while every frame's objects ask for slots: each
// message is traced once per level, and again in the next level.
TEST_F(SpritesTest, AFullTableIsTracedOncePerLevel) {
    // Counts over the whole trace, which is not emptied between levels. The expected total
    // therefore equals the level number: 1 after the first, 2 after the second.
    auto count = [this](const std::string& text) {
        return std::count_if(traces.begin(), traces.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    for (int level = 1; level <= 2; ++level) {
        Sprites::start();
        fillTable();
        for (int frame = 0; frame < 3; ++frame) {
            // Makes 300 refused adds per level, half of them important, so both kinds of refusal
            // are repeated.
            for (int i = 0; i < 100; ++i) EXPECT_EQ(Sprites::add(counter(), i % 2 == 0), nullptr);
        }
        EXPECT_EQ(count("SPRITE MAX OUT OMFG!!111!1!ONE "), level);
        EXPECT_EQ(count("  OUT OF SPRITES!"), level);
    }
}

TEST_F(SpritesTest, ImportantObjectEvictsTheLowestUnimportantOneCleanly) {
    // Ten important objects take slots 0 to 9, which puts the victim in 10 and the later
    // unimportant one in 11. The rest is filled with important objects, leaving these two as the
    // candidates for eviction.
    for (int i = 0; i < 10; ++i) Sprites::add(counter());
    auto victim = counter();
    victim->canBeHit = true;
    Sprites::add(victim, false, true);
    EXPECT_FALSE(victim->important);
    auto later = counter();
    Sprites::add(later, false);
    fillTable();

    auto newcomer = counter();
    ASSERT_EQ(Sprites::add(newcomer, true), newcomer);
    EXPECT_EQ(newcomer->index, 10);
    EXPECT_EQ(Sprites::sprite[10], newcomer);
    EXPECT_EQ(victim->clears, 1);
    // The victim was the one hittable object, so eviction must take it off this list as well as
    // out of its slot.
    EXPECT_TRUE(Sprites::spriteCanBeHit.empty());
    EXPECT_EQ(later->clears, 0);

    Sprites::update();
    // The test still holds the victim, so the object exists but must no longer be reached by the
    // pass.
    EXPECT_EQ(victim->updates, 0);
    EXPECT_EQ(newcomer->updates, 1);
}

TEST_F(SpritesTest, UpdatePassClearsFinishedObjectsAndRunsTheRest) {
    auto finished = counter();
    auto running = counter();
    Sprites::add(finished);
    Sprites::add(running);
    // The state is looked at before the object's turn: a finished object is cleared and does not
    // get a last update.
    finished->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    Sprites::update();
    EXPECT_EQ(finished->updates, 0);
    EXPECT_EQ(finished->clears, 1);
    EXPECT_EQ(Sprites::sprite[0], nullptr);
    EXPECT_EQ(running->updates, 1);
}

// Adds a new object from its update, then asks to be cleared.
class Spawner : public GameObject {
public:
    // Created along with the spawner, so the test can inspect it after the pass.
    std::shared_ptr<Counter> child = std::make_shared<Counter>();
    void update() override {
        Sprites::add(child);
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
};

TEST_F(SpritesTest, ObjectsAddedDuringThePassRunByTheirSlot) {
    Sprites::add(std::make_shared<Counter>());
    auto spawner = std::make_shared<Spawner>();
    Sprites::add(spawner);
    Sprites::update();
    // The counter holds slot 0 and the spawner 1, so the child lands in 2, ahead of where the pass
    // has got to.
    EXPECT_EQ(spawner->child->index, 2);
    EXPECT_EQ(spawner->child->updates, 1);  // a later slot runs in the same pass
    EXPECT_NE(Sprites::sprite[1], nullptr);  // cleared on the next pass only
    // An empty slot in front of the spawner must not keep the next pass from reaching slot 1.
    Sprites::clear(0);
    Sprites::update();
    EXPECT_EQ(Sprites::sprite[1], nullptr);
}

TEST_F(SpritesTest, DrawPassDrawsOneLayerOfOnScreenObjects) {
    pack->addImage("box0001", 5, 100, 100);
    auto make = [](Float x, Int layer) {
        auto o = std::make_shared<GameObject>();
        o->fileName = "box0001";
        o->layer = layer;
        Sprites::add(o, true, false, x, 500, 0);
        return o;
    };
    auto left = make(100, 3);
    auto right = make(2100, 3);  // frame box entirely right of the stage
    auto other = make(300, 4);
    Sprites::draw(3);
    // One draw is left: the object at 2100 is off the stage and the one at 300 belongs to layer 4.
    ASSERT_EQ(pack->draws.size(), 1u);
    EXPECT_DOUBLE_EQ(pack->draws[0].x, 100);
    right->alwaysOnScreen = true;
    Sprites::draw(3);
    // The draws add up over both calls: one from the first, then two now that the right object
    // counts as on screen wherever it is.
    EXPECT_EQ(pack->draws.size(), 3u);
    (void)other;
}

TEST_F(SpritesTest, OnScreenEdges) {
    pack->addImage("box0001", 5, 100, 100);
    auto o = std::make_shared<GameObject>();
    o->fileName = "box0001";
    // With this alignment x and y are the top-left corner of the 100 by 100 frame. At x = -100 its
    // right edge is at 0 and still counts as on screen, while a left edge at 1920 is already off.
    o->alignment = 9;
    Sprites::add(o, true, false, 0, 0, 0);
    struct Case {
        Float x, y;
        Int expected;
    } cases[] = {
        {-100, 500, Sprites::ON_SCREEN},   // right edge at exactly 0
        {-100.5, 500, Sprites::OFF_SCREEN},
        {1919, 500, Sprites::ON_SCREEN},
        {1920, 500, Sprites::OFF_SCREEN},
        {500, -100, Sprites::ON_SCREEN},
        {500, 1080, Sprites::OFF_SCREEN},
    };
    for (const auto& c : cases) {
        o->x = c.x;
        o->y = c.y;
        EXPECT_EQ(Sprites::onScreen(o.get()), c.expected) << c.x << "," << c.y;
    }
    // The camera is taken off the position: 2000 - 1000 = 1000 lies on the stage, though 2000
    // without the shift would not.
    Map::cameraLeft = 1000;
    o->x = 2000;
    o->y = 500;
    EXPECT_EQ(Sprites::onScreen(o.get()), Sprites::ON_SCREEN);
}

TEST_F(SpritesTest, FindByType) {
    auto a = counter();
    a->type = 12;
    auto b = counter();
    b->type = 12;
    Sprites::add(counter());
    Sprites::add(a);
    Sprites::add(b);
    // Both a in slot 1 and b in slot 2 match, and the lower slot wins.
    EXPECT_EQ(Sprites::findByType(12), a);
    EXPECT_EQ(Sprites::findByType(13), nullptr);
}

TEST_F(SpritesTest, ClearAllEmptiesTheTableAndTheLevelsStaticLists) {
    auto surface = std::make_shared<Water>();
    Sprites::add(surface, true, true);
    RemoteControl::remotecontrols.push_back(std::make_shared<RemoteControl>());
    Sprites::player = surface;
    ASSERT_EQ(Water::waters.size(), 1u);
    std::weak_ptr<GameObject> watch = surface;
    // With the test's own reference gone, the weak pointer expires only if the table, the water
    // list, the player and the previous-sprite pointer have all let go.
    surface.reset();

    Sprites::clearAll();
    EXPECT_TRUE(Water::waters.empty());
    EXPECT_TRUE(RemoteControl::remotecontrols.empty());
    EXPECT_EQ(Sprites::player, nullptr);
    EXPECT_TRUE(watch.expired());
    for (const auto& slot : Sprites::sprite) EXPECT_EQ(slot, nullptr);
}

TEST_F(SpritesTest, StartMakesAFreshPlaceholderAndClearsLeftovers) {
    auto old = counter();
    Sprites::add(old);
    auto placeholder = Sprites::nullSprite;
    Sprites::start();
    EXPECT_EQ(old->clears, 1);
    EXPECT_NE(Sprites::nullSprite, placeholder);
    EXPECT_FALSE(Sprites::nullSprite->canBeHit);
    EXPECT_TRUE(traced("Sprites.start()"));
}

// A walk over the hittable list visits it as it stood at the walk's first
// act, whatever that act (or a walk it starts) adds to the list or clears
// from it, before or after the entry acted on.
TEST_F(SpritesTest, AWalkOverTheHittableListSeesItAsItStoodAtTheFirstAct) {
    enum class Change { None, ClearEarlier, ClearLater, ClearSelfAndAdd, AddOne, InnerWalkClears, EndAtSecond };
    // The two lists hold the expected object numbers in order of visit. The outer walk filters out
    // object 0, so its full course is 1 to 4, and its first act falls on object 1.
    struct Case {
        Change change;
        std::vector<int> outer;
        std::vector<int> inner;
    } cases[] = {
        {Change::None, {1, 2, 3, 4}, {}},
        {Change::ClearEarlier, {1, 2, 3, 4}, {}},
        {Change::ClearLater, {1, 2, 3, 4}, {}},
        {Change::ClearSelfAndAdd, {1, 2, 3, 4}, {}},
        {Change::AddOne, {1, 2, 3, 4}, {}},
        {Change::InnerWalkClears, {1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {Change::EndAtSecond, {1, 2}, {}},
    };
    for (const auto& c : cases) {
        Sprites::start();
        std::vector<Sprites::Ptr> objects;
        for (int i = 0; i < 5; ++i) {
            auto o = counter();
            o->canBeHit = true;
            Sprites::add(o, true, true);
            objects.push_back(o);
        }
        // An object added during a walk is not in objects and would get number 5, so a wrongly
        // visited newcomer shows up in the comparison.
        auto idOf = [&objects](const Sprites::Ptr& o) {
            return static_cast<int>(std::find(objects.begin(), objects.end(), o) - objects.begin());
        };
        auto addHittable = [] {
            auto extra = counter();
            extra->canBeHit = true;
            Sprites::add(extra, true, true);
        };
        std::vector<int> outer;
        std::vector<int> inner;
        auto change = [&](const Sprites::Ptr& acted) {
            switch (c.change) {
                case Change::ClearEarlier: Sprites::clear(objects[0]->index); break;
                case Change::ClearLater: Sprites::clear(objects[3]->index); break;
                case Change::ClearSelfAndAdd:
                    // The lowest free slot is then the one just emptied, so the new object takes
                    // the acted object's place in the table while the outer walk is still running.
                    Sprites::clear(acted->index);
                    addHittable();
                    break;
                case Change::AddOne: addHittable(); break;
                case Change::InnerWalkClears:
                    // This walk accepts every object, including number 0. It clears object 4 at
                    // its first act, yet both walks must still visit 4.
                    Sprites::forEachAsCopied(
                        Sprites::spriteCanBeHit, [](const Sprites::Ptr&) { return true; },
                        [&](const Sprites::Ptr& o) {
                            inner.push_back(idOf(o));
                            if (inner.size() == 1) Sprites::clear(objects[4]->index);
                            // False lets the walk go on; true ends it.
                            return false;
                        });
                    break;
                default: break;
            }
        };
        // Takes the list, a filter and an act, in that order. The act makes the change at its
        // first call, and EndAtSecond returns true at the second, leaving {1, 2}.
        Sprites::forEachAsCopied(
            Sprites::spriteCanBeHit, [&objects](const Sprites::Ptr& o) { return o != objects[0]; },
            [&](const Sprites::Ptr& o) {
                outer.push_back(idOf(o));
                if (outer.size() == 1) change(o);
                return c.change == Change::EndAtSecond && outer.size() == 2;
            });
        EXPECT_EQ(outer, c.outer) << static_cast<int>(c.change);
        EXPECT_EQ(inner, c.inner) << static_cast<int>(c.change);
    }
}

// The slot an object gets, as a walk of the whole table finds it: the lowest
// empty slot; on a full table, for an important object, the lowest slot of
// an object added as not important.
Int slotByScan(bool important) {
    for (std::size_t i = 0; i < Sprites::sprite.size(); ++i) {
        if (!Sprites::sprite[i]) return static_cast<Int>(i);
    }
    if (!important) return -1;
    for (std::size_t i = 0; i < Sprites::sprite.size(); ++i) {
        // No null test is needed, because the first loop has already returned if there was an
        // empty slot.
        if (!Sprites::sprite[i]->important) return static_cast<Int>(i);
    }
    return -1;
}

// A full table whose objects are important except in the given slots.
void fillExcept(std::initializer_list<Int> notImportant) {
    // Object i gets slot i only when the table is empty at the start, which the callers naming
    // slots rely on.
    for (Int i = 0; i < Sprites::MAX_SPRITES; ++i) {
        const bool important = std::find(notImportant.begin(), notImportant.end(), i) == notImportant.end();
        Sprites::add(std::make_shared<Counter>(), important);
    }
}

TEST_F(SpritesTest, SlotChoiceMatchesAScanOfTheTable) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"empty", [] {}},
        {"gaps",
         [] {
             // Objects 0, 3, 6 and 9 are important. After the two removals the three adds below
             // get slots 3, 7 and 10.
             for (int i = 0; i < 10; ++i) Sprites::add(counter(), i % 3 == 0);
             Sprites::clear(7);
             Sprites::clear(3);
         }},
        {"full, all important", [] { fillExcept({}); }},
        {"full, some not important", [] { fillExcept({40, 41, 3000}); }},
        {"full, the last not important", [] { fillExcept({Sprites::MAX_SPRITES - 1}); }},
        {"full, the lowest not important evicted",
         [] {
             // The newcomer evicts 40 and is important itself, so 2000 is the next candidate and
             // 40 must not be offered again.
             fillExcept({40, 2000});
             Sprites::add(counter(), true);
         }},
        {"full, every unimportant one evicted",
         [] {
             fillExcept({40, 2000});
             Sprites::add(counter(), true);
             Sprites::add(counter(), true);
         }},
        {"full, then a removal", [] {
             // An empty slot goes before an eviction: the first add gets 1500, the unimportant
             // second is refused, and the third evicts 2000.
             fillExcept({2000});
             Sprites::clear(1500);
         }},
        {"full, then cleared by the update pass",
         [] {
             fillExcept({});
             // The higher slot is marked first to show that the order of marking does not matter:
             // 9 is offered before 700.
             Sprites::sprite[700]->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
             Sprites::sprite[9]->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
             Sprites::update();
         }},
        {"full, then a store of nothing", [] {
             fillExcept({});
             // Writes the slot directly, without Sprites::clear, and the table must still notice
             // that 12 is free.
             Sprites::sprite.set(12, nullptr);
         }},
        {"full, then the level cleared",
         [] {
             fillExcept({5});
             Sprites::clearAll();
         }},
        {"full, then the level started", [] {
             fillExcept({5});
             Sprites::start();
         }},
        {"full, an object in the table added again as important",
         [] {
             // One object ends up in slots 0 and 1. It has a single importance, so the second add
             // changes what the scan reads for both slots.
             auto twice = counter();
             Sprites::add(twice, false);
             Sprites::add(twice, true);
             fillTable();
         }},
        {"full, an object in the table added again as not important",
         [] {
             auto twice = counter();
             Sprites::add(twice, true);
             Sprites::add(twice, false);
             fillTable();
         }},
        {"full, then an earlier copy of the table restored",
         [] {
             // This object holds slot 0, so the fill starts at slot 1 and its last add evicts it.
             // Restoring the copy must bring back both the object and the free slots after it.
             Sprites::add(counter(), false);
             const SlotTable before = Sprites::sprite;
             fillExcept({});
             Sprites::sprite = before;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::start();
        c.arrange();
        // Three objects in a row: each add changes what the next one gets.
        for (int k = 0; k < 3; ++k) {
            // The order is important, unimportant, important. With 40, 41 and 3000 open to
            // eviction, the first takes 40, the second is refused and the third takes 41.
            const bool important = k != 1;
            EXPECT_EQ(Sprites::getEmptySlot(false), slotByScan(false));
            EXPECT_EQ(Sprites::getEmptySlot(true), slotByScan(true));
            // Worked out before the add, because a scan made afterwards would already see the new
            // object.
            const Int expected = slotByScan(important);
            auto object = counter();
            EXPECT_EQ(Sprites::add(object, important) != nullptr, expected != -1);
            if (expected != -1) {
                EXPECT_EQ(object->index, expected);
            }
        }
    }
}

// The slots whose object can be hit, as the hit boxes walk them (one slot
// at a time, or the next one a test takes) and as a walk of the whole table
// finds them.
std::vector<Int> hittableByWalk() {
    std::vector<Int> found;
    // The search includes its starting slot, so it must resume one further on or it would find the
    // same slot forever. After a hit in the last slot the start equals the table size, which must
    // give -1.
    for (Int i = Sprites::sprite.nextHittable(0); i != -1; i = Sprites::sprite.nextHittable(static_cast<std::size_t>(i) + 1))
        found.push_back(i);
    return found;
}
// Refuses empty slots and objects whose index is a multiple of three, so an object with index 4 is
// taken and one with index 6 is passed over.
bool takenByTest(const Sprites::Ptr& object) { return object && object->index % 3 != 0; }
std::vector<Int> hittableTakenByWalk() {
    std::vector<Int> found;
    for (Int i = Sprites::sprite.nextHittable(0, takenByTest); i != -1;
         i = Sprites::sprite.nextHittable(static_cast<std::size_t>(i) + 1, takenByTest))
        found.push_back(i);
    return found;
}
// Without a test every hittable object counts, which matches the plain walk.
std::vector<Int> hittableByScan(bool (*test)(const Sprites::Ptr&) = nullptr) {
    std::vector<Int> found;
    for (std::size_t i = 0; i < Sprites::sprite.size(); ++i) {
        const auto& object = Sprites::sprite[i];
        if (object && object->canBeHit && (!test || test(object))) found.push_back(static_cast<Int>(i));
    }
    return found;
}

// A long run of adds, removals, update-pass clears, stores, changes of
// objects' canBeHit (in the table or not yet) and copies of the table on a
// table near full: after each change the slot chosen, and the slots the hit
// boxes visit, are the ones a scan finds.
TEST_F(SpritesTest, SlotChoiceFollowsEveryChangeOfANearlyFullTable) {
    // The fixed seed gives the same sequence of numbers on each run, so a failure can be
    // reproduced from its step number.
    std::mt19937 random(7);
    // Gives 0 to n - 1, so n must be above zero.
    auto pick = [&random](Int n) { return static_cast<Int>(random() % static_cast<unsigned>(n)); };
    auto newObject = [&pick] {
        auto object = counter();
        object->canBeHit = pick(2) == 0;
        return object;
    };
    std::shared_ptr<Counter> waiting = newObject();  // changes before it is added
    fillExcept({});
    // Frees slots 0, 50, 100 and so on, so the run starts with gaps and can move between a full
    // and a not quite full table.
    for (Int i = 0; i < Sprites::MAX_SPRITES; i += 50) Sprites::clear(i);
    for (int step = 0; step < 3000; ++step) {
        switch (pick(8)) {
            case 0:
            // Two of the eight outcomes add, and about one in three of the new objects is
            // important, which keeps unimportant ones around for eviction.
            case 1: Sprites::add(newObject(), pick(3) == 0); break;
            case 2: Sprites::clear(pick(Sprites::MAX_SPRITES)); break;
            case 3: {
                const auto& object = Sprites::sprite[static_cast<std::size_t>(pick(Sprites::MAX_SPRITES))];
                if (object) object->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
                // The pass runs for about one mark in ten, so several marked objects can gather
                // and be cleared together.
                if (pick(10) == 0) Sprites::update();
                break;
            }
            case 4: {
                const auto& object = Sprites::sprite[static_cast<std::size_t>(pick(Sprites::MAX_SPRITES))];
                // A plain write to the object's member, with no call to the table, must still
                // change which slots the hittable walk finds.
                if (object) object->canBeHit = !object->canBeHit;
                break;
            }
            case 5:
                waiting->canBeHit = !waiting->canBeHit;
                if (pick(4) == 0) {
                    // The add may be refused when the table is full. The waiting object is
                    // replaced either way, so the next one starts outside the table.
                    Sprites::add(waiting, pick(2) == 0);
                    waiting = newObject();
                }
                break;
            case 6: {
                // A copy taken and put back later, as the tests' statics are.
                const SlotTable copy = Sprites::sprite;
                const auto& object = Sprites::sprite[static_cast<std::size_t>(pick(Sprites::MAX_SPRITES))];
                // The change falls between taking the copy and putting it back, so the restored
                // table must answer for canBeHit as the objects have it now, not as it was when
                // copied.
                if (object) object->canBeHit = !object->canBeHit;
                Sprites::sprite = copy;
                break;
            }
            default: Sprites::sprite.set(static_cast<std::size_t>(pick(Sprites::MAX_SPRITES)), nullptr); break;
        }
        // Asserts rather than expects, since after a first mismatch the later steps would only
        // repeat it.
        ASSERT_EQ(Sprites::getEmptySlot(false), slotByScan(false)) << "step " << step;
        ASSERT_EQ(Sprites::getEmptySlot(true), slotByScan(true)) << "step " << step;
        ASSERT_EQ(hittableByWalk(), hittableByScan()) << "step " << step;
        ASSERT_EQ(hittableTakenByWalk(), hittableByScan(takenByTest)) << "step " << step;
    }
}

// Leaves its slot during its own update, in one of three ways, then goes on
// using its own members.
class Leaver : public GameObject {
public:
    enum class Way { ClearsItself, ReplacedInItsSlot, EvictedByANewcomer };
    explicit Leaver(Way wayIn) : way(wayIn) {}
    Way way;
    // Made in advance, so the test can keep hold of it and compare it with what is in the slot
    // afterwards.
    std::shared_ptr<Counter> newcomer = std::make_shared<Counter>();
    void update() override {
        if (way == Way::EvictedByANewcomer) {
            // This pushes the leaver out only if the table is full and no lower slot holds an
            // unimportant object. The test arranges both; otherwise the newcomer would simply take
            // a free slot.
            Sprites::add(newcomer, true);
        } else {
            Sprites::clear(index);
            // The slot just cleared is the lowest free one in this test, so the newcomer moves
            // into slot 0 in the middle of the leaver's update.
            if (way == Way::ReplacedInItsSlot) Sprites::add(newcomer);
        }
        fileName = "still here";  // a member written after leaving the slot
    }
};

// The update pass keeps an object alive through its own update when it
// leaves the table meanwhile, and lets it go once that update returns.
TEST_F(SpritesTest, AnObjectLeavingItsSlotDuringItsUpdateLivesUntilItReturns) {
    for (auto way : {Leaver::Way::ClearsItself, Leaver::Way::ReplacedInItsSlot, Leaver::Way::EvictedByANewcomer}) {
        SCOPED_TRACE(static_cast<int>(way));
        Sprites::start();
        auto leaver = std::make_shared<Leaver>(way);
        // Added as unimportant into slot 0, which makes it the one candidate for eviction once the
        // table is filled with important objects.
        Sprites::add(leaver, false);
        if (way == Leaver::Way::EvictedByANewcomer) fillTable();
        std::weak_ptr<Leaver> watch = leaver;
        // Copied while the leaver is still reachable, because the leaver and its own pointer are
        // gone after the pass.
        const auto newcomer = leaver->newcomer;
        leaver = nullptr;
        // The leaver may also be remembered as the last object added. With this and the test's
        // pointer dropped, the table alone keeps it alive until the pass.
        Sprites::prevSprite = nullptr;
        Sprites::update();
        // Shows that the pass does not keep its reference after the update. Without one during it,
        // the write at the end of Leaver::update would touch a destroyed object.
        EXPECT_TRUE(watch.expired());
        if (way != Leaver::Way::ClearsItself) {
            EXPECT_EQ(Sprites::sprite[0], newcomer);
            EXPECT_EQ(newcomer->index, 0);
        }
    }
}

}  // namespace
