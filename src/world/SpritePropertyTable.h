#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // whatever it held.
    void addDefaults(Int cell, const std::shared_ptr<const Properties>& defaults);
    // Room for notes of the cells below this one, so that noting a large
    // grid's cells needs no regrowing.
    void reserveDefaults(std::size_t cells);

    // Calls visit(cell, properties) for every cell with an entry, in cell
    // order, without giving noted cells maps of their own: a noted cell
    // passes the defaults it stands for. `properties` may be null where an
    // entry holds none. For walks that only read, such as writing a level.
    void forEachEntry(const std::function<void(Int, const Properties*)>& visit) const;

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
    // Marks a cell without a note in noteOf_; also the most defaults kept.
    static constexpr std::uint8_t NONE = 0xFF;

    bool noted(Int cell) const {
        return cell >= 0 && static_cast<std::size_t>(cell) < noteOf_.size() &&
               noteOf_[static_cast<std::size_t>(cell)] != NONE;
    }
    // Turns the cell's note into an entry of its own.
    iterator makeEntry(Int cell);
    // Drops the cell's note.
    void forget(Int cell);
    void makeAllEntries();

    Entries entries_;
    // For each cell from 0 the index into defaults_ of the defaults its note
    // stands for, or NONE: one byte a cell of the grid.
    std::vector<std::uint8_t> noteOf_;
    std::vector<std::shared_ptr<const Properties>> defaults_;
    std::size_t noted_ = 0;
};
