#pragma once

#include <vector>

#include "platform/Numbers.h"

// A rectangle placed by the packer; empty when nothing fit.
struct PackedRect {
    Int x = 0;
    Int y = 0;
    Int width = 0;
    Int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PackedRect&) const = default;
};

// The free-rectangle packer of one texture page. It keeps the maximal free
// rectangles of the page (overlapping one another) and places each request
// at the top-left corner of the free rectangle it fills best by area, with a
// one-pixel gutter around it. Requests are never rotated nor moved.
//
// Between requests no free rectangle lies inside another; each request
// relies on that to prune only the pieces it cut.
class RectanglePacker {
public:
    struct Rect {
        Float x = 0;
        Float y = 0;
        Float width = 0;
        Float height = 0;
        bool operator==(const Rect&) const = default;
    };

    RectanglePacker(Float width, Float height);
    virtual ~RectanglePacker() = default;

    // The maximal free rectangles; list order decides ties.
    std::vector<Rect> freeRectangles;
    Float binWidth = 0;
    Float binHeight = 0;

    // Starts over with an empty page.
    virtual void init(Float width, Float height);
    // A block two pixels wider and higher than asked (a one-pixel ring on
    // every side), or an empty one (0, 0, 0, 0) when nothing fits.
    virtual PackedRect quickInsert(Float width, Float height);
    // The best-area-fit choice for a block of exactly this size, without
    // gutter and without changing the free list.
    virtual Rect quickFindPositionForNewNodeBestAreaFit(Float width, Float height) const;
    // Appends the parts of `freeNode` that `used` leaves free (top, bottom,
    // left, right); true when the two overlap.
    virtual bool splitFreeNode(Rect freeNode, const Rect& used);
    // Removes every free rectangle that lies inside another.
    virtual void pruneFreeList();
    static bool isContainedIn(const Rect& a, const Rect& b);

private:
    // Appends to `out` the parts of `freeNode` that `used` leaves free (top,
    // bottom, left, right); true when the two overlap.
    static bool split(const Rect& freeNode, const Rect& used, std::vector<Rect>& out);
    // The pieces a request cut from the free rectangles it overlaps, kept
    // between requests.
    std::vector<Rect> pieces_;
    // Set by splitFreeNode from outside a request: the list may then hold a
    // rectangle inside another until pruneFreeList runs.
    bool unpruned_ = false;
};
