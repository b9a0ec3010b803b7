#include "world/SlotTable.h"

#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "world/GameObject.h"

SlotTable::SlotTable(std::size_t slots) : slots_(slots), hitChanges_(HitFlag::changes) {
    if (slots > MAX_SLOTS) throw std::length_error("SlotTable: too many slots");
    for (std::size_t i = 0; i < slots; ++i) free_.assign(i, true);
}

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
    other.countStored(1);
    countStored(-1);
    slots_ = other.slots_;
    free_ = other.free_;
    notImportant_ = other.notImportant_;
    hittable_ = other.hittable_;
    hitChanges_ = other.hitChanges_;
    kept_ = other.kept_;
    return *this;
}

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
            kept.left = slots_[i];
            kept.object = nullptr;  // a later object of the slot is not kept
        }
    }
    free_.assign(i, !object);
    notImportant_.assign(i, object && !object->important);
    hittable_.assign(i, object && object->canBeHit);
    if (slots_[i]) slots_[i]->canBeHit.stored(-1);
    if (object) object->canBeHit.stored(1);
    slots_[i] = std::move(object);
}

void SlotTable::setImportant(GameObject& object, bool important) {
    if (object.important == important) return;
    object.important = important;
    // Only an object that a slot holds has a record that is now out of date.
    if (object.canBeHit.slots() == 0) return;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].get() == &object) notImportant_.assign(i, !important);
    }
}

void SlotTable::lookAtHittable() {
    for (std::size_t i = 0; i < slots_.size(); ++i) hittable_.assign(i, slots_[i] && slots_[i]->canBeHit);
    hitChanges_ = HitFlag::changes;
}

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

Int SlotTable::Bits::lowest() const {
    if (summary_ == 0) return -1;
    const int word = std::countr_zero(summary_);
    return word * 64 + std::countr_zero(words_[static_cast<std::size_t>(word)]);
}

SlotTable::Keep::Keep(SlotTable& table, std::size_t i) : table_(table) {
    table_.kept_.push_back({i, table_.slots_.at(i).get(), nullptr});
}

SlotTable::Keep::~Keep() {
    if (table_.kept_.empty()) return;  // the whole table was replaced meanwhile
    // Taken off the list before it is let go: its destructor may reach the table.
    Ptr left = std::move(table_.kept_.back().left);
    table_.kept_.pop_back();
}
