#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// The editor properties of the grid's cells: cell index to property map,
// in cell order, read and written like a std::map.
//
// When a level is read every placed object without properties of its own
// gets a copy of its type's defaults. On a large grid those copies would be
// most of the level's memory, so they are kept as a note of the cell and the
// defaults it stands for, and each becomes a map of its own (an equal copy
// of the defaults, as before) the first time anything reaches for that cell
// or walks the whole table. Until then the cell counts in count, size and
// empty like any other entry.
class SpritePropertyTable {
public:
    using Properties = std::map<std::string, std::string>;
    using Entries = std::map<Int, std::shared_ptr<Properties>>;
    using iterator = Entries::iterator;

    SpritePropertyTable() = default;
    explicit SpritePropertyTable(Entries entries) : entries_(std::move(entries)) {}
    SpritePropertyTable& operator=(Entries entries);

    // Notes that the cell holds a copy of defaults (not null), in place of
    // whatever it held. Meant for cells in rising order; a cell out of that
    // order gets its copy at once.
    void addDefaults(Int cell, const std::shared_ptr<const Properties>& defaults);
    // Room for this many more notes, so that noting a large grid's cells
    // needs no regrowing of the lists.
    void reserveDefaults(std::size_t more);

    iterator find(Int cell);
    iterator begin();
    iterator end() { return entries_.end(); }
    std::size_t count(Int cell) const;
    std::shared_ptr<Properties>& operator[](Int cell);
    // Throws std::out_of_range for a cell without an entry.
    std::shared_ptr<Properties>& at(Int cell);
    std::size_t erase(Int cell);
    iterator erase(iterator position) { return entries_.erase(position); }
    void clear();
    std::size_t size() const { return entries_.size() + noted_; }
    bool empty() const { return size() == 0; }

private:
    // Sentinel of noteOf_: the note was made into an entry or erased.
    static constexpr std::uint16_t GONE = 0xFFFF;

    // The position in cells_ of the cell's live note, or cells_.size().
    std::size_t noteOf(Int cell) const;
    // Turns the note at this position into an entry of its own.
    iterator makeEntry(std::size_t note);
    // Drops the note at this position.
    void forget(std::size_t note);
    void makeAllEntries();

    Entries entries_;
    // Noted cells in rising order, and for each the index into defaults_ of
    // the defaults it stands for (GONE once it is no longer a note).
    std::vector<Int> cells_;
    std::vector<std::uint16_t> noteOf_;
    std::vector<std::shared_ptr<const Properties>> defaults_;
    std::size_t noted_ = 0;
};
