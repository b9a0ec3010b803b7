/*
 * Files game objects under the columns their boxes cover along x, on a ring of COLUMNS lists, so
 * that wide stretches of the world share lists. An object gets a record when it first joins the
 * list or a hittable slot, and loses it when both counts are back to zero. Its placing fields
 * carry the record's id, and the ids gathered in moved_ are filed again by fileMoved, which has to
 * run before the columns are relied on.
 */
#include "world/BoxIndex.h"

#include <algorithm>
#include <cmath>

#include "graphics/Gfx.h"
#include "world/GameObject.h"

std::vector<BoxIndex::Record> BoxIndex::records_;
std::vector<std::uint32_t> BoxIndex::freeRecords_;
std::array<std::vector<std::uint32_t>, BoxIndex::COLUMNS> BoxIndex::columns_;
std::vector<std::uint8_t> BoxIndex::marks_;
std::vector<std::uint32_t> BoxIndex::moved_;
std::uint32_t BoxIndex::stamp_ = 0;
std::deque<std::vector<std::uint32_t>> BoxIndex::foundPool_;
std::size_t BoxIndex::foundInUse_ = 0;

BoxIndex::Columns BoxIndex::columnsOf(Float low, Float high) {
    // A box whose far side lies before its near one (a negative width) can
    // only overlap boxes covering the stretch between its sides.
    if (high < low) std::swap(low, high);
    // Beyond this, or not a number, a box is filed everywhere: the columns
    // could not be counted exactly, and such boxes are rare.
    constexpr Float LIMIT = 1e15;
    // Written as a negated test so that a NaN side, which fails every comparison, also ends up
    // here.
    if (!(low >= -LIMIT && high <= LIMIT)) return {};
    const auto first = static_cast<std::int64_t>(std::floor(low / COLUMN_WIDTH));
    const auto last = static_cast<std::int64_t>(std::floor(high / COLUMN_WIDTH));
    const auto columns = static_cast<std::int64_t>(COLUMNS);
    // A longer span would go round the ring and file the same id twice in one column.
    if (last - first + 1 >= columns) return {};
    // The remainder of a negative column is negative in C++, hence the added turn: column -3
    // becomes COLUMNS - 3.
    return {static_cast<std::uint32_t>(((first % columns) + columns) % columns),
            static_cast<std::uint32_t>(last - first + 1)};
}

BoxIndex::Columns BoxIndex::columnsOf(const GameObject& object) {
    // The box along x as the hit scans compare it (Sprites::areColliding),
    // where it stands and where its velocity moves it.
    const Float side = object.x + Gfx::alignX(object.alignment, object.width);
    const Float low = std::min(side, side + object.width);
    const Float high = std::max(side, side + object.width);
    // A velocity that is not a number moves the box nowhere it can be met.
    return columnsOf(std::min(low, low + object.vx), std::max(high, high + object.vx));
}

// The id in the object's x is only a hint: it counts when that record points back at this very
// object, since records are reused.
std::uint32_t BoxIndex::recordOf(GameObject& object) {
    const std::uint32_t known = object.x.reportsTo();
    if (known < records_.size() && records_[known].object == &object) return known;
    std::uint32_t id;
    if (!freeRecords_.empty()) {
        id = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        marks_.push_back(0);
    }
    records_[id] = Record{};
    records_[id].object = &object;
    // The object must already be owned by a shared_ptr; otherwise this is expired from the start
    // and fileMoved would drop the record.
    records_[id].life = object.weak_from_this();
    object.x.reportTo(id);
    object.width.reportTo(id);
    object.alignment.reportTo(id);
    object.vx.reportTo(id);
    file(id, columnsOf(object));
    return id;
}

// Writes to the object's fields, so the object must still be alive, unlike in drop.
void BoxIndex::releaseIfUnused(std::uint32_t id) {
    Record& record = records_[id];
    if (record.listEntries > 0 || record.hittableSlots > 0) return;
    record.object->x.reportTo(NONE);
    record.object->width.reportTo(NONE);
    record.object->alignment.reportTo(NONE);
    record.object->vx.reportTo(NONE);
    drop(id);
}

