#include "graphics/RectanglePacker.h"

#include <limits>

RectanglePacker::RectanglePacker(Float width, Float height) { init(width, height); }

void RectanglePacker::init(Float width, Float height) {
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

    // Pieces appended by the splits lie beyond the first n entries and are
    // not split again in this pass.
    std::size_t n = freeRectangles.size();
    for (std::size_t i = 0; i < n;) {
        if (splitFreeNode(freeRectangles[i], node)) {
            freeRectangles.erase(freeRectangles.begin() + static_cast<std::ptrdiff_t>(i));
            --n;
        } else {
            ++i;
        }
    }
    pruneFreeList();
    return {toInt(node.x), toInt(node.y), toInt(node.width), toInt(node.height)};
}

bool RectanglePacker::splitFreeNode(Rect freeNode, const Rect& used) {
    if (used.x >= freeNode.x + freeNode.width || used.x + used.width <= freeNode.x ||
        used.y >= freeNode.y + freeNode.height || used.y + used.height <= freeNode.y)
        return false;

    if (used.x < freeNode.x + freeNode.width && used.x + used.width > freeNode.x) {
        if (used.y > freeNode.y && used.y < freeNode.y + freeNode.height) {
            Rect top = freeNode;
            top.height = used.y - freeNode.y;
            freeRectangles.push_back(top);
        }
        if (used.y + used.height < freeNode.y + freeNode.height) {
            Rect bottom = freeNode;
            bottom.y = used.y + used.height;
            bottom.height = freeNode.y + freeNode.height - (used.y + used.height);
            freeRectangles.push_back(bottom);
        }
    }
    if (used.y < freeNode.y + freeNode.height && used.y + used.height > freeNode.y) {
        if (used.x > freeNode.x && used.x < freeNode.x + freeNode.width) {
            Rect left = freeNode;
            left.width = used.x - freeNode.x;
            freeRectangles.push_back(left);
        }
        if (used.x + used.width < freeNode.x + freeNode.width) {
            Rect right = freeNode;
            right.x = used.x + used.width;
            right.width = freeNode.x + freeNode.width - (used.x + used.width);
            freeRectangles.push_back(right);
        }
    }
    return true;
}

void RectanglePacker::pruneFreeList() {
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
