// The scans that ask the box index for the objects near a box find what a
// walk of every object finds, in the same order, whatever happened to the
// objects since the index last looked: moved (also by a period of its
// columns, far out, to no number), sped up, resized, realigned, turned
// hittable or not, listed twice, put in the list without a slot or in a slot
// without the list, cleared, the list changed behind the index's back, the
// table copied and put back.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "world/BoxIndex.h"

namespace {

// Randomized comparison of the box index with plain walks: make() and place() fill the list and
// the slots, change() alters one thing at a time, and expectScansAgree() asks the same questions
// through the index and by visiting every entry. Both sides must give the same objects in the same
// order, not merely the same set.
class BoxIndexTest : public WorldTest {
protected:
    // The seed is fixed so that a failing step comes up again on the next run. All helpers draw
    // from this one generator, so an added or dropped draw changes everything that follows it.
    std::mt19937 random{20240611};
    // Every object made, in the table or the list or neither.
    std::vector<Sprites::Ptr> objects;

    // Gives 0 to n - 1, so n must be at least 1; callers picking from a container have to rule out
    // an empty one first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    Float between(Float low, Float high) { return std::uniform_real_distribution<Float>(low, high)(random); }

    // Five draws in 24 give an extreme or wrapped position, the others one in the range where
    // probe() usually looks, so most objects have a chance of being found.
    Float anyX() {
        switch (pick(24)) {
            case 0: return between(-1e6, 1e6);
            case 1: return std::numeric_limits<Float>::quiet_NaN();
            case 2: return -std::numeric_limits<Float>::infinity();
            case 3: return 1e300;
            // The same column of the next period.
            case 4: return between(0, 1500) + BoxIndex::COLUMNS * BoxIndex::COLUMN_WIDTH;
            default: return between(-300, 1500);
        }
    }
    // Mostly 1 to 200, but also zero, negative and very wide boxes, where a box's edges coincide,
    // swap or lie far apart.
    Int anyWidth() {
        switch (pick(14)) {
            case 0: return 0;
            case 1: return -pick(80);
            case 2: return 50000;
            default: return 1 + pick(200);
        }
    }
    Int anyAlignment() {
        const Int alignments[] = {0, 2, 9, 16, 18, 20, 48};
        return alignments[pick(7)];
    }
    Int anyTeam() {
        const Int teams[] = {Sprites::TEAM_ENEMIES, Sprites::TEAM_ENEMIES, Sprites::TEAM_ENEMIES, 3, 5};
        return teams[pick(5)];
    }

    // Only creates and records the object; x and y are left to the caller. The type is the
    // object's position in objects, read before the push, so the first gets 0 and a visit can
    // later be named by that number.
    Sprites::Ptr make() {
        auto o = std::make_shared<GameObject>();
        o->width = anyWidth();
        o->height = 1 + pick(120);
        o->alignment = anyAlignment();
        o->team = anyTeam();
        o->hp = pick(5) == 0 ? 0 : 5;
        o->canBeHit = pick(5) != 0;
        o->includeInCollissionOptional = pick(4) == 0;
        o->vx = pick(3) == 0 ? between(-200, 200) : 0;
        o->type = static_cast<Int>(objects.size());
        objects.push_back(o);
        return o;
    }
    // Into the table, started (and so listed when it can be hit) or not.
    Sprites::Ptr place(bool start) {
        auto o = make();
        Sprites::add(o, true, start, anyX(), between(0, 500), pick(5) == 0 ? 40 : 0);
        return o;
    }
    // Needs at least one object made. The result may have lost its slot and its list entry long
    // ago, so changes also reach objects the index should no longer hold.
    Sprites::Ptr anyObject() {
        return objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
    }