void BoxIndex::drop(std::uint32_t id) {
    // Must come before the reset, which wipes the columns unfile reads.
    unfile(id);
    records_[id] = Record{};
    freeRecords_.push_back(id);
}

void BoxIndex::file(std::uint32_t id, Columns columns) {
    Record& record = records_[id];
    // Remembered so that unfile finds the same columns after the object has moved.
    record.first = columns.first;
    record.count = columns.count;
    for (std::uint32_t k = 0; k < columns.count; ++k) columns_[(columns.first + k) % COLUMNS].push_back(id);
}

void BoxIndex::unfile(std::uint32_t id) {
    const Record& record = records_[id];
    for (std::uint32_t k = 0; k < record.count; ++k) {
        std::vector<std::uint32_t>& column = columns_[(record.first + k) % COLUMNS];
        // The order within a column is of no use: a gather sorts what it finds.
        const auto at = std::find(column.begin(), column.end(), id);
        if (at == column.end()) continue;
        *at = column.back();
        column.pop_back();
    }
}

void BoxIndex::fileMoved() {
    for (std::uint32_t id : moved_) {
        marks_[id] = 0;
        const Record& record = records_[id];
        // A record dropped after its id was queued has no object; one reused since then is simply
        // checked again.
        if (!record.object) continue;
        if (record.life.expired()) {
            drop(id);
            continue;
        }
        const Columns now = columnsOf(*record.object);
        if (now.first == record.first && now.count == record.count) continue;
        unfile(id);
        file(id, now);
    }
    moved_.clear();
}

void BoxIndex::restartStamps() {
    // With stamp_ back at 1, an old value left in seen could match a coming stamp.
    for (Record& record : records_) record.seen = 0;
    stamp_ = 1;
}

const BoxIndex::Record* BoxIndex::find(const GameObject& object) {
    const std::uint32_t id = object.x.reportsTo();
    return id < records_.size() && records_[id].object == &object ? &records_[id] : nullptr;
}

void BoxIndex::listJoined(GameObject& object, std::uint32_t position) {
    Record& record = records_[recordOf(object)];
    ++record.listEntries;
    // A position is kept only for an object with a single entry; a second entry makes it
    // ambiguous.
    record.listPosition = record.listEntries == 1 ? position : UNKNOWN_POSITION;
}

void BoxIndex::listLeft(GameObject* object, std::uint32_t position) {
    const std::uint32_t id = object ? object->x.reportsTo() : NONE;
    if (id < records_.size() && records_[id].object == object && records_[id].listEntries > 0) {
        Record& record = records_[id];
        --record.listEntries;
        // Which of two entries is left is not known here.
        record.listPosition = UNKNOWN_POSITION;
        releaseIfUnused(id);
    }
    // Runs for a null object too, since its entry also closes up the list: when position 5 leaves,
    // 7 becomes 6 and 2 stays.
    for (Record& record : records_) {
        const bool after = record.listPosition != UNKNOWN_POSITION && record.listPosition > position;
        if (record.listEntries > 0 && after) --record.listPosition;
    }
}

void BoxIndex::listForgotten() {
    for (std::uint32_t id = 0; id < records_.size(); ++id) {
        Record& record = records_[id];
        if (!record.object || record.listEntries == 0) continue;
        record.listEntries = 0;
        record.listPosition = UNKNOWN_POSITION;
        // Leaves the object untouched, so its fields keep the old id, which the check in recordOf
        // and find turns away.
        if (record.hittableSlots == 0) drop(id);
    }
}

void BoxIndex::slotJoined(GameObject& object) { ++records_[recordOf(object)].hittableSlots; }

void BoxIndex::slotLeft(GameObject& object) {
    const std::uint32_t id = object.x.reportsTo();
    // A leave without a matching join is ignored, which keeps the count from going below zero.
    if (id >= records_.size() || records_[id].object != &object || records_[id].hittableSlots == 0) return;
    --records_[id].hittableSlots;
    releaseIfUnused(id);
}

// Counts records in use; one whose object has died still counts until it is dropped.
std::size_t BoxIndex::held() {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.object != nullptr; }));
}
