/*
 * Stores shared objects in a fixed number of slots and keeps bit sets beside them that tell which
 * slots are free, hold an object that is not important, or hold one that can be hit. Single slots
 * change through set and whole tables through assignment; both keep the bits, each object's count
 * of slots and, for an indexed table, BoxIndex in step with the slots. A Keep holds on to an
 * object that leaves its slot while the Keep exists.
 */
#include "world/SlotTable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "world/GameObject.h"

SlotTable::SlotTable(std::size_t slots, bool indexed)
    : slots_(slots), hitChanges_(HitFlag::changes), indexed_(indexed) {
    // Checked before the first bit is written, as Bits does no range check of its own.
    if (slots > MAX_SLOTS) throw std::length_error("SlotTable: too many slots");
    for (std::size_t i = 0; i < slots; ++i) free_.assign(i, true);
}

// The objects now stand in more slots, so their counts go up. indexed_ is not taken from the
// source, and BoxIndex is not told of the copy.
SlotTable::SlotTable(const SlotTable& other)
    : slots_(other.slots_),
      free_(other.free_),
      notImportant_(other.notImportant_),
      hittable_(other.hittable_),
      hitChanges_(other.hitChanges_),
      kept_(other.kept_) {
    countStored(1);
}

SlotTable& SlotTable::operator=(const SlotTable& other) {
    if (this == &other) return *this;
    // Counting the new slots before dropping the old ones keeps an object held by both tables from
    // dipping in between.
    other.countStored(1);
    countStored(-1);
    // The objects leave the index while the slots still hold them.
    if (indexed_) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (hittable_.test(i)) BoxIndex::slotLeft(*slots_[i]);
        }
    }
    slots_ = other.slots_;
    free_ = other.free_;
    notImportant_ = other.notImportant_;
    hittable_ = other.hittable_;
    hitChanges_ = other.hitChanges_;
    kept_ = other.kept_;
    if (indexed_) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (hittable_.test(i)) BoxIndex::slotJoined(*slots_[i]);
        }
    }
    return *this;
}

// Objects can outlive the table through other shared pointers, so their counts must come down
// here.
SlotTable::~SlotTable() { countStored(-1); }

void SlotTable::countStored(int by) const {
    for (const Ptr& object : slots_) {
        if (object) object->canBeHit.stored(by);
    }
}

void SlotTable::set(std::size_t i, Ptr object) {
    if (i >= slots_.size()) throw std::out_of_range("SlotTable: no slot " + std::to_string(i));
    for (auto& kept : kept_) {
        if (kept.slot == i && kept.object && slots_[i].get() == kept.object) {
            // This extra pointer keeps the object alive after the slot lets go of it, until the
            // Keep ends.
            kept.left = slots_[i];
            kept.object = nullptr;  // a later object of the slot is not kept
        }
    }
    free_.assign(i, !object);
    notImportant_.assign(i, object && !object->important);
    // The object leaving goes out of the index while the slot holds it.
    assignHittable(i, false);
    if (slots_[i]) slots_[i]->canBeHit.stored(-1);
    if (object) object->canBeHit.stored(1);
    // The move empties object, so everything that reads it comes earlier. The hittable bit
    // follows, because assignHittable passes on what the slot now holds.
    slots_[i] = std::move(object);
    assignHittable(i, slots_[i] && slots_[i]->canBeHit);
}

void SlotTable::setImportant(GameObject& object, bool important) {
    if (object.important == important) return;
    object.important = important;
    // Only an object that a slot holds has a record that is now out of date.
    if (object.canBeHit.slots() == 0) return;
    // Goes through all slots, since one object may stand in several.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].get() == &object) notImportant_.assign(i, !important);
    }
}

void SlotTable::lookAtHittable() {
    for (std::size_t i = 0; i < slots_.size(); ++i) assignHittable(i, slots_[i] && slots_[i]->canBeHit);
    hitChanges_ = HitFlag::changes;
}

// Does nothing when the bit already has the value, so joins and leaves reach BoxIndex in pairs. On
// an indexed table the slot must hold the object whenever the bit changes.
void SlotTable::assignHittable(std::size_t i, bool on) {
    if (hittable_.test(i) == on) return;
    if (indexed_) {
        if (on) BoxIndex::slotJoined(*slots_[i]);
        else BoxIndex::slotLeft(*slots_[i]);
    }
    hittable_.assign(i, on);
}

void SlotTable::hittableReaching(Float low, Float high, std::size_t from,
                                 std::vector<std::uint32_t>& out) const {
    BoxIndex::near(low, high, [this, from, &out](const BoxIndex::Record& record) {
        if (record.hittableSlots == 0) return;
        const GameObject* object = record.object;
        // The slot the table stored it in, unless another holds it too.
        const auto slot = static_cast<std::size_t>(object->index);
        // With a single hittable slot, the object's own index usually answers at once. Otherwise
        // the slots are scanned: an object hittable in slots 3 and 7, with from at 5, adds only 7.
        if (record.hittableSlots == 1 && object->index >= 0 && slot < slots_.size() &&
            slots_[slot].get() == object && hittable_.test(slot)) {
            if (slot >= from) out.push_back(static_cast<std::uint32_t>(slot));
            return;
        }
        for (std::size_t i = from; i < slots_.size(); ++i) {
            if (slots_[i].get() == object && hittable_.test(i)) out.push_back(static_cast<std::uint32_t>(i));
        }
    });
    // Sorts the whole vector into ascending slot order, including entries the caller had already
    // put in.
    std::sort(out.begin(), out.end());
}

// The summary has one bit per word, set while that word is not zero. Slot 130 is bit 2 of word 2,
// so i must stay below 64 * 64 = 4096.
void SlotTable::Bits::assign(std::size_t i, bool on) {
    const std::size_t word = i / 64;
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (on) {
        words_[word] |= bit;
        summary_ |= std::uint64_t{1} << word;
    } else {
        words_[word] &= ~bit;
        if (words_[word] == 0) summary_ &= ~(std::uint64_t{1} << word);
    }
}

// Finds the lowest set bit without a loop. With 130 and 200 set, the summary's lowest bit is 2 and
// that word's lowest is 2, giving 2 * 64 + 2 = 130.
Int SlotTable::Bits::lowest() const {
    if (summary_ == 0) return -1;
    const int word = std::countr_zero(summary_);
    return word * 64 + std::countr_zero(words_[static_cast<std::size_t>(word)]);
}

SlotTable::Keep::Keep(SlotTable& table, std::size_t i) : table_(table) {
    // An index out of range throws in at() before anything is listed. An empty slot is listed with
    // a null object, which set passes over.
    table_.kept_.push_back({i, table_.slots_.at(i).get(), nullptr});
}

// Takes the last entry off the list, so Keeps of one table must end in the reverse order of their
// creation.
SlotTable::Keep::~Keep() {
    if (table_.kept_.empty()) return;  // the whole table was replaced meanwhile
    // Taken off the list before it is let go: its destructor may reach the table.
    Ptr left = std::move(table_.kept_.back().left);
    table_.kept_.pop_back();
}