    // One change of the kinds the game makes, or the tests do.
    void change() {
        auto o = anyObject();
        // pick(23) gives 0 to 22 and the cases stop at 21, so 22 is the default. A new case needs
        // a larger number here, or it is never drawn.
        switch (pick(23)) {
            // The cases writing x, width and vx go through different operators on purpose (+=, -=,
            // *=, ++, --, plain assignment), since each is a separate way for a change to reach
            // the index.
            case 0: o->x += between(-150, 150); break;
            case 1: o->x = anyX(); break;
            case 2: o->x -= 1000; break;
            case 3: o->x *= 1.5; break;
            case 4: o->width = anyWidth(); break;
            // Two writes in a row with no scan between them. From a width of 50, the increment
            // leads to 51 to 150 and the decrement to 49 to 148.
            case 5:
                if (pick(2) == 0) ++o->width;
                else o->width--;
                o->width += pick(100);
                break;
            case 6: o->alignment = anyAlignment(); break;
            case 7: o->y = between(0, 500); break;
            case 8: o->canBeHit = !o->canBeHit; break;
            case 9: o->team = anyTeam(); break;
            case 10: place(pick(3) != 0); break;
            case 11: {
                // Listed without a slot.
                auto loose = make();
                loose->x = anyX();
                loose->y = between(0, 500);
                Sprites::addHittable(loose);
                break;
            }
            case 12: Sprites::addHittable(o); break;  // listed once more
            case 13: Sprites::clear(pick(Sprites::MAX_SPRITES / 16)); break;
            // The object drawn may not be listed, so removal is also tried where there is nothing
            // to remove.
            case 14: Sprites::removeHittable(o.get()); break;
            case 15:
                // The list changed behind the index's back.
                if (!Sprites::spriteCanBeHit.empty()) {
                    Sprites::spriteCanBeHit.erase(Sprites::spriteCanBeHit.begin() +
                                                  pick(static_cast<int>(Sprites::spriteCanBeHit.size())));
                }
                break;
            case 16: {
                // Only the slots are copied and put back, not the list. The object placed in
                // between loses its slot again but can stay listed, and the cleared slot gets its
                // former object back.
                const SlotTable copy = Sprites::sprite;
                Sprites::clear(pick(Sprites::MAX_SPRITES / 16));
                place(true);
                Sprites::sprite = copy;
                break;
            }
            case 17: o->hp = o->hp > 0 ? 0 : 5; break;
            case 18: o->state = o->state == 0 ? Sprites::STATE_ABOUT_TO_BE_CLEARED : 0; break;
            case 19: o->vx = between(-400, 400); break;
            case 20: o->vx *= 0.5; break;
            // A NaN speed survives the halving in case 20; of the cases here, only the assignments
            // in 19 and 21 replace it.
            case 21: o->vx = pick(2) == 0 ? std::numeric_limits<Float>::quiet_NaN() : 0.0; break;
            // Adding to a NaN or infinite x leaves it as it was, so among these moves only case 1
            // brings such an object back into range.
            default: o->x = o->x + between(-20, 20); break;
        }
    }

    // A box to scan from, in no slot and not listed.
    Sprites::Ptr probe() {
        // Not built by make(), which would enter it in objects, where change() could pick it and
        // place it in the list.
        auto o = std::make_shared<GameObject>();
        o->x = pick(10) == 0 ? anyX() : between(-300, 1500);
        o->y = between(0, 500);
        o->width = 1 + pick(300);
        o->height = 1 + pick(300);
        o->alignment = anyAlignment();
        o->team = anyTeam();
        o->vx = between(-30, 30);
        o->vy = between(-30, 30);
        return o;
    }

    // The set counts an object once however often it is listed or also sits in a slot. A list
    // entry counts whatever its canBeHit says, a slot's object only while it can be hit.
    static std::vector<const GameObject*> heldByListOrSlots() {
        std::set<const GameObject*> held;
        for (const auto& o : Sprites::spriteCanBeHit) {
            if (o) held.insert(o.get());
        }
        for (const auto& o : Sprites::sprite) {
            if (o && o->canBeHit) held.insert(o.get());
        }
        return {held.begin(), held.end()};
    }

