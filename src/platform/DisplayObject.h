#pragma once

#include <memory>
#include <vector>

#include "platform/Graphics.h"

class Bitmap;

// A node of the display tree: a position, a uniform or per-axis scale, an
// alpha, a vector surface (`graphics`) drawn before its children, an optional
// bitmap drawn at its origin, and children drawn in order on top.
//
// The stage is the root. Its transform is the letterbox (scale and offset);
// its mask, when set, clips everything to the mask's drawn rectangles.
//
// Built at start-up and changed during steps; walked in order once per
// presented frame (renderDisplayTree).
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;
    // Whether the pointer may interact with this object and its children.
    bool mouseEnabled = true;
    bool mouseChildren = true;

    Graphics graphics;
    // A bitmap shown at the object's origin (the loading picture and bar).
    std::shared_ptr<Bitmap> bitmap;
    // Clips this object's subtree to the rectangles the mask object draws,
    // in this object's coordinates.
    std::shared_ptr<DisplayObject> mask;

    // Children that outlive their parent are left without one.
    virtual ~DisplayObject();

    void addChild(const std::shared_ptr<DisplayObject>& child);
    void removeChild(const std::shared_ptr<DisplayObject>& child);
    bool contains(const DisplayObject* child) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    DisplayObject* parent() const { return parent_; }

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
    DisplayObject* parent_ = nullptr;
};
