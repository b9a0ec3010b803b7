#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Numbers.h"
#include "world/BoxIndex.h"
#include "world/HitFlag.h"

class GameObject;

// The slots of the object table, read like a vector of objects. Every store
// goes through `set`, which keeps beside the slots which of them are free and
// which hold an object stored as not important, so the lowest of either is
// found in constant time however full the table is: a new object asks for a
// slot many times a frame, and a full table would otherwise be walked to its
// end each time. It also keeps which slots hold an object that can be hit:
// every hit box of a frame looks for those, and they are a few of many. The
// object table also files those objects in the box index, so a hit box finds
// the ones near it at once.
class SlotTable {
public:
    using Ptr = std::shared_ptr<GameObject>;
    // The bookkeeping is two levels of 64-bit words.
    static constexpr std::size_t MAX_SLOTS = 64 * 64;

    // `indexed`: the objects of the slots that can be hit are filed in the
    // box index (only the object table's own slots are).
    explicit SlotTable(std::size_t slots, bool indexed = false);
    // Each slot of a copy counts as a slot holding its object (HitFlag). A
    // copy files nothing in the box index; a table that does keeps doing so
    // when another is assigned to it.
    SlotTable(const SlotTable& other);
    SlotTable& operator=(const SlotTable& other);
    ~SlotTable();

    const Ptr& operator[](std::size_t i) const { return slots_[i]; }
    std::size_t size() const { return slots_.size(); }
    std::vector<Ptr>::const_iterator begin() const { return slots_.begin(); }
    std::vector<Ptr>::const_iterator end() const { return slots_.end(); }

    // Stores the object (or null) in the slot. Whether it is important is
    // read from the object now; a later change goes through setImportant.
    void set(std::size_t i, Ptr object);
    // Sets the object's `important`, and what every slot holding it records
    // (an object added again while a slot still holds it).
    void setImportant(GameObject& object, bool important);

    // The lowest empty slot, or -1 when every slot holds an object.
    Int lowestFree() const { return free_.lowest(); }
    // The lowest slot holding an object stored as not important, or -1.
    Int lowestNotImportant() const { return notImportant_.lowest(); }
    // The lowest slot from `from` on whose object's canBeHit is set now, or
    // -1. The slots are looked at again once a flag of an object in a slot
    // has changed since the last call. Inline: a hit box asks once per slot
    // it visits.
    Int nextHittable(std::size_t from) {
        if (hitChanges_ != HitFlag::changes) lookAtHittable();
        return hittable_.lowestFrom(from);
    }
    // The lowest slot from `from` on whose object can be hit now and that
    // `accept` takes, or -1. `accept` only reads, so nothing changes while
    // the slots are looked at: the flags are checked once, and the slots
    // that can be hit are taken word by word (a hit box passes most).
    template <class Accept>
    Int nextHittable(std::size_t from, Accept accept) {
        if (hitChanges_ != HitFlag::changes) lookAtHittable();
        return hittable_.firstFrom(from, [this, &accept](std::size_t i) { return accept(slots_[i]); });
    }
    // nextHittable(from, accept) for an `accept` that turns away every object
    // whose box does not overlap [low, high) along x (Sprites::Box::touches):
    // in a table that files its objects in the box index, only the slots of
    // the objects the index finds there are looked at.
    template <class Accept>
    Int nextHittableReaching(Float low, Float high, std::size_t from, Accept accept) {
        if (!indexed_) return nextHittable(from, accept);
        if (hitChanges_ != HitFlag::changes) lookAtHittable();
        BoxIndex::Found found;
        hittableReaching(low, high, from, found.list());
        for (std::uint32_t i : found.list()) {
            if (accept(slots_[i])) return static_cast<Int>(i);
        }
        return -1;
    }

    // While it lives, the object now in the slot stays alive even when it
    // leaves the slot (an object may clear itself, or be cleared or replaced,
    // during its own update); it is let go when the Keep ends, as a copy of
    // its pointer would be. The update pass takes one per object: a copy
    // costs two atomic operations, this costs none unless the object leaves.
    class Keep {
    public:
        Keep(SlotTable& table, std::size_t i);
        ~Keep();
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;

    private:
        SlotTable& table_;
    };

private:
    // A set of slot numbers: one bit per slot, and one summary bit per word
    // that has a bit set.
    class Bits {
    public:
        void assign(std::size_t i, bool on);
        bool test(std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }
        Int lowest() const;
        // The lowest set bit from `from` on, or -1.
        Int lowestFrom(std::size_t from) const {
            std::size_t word = from / 64;
            if (word >= words_.size()) return -1;
            // The rest of the first word, then the first word after it with a bit set.
            const std::uint64_t rest = words_[word] & (~std::uint64_t{0} << (from % 64));
            if (rest != 0) return static_cast<Int>(word * 64) + std::countr_zero(rest);
            if (++word >= words_.size()) return -1;
            const std::uint64_t later = summary_ & (~std::uint64_t{0} << word);
            if (later == 0) return -1;
            const int next = std::countr_zero(later);
            return next * 64 + std::countr_zero(words_[static_cast<std::size_t>(next)]);
        }

        // The lowest set bit from `from` on that `take` takes, or -1.
        template <class Take>
        Int firstFrom(std::size_t from, Take take) const {
            std::size_t word = from / 64;
            if (word >= words_.size()) return -1;
            std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % 64));
            for (;;) {
                for (; bits != 0; bits &= bits - 1) {
                    const std::size_t i = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                    if (take(i)) return static_cast<Int>(i);
                }
                // The next word with a bit set.
                if (++word >= words_.size()) return -1;
                const std::uint64_t later = summary_ & (~std::uint64_t{0} << word);
                if (later == 0) return -1;
                word = static_cast<std::size_t>(std::countr_zero(later));
                bits = words_[word];
            }
        }

    private:
        std::uint64_t summary_ = 0;
        std::array<std::uint64_t, 64> words_{};
    };

    // The objects under a Keep, innermost last, and each one's pointer once
    // it has left its slot.
    struct Kept {
        std::size_t slot;
        const GameObject* object;
        Ptr left;
    };

    // Counts each slot's object as held by one more (by = 1) or one fewer
    // (by = -1) slot.
    void countStored(int by) const;
    // Reads every slot's object's canBeHit again.
    void lookAtHittable();
    // Sets slot i's "can be hit" bit, and files or unfiles its object in the
    // box index when the table is indexed.
    void assignHittable(std::size_t i, bool on);
    // The slots from `from` on, ascending, whose bit is set and whose object
    // the box index finds near [low, high).
    void hittableReaching(Float low, Float high, std::size_t from, std::vector<std::uint32_t>& out) const;

    std::vector<Ptr> slots_;
    Bits free_;
    Bits notImportant_;
    // Slots whose object could be hit when HitFlag::changes stood at
    // hitChanges_, and has been kept up by `set` since.
    Bits hittable_;
    std::uint64_t hitChanges_ = 0;
    std::vector<Kept> kept_;
    bool indexed_ = false;
};
