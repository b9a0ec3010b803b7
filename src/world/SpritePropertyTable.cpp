#include "world/SpritePropertyTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

SpritePropertyTable& SpritePropertyTable::operator=(Entries entries) {
    clear();
    entries_ = std::move(entries);
    return *this;
}

void SpritePropertyTable::addDefaults(Int cell, const std::shared_ptr<const Properties>& defaults) {
    if (!defaults) return;
    std::size_t index = 0;
    while (index < defaults_.size() && defaults_[index] != defaults) ++index;
    // A cell past every note cannot be one; any earlier note or entry of the
    // cell is replaced.
    const bool inOrder = cells_.empty() || cells_.back() < cell;
    if (!inOrder || index >= GONE) {
        erase(cell);
        entries_[cell] = std::make_shared<Properties>(*defaults);
        return;
    }
    entries_.erase(cell);
    if (index == defaults_.size()) defaults_.push_back(defaults);
    cells_.push_back(cell);
    noteOf_.push_back(static_cast<std::uint16_t>(index));
    ++noted_;
}

void SpritePropertyTable::reserveDefaults(std::size_t more) {
    cells_.reserve(cells_.size() + more);
    noteOf_.reserve(noteOf_.size() + more);
}

std::size_t SpritePropertyTable::noteOf(Int cell) const {
    if (noted_ == 0) return cells_.size();
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), cell);
    const auto position = static_cast<std::size_t>(at - cells_.begin());
    if (at == cells_.end() || *at != cell || noteOf_[position] == GONE) return cells_.size();
    return position;
}

SpritePropertyTable::iterator SpritePropertyTable::makeEntry(std::size_t note) {
    const Int cell = cells_[note];
    auto copy = std::make_shared<Properties>(*defaults_[noteOf_[note]]);
    forget(note);
    return entries_.insert_or_assign(cell, std::move(copy)).first;
}

void SpritePropertyTable::forget(std::size_t note) {
    noteOf_[note] = GONE;
    if (--noted_ == 0) {
        cells_ = {};
        noteOf_ = {};
        defaults_ = {};
    }
}

void SpritePropertyTable::makeAllEntries() {
    if (noted_ == 0) return;
    // Notes are in rising cell order, so each goes in just before the first
    // entry past it.
    auto hint = entries_.begin();
    for (std::size_t note = 0; note < cells_.size(); ++note) {
        if (noteOf_[note] == GONE) continue;
        while (hint != entries_.end() && hint->first < cells_[note]) ++hint;
        entries_.emplace_hint(hint, cells_[note], std::make_shared<Properties>(*defaults_[noteOf_[note]]));
    }
    noted_ = 0;
    cells_ = {};
    noteOf_ = {};
    defaults_ = {};
}

SpritePropertyTable::iterator SpritePropertyTable::find(Int cell) {
    auto found = entries_.find(cell);
    if (found != entries_.end()) return found;
    const std::size_t note = noteOf(cell);
    return note < cells_.size() ? makeEntry(note) : entries_.end();
}

SpritePropertyTable::iterator SpritePropertyTable::begin() {
    makeAllEntries();
    return entries_.begin();
}

std::size_t SpritePropertyTable::count(Int cell) const {
    return entries_.count(cell) + (noteOf(cell) < cells_.size() ? 1 : 0);
}

std::shared_ptr<SpritePropertyTable::Properties>& SpritePropertyTable::operator[](Int cell) {
    auto found = find(cell);
    if (found != entries_.end()) return found->second;
    return entries_[cell];
}

std::shared_ptr<SpritePropertyTable::Properties>& SpritePropertyTable::at(Int cell) {
    auto found = find(cell);
    if (found == entries_.end()) throw std::out_of_range("no properties for cell " + std::to_string(cell));
    return found->second;
}

std::size_t SpritePropertyTable::erase(Int cell) {
    const std::size_t note = noteOf(cell);
    if (note < cells_.size()) {
        forget(note);
        return 1;
    }
    return entries_.erase(cell);
}

void SpritePropertyTable::clear() {
    entries_.clear();
    noted_ = 0;
    cells_ = {};
    noteOf_ = {};
    defaults_ = {};
}
