#pragma once

// Pieces of placeholder characters and props, each drawn to fill a box of
// the bitmap: heads with eyes that look the way the character faces, bodies
// with arms, legs with shoes, swords, hats and pet rocks that grow grander
// with their level, wings, four-legged animals and round creatures. No
// words anywhere: the game mirrors these, and shape, colour and outline
// tell them apart.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Shapes.h"

namespace placeholder {

struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

inline Box whole(const Bitmap& b) { return {0, 0, static_cast<double>(b.width()), static_cast<double>(b.height())}; }

// One eye: white with a dark pupil shifted toward where it looks.
inline void eye(Bitmap& b, double cx, double cy, double r, double look) {
    ellipse(b, cx, cy, r, r * 1.1, argb(0x1A1A22));
    ellipse(b, cx, cy, r * 0.8, r * 0.9, argb(0xFFFFFF));
    ellipse(b, cx + look * r * 0.35, cy + r * 0.1, r * 0.45, r * 0.5, argb(0x1A1A22));
}

// A head filling the box: skin, eyes on the side it looks to (look +1
// right, -1 left, 0 straight out), a mouth set by mood (0 a smile, 1 and 2
// straight, 3 and 4 a frown, 5 crossed-out eyes), and hair when given.
inline void face(Bitmap& b, Box box, std::uint32_t skin, double look = 1, int mood = 0, std::uint32_t hair = 0,
                 double rim = 2.5) {
    outlinedEllipse(b, box.cx(), box.cy(), box.w / 2, box.h / 2, skin, rim);
    if (hair) {
        // A cap of hair over the top and the back of the head.
        const double backX = box.cx() - look * box.w * 0.18;
        ellipse(b, backX, box.y + box.h * 0.3, box.w * 0.42, box.h * 0.3, argb(hair));
    }
    const double r = std::max(1.5, std::min(box.w, box.h) * 0.11);
    const double ex = box.cx() + look * box.w * 0.14, ey = box.y + box.h * 0.45;
    const double gap = box.w * 0.17;
    if (mood >= 5) {
        for (double sx : {ex - gap, ex + gap}) {
            line(b, sx - r, ey - r, sx + r, ey + r, std::max(1.5, r * 0.5), argb(0x1A1A22));
            line(b, sx - r, ey + r, sx + r, ey - r, std::max(1.5, r * 0.5), argb(0x1A1A22));
        }
    } else {
        eye(b, ex - gap, ey, r, look);
        eye(b, ex + gap, ey, r, look);
    }
    const double mx = box.cx() + look * box.w * 0.12, my = box.y + box.h * 0.74, mw = box.w * 0.16;
    const double bend = mood == 0 ? 1 : mood <= 2 ? 0 : -1;
    const double thick = std::max(1.5, box.h * 0.05);
    line(b, mx - mw, my - bend * mw * 0.3, mx, my + bend * mw * 0.3, thick, argb(0x5A1A1A));
    line(b, mx, my + bend * mw * 0.3, mx + mw, my - bend * mw * 0.3, thick, argb(0x5A1A1A));
}

// A body filling the box: the shirt with a collar, arms down both sides
// ending in hands of the skin colour.
inline void torso(Bitmap& b, Box box, std::uint32_t shirt, std::uint32_t skin = 0xF2C9A0) {
    const double arm = box.w * 0.2;
    outlinedBox(b, box.x + arm * 0.9, box.y, box.w - arm * 1.8, box.h * 0.95, box.w * 0.22, shirt, 2.5);
    // The belt.
    b.fillRect({static_cast<int>(box.x + arm * 1.2), static_cast<int>(box.y + box.h * 0.72),
                static_cast<int>(box.w - arm * 2.4), std::max(2, static_cast<int>(box.h * 0.07))},
               argb(shade(shirt, 0.45)));
    for (double side : {box.x + arm * 0.55, box.x + box.w - arm * 0.55}) {
        outlinedLine(b, side, box.y + box.h * 0.15, side, box.y + box.h * 0.7, arm, shade(shirt, 0.85), 2);
        outlinedEllipse(b, side, box.y + box.h * 0.78, arm * 0.55, arm * 0.55, skin, 1.5);
    }
}

// Two legs with shoes whose toes point where the character looks.
inline void legs(Bitmap& b, Box box, std::uint32_t trousers, std::uint32_t shoes = 0x2A2220, double look = 1) {
    const double legW = box.w * 0.3;
    for (double cx : {box.x + box.w * 0.3, box.x + box.w * 0.7}) {
        outlinedBox(b, cx - legW / 2, box.y, legW, box.h * 0.8, legW * 0.3, trousers, 2);
        const double toe = look * legW * 0.35;
        outlinedEllipse(b, cx + toe, box.y + box.h * 0.86, legW * 0.75, box.h * 0.13, shoes, 1.5);
    }
}

// A sword lying along the box, hilt at the left and point at the right;
// longer, brighter and fancier blades at higher levels (1 and up). A box
// taller than wide holds the sword upright, point up.
inline void sword(Bitmap& b, Box box, int level = 1);

inline void swordAlong(Bitmap& b, Box box, int level) {
    const double t = std::clamp((level - 1) / 13.0, 0.0, 1.0);
    const double midY = box.cy();
    const double hilt = box.w * 0.22;
    const double thick = std::max(3.0, box.h * (0.45 + 0.3 * t));
    const std::uint32_t steel = mix(0xB8C0C8, 0xFFE9A0, t * t);
    // The blade, narrowing to its point.
    outlinedPolygon(b,
                    {{box.x + hilt, midY - thick / 2},
                     {box.x + box.w * 0.86, midY - thick / 2},
                     {box.x + box.w - 1, midY},
                     {box.x + box.w * 0.86, midY + thick / 2},
                     {box.x + hilt, midY + thick / 2}},
                    steel, 1.5);
    line(b, box.x + hilt + 2, midY, box.x + box.w * 0.84, midY, std::max(1.0, thick * 0.2), argb(shade(steel, 1.2)));
    // The guard and the grip.
    const double guardH = std::min(box.h, thick * 2.4);
    outlinedBox(b, box.x + hilt - 4, midY - guardH / 2, 6, guardH, 2, mix(0xC8A040, 0xE84A5F, t), 1.5);
    outlinedBox(b, box.x + 1, midY - thick * 0.35, hilt - 4, thick * 0.7, 2, 0x6A4426, 1.5);
}

inline void sword(Bitmap& b, Box box, int level) {
    if (box.h <= box.w) {
        swordAlong(b, box, level);
        return;
    }
    // Drawn lying in a turned box, then stood up: its right end goes to the top.
    Bitmap lying(static_cast<int>(std::ceil(box.h)), static_cast<int>(std::ceil(box.w)), 0);
    swordAlong(lying, whole(lying), level);
    for (int y = 0; y < lying.height(); ++y)
        for (int x = 0; x < lying.width(); ++x)
            blendPixel(b, static_cast<int>(box.x) + y, static_cast<int>(box.y) + lying.width() - 1 - x,
                       lying.getPixel(x, y));
}

// A hat filling the box; each level a little grander: a cap, then a taller
// crown with a band, then a feather, and a golden crown at the top levels.
inline void hat(Bitmap& b, Box box, int level = 1) {
    static const std::uint32_t colours[] = {0x7A2E1F, 0x2E5A8A, 0x3A7A3A, 0x7A4AB0, 0xB0402A,
                                            0x2A2A3A, 0xC08A2A, 0x8A2A6A, 0x2A7A7A};
    const std::uint32_t felt = colours[(std::max(1, level) - 1) % 9];
    const double brimH = box.h * 0.22;
    if (level >= 13) {
        const double top = box.y + box.h * 0.1, base = box.y + box.h - brimH;
        std::vector<Pt> crown = {{box.x + box.w * 0.12, base}, {box.x + box.w * 0.12, top + box.h * 0.2}};
        for (int k = 0; k < 5; ++k) {
            const double px = box.x + box.w * (0.12 + 0.19 * k);
            crown.push_back({px + box.w * 0.095, k % 2 == 0 ? top : top + box.h * 0.3});
            crown.push_back({px + box.w * 0.19, top + box.h * 0.2});
        }
        crown.push_back({box.x + box.w * 0.88, base});
        outlinedPolygon(b, crown, 0xF2C230, 2);
        ellipse(b, box.cx(), base - box.h * 0.18, box.h * 0.1, box.h * 0.1, argb(0xE0203A));
    }
    const double crownH = box.h * (0.35 + 0.04 * std::min(level, 12));
    const double crownW = box.w * (0.62 - 0.01 * std::min(level, 12));
    if (level < 13) {
        outlinedBox(b, box.cx() - crownW / 2, box.y + box.h - brimH - crownH, crownW, crownH + brimH / 2,
                    level >= 4 ? 3 : crownW / 2, felt, 2);
        if (level >= 2)
            b.fillRect({static_cast<int>(box.cx() - crownW / 2 + 2), static_cast<int>(box.y + box.h - brimH - crownH * 0.35),
                        static_cast<int>(crownW - 4), std::max(2, static_cast<int>(crownH * 0.2))},
                       argb(level >= 8 ? 0xF2C230 : shade(felt, 1.7)));
        if (level >= 6) {
            const double fx = box.cx() + crownW * 0.35;
            outlinedLine(b, fx, box.y + box.h - brimH - crownH * 0.4, fx + box.w * 0.15, box.y + box.h * 0.05,
                         std::max(3.0, box.w * 0.07), level >= 10 ? 0xF04A6A : 0xF0F0E8, 1);
        }
    }
    outlinedBox(b, box.x, box.y + box.h - brimH, box.w, brimH, brimH / 2, level >= 13 ? 0xB08A20 : shade(felt, 0.9), 2);
}

// The pet rock, with eyes looking right; moss, then crystals, then a
// golden tint as it levels up (1 and up).
inline void rock(Bitmap& b, Box box, int level = 1) {
    const double t = std::clamp((level - 1) / 13.0, 0.0, 1.0);
    const std::uint32_t stone = mix(0x8C8C94, 0xC8A850, t * t);
    outlinedPolygon(b,
                    {{box.x + box.w * 0.12, box.y + box.h * 0.95},
                     {box.x + 1, box.y + box.h * 0.55},
                     {box.x + box.w * 0.2, box.y + box.h * 0.15},
                     {box.x + box.w * 0.55, box.y + 1},
                     {box.x + box.w * 0.88, box.y + box.h * 0.2},
                     {box.x + box.w - 1, box.y + box.h * 0.6},
                     {box.x + box.w * 0.85, box.y + box.h * 0.95}},
                    stone, 2);
    ellipse(b, box.x + box.w * 0.35, box.y + box.h * 0.3, box.w * 0.12, box.h * 0.08, argb(shade(stone, 1.25)));
    if (level >= 3) ellipse(b, box.x + box.w * 0.3, box.y + box.h * 0.12, box.w * 0.2, box.h * 0.08, argb(0x5AA040));
    if (level >= 7)
        outlinedPolygon(b,
                        {{box.x + box.w * 0.7, box.y + box.h * 0.25},
                         {box.x + box.w * 0.78, box.y - 0.0},
                         {box.x + box.w * 0.86, box.y + box.h * 0.28}},
                        0x7FE6FF, 1);
    const double r = std::min(box.w, box.h) * 0.1;
    eye(b, box.x + box.w * 0.55, box.y + box.h * 0.5, r, 1);
    eye(b, box.x + box.w * 0.75, box.y + box.h * 0.5, r, 1);
}

// A wing of white feathers reaching to the right.
inline void wing(Bitmap& b, Box box, std::uint32_t rgb = 0xF4F4F0) {
    outlinedEllipse(b, box.cx(), box.cy(), box.w / 2, box.h / 2, rgb, 2);
    for (int k = 1; k <= 3; ++k) {
        const double x = box.x + box.w * (0.3 + 0.18 * k);
        line(b, x - box.w * 0.12, box.cy(), x, box.y + box.h * 0.8, 1.5, argb(shade(rgb, 0.7)));
    }
}

// A four-legged animal facing right: body, legs, head with an eye, tail.
inline void animal(Bitmap& b, Box box, std::uint32_t coat, double look = 1) {
    const double legH = box.h * 0.3;
    for (double fx : {0.22, 0.38, 0.6, 0.76}) {
        const double x = look > 0 ? box.x + box.w * fx : box.x + box.w * (1 - fx);
        outlinedBox(b, x - box.w * 0.045, box.y + box.h - legH - 2, box.w * 0.09, legH + 1, 2, shade(coat, 0.7), 1.5);
    }
    outlinedEllipse(b, box.cx() - look * box.w * 0.06, box.y + box.h * 0.5, box.w * 0.36, box.h * 0.28, coat, 2);
    const double hx = box.cx() + look * box.w * 0.3;
    outlinedEllipse(b, hx, box.y + box.h * 0.3, box.w * 0.17, box.h * 0.22, shade(coat, 1.08), 2);
    eye(b, hx + look * box.w * 0.06, box.y + box.h * 0.26, std::max(2.0, box.h * 0.07), look);
    line(b, box.cx() - look * box.w * 0.4, box.y + box.h * 0.45, box.cx() - look * box.w * 0.48, box.y + box.h * 0.3,
         std::max(2.0, box.h * 0.06), argb(shade(coat, 0.6)));
}

// A round creature (a blob with eyes) that looks to `look`.
inline void creature(Bitmap& b, Box box, std::uint32_t skin, double look = 1, int mood = 0) {
    outlinedEllipse(b, box.cx(), box.cy() + box.h * 0.05, box.w / 2, box.h * 0.45, skin, 2.5);
    ellipse(b, box.cx() - box.w * 0.18, box.cy() - box.h * 0.15, box.w * 0.12, box.h * 0.07, argb(shade(skin, 1.3)));
    const double r = std::max(2.0, std::min(box.w, box.h) * 0.1);
    const double ex = box.cx() + look * box.w * 0.12, ey = box.cy() - box.h * 0.05;
    eye(b, ex - box.w * 0.14, ey, r, look);
    eye(b, ex + box.w * 0.14, ey, r, look);
    if (mood == 1) {  // angry brows
        line(b, ex - box.w * 0.24, ey - r * 1.6, ex - box.w * 0.06, ey - r * 1.0, std::max(1.5, r * 0.5), argb(0x1A1A22));
        line(b, ex + box.w * 0.24, ey - r * 1.6, ex + box.w * 0.06, ey - r * 1.0, std::max(1.5, r * 0.5), argb(0x1A1A22));
    }
}

// A cut gem: a crown of facets over a point.
inline void gem(Bitmap& b, Box box, std::uint32_t rgb) {
    const double top = box.y + box.h * 0.12, girdle = box.y + box.h * 0.42;
    outlinedPolygon(b,
                    {{box.x + box.w * 0.25, top},
                     {box.x + box.w * 0.75, top},
                     {box.x + box.w - 1, girdle},
                     {box.cx(), box.y + box.h - 1},
                     {box.x + 1, girdle}},
                    rgb, 2);
    polygon(b, {{box.x + box.w * 0.3, top + 2}, {box.cx(), top + 2}, {box.x + box.w * 0.38, girdle}},
            argb(shade(rgb, 1.4), 0xC0));
}

// A fluffy cloud of overlapping puffs.
inline void cloud(Bitmap& b, Box box, std::uint32_t rgb, std::uint32_t alpha = 0xFF) {
    for (int k = 0; k < 5; ++k) {
        const double cx = box.x + box.w * (0.18 + 0.16 * k), r = box.h * (k % 2 ? 0.42 : 0.34);
        ellipse(b, cx, box.y + box.h - r - (k % 2 ? box.h * 0.12 : 0), r, r, argb(rgb, alpha));
    }
}

// A whole small figure in one picture: head, body with arms, legs.
inline void person(Bitmap& b, Box box, std::uint32_t shirt, double look = 1, std::uint32_t hair = 0,
                   std::uint32_t skin = 0xF2C9A0) {
    legs(b, {box.x + box.w * 0.18, box.y + box.h * 0.68, box.w * 0.64, box.h * 0.32}, shade(shirt, 0.45), 0x2A2220,
         look);
    torso(b, {box.x, box.y + box.h * 0.34, box.w, box.h * 0.4}, shirt, skin);
    face(b, {box.x + box.w * 0.1, box.y, box.w * 0.8, box.h * 0.37}, skin, look, 0, hair);
}

// A dove flying right, its wing up or down.
inline void dove(Bitmap& b, Box box, bool wingUp) {
    outlinedEllipse(b, box.x + box.w * 0.47, box.y + box.h * 0.62, box.w * 0.37, box.h * 0.3, 0xF0F0F0, 1.5);
    eye(b, box.x + box.w * 0.7, box.y + box.h * 0.5, std::max(2.0, box.h * 0.1), 1);
    polygon(b, {{box.x + box.w * 0.83, box.y + box.h * 0.58}, {box.x + box.w, box.y + box.h * 0.65},
                {box.x + box.w * 0.83, box.y + box.h * 0.73}},
            argb(0xE0A040));
    wing(b, {box.x + box.w * 0.2, wingUp ? box.y : box.y + box.h * 0.45, box.w * 0.46, box.h * 0.35}, 0xE0E0E8);
}

// A bee: a striped body with wings and an eye, looking to `look`.
inline void bee(Bitmap& b, Box box, double look = 1) {
    wing(b, {box.x + box.w * 0.25, box.y, box.w * 0.4, box.h * 0.45}, 0xE8F4FF);
    outlinedEllipse(b, box.cx(), box.y + box.h * 0.62, box.w * 0.45, box.h * 0.36, 0xF2C230, 2);
    for (double f : {-0.15, 0.1}) {
        const double x = box.cx() + f * box.w * look;
        b.fillRect({static_cast<int>(x), static_cast<int>(box.y + box.h * 0.3), std::max(2, static_cast<int>(box.w * 0.08)),
                    static_cast<int>(box.h * 0.64)},
                   argb(0x2A2220));
    }
    eye(b, box.cx() + look * box.w * 0.3, box.y + box.h * 0.55, std::max(2.0, box.h * 0.1), look);
    polygon(b, {{box.cx() - look * box.w * 0.45, box.y + box.h * 0.58}, {box.cx() - look * box.w * 0.55, box.y + box.h * 0.62},
                {box.cx() - look * box.w * 0.45, box.y + box.h * 0.68}},
            argb(0x2A2220));
}

// A padlock: shackle over a gold body with a keyhole.
inline void padlock(Bitmap& b, Box box) {
    const double r = box.w * 0.28;
    paint(b, box.cx() - r - 4, box.y, box.cx() + r + 4, box.y + box.h * 0.5, argb(0x6A6A74), [&](double x, double y) {
        const double d = std::hypot(x - box.cx(), y - (box.y + r + 3));
        return (d <= r + 3 && d >= r - 3 && y <= box.y + r + 3) ||
               (std::abs(std::abs(x - box.cx()) - r) <= 3 && y > box.y + r + 3);
    });
    outlinedBox(b, box.x + 2, box.y + box.h * 0.42, box.w - 4, box.h * 0.56, 6, 0xC9A43A, 2.5);
    ellipse(b, box.cx(), box.y + box.h * 0.62, box.w * 0.08, box.w * 0.08, argb(0x2A2220));
    polygon(b, {{box.cx() - box.w * 0.05, box.y + box.h * 0.64}, {box.cx() + box.w * 0.05, box.y + box.h * 0.64},
                {box.cx(), box.y + box.h * 0.82}},
            argb(0x2A2220));
}

// A post with a pennant flying to the right.
inline void pennant(Bitmap& b, Box box, std::uint32_t rgb) {
    outlinedBox(b, box.x + box.w * 0.1, box.y, box.w * 0.14, box.h, 3, 0x6A4426, 2);
    outlinedPolygon(b, {{box.x + box.w * 0.24, box.y + box.h * 0.05}, {box.x + box.w - 1, box.y + box.h * 0.2},
                        {box.x + box.w * 0.24, box.y + box.h * 0.38}},
                    rgb, 2);
}

// A fat arrow filling the box, pointing left (0), right (1), up (2) or
// down (3).
inline void arrow(Bitmap& b, Box box, std::uint32_t rgb, int direction) {
    // Drawn pointing right in a unit square, then turned.
    const std::vector<Pt> unit = {{0.05, 0.35}, {0.5, 0.35}, {0.5, 0.08}, {0.95, 0.5},
                                  {0.5, 0.92}, {0.5, 0.65}, {0.05, 0.65}};
    std::vector<Pt> pts;
    for (const Pt& u : unit) {
        Pt q = u;
        switch (direction) {
            case 0: q = {1 - u.x, u.y}; break;
            case 2: q = {u.y, 1 - u.x}; break;
            case 3: q = {u.y, u.x}; break;
            default: break;
        }
        pts.push_back({box.x + q.x * box.w, box.y + q.y * box.h});
    }
    outlinedPolygon(b, pts, rgb, 2);
}

// A club: a wooden stick thickening to the right.
inline void club(Bitmap& b, Box box) {
    outlinedPolygon(b, {{box.x + 1, box.cy() - box.h * 0.18}, {box.x + box.w * 0.75, box.y + 1}, {box.x + box.w - 1, box.cy()},
                        {box.x + box.w * 0.75, box.y + box.h - 1}, {box.x + 1, box.cy() + box.h * 0.18}},
                    0x8A5A2A, 1.5);
}

// Cage bars with a roof and a floor.
inline void cage(Bitmap& b, Box box, std::uint32_t rgb) {
    outlinedBox(b, box.x, box.y, box.w, box.h * 0.07, 4, rgb, 2);
    outlinedBox(b, box.x, box.y + box.h * 0.93, box.w, box.h * 0.07, 4, rgb, 2);
    for (int k = 0; k < 6; ++k) {
        const double x = box.x + box.w * (0.06 + 0.176 * k);
        outlinedLine(b, x, box.y + box.h * 0.05, x, box.y + box.h * 0.95, std::max(4.0, box.w * 0.035), rgb, 1.5);
    }
}

// A layered cake with icing and a cherry.
inline void cake(Bitmap& b, Box box, std::uint32_t rgb) {
    outlinedBox(b, box.x + 2, box.y + box.h * 0.25, box.w - 4, box.h * 0.75 - 2, 10, rgb, 2.5);
    b.fillRect({static_cast<int>(box.x + 5), static_cast<int>(box.y + box.h * 0.6), static_cast<int>(box.w - 10),
                std::max(3, static_cast<int>(box.h * 0.06))},
               argb(0xFFF0F0));
    for (int k = 0; k < 5; ++k)
        ellipse(b, box.x + box.w * (0.12 + 0.19 * k), box.y + box.h * 0.28, box.w * 0.1, box.h * 0.08, argb(0xFFF8F8));
    outlinedEllipse(b, box.cx(), box.y + box.h * 0.14, box.w * 0.08, box.w * 0.08, 0xE02040, 1.5);
}

// A ghost: a round head over a wavy skirt, eyes looking to `look`.
inline void ghost(Bitmap& b, Box box, std::uint32_t rgb, double look = 1) {
    std::vector<Pt> body;
    for (int k = 0; k <= 16; ++k) {
        const double a = M_PI + k * M_PI / 16;
        body.push_back({box.cx() + std::cos(a) * box.w * 0.46, box.y + box.w * 0.46 + std::sin(a) * box.w * 0.46});
    }
    for (int k = 0; k <= 6; ++k)
        body.push_back({box.x + box.w * (0.96 - 0.153 * k), box.y + box.h - (k % 2 ? box.h * 0.12 : 1)});
    outlinedPolygon(b, body, rgb, 2.5);
    const double r = std::max(2.0, box.w * 0.1);
    eye(b, box.cx() + look * box.w * 0.05 - box.w * 0.15, box.y + box.w * 0.45, r, look);
    eye(b, box.cx() + look * box.w * 0.05 + box.w * 0.15, box.y + box.w * 0.45, r, look);
}

// A treasure chest, shut or open.
inline void chest(Bitmap& b, Box box, bool open) {
    const double lidH = box.h * 0.35;
    outlinedBox(b, box.x + 1, box.y + lidH, box.w - 2, box.h - lidH - 1, 4, 0xB07A3A, 2);
    if (open) {
        outlinedBox(b, box.x + 1, box.y, box.w - 2, lidH * 0.6, 4, 0xC88A4A, 2);
        b.fillRect({static_cast<int>(box.x + 5), static_cast<int>(box.y + lidH), static_cast<int>(box.w - 10), 5},
                   argb(0x3A2210));
        ellipse(b, box.cx(), box.y + lidH + 8, box.w * 0.25, 5, argb(0xF2C230));
    } else {
        outlinedBox(b, box.x + 1, box.y + 1, box.w - 2, lidH + 4, 6, 0xC88A4A, 2);
    }
    b.fillRect({static_cast<int>(box.x + box.w * 0.15), static_cast<int>(box.y + lidH), 4, static_cast<int>(box.h - lidH - 2)},
               argb(0xD8B040));
    b.fillRect({static_cast<int>(box.x + box.w * 0.85) - 4, static_cast<int>(box.y + lidH), 4,
                static_cast<int>(box.h - lidH - 2)},
               argb(0xD8B040));
    outlinedBox(b, box.cx() - 5, box.y + lidH - 2, 10, 12, 2, 0xF2C230, 1.5);
}

// A key lying along the box: a ring at the left, teeth at the right.
inline void key(Bitmap& b, Box box, std::uint32_t rgb) {
    const double r = box.h * 0.32;
    paint(b, box.x, box.cy() - r - 2, box.x + 2 * r + 4, box.cy() + r + 2, argb(rgb), [&](double x, double y) {
        const double d = std::hypot(x - (box.x + r + 2), y - box.cy());
        return d <= r && d >= r * 0.45;
    });
    outlinedBox(b, box.x + 2 * r, box.cy() - box.h * 0.08, box.w - 2 * r - 2, box.h * 0.16, 2, rgb, 1);
    for (double f : {0.75, 0.9})
        b.fillRect({static_cast<int>(box.x + box.w * f), static_cast<int>(box.cy()), 4, static_cast<int>(box.h * 0.25)},
                   argb(rgb));
}

// A cupcake: a paper case under pink icing and a cherry.
inline void cupcake(Bitmap& b, Box box) {
    outlinedPolygon(b, {{box.x + box.w * 0.2, box.y + box.h * 0.5}, {box.x + box.w * 0.8, box.y + box.h * 0.5},
                        {box.x + box.w * 0.7, box.y + box.h - 1}, {box.x + box.w * 0.3, box.y + box.h - 1}},
                    0xC88A4A, 2);
    outlinedEllipse(b, box.cx(), box.y + box.h * 0.42, box.w * 0.38, box.h * 0.25, 0xF0A0C0, 2);
    ellipse(b, box.cx(), box.y + box.h * 0.14, box.w * 0.1, box.w * 0.1, argb(0xE02040));
}

// A barrel of staves and hoops.
inline void barrel(Bitmap& b, Box box) {
    outlinedEllipse(b, box.cx(), box.cy(), box.w * 0.42, box.h * 0.48, 0x9A6A3A, 2.5);
    for (double f : {0.25, 0.75})
        b.fillRect({static_cast<int>(box.x + box.w * 0.12), static_cast<int>(box.y + box.h * f) - 2,
                    static_cast<int>(box.w * 0.76), 4},
                   argb(0x4A4A52));
}

// ---- items ------------------------------------------------------------------

// A round bomb with its fuse and spark; kind 1 the plain black bomb, 2 to 5
// the special bombs, each its own colour with a matching band.
inline void bomb(Bitmap& b, Box box, int kind) {
    static const std::uint32_t colours[] = {0x34343C, 0x6AAF2A, 0xF2C230, 0x3AA0C8, 0xC84A3A};
    const std::uint32_t body = colours[std::clamp(kind, 1, 5) - 1];
    const double r = std::min(box.w, box.h) * 0.38;
    const double cx = box.cx() - box.w * 0.04, cy = box.cy() + box.h * 0.08;
    line(b, cx + r * 0.5, cy - r * 0.8, cx + r * 0.95, cy - r * 1.25, std::max(2.0, r * 0.18), argb(0xB08040));
    outlinedEllipse(b, cx, cy, r, r, body, std::max(1.5, r * 0.1));
    if (kind > 1)
        b.fillRect({static_cast<int>(cx - r * 0.9), static_cast<int>(cy - r * 0.12), static_cast<int>(r * 1.8),
                    std::max(2, static_cast<int>(r * 0.24))},
                   argb(shade(body, 0.55)));
    ellipse(b, cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.18, argb(0xFFFFFF, 0x90));
    softDot(b, cx + r * 1.0, cy - r * 1.3, r * 0.45, 0xFFE070, 1);
}

// A potion bottle whose liquid has the kind's colour.
inline void potion(Bitmap& b, Box box, int kind) {
    static const std::uint32_t colours[] = {0xE05050, 0xB02020, 0xE0E060, 0x60C0E0, 0xE08030};
    const std::uint32_t liquid = colours[std::clamp(kind, 1, 5) - 1];
    const double w = box.w * 0.8, h = box.h * 0.62;
    outlinedBox(b, box.cx() - w * 0.18, box.y + box.h * 0.06, w * 0.36, box.h * 0.3, 2, 0xD8E8F0, 1.5);
    outlinedBox(b, box.cx() - w * 0.22, box.y + 1, w * 0.44, box.h * 0.1, 2, 0x8B5A2B, 1.5);
    outlinedEllipse(b, box.cx(), box.y + box.h - h / 2 - 1, w / 2, h / 2, 0xD8E8F0, 1.5);
    ellipse(b, box.cx(), box.y + box.h - h * 0.42 - 1, w * 0.42, h * 0.36, argb(liquid));
    ellipse(b, box.cx() - w * 0.18, box.y + box.h - h * 0.7, w * 0.08, h * 0.1, argb(0xFFFFFF, 0xC0));
}

// A giraffe-shop item bought with diamonds: a gem in a ring, its colour
// turning with the item's number.
inline void diamondItem(Bitmap& b, Box box, int number) {
    static const std::uint32_t colours[] = {0x60E0F0, 0xE060C0, 0x80E060, 0xF0C040, 0xA080F0,
                                            0xF08060, 0x60A0F0, 0xF0F0F0, 0x40D0A0, 0xF06080};
    const std::uint32_t rgb = colours[(std::max(1, number) - 1) % 10];
    outlinedEllipse(b, box.cx(), box.cy(), box.w / 2, box.h / 2, 0x2A3A4A, 2);
    gem(b, {box.x + box.w * 0.22, box.y + box.h * 0.2, box.w * 0.56, box.h * 0.6}, rgb);
}

// ---- effects: soft shapes that fade, t from 0 (first frame) to 1 (last) ----

// A cloud of dust or smoke: soft puffs spreading out from the middle of the
// box along its longer side, growing and fading away.
inline void puff(Bitmap& b, double t, std::uint32_t rgb, double alpha = 0.6) {
    const Box box = whole(b);
    const bool wide = box.w >= box.h;
    const double span = (wide ? box.w : box.h) / 2, across = (wide ? box.h : box.w) / 2;
    const double fade = alpha * std::pow(1 - t, 1.3);
    const double r = across * (0.45 + 0.5 * t);
    for (int k = -1; k <= 1; ++k) {
        const double along = k * (span - r) * (0.25 + 0.75 * t);
        const double rise = -across * 0.15 * t * (k == 0 ? 1.5 : 1);
        const double x = wide ? box.cx() + along : box.cx() + rise;
        const double y = wide ? box.cy() + rise : box.cy() + along;
        softDot(b, x, y, r * (k == 0 ? 1.0 : 0.8), rgb, fade);
    }
}

// A burst of light: rays and a core growing out of the middle and fading.
inline void burst(Bitmap& b, double t, std::uint32_t rgb, int rays = 8) {
    const Box box = whole(b);
    const double r = std::min(box.w, box.h) / 2 * (0.35 + 0.65 * t);
    const auto a = static_cast<std::uint32_t>(255 * std::pow(1 - t, 1.2));
    if (a == 0) return;
    polygon(b, starPoints(box.cx(), box.cy(), r, r * 0.35, rays, t * 0.6), argb(rgb, a));
    softDot(b, box.cx(), box.cy(), r * 0.6, 0xFFFFFF, (1 - t));
}

// A ring that widens and fades.
inline void ring(Bitmap& b, double t, std::uint32_t rgb) {
    const Box box = whole(b);
    const double r = std::min(box.w, box.h) / 2 - 2;
    const double outer = r * (0.3 + 0.7 * t), width = std::max(1.5, r * 0.25 * (1 - t));
    const auto a = static_cast<std::uint32_t>(230 * (1 - t));
    paint(b, box.cx() - outer - 1, box.cy() - outer - 1, box.cx() + outer + 1, box.cy() + outer + 1, argb(rgb, a),
          [&](double x, double y) {
              const double d = std::hypot(x - box.cx(), y - box.cy());
              return d <= outer && d >= outer - width;
          });
}

// A tongue of flame that rises, shrinks and fades from yellow to red.
inline void flame(Bitmap& b, double t, std::uint32_t hot = 0xFFE070, std::uint32_t cool = 0xE0401A) {
    const Box box = whole(b);
    const double r = std::min(box.w, box.h) / 2 * (0.85 - 0.55 * t);
    const double cy = box.cy() + box.h * 0.1 - box.h * 0.15 * t;
    const double fade = 1 - t * t;
    softDot(b, box.cx(), cy, r * 1.3, mix(hot, cool, t), 0.5 * fade);
    polygon(b, {{box.cx(), cy - r * 1.6}, {box.cx() + r * 0.8, cy - r * 0.1}, {box.cx(), cy + r}, {box.cx() - r * 0.8, cy - r * 0.1}},
            argb(mix(hot, cool, t), static_cast<std::uint32_t>(230 * fade)));
    ellipse(b, box.cx(), cy, r * 0.75, r * 0.75, argb(mix(hot, cool, t), static_cast<std::uint32_t>(230 * fade)));
    ellipse(b, box.cx(), cy + r * 0.1, r * 0.35, r * 0.4, argb(0xFFF8D0, static_cast<std::uint32_t>(220 * fade)));
}

// A ball of fire that swells and turns to fading smoke.
inline void fireball(Bitmap& b, double t) {
    const Box box = whole(b);
    const double r = std::min(box.w, box.h) / 2 * (0.35 + 0.6 * std::sqrt(t));
    const double heat = std::max(0.0, 1 - t * 1.6);
    softDot(b, box.cx(), box.cy(), r, mix(0x707070, 0xFF8A2A, heat), 0.9 * (1 - t));
    if (heat > 0) {
        for (int k = 0; k < 5; ++k) {
            const double a = k * 1.256 + t;
            softDot(b, box.cx() + std::cos(a) * r * 0.45, box.cy() + std::sin(a) * r * 0.45, r * 0.55, 0xFFB040,
                    heat);
        }
        softDot(b, box.cx(), box.cy(), r * 0.5, 0xFFF4C0, heat);
    }
}

}  // namespace placeholder
