#include "world/SlotTable.h"

#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "world/GameObject.h"

SlotTable::SlotTable(std::size_t slots) : slots_(slots) {
    if (slots > MAX_SLOTS) throw std::length_error("SlotTable: too many slots");
    for (std::size_t i = 0; i < slots; ++i) free_.assign(i, true);
}

void SlotTable::set(std::size_t i, Ptr object) {
    if (i >= slots_.size()) throw std::out_of_range("SlotTable: no slot " + std::to_string(i));
    free_.assign(i, !object);
    notImportant_.assign(i, object && !object->important);
    slots_[i] = std::move(object);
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
