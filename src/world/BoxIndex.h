#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/Numbers.h"

class GameObject;

// Where the objects that can be hit lie along x: the objects of the hittable
// list and those in the slots of the object table whose flag says they can
// be hit, each filed under the columns of 128 pixels that its box reaches,
// where it stands and where its velocity moves it (the scans that move the
// boxes by the velocities compare those). A scan for the objects overlapping
// a box then reads the few objects filed under the box's columns instead of
// every object that can be hit. The columns repeat every 256 (32,768
// pixels): an object far away in the same column only costs its box test.
//
// The index never looks at an object to learn that it moved: the fields its
// columns come from (x, width, alignment, vx) are BoxFields, which report
// each change of an object the index holds, and the index files those
// objects again before the next scan reads it. Statics only.
class BoxIndex {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    static constexpr Int COLUMN_WIDTH = 128;
    static constexpr std::size_t COLUMNS = 256;
    // The list positions of an object listed more than once are found by a
    // look at the list.
    static constexpr std::uint32_t UNKNOWN_POSITION = 0xFFFFFFFFu;

    // An object the index holds, and why.
    struct Record {
        // Null while the record is free. The list or the table holds the
        // object while the index does, unless the list was changed behind
        // the index's back: until the index hears of it, `life` tells
        // whether the object is still there.
        GameObject* object = nullptr;
        std::weak_ptr<const GameObject> life;
        // The columns reached: `count` columns from `first` on (modulo COLUMNS).
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        // Entries of the hittable list holding the object, and the position
        // of its entry when there is one (else UNKNOWN_POSITION).
        std::uint32_t listEntries = 0;
        std::uint32_t listPosition = UNKNOWN_POSITION;
        // Slots of the object table holding it with their "can be hit" bit set.
        std::uint32_t hittableSlots = 0;
        // The last gather that met the object.
        std::uint32_t seen = 0;
    };

    // The hittable list took an entry of the object at `position`, or gave
    // up the one at `position` (the entries after it move up one; the entry
    // may be empty). Called while the list holds the object.
    static void listJoined(GameObject& object, std::uint32_t position);
    static void listLeft(GameObject* object, std::uint32_t position);
    // The record of an object the index holds, or null.
    static const Record* find(const GameObject& object);
    // Forgets every list entry without looking at the objects, which may be
    // gone: the list was changed behind the index's back.
    static void listForgotten();
    // A slot of the object table set the object's "can be hit" bit, or
    // cleared it. Called while the slot holds the object.
    static void slotJoined(GameObject& object);
    static void slotLeft(GameObject& object);

    // From a BoxField of an object the index held under `id`: the field
    // changed. The index files the object again before its next gather.
    static void moved(std::uint32_t id) {
        if (id < marks_.size() && !marks_[id]) {
            marks_[id] = 1;
            moved_.push_back(id);
        }
    }

    // Calls `visit(record)` once for each object held whose box may overlap
    // [low, high) along x: every such object whose box does is among them.
    // `visit` must not change the index or any object.
    template <class Visit>
    static void near(Float low, Float high, Visit visit) {
        fileMoved();
        const Columns reach = columnsOf(low, high);
        if (++stamp_ == 0) restartStamps();
        for (std::uint32_t k = 0; k < reach.count; ++k) {
            for (std::uint32_t id : columns_[(reach.first + k) % COLUMNS]) {
                Record& record = records_[id];
                if (record.seen == stamp_) continue;
                record.seen = stamp_;
                visit(static_cast<const Record&>(record));
            }
        }
    }

    // The positions a scan found through the index, in storage kept from one
    // scan to the next; a scan run by another (a hit's) takes storage of its
    // own.
    class Found {
    public:
        Found() : depth_(foundInUse_++) {
            if (foundPool_.size() <= depth_) foundPool_.emplace_back();
            foundPool_[depth_].clear();
        }
        ~Found() { --foundInUse_; }
        Found(const Found&) = delete;
        Found& operator=(const Found&) = delete;
        std::vector<std::uint32_t>& list() { return foundPool_[depth_]; }

    private:
        std::size_t depth_;
    };

    // How many objects the index holds, for tests that compare it with the
    // objects.
    static std::size_t held();

private:
    struct Columns {
        std::uint32_t first = 0;
        std::uint32_t count = COLUMNS;
    };
    static Columns columnsOf(Float low, Float high);
    static Columns columnsOf(const GameObject& object);

    // The record holding the object, made when there is none.
    static std::uint32_t recordOf(GameObject& object);
    // Lets the record go once neither the list nor a slot holds its object;
    // the object's fields stop reporting to it.
    static void releaseIfUnused(std::uint32_t id);
    // Lets the record go without looking at its object.
    static void drop(std::uint32_t id);
    static void file(std::uint32_t id, Columns columns);
    static void unfile(std::uint32_t id);
    // Files again every object whose fields reported a change.
    static void fileMoved();
    static void restartStamps();

    static std::vector<Record> records_;
    static std::vector<std::uint32_t> freeRecords_;
    static std::array<std::vector<std::uint32_t>, COLUMNS> columns_;
    static std::vector<std::uint8_t> marks_;
    static std::vector<std::uint32_t> moved_;
    static std::uint32_t stamp_;
    // A deque: a nested scan's storage added moves none of the others.
    static std::deque<std::vector<std::uint32_t>> foundPool_;
    static std::size_t foundInUse_;
};
