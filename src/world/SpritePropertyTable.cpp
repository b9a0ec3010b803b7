/*
 * Keeps a cell's properties in one of two forms: a map of its own in entries_, or a one-byte note
 * in noteOf_ that points into defaults_. Lookups through find, at and operator[] turn the note
 * they hit into an entry, begin turns all of them, and count and forEachEntry leave them as they
 * are. A cell must never have both forms at once, and noted_ must equal the number of notes, since
 * size and the dropping of defaults_ rest on it.
 */
#include "world/SpritePropertyTable.h"

#include <stdexcept>
#include <utility>

SpritePropertyTable& SpritePropertyTable::operator=(Entries entries) {
    clear();
    entries_ = std::move(entries);
    return *this;
}

void SpritePropertyTable::addDefaults(Int cell, const std::shared_ptr<const Properties>& defaults) {
    if (!defaults) return;
    // Comes before the search below: dropping the last note empties defaults_, which would leave
    // an index found earlier pointing at nothing.
    erase(cell);
    std::size_t index = 0;
    while (index < defaults_.size() && defaults_[index] != defaults) ++index;
    // A negative cell, or defaults beyond the most kept, get a map at once.
    if (cell < 0 || index >= NONE) {
        // Indices 0 to 254 fit in a note because 255 is NONE, so a 256th different defaults object
        // is copied here instead.
        entries_[cell] = std::make_shared<Properties>(*defaults);
        return;
    }
    if (index == defaults_.size()) defaults_.push_back(defaults);
    const auto at = static_cast<std::size_t>(cell);
    if (at >= noteOf_.size()) noteOf_.resize(at + 1, NONE);
    noteOf_[at] = static_cast<std::uint8_t>(index);
    ++noted_;
}

void SpritePropertyTable::reserveDefaults(std::size_t cells) { noteOf_.reserve(cells); }

SpritePropertyTable::iterator SpritePropertyTable::makeEntry(Int cell) {
    // Copied before forget, which may empty defaults_ when this was the last note.
    auto copy = std::make_shared<Properties>(*defaults_[noteOf_[static_cast<std::size_t>(cell)]]);
    forget(cell);
    return entries_.insert_or_assign(cell, std::move(copy)).first;
}

void SpritePropertyTable::forget(Int cell) {
    noteOf_[static_cast<std::size_t>(cell)] = NONE;
    if (--noted_ == 0) {
        noteOf_ = {};
        defaults_ = {};
    }
}

void SpritePropertyTable::makeAllEntries() {
    if (noted_ == 0) return;
    // Cells in rising order: each goes in just before the first entry past it.
    auto hint = entries_.begin();
    // With entries 2 and 9 and notes 4 and 5, the hint stops at 9 and both go in before it.
    for (std::size_t at = 0; at < noteOf_.size(); ++at) {
        if (noteOf_[at] == NONE) continue;
        const auto cell = static_cast<Int>(at);
        while (hint != entries_.end() && hint->first < cell) ++hint;
        entries_.emplace_hint(hint, cell, std::make_shared<Properties>(*defaults_[noteOf_[at]]));
    }
    noted_ = 0;
    noteOf_ = {};
    defaults_ = {};
}

void SpritePropertyTable::forEachEntry(const std::function<void(Int, const Properties*)>& visit) const {
    // The entries and the notes merged by cell; a cell is never in both.
    auto entry = entries_.begin();
    for (std::size_t at = 0; at < noteOf_.size(); ++at) {
        if (noteOf_[at] == NONE) continue;
        const auto cell = static_cast<Int>(at);
        for (; entry != entries_.end() && entry->first < cell; ++entry) visit(entry->first, entry->second.get());
        visit(cell, defaults_[noteOf_[at]].get());
    }
    for (; entry != entries_.end(); ++entry) visit(entry->first, entry->second.get());
}

SpritePropertyTable::iterator SpritePropertyTable::find(Int cell) {
    auto found = entries_.find(cell);
    if (found != entries_.end()) return found;
    return noted(cell) ? makeEntry(cell) : entries_.end();
}

SpritePropertyTable::iterator SpritePropertyTable::begin() {
    makeAllEntries();
    return entries_.begin();
}

// The sum is 0 or 1, as a cell is never in both forms.
std::size_t SpritePropertyTable::count(Int cell) const { return entries_.count(cell) + (noted(cell) ? 1 : 0); }

std::shared_ptr<SpritePropertyTable::Properties>& SpritePropertyTable::operator[](Int cell) {
    // Goes through find so that a noted cell yields its copy; only a cell with neither form gets a
    // new null pointer.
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
    if (noted(cell)) {
        forget(cell);
        return 1;
    }
    return entries_.erase(cell);
}

void SpritePropertyTable::clear() {
    entries_.clear();
    noted_ = 0;
    noteOf_ = {};
    defaults_ = {};
}
