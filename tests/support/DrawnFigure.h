#pragma once

#include <algorithm>
#include <ostream>

#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/Map.h"

// A rectangle grown to hold the points added to it; empty until the first.
struct FigureBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool empty() const { return left > right; }
    bool meets(const FigureBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    void add(float x, float y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

inline std::ostream& operator<<(std::ostream& out, const FigureBox& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// Where an object's skeleton is drawn, in level pixels and on the stage: it
// is drawn alone onto the world canvas (emptied before and after; the next
// frame draws it anew), and each vertex is taken through the camera for the
// level and through the world layer's zoom and shake for the stage. Empty
// for an object without a skeleton or not shown.
struct DrawnFigure {
    FigureBox level, stage;
    bool empty() const { return stage.empty(); }
};

inline DrawnFigure drawnFigure(const GameObject& object) {
    DrawnFigure figure;
    if (!object.rig || !object.visible) return figure;
    Main::CANVAS->graphics.clear();
    object.rig->draw();
    const auto& layer = *Main::PARENT;
    for (const auto& command : Main::CANVAS->graphics.commands()) {
        for (const auto& v : command.vertices) {
            figure.level.add(static_cast<float>(v.x + Map::cameraLeft), static_cast<float>(v.y + Map::cameraTop));
            figure.stage.add(static_cast<float>(layer.x + layer.scaleX * (v.x + Main::CANVAS->x)),
                             static_cast<float>(layer.y + layer.scaleY * (v.y + Main::CANVAS->y)));
        }
    }
    Main::CANVAS->graphics.clear();
    return figure;
}