    // Compares every kind of scan through the index with a walk of all.
    void expectScansAgree(const std::string& step) {
        const auto& list = Sprites::spriteCanBeHit;
        // The queries draw from the same generator as the changes, so another number of queries
        // also gives the later steps other changes.
        for (int q = 0; q < 6; ++q) {
            SCOPED_TRACE(step + ", query " + std::to_string(q));
            auto seeker = probe();
            for (const bool useVelocity : {false, true}) {
                for (const bool optional : {false, true}) {
                    Sprites::Ptr expected = Sprites::nullSprite;
                    // The first match in list order is the answer, not the nearest. An object with
                    // canBeHit off but includeInCollissionOptional on may match only in the rounds
                    // where optional is true.
                    for (const auto& e : list) {
                        if (e && Sprites::areColliding(seeker.get(), e.get(), useVelocity) &&
                            e->team != seeker->team && e->hp > 0 &&
                            (e->canBeHit || (optional && e->includeInCollissionOptional))) {
                            expected = e;
                            break;
                        }
                    }
                    EXPECT_EQ(Sprites::collideWithEnemy(seeker.get(), useVelocity, optional), expected)
                        << useVelocity << optional;
                }
            }

            const Sprites::Box box(*seeker, pick(2) == 0);
            auto touching = [&box](const Sprites::Ptr& o) { return box.touches(o.get()) && o->canBeHit; };
            // The team is compared here as well as passed to forEachFoeTouching, because the plain
            // walk below has nothing but this test to filter by.
            auto foe = [&box, &seeker](const Sprites::Ptr& o) {
                return box.touches(o.get()) && o->team != seeker->team;
            };
            std::vector<const GameObject*> touched, foes, touchedByScan, foesByScan;
            Sprites::forEachHittableTouching(box, touching, [&touched](const Sprites::Ptr& o) {
                touched.push_back(o.get());
                // Returning false keeps the walk going, so every match is collected.
                return false;
            });
            Sprites::forEachFoeTouching(box, seeker->team, foe, [&foes](const Sprites::Ptr& o) {
                foes.push_back(o.get());
                return false;
            });
            // An object listed twice is collected twice, so comparing the vectors also checks
            // repeats and order.
            for (const auto& o : list) {
                if (touching(o)) touchedByScan.push_back(o.get());
                if (foe(o)) foesByScan.push_back(o.get());
            }
            EXPECT_EQ(touched, touchedByScan);
            EXPECT_EQ(foes, foesByScan);
            // The start may equal the list's size: with 5 entries, from is 0 to 5, and 5 must give
            // 5, the answer for nothing found.
            const auto from = static_cast<std::size_t>(pick(static_cast<int>(list.size()) + 1));
            std::size_t firstByScan = from;
            while (firstByScan < list.size() && !touching(list[firstByScan])) ++firstByScan;
            EXPECT_EQ(Sprites::firstHittableTouching(box, from, touching), firstByScan);

            auto victim = [&box](const Sprites::Ptr& slot) { return slot && box.touches(slot.get()); };
            std::vector<Int> slots, slotsByScan;
            // Resuming at i + 1 moves past the slot just found, and -1 ends the loop. The bounds
            // may only skip slots that victim would refuse, so the unbounded walk below must find
            // the same ones.
            for (Int i = Sprites::sprite.nextHittableReaching(box.left(), box.right(), 0, victim); i != -1;
                 i = Sprites::sprite.nextHittableReaching(box.left(), box.right(), i + 1, victim)) {
                slots.push_back(i);
            }
            for (Int i = Sprites::sprite.nextHittable(0, victim); i != -1;
                 i = Sprites::sprite.nextHittable(i + 1, victim)) {
                slotsByScan.push_back(i);
            }
            EXPECT_EQ(slots, slotsByScan);
        }
        // Nothing is held once neither the list nor a slot holds it.
        EXPECT_EQ(BoxIndex::held(), heldByListOrSlots().size()) << step;
    }
};

TEST_F(BoxIndexTest, ScansThroughTheIndexFindWhatAWalkOfEveryObjectFinds) {
    for (int i = 0; i < 160; ++i) place(pick(4) != 0);
    expectScansAgree("start");
    for (int step = 0; step < 400; ++step) {
        // One to six changes pile up before the next comparison, so the index has to catch up with
        // several at once.
        const int changes = 1 + pick(6);
        for (int k = 0; k < changes; ++k) change();
        expectScansAgree("step " + std::to_string(step));
        if (HasFailure()) return;
    }
    // objects still keeps every earlier object alive here, so the held count cannot come right
    // merely through their destruction.
    Sprites::start();
    expectScansAgree("a new level");
}

// The list assigned over at the same length, in the same storage: the
// scans through the index find the new entry and not the old one, and the
// new entry leaves the list when removed.
TEST_F(BoxIndexTest, AListAssignedOverInItsOwnStorageIsSeenAsItIs) {
    // Overwrites the fields make() drew at random that decide a hit, so the outcome does not
    // depend on the seed.
    auto foeAt = [this](Float x) {
        auto o = make();
        o->x = x;
        o->y = 100;
        o->width = 50;
        o->height = 50;
        o->alignment = 20;
        o->team = Sprites::TEAM_ENEMIES;
        o->hp = 5;
        o->canBeHit = true;
        o->vx = 0;
        return o;
    };
    auto seekerAt = [](Float x) {
        auto o = std::make_shared<GameObject>();
        o->x = x;
        o->y = 100;
        o->width = 50;
        o->height = 50;
        o->team = 3;
        return o;
    };
    const auto old = foeAt(100), fresh = foeAt(20000);
    Sprites::addHittable(old);
    // This search makes the index take in the list while it holds old; without it there would be
    // nothing outdated to give away later.
    ASSERT_EQ(Sprites::collideWithEnemy(seekerAt(100).get()), old);
    const Sprites::Ptr* storage = &Sprites::spriteCanBeHit[0];

    // One entry replaces one entry, so neither the length nor the address of the first element
    // shows that the list changed.
    Sprites::spriteCanBeHit = {fresh};
    ASSERT_EQ(&Sprites::spriteCanBeHit[0], storage) << "the case needs the same storage";
    for (const Float x : {20000.0, 100.0}) {
        const auto seeker = seekerAt(x);
        const Sprites::Box box(*seeker, false);
        const std::size_t first = Sprites::firstHittableTouching(
            box, 0, [&box](const Sprites::Ptr& o) { return box.touches(o.get()); });
        // At 20000 the entry at position 0 matches; at 100 nothing does, and the result is the
        // list's size, 1.
        EXPECT_EQ(first, x == 20000 ? 0u : 1u) << x;
        EXPECT_EQ(Sprites::collideWithEnemy(seeker.get()), x == 20000 ? fresh : Sprites::nullSprite) << x;
    }
    EXPECT_TRUE(Sprites::hittableNotOfTeam(3) == std::vector<std::uint32_t>{0});
    // fresh entered the list by assignment, not through addHittable, and must still be found and
    // removed.
    Sprites::removeHittable(fresh.get());
    EXPECT_TRUE(Sprites::spriteCanBeHit.empty());
    EXPECT_EQ(Sprites::collideWithEnemy(seekerAt(20000).get()), Sprites::nullSprite);
    EXPECT_EQ(BoxIndex::held(), 0u);
}

// A walk whose acts move its owner, move, clear and add objects, as hits do:
// through the index it visits what the walk over every entry visits, in the
// same order, and leaves the objects where that walk leaves them.
TEST_F(BoxIndexTest, AWalkWhoseActsMoveClearAndAddObjectsVisitsAsTheWalkOfEveryObject) {
    enum class Walk { ListByIndex, ListByScan, SlotsByIndex, SlotsByScan };
    auto run = [this](Walk walk, unsigned seed) {
        // Table, numbering and generator are all reset, so two runs with one seed start from equal
        // objects and keep drawing equal values for as long as their visits agree.
        Sprites::start();
        objects.clear();
        random.seed(seed);
        for (int i = 0; i < 200; ++i) {
            auto o = make();
            o->canBeHit = true;
            Sprites::add(o, true, true, between(0, 3000), 100, 0);
        }
        auto owner = make();
        owner->width = 300;
        owner->alignment = 20;
        Sprites::add(owner, true, false, 1000, 100, 0);
        Sprites::Box box(*owner, false);
        std::vector<Int> visits;
        auto act = [&](const Sprites::Ptr& o) {
            visits.push_back(o->type);
            // The size is read after the push: the first visit takes case 1, the fifth the default
            // and the sixth case 0.
            switch (visits.size() % 6) {
                case 0: owner->x += 40; break;
                case 1: o->x += 2000; break;
                case 2: {
                    // A later object far away comes into the box.
                    auto far = anyObject();
                    far->x = owner->x + between(-100, 100);
                    break;
                }
                case 3: Sprites::clear(anyObject()->index); break;
                case 4: {
                    auto newcomer = make();
                    newcomer->canBeHit = true;
                    Sprites::add(newcomer, true, true, owner->x, 100, 0);
                    break;
                }
                default: owner->width = owner->width + 30; break;
            }
            // test and next refer to this same box, so the entries still to come are judged by
            // where the owner is now and how wide it has become.
            box = Sprites::Box(*owner, false);
            // Acts widen the box and add objects inside it, so the walk is cut off at the 60th
            // visit.
            return visits.size() >= 60;
        };
        auto test = [&box](const Sprites::Ptr& o) {
            return box.touches(o.get()) && o->canBeHit && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
        };
        switch (walk) {
            case Walk::ListByIndex: Sprites::forEachHittableTouching(box, test, act); break;
            case Walk::ListByScan: Sprites::forEachAsCopied(Sprites::spriteCanBeHit, test, act); break;
            case Walk::SlotsByIndex:
            case Walk::SlotsByScan: {
                // The edges are read anew at each call, which lets the indexed walk follow the
                // owner between two visits.
                auto next = [&](std::size_t from) {
                    return walk == Walk::SlotsByIndex
                               ? Sprites::sprite.nextHittableReaching(box.left(), box.right(), from, test)
                               : Sprites::sprite.nextHittable(from, test);
                };
                for (Int i = next(0); i != -1; i = next(static_cast<std::size_t>(i) + 1)) {
                    if (act(Sprites::sprite[static_cast<std::size_t>(i)])) break;
                }
                break;
            }
        }
        // Final positions also reveal differences in objects that were moved but never visited,
        // and the length shows how many newcomers were made.
        std::vector<Float> where;
        for (const auto& o : objects) where.push_back(o->x);
        return std::make_pair(visits, where);
    };
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const auto listByIndex = run(Walk::ListByIndex, seed);
        // More than five visits means each of the six acts ran at least once; two walks that found
        // nothing would otherwise agree too.
        EXPECT_GT(listByIndex.first.size(), 5u);
        EXPECT_EQ(listByIndex, run(Walk::ListByScan, seed));
        const auto slotsByIndex = run(Walk::SlotsByIndex, seed);
        EXPECT_GT(slotsByIndex.first.size(), 5u);
        EXPECT_EQ(slotsByIndex, run(Walk::SlotsByScan, seed));
    }
}

}  // namespace
