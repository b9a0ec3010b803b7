/*
 * Flattens a tree of display objects into draw commands in output pixels for a backend.
 * renderDisplayTree starts a TreeWalk at the root, and visit recurses depth first, passing the
 * accumulated transform and alpha down as arguments. The clip and the list of active masks are
 * members instead, so each visit that changes them puts them back before it returns. Masks become
 * rectangles through maskClip, and nested ones are intersected, so a subtree can only narrow the
 * clip it inherits.
 */
#include "platform/RenderBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Numbers.h"

namespace {
// Scale then translate: output = scale * local + offset, per axis.
struct Transform {
    double scaleX = 1, scaleY = 1, x = 0, y = 0;

    // The child's position is scaled by the parent, its own scale is not applied to it. A parent
    // with scale 2 at 10 and a child with scale 3 at 5 give scale 6 at 20, so the child's local 1
    // lands on 26.
    Transform then(const DisplayObject& child) const {
        return {scaleX * child.scaleX, scaleY * child.scaleY, x + scaleX * child.x, y + scaleY * child.y};
    }
    bool finite() const {
        return std::isfinite(scaleX) && std::isfinite(scaleY) && std::isfinite(x) && std::isfinite(y);
    }
};

// Starts inside out, so the first point added sets all four edges, and bounds without a point are
// recognisable by left being greater than right.
struct Bounds {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    void add(double px, double py) {
        if (!std::isfinite(px) || !std::isfinite(py)) return;
        left = std::min(left, px);
        top = std::min(top, py);
        right = std::max(right, px);
        bottom = std::max(bottom, py);
    }
};

// The textured quad of a display object's bitmap, at the object's origin.
DrawCommand bitmapQuad(const std::shared_ptr<Bitmap>& bitmap) {
    DrawCommand quad;
    quad.texture = bitmap;
    float w = static_cast<float>(bitmap->width()), h = static_cast<float>(bitmap->height());
    // Position, then white at full alpha so the texture keeps its own colours, then texture
    // coordinates from 0 to 1. The two triangles share the diagonal from corner 0 to corner 2.
    quad.vertices = {{0, 0, 1, 1, 1, 1, 0, 0}, {w, 0, 1, 1, 1, 1, 1, 0}, {w, h, 1, 1, 1, 1, 1, 1},
                     {0, h, 1, 1, 1, 1, 0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    return quad;
}

bool hasBitmap(const DisplayObject& object) {
    return object.bitmap && object.bitmap->width() > 0 && object.bitmap->height() > 0;
}

// The output-pixel rectangle a mask lets through: the bounds of what it draws,
// edges rounded to the nearest pixel boundary, so exactly the pixels whose
// centres lie inside the mask are kept.
IntRect maskClip(const DisplayObject& mask, const Transform& owner) {
    // The mask is placed in its owner's coordinates, wherever it may sit in the tree. Only its own
    // graphics and bitmap count, not its children.
    Transform t = owner.then(mask);
    Bounds bounds;
    for (const DrawCommand& command : mask.graphics.commands()) {
        for (const Vertex& v : command.vertices) bounds.add(t.scaleX * v.x + t.x, t.scaleY * v.y + t.y);
    }
    if (hasBitmap(mask)) {
        // Two opposite corners are enough without rotation, and Bounds sorts them when a negative
        // scale swaps them.
        bounds.add(t.x, t.y);
        bounds.add(t.x + t.scaleX * mask.bitmap->width(), t.y + t.scaleY * mask.bitmap->height());
    }
    if (!(bounds.left <= bounds.right && bounds.top <= bounds.bottom)) return {};
    // Edges at 10.4 and 20.6 become 10 and 21: pixel 10 has its centre at 10.5 and pixel 20 at
    // 20.5, both inside.
    int left = floorToInt(bounds.left + 0.5), top = floorToInt(bounds.top + 0.5);
    int right = floorToInt(bounds.right + 0.5), bottom = floorToInt(bounds.bottom + 0.5);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Rectangles that do not meet give a size of 0 rather than a negative one.
IntRect intersect(const IntRect& a, const IntRect& b) {
    int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

class TreeWalk {
public:
    explicit TreeWalk(RenderBackend& backend) : backend_(backend) {}

    void visit(const DisplayObject& object, const Transform& parent, double parentAlpha) {
        if (!object.visible) return;
        const double alpha = parentAlpha * object.alpha;
        // Written as a negation so that a NaN alpha is skipped too, along with zero and negative
        // ones.
        if (!(alpha > 0)) return;
        const Transform t = parent.then(object);
        if (!t.finite()) return;

        // Kept on the stack of this call, so nested masks each restore the clip of the level
        // above.
        const std::optional<IntRect> outerClip = clip_;
        if (object.mask) {
            IntRect rect = maskClip(*object.mask, t);
            if (clip_) rect = intersect(*clip_, rect);
            // Leaves before the clip or the mask list is changed, so there is nothing to undo.
            if (rect.empty()) return;
            clip_ = rect;
            backend_.setClip(clip_);
            masks_.push_back(object.mask.get());
        }

        if (hasBitmap(object)) submit(bitmapQuad(object.bitmap), t, alpha);
        for (const DrawCommand& command : object.graphics.commands()) submit(command, t, alpha);
        for (const auto& child : object.children()) {
            // An object serving as a mask shapes the clip and is not drawn itself.
            if (std::find(masks_.begin(), masks_.end(), child.get()) != masks_.end()) continue;
            visit(*child, t, alpha);
        }

        // Undoes the push and the clip change above in step; an early return between the two would
        // leave the clip on the siblings that follow.
        if (object.mask) {
            masks_.pop_back();
            clip_ = outerClip;
            backend_.setClip(clip_);
        }
    }

private:
    void submit(const DrawCommand& command, const Transform& t, double alpha) {
        if (command.indices.empty()) return;
        // Works on a copy, because the command belongs to the display object and is drawn again in
        // later frames.
        transformed_.assign(command.vertices.begin(), command.vertices.end());
        const float a = static_cast<float>(alpha);
        for (Vertex& v : transformed_) {
            v.x = static_cast<float>(t.scaleX * v.x + t.x);
            v.y = static_cast<float>(t.scaleY * v.y + t.y);
            // Only alpha is scaled; the colour channels stay as they are, not premultiplied.
            v.a *= a;
        }
        backend_.submit(command, transformed_);
    }

    RenderBackend& backend_;
    std::optional<IntRect> clip_;
    std::vector<const DisplayObject*> masks_;
    // Reused by each submit to save allocations. The backend gets a reference to it, so whatever
    // it keeps past the call must be copied.
    std::vector<Vertex> transformed_;
};
}  // namespace

void renderDisplayTree(const DisplayObject& root, RenderBackend& backend) {
    TreeWalk walk(backend);
    walk.visit(root, Transform{}, 1.0);
}
