/*
 * Keeps the tree's two directions in step: shared ownership down to the children, a plain pointer
 * back up to the parent.
 */
#include "platform/DisplayObject.h"

#include <algorithm>

DisplayObject::~DisplayObject() {
    for (const auto& child : children_)
        if (child->parent_ == this) child->parent_ = nullptr;
}

void DisplayObject::addChild(const std::shared_ptr<DisplayObject>& child) {
    if (!child || child.get() == this) return;
    // Adding a child already here thus moves it to the end, on top.
    if (child->parent_) child->parent_->removeChild(child);
    children_.push_back(child);
    child->parent_ = this;
}

void DisplayObject::removeChild(const std::shared_ptr<DisplayObject>& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    // Erased last, as this may free the child.
    children_.erase(it);
}

// Looks at direct children only.
bool DisplayObject::contains(const DisplayObject* child) const {
    return std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
}
