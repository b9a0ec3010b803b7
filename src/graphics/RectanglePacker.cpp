#include "graphics/RectanglePacker.h"

#include <limits>

RectanglePacker::RectanglePacker(Float width, Float height) { init(width, height); }

void RectanglePacker::init(Float width, Float height) {
    unpruned_ = false;
    binWidth = width;
    binHeight = height;
    freeRectangles.clear();
    freeRectangles.push_back({0, 0, width, height});
}

RectanglePacker::Rect RectanglePacker::quickFindPositionForNewNodeBestAreaFit(Float width, Float height) const {
    Rect best;
    Float bestFit = std::numeric_limits<Float>::infinity();
    for (const Rect& f : freeRectangles) {
        if (width <= f.width && height <= f.height) {
            Float fit = f.width * f.height - width * height;
            // Strictly smaller only: ties keep the earlier free rectangle.
            if (fit < bestFit) {
                best = {f.x, f.y, width, height};
                bestFit = fit;
            }
        }
    }
    return best;
}

PackedRect RectanglePacker::quickInsert(Float width, Float height) {
    Rect node = quickFindPositionForNewNodeBestAreaFit(width + 2, height + 2);
    if (node.height == 0) return {};

    // Every free rectangle the block overlaps gives way to the pieces it
    // leaves free; the others keep their order, and the pieces follow them in
    // the order they were cut.
    pieces_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < freeRectangles.size(); ++i) {
        if (split(freeRectangles[i], node, pieces_)) continue;
        if (kept != i) freeRectangles[kept] = freeRectangles[i];
        ++kept;
    }
    freeRectangles.resize(kept);

    if (unpruned_) {
        freeRectangles.insert(freeRectangles.end(), pieces_.begin(), pieces_.end());
        pruneFreeList();
    } else {
        // The rectangles kept lie inside none of the others (the list was
        // pruned), nor inside a piece: a piece lies inside the rectangle it
        // was cut from, which held none of them. So the pruning only drops
        // pieces: those inside a kept rectangle, then those inside a later
        // piece or equal to one (the later one stays), as the full pruning
        // of the list would.
        std::size_t piecesKept = 0;
        for (const Rect& piece : pieces_) {
            bool inside = false;
            for (std::size_t i = 0; i < kept && !inside; ++i) inside = isContainedIn(piece, freeRectangles[i]);
            if (!inside) pieces_[piecesKept++] = piece;
        }
        pieces_.resize(piecesKept);
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces_.size(); ++j) {
                if (isContainedIn(pieces_[i], pieces_[j])) {
                    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
                    --i;
                    break;
                }
                if (isContainedIn(pieces_[j], pieces_[i])) {
                    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(j));
                    --j;
                }
            }
        }
        freeRectangles.insert(freeRectangles.end(), pieces_.begin(), pieces_.end());
    }
    return {toInt(node.x), toInt(node.y), toInt(node.width), toInt(node.height)};
}

bool RectanglePacker::splitFreeNode(Rect freeNode, const Rect& used) {
    const bool overlapping = split(freeNode, used, freeRectangles);
    unpruned_ = unpruned_ || overlapping;
    return overlapping;
}

bool RectanglePacker::split(const Rect& freeNode, const Rect& used, std::vector<Rect>& out) {
    if (used.x >= freeNode.x + freeNode.width || used.x + used.width <= freeNode.x ||
        used.y >= freeNode.y + freeNode.height || used.y + used.height <= freeNode.y)
        return false;

    if (used.x < freeNode.x + freeNode.width && used.x + used.width > freeNode.x) {
        if (used.y > freeNode.y && used.y < freeNode.y + freeNode.height) {
            Rect top = freeNode;
            top.height = used.y - freeNode.y;
            out.push_back(top);
        }
        if (used.y + used.height < freeNode.y + freeNode.height) {
            Rect bottom = freeNode;
            bottom.y = used.y + used.height;
            bottom.height = freeNode.y + freeNode.height - (used.y + used.height);
            out.push_back(bottom);
        }
    }
    if (used.y < freeNode.y + freeNode.height && used.y + used.height > freeNode.y) {
        if (used.x > freeNode.x && used.x < freeNode.x + freeNode.width) {
            Rect left = freeNode;
            left.width = used.x - freeNode.x;
            out.push_back(left);
        }
        if (used.x + used.width < freeNode.x + freeNode.width) {
            Rect right = freeNode;
            right.x = used.x + used.width;
            right.width = freeNode.x + freeNode.width - (used.x + used.width);
            out.push_back(right);
        }
    }
    return true;
}

void RectanglePacker::pruneFreeList() {
    unpruned_ = false;
    auto at = [this](std::ptrdiff_t k) { return freeRectangles.begin() + k; };
    auto size = [this] { return static_cast<std::ptrdiff_t>(freeRectangles.size()); };
    for (std::ptrdiff_t i = 0; i < size(); ++i) {
        for (std::ptrdiff_t j = i + 1; j < size(); ++j) {
            if (isContainedIn(*at(i), *at(j))) {
                // The next i is the same position again.
                freeRectangles.erase(at(i));
                --i;
                break;
            }
            if (isContainedIn(*at(j), *at(i))) {
                freeRectangles.erase(at(j));
                --j;
            }
        }
    }
}

bool RectanglePacker::isContainedIn(const Rect& a, const Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}
