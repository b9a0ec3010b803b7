// Placeholder images of the effects, prompts, items and props: the particle
// flip-books of the game pack (numbered runs of images), the game-pad and
// keyboard prompts, the inventory's pictures in the overlay pack, the
// results panel's fireworks, the tile decorations and the scenery props of
// the forest levels, and the water surface texture.
//
// Effects are soft shapes that grow and fade, pale or small enough to stay
// behind the action. The prompts are screen art (the game draws them as
// they are): a key cap, a pad button or a shoulder button, each turned
// a little about its middle, where the prompt stands (so "_centred").
#include <cmath>
#include <cstdint>
#include <string>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "platform/Bitmap.h"

namespace gen_effects {

using namespace placeholder;

// A round particle with a dark rim; `size` pixels square.
Bitmap dot(int size, std::uint32_t rgb, std::uint32_t alpha = 0xFF) {
    Bitmap b(size, size, 0);
    const double c = size / 2.0;
    ellipse(b, c, c, c, c, argb(rimOf(rgb), alpha));
    ellipse(b, c, c, c - std::max(1, size / 10), c - std::max(1, size / 10), argb(rgb, alpha));
    return b;
}

void generic(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    flipBook(g, "explosionStar", 4, 40, 40, [](Bitmap& b, int, double t) { burst(b, t, 0xFFE066, 4); });
    // The spark a hit, a bomb or a healing throws: a speck of light in the
    // middle of a clear square (the square keeps the particle's size), solid
    // at its heart and fading out well inside the square's edge. The hit
    // throws it at 25 times its size, shrinking back at once: a short soft
    // flash on the struck body that leaves a few small specks flying, never
    // a box over the fighters.
    Bitmap spark(10, 10, 0);
    softDot(spark, 5, 5, 2.2, 0xFFFFFF, 1);
    savePng(spark, g + "white_square.png");
    flipBook(g, "deathSmoke", 29, 100, 100, [](Bitmap& b, int, double t) { puff(b, t, 0xC8C8D0, 0.75); });
    // Drawn about its middle: each frame only as large as its fireball.
    trimmedFlipBook(g, "normalExplosion", 25, 200, 200, [](Bitmap& b, int, double t) { fireball(b, t); });
    Bitmap sparkle(60, 60, 0);
    softDot(sparkle, 30, 30, 20, 0xFFF2A0, 0.8);
    polygon(sparkle, starPoints(30, 30, 29, 6, 4), argb(0xFFF8D0));
    savePng(sparkle, g + "ExplosionSparkle.png");
    // Poison: a green drop with bubbles.
    Bitmap poison(50, 50, 0);
    outlinedPolygon(poison, {{25, 3}, {38, 26}, {12, 26}}, 0x7AD04A, 0);
    outlinedEllipse(poison, 25, 31, 15, 15, 0x7AD04A, 2.5);
    ellipse(poison, 20, 28, 4, 4, argb(0xD8F8B0));
    ellipse(poison, 29, 36, 2.5, 2.5, argb(0xD8F8B0));
    savePng(poison, g + "PoisonIcon.png");
    savePng(dot(16, 0x6BCB3B), g + "SlimeParticle.png");
    savePng(dot(20, 0xBFE6FF, 0xC0), g + "Bubble.png");
    savePng(dot(16, 0x5FA8F0), g + "WaterParticle.png");
    flipBook(g, "flameParticle", 17, 50, 50, [](Bitmap& b, int, double t) { flame(b, t); });
    // The motes drifting over every scene: a faint, soft speck of light.
    Bitmap mote(10, 10, 0);
    softDot(mote, 5, 5, 5, 0xFFF4D8, 0.45);
    savePng(mote, g + "atmosphericParticles0001.png");
    const std::uint32_t leaves[] = {0x5FA83A, 0x7DBF3F, 0xC8A030, 0xD07030, 0x3F8A3A, 0xA0C040};
    for (int i = 0; i < 6; ++i) {
        Bitmap leaf(30, 20, 0);
        outlinedEllipse(leaf, 15, 10, 15, 7, leaves[i], 1.5);
        line(leaf, 2, 10, 28, 10, 1.5, argb(0x3A5A20));
        savePng(leaf, g + numbered("leaf_particle_", i + 1) + ".png");
    }
    for (int i = 1; i <= 5; ++i) {
        Bitmap drop(8, 30 + 2 * i, 0);
        drop.fillRect({2, 0, 4, 30 + 2 * i}, argb(0xA8D0FF, 0xC0));
        savePng(drop, g + numbered("rain_", i) + ".png");
    }
    flipBook(g, "rain_splash_", 25, 60, 40, [](Bitmap& b, int, double t) {
        for (int k = 0; k < 5; ++k) softDot(b, 8 + k * 11, 36 - 20 * t * (k % 2 ? 1 : 0.6), 4, 0xA8D0FF, 0.9 - 0.7 * t);
    });
    flipBook(g, "rain_wall_splash_", 25, 40, 60, [](Bitmap& b, int, double t) {
        for (int k = 0; k < 5; ++k) softDot(b, 36 - 20 * t * (k % 2 ? 1 : 0.6), 8 + k * 11, 4, 0xA8D0FF, 0.9 - 0.7 * t);
    });
    // The drifting cloud: soft puffs, so it reads as mist where it passes
    // in front of a level.
    Bitmap cloudMain(400, 180, 0);
    for (int k = 0; k < 5; ++k) softDot(cloudMain, 80 + k * 60, 110 - (k % 2) * 30, 70, 0xF4F8FC, 0.7);
    savePng(cloudMain, g + "mapCloudMain.png");
    Bitmap shade(400, 120, 0);
    for (int k = 0; k < 5; ++k) softDot(shade, 80 + k * 60, 60, 55, 0x203040, 0.35);
    savePng(shade, g + "mapCloud.png");
    // The level's firework rocket: a tube under a cone.
    Bitmap rocket(20, 40, 0);
    outlinedPolygon(rocket, {{10, 1}, {17, 12}, {3, 12}}, 0xF2C230, 1.5);
    outlinedBox(rocket, 4, 11, 12, 22, 2, 0xE04080, 1.5);
    line(rocket, 10, 33, 10, 39, 2, argb(0x8B5A2B));
    savePng(rocket, g + "firework.png");
    Bitmap shadow(80, 30, 0);
    ellipse(shadow, 40, 15, 40, 15, argb(0x000000, 0x60));
    // Centred: objects cast it about their ground point.
    savePng(shadow, g + "shadow_centred.png");
}

// ---- prompts ------------------------------------------------------------

constexpr std::uint32_t CAP_TOP = 0xF2F0EA;
constexpr std::uint32_t CAP_SIDE = 0xB8B4AC;

// A key cap filling the bitmap: a dark rim, a deeper side at the bottom and
// a light top face whose middle lies just below the image's middle (the
// prompt writes the key's glyph 2 pixels below it). Pressed, the face sinks.
void keyCap(Bitmap& b, bool pressed) {
    const double w = b.width(), h = b.height();
    roundBox(b, 0, 0, w, h, 10, argb(0x2A2A30));
    roundBox(b, 2, 2, w - 4, h - 4, 9, argb(CAP_SIDE));
    const double sink = pressed ? 3 : 0;
    roundBox(b, 6, 10 + sink - 3, w - 12, h - 15, 7, argb(pressed ? 0xE2DED4 : CAP_TOP));
}

// An arrow inside a box, pointing up turned by `quarterTurns` clockwise.
void arrow(Bitmap& b, double cx, double cy, double size, int quarterTurns, std::uint32_t rgb) {
    std::vector<Pt> pts = {{0, -0.5}, {0.45, 0.05}, {0.17, 0.05}, {0.17, 0.5}, {-0.17, 0.5}, {-0.17, 0.05}, {-0.45, 0.05}};
    for (Pt& p : pts) {
        for (int k = 0; k < quarterTurns; ++k) p = {-p.y, p.x};
        p = {cx + p.x * size, cy + p.y * size};
    }
    polygon(b, pts, argb(rgb));
}

// A round pad face button with its letter; the second frame is pressed.
Bitmap padButton(const std::string& letter, std::uint32_t rgb, bool pressed, int size = 60) {
    Bitmap b(size, size, 0);
    const double c = size / 2.0, r = size / 2.0 - 1;
    ellipse(b, c, c, r, r, argb(0x1A1A22));
    ellipse(b, c, c + (pressed ? 2 : 0), r - 3, r - 3, argb(pressed ? shade(rgb, 0.8) : rgb));
    ellipse(b, c - r * 0.3, c - r * 0.35, r * 0.3, r * 0.2, argb(0xFFFFFF, pressed ? 0x30 : 0x60));
    label(b, letter, size / 2, static_cast<int>(c), static_cast<int>(c) + (pressed ? 2 : 0), 0xFFFFFF, 0x1A1A22);
    return b;
}

// A shoulder button: a wide rounded bar with its name.
Bitmap shoulderButton(const std::string& name, int width, int height, bool pressed) {
    Bitmap b(width, height, 0);
    roundBox(b, 0, 0, width, height, height / 2.5, argb(0x1A1A22));
    roundBox(b, 3, 3 + (pressed ? 2 : 0), width - 6, height - 6, height / 2.5 - 3, argb(pressed ? 0x5A5A68 : 0x7A7A8A));
    label(b, name, height * 2 / 5, width / 2, height / 2 + (pressed ? 2 : 0), 0xFFFFFF, 0x1A1A22);
    return b;
}

void controls(const std::string& out) {
    ScreenArt screen;
    const std::string pad = out + "art/controls/gamepad/";
    struct Button {
        const char* name;
        const char* letter;
        std::uint32_t rgb;
    };
    const Button buttons[] = {{"A_DOWN", "A", 0x3CB043}, {"A_LEFT", "X", 0x3A7BD5}, {"A_UP", "Y", 0xE8C22A},
                              {"A_RIGHT", "B", 0xD03030}};
    for (const Button& button : buttons) {
        savePng(padButton(button.letter, button.rgb, false), pad + button.name + "_centred.png");
        for (int i = 1; i <= 2; ++i)
            savePng(padButton(button.letter, button.rgb, i == 2), pad + numbered(button.name, i) + "_centred.png");
    }
    // Hold the upper button: the button under a "HOLD" tag.
    for (const std::string& name : {std::string("A_UP_HOLD"), numbered("A_UP_HOLD", 1), numbered("A_UP_HOLD", 2)}) {
        Bitmap hold(70, 84, 0);
        const Bitmap button = padButton("Y", 0xE8C22A, name.back() == '2');
        hold.copyPixels(button, {0, 0, 60, 60}, 5, 24);
        roundBox(hold, 6, 0, 58, 24, 6, argb(0x1A1A22));
        label(hold, "HOLD", 15, 35, 12, 0xFFE890, 0x1A1A22);
        savePng(hold, pad + name + "_centred.png");
    }
    savePng(shoulderButton("LB", 70, 44, false), pad + "LEFT_SHOULDER_centred.png");
    for (int i = 1; i <= 2; ++i) {
        savePng(shoulderButton("LB", 70, 44, i == 2), pad + numbered("LEFT_SHOULDER", i) + "_centred.png");
        savePng(shoulderButton("RB", 70, 44, i == 2), pad + numbered("RIGHT_SHOULDER", i) + "_centred.png");
    }

    // Keyboard: the blank cap the prompt writes the key's glyph on, the
    // keys with pictures of their own, and each one's pressed frame (the
    // prompt's two-frame flashing shows the image after the first).
    const std::string keys = out + "art/controls/keyboard/";
    for (int i = 1; i <= 2; ++i) {
        Bitmap cap(64, 68, 0);
        keyCap(cap, i == 2);
        savePng(cap, keys + numbered("control", i) + "_centred.png");

        Bitmap space(150, 68, 0);
        keyCap(space, i == 2);
        label(space, "SPACE", 20, 75, 34 + (i == 2 ? 3 : 0), 0x2A2A30, CAP_TOP);
        savePng(space, keys + numbered("space", i) + "_centred.png");

        Bitmap shift(110, 68, 0);
        keyCap(shift, i == 2);
        arrow(shift, 28, 34 + (i == 2 ? 3 : 0), 24, 0, 0x2A2A30);
        label(shift, "SHIFT", 16, 70, 34 + (i == 2 ? 3 : 0), 0x2A2A30, CAP_TOP);
        savePng(shift, keys + numbered("SHIFT", i) + "_centred.png");

        Bitmap up(64, 68, 0);
        keyCap(up, i == 2);
        arrow(up, 32, 34 + (i == 2 ? 3 : 0), 30, 0, 0x2A2A30);
        savePng(up, keys + numbered("UpArrow", i) + "_centred.png");
    }
    Bitmap hold(50, 28, 0);
    roundBox(hold, 0, 0, 50, 28, 7, argb(0x1A1A22));
    roundBox(hold, 2, 2, 46, 24, 6, argb(0xF0D070));
    label(hold, "HOLD", 13, 25, 14, 0x2A2A30, 0xF0D070);
    savePng(hold, keys + "KEYBOARD_HOLD_centred.png");
    // The four arrow keys in their usual layout.
    Bitmap arrows(150, 100, 0);
    const struct {
        int x, y, turns;
    } layout[] = {{53, 0, 0}, {3, 50, 3}, {53, 50, 2}, {103, 50, 1}};
    for (const auto& k : layout) {
        Bitmap cap(46, 48, 0);
        keyCap(cap, false);
        arrow(cap, 23, 25, 22, k.turns, 0x2A2A30);
        arrows.copyPixels(cap, {0, 0, 46, 48}, k.x, k.y);
    }
    savePng(arrows, keys + "arrows_centred.png");
}

// The inventory's pictures in the overlay pack, the same pictures as the
// goods in play. The HUD and the backpack draw them turned a little about
// the point they are placed at, so they are named "_centred".
void overlay(const std::string& out) {
    ScreenArt screen;
    const std::string o = out + "art/overlay/";
    for (int i = 1; i <= 5; ++i) {
        Bitmap b(42, 42, 0);
        bomb(b, whole(b), i);
        savePng(b, o + numbered("bomb", i) + "_centred.png");
        Bitmap p(32, 42, 0);
        potion(p, whole(p), i);
        savePng(p, o + numbered("potion", i) + "_centred.png");
    }
    for (int i = 1; i <= 10; ++i) {
        Bitmap d(40, 40, 0);
        diamondItem(d, whole(d), i);
        savePng(d, o + numbered("diamondItem", i) + "_centred.png");
    }
    // An empty slot: a faint ring.
    Bitmap empty(40, 40, 0);
    ellipse(empty, 20, 20, 19, 19, argb(0xC0C0C8, 0x90));
    ellipse(empty, 20, 20, 16, 16, argb(0x404048, 0x90));
    savePng(empty, o + "emptyspace_centred.png");
    Bitmap bg(300, 300, 0);
    ellipse(bg, 150, 150, 150, 150, argb(0x202028, 0xC0));
    savePng(bg, o + "inventory_bg_centred.png");
    Bitmap selector(100, 100, 0);
    selector.fillRect({0, 0, 100, 6}, argb(0xFFD040));
    selector.fillRect({0, 94, 100, 6}, argb(0xFFD040));
    selector.fillRect({0, 0, 6, 100}, argb(0xFFD040));
    selector.fillRect({94, 0, 6, 100}, argb(0xFFD040));
    savePng(selector, o + "inventory_itemSelector_centred.png");
    Bitmap triangle(30, 20, 0);
    polygon(triangle, {{15, 0}, {30, 20}, {0, 20}}, argb(0xFFD040));
    savePng(triangle, o + "inventory_triangle_centred.png");
    savePng(dot(30, 0x202020, 0xD0), o + "ammoBG.png");
    // No ammunition: a red ring crossed out.
    Bitmap none(24, 24, 0);
    ellipse(none, 12, 12, 12, 12, argb(0x1A1A22));
    ellipse(none, 12, 12, 10, 10, argb(0xD03030));
    ellipse(none, 12, 12, 6.5, 6.5, argb(0x1A1A22));
    line(none, 6, 18, 18, 6, 3.5, argb(0xD03030));
    savePng(none, o + "noAmmo_centred.png");
}

void endOfLevel(const std::string& out) {
    {
        ScreenArt screen;
        const std::string e = out + "art/endoflevel/";
        flipBook(e, "firework", 12, 160, 160, [](Bitmap& b, int, double t) { burst(b, t, 0xFF70C0, 12); });
        Bitmap streak(30, 12, 0);
        softDot(streak, 22, 6, 6, 0xFFF8C0, 1);
        line(streak, 2, 6, 22, 6, 4, argb(0xFFE070, 0xC0));
        savePng(streak, e + "FireWorkParticle.png");
    }
    // The tile decorations of the first area: grass tufts, flowers, stones.
    const std::string d = out + "art/scenery_tile_decorations/Area1/";
    for (int i = 0; i <= 21; ++i) {
        const int w = 40 + (i % 3) * 10, h = 30 + (i % 4) * 6;
        Bitmap b(w, h, 0);
        switch (i % 6) {
            case 0:
            case 4:  // a tuft of grass blades
                for (int k = 0; k < 5; ++k)
                    line(b, w * (0.2 + 0.15 * k), h - 1.0, w * (0.1 + 0.2 * k), h * (k % 2 ? 0.15 : 0.35), 3,
                         argb(i % 6 == 0 ? 0x4FA84A : 0x6FC05A));
                break;
            case 1:
            case 2:
            case 5: {  // a flower on its stalk
                const std::uint32_t petals = i % 6 == 1 ? 0xE86A9A : i % 6 == 2 ? 0xF2D04A : 0xB070D0;
                line(b, w / 2.0, h - 1.0, w / 2.0, h * 0.4, 2.5, argb(0x3F8A3A));
                for (int k = 0; k < 5; ++k) {
                    const double a = k * 1.2566;
                    outlinedEllipse(b, w / 2.0 + std::cos(a) * h * 0.16, h * 0.3 + std::sin(a) * h * 0.16, h * 0.12,
                                    h * 0.12, petals, 1);
                }
                ellipse(b, w / 2.0, h * 0.3, h * 0.08, h * 0.08, argb(0xFFF0A0));
                break;
            }
            default:  // stones
                outlinedEllipse(b, w * 0.35, h * 0.7, w * 0.3, h * 0.28, 0x9A9AA0, 1.5);
                outlinedEllipse(b, w * 0.72, h * 0.78, w * 0.2, h * 0.2, 0x8A8A92, 1.5);
                break;
        }
        savePng(b, d + "scenery_" + std::to_string(i) + ".png");
    }
}

// The props of the forest levels' scenery pack: trees, a rock, a bush, a
// stump, a hill, a sign post and stones.
void scenery(const std::string& out) {
    const std::string s = out + "art/scenery/scenery1/";
    auto tree = [](int w, int h, std::uint32_t leaves) {
        Bitmap b(w, h, 0);
        outlinedBox(b, w * 0.42, h * 0.45, w * 0.16, h * 0.55, 4, 0x7A5030, 3);
        outlinedEllipse(b, w / 2.0, h * 0.32, w * 0.48, h * 0.3, leaves, 3);
        ellipse(b, w * 0.38, h * 0.24, w * 0.16, h * 0.1, argb(shade(leaves, 1.25)));
        return b;
    };
    savePng(tree(220, 320, 0x2E7A3A), s + "scenery_0.png");
    savePng(tree(180, 260, 0x3C8C46), s + "scenery_1.png");
    Bitmap boulder(160, 100, 0);
    outlinedPolygon(boulder, {{10, 98}, {4, 60}, {30, 18}, {80, 4}, {130, 20}, {156, 64}, {150, 98}}, 0x8A8A90, 3);
    ellipse(boulder, 60, 34, 22, 10, argb(0xA8A8B0));
    savePng(boulder, s + "scenery_2.png");
    Bitmap bush(200, 120, 0);
    cloud(bush, {0, 10, 200, 110}, shade(0x4FA04A, 0.6));
    cloud(bush, {6, 14, 188, 100}, 0x4FA04A);
    savePng(bush, s + "scenery_3.png");
    Bitmap stump(120, 180, 0);
    outlinedBox(stump, 20, 40, 80, 140, 8, 0x9A6A3A, 3);
    outlinedEllipse(stump, 60, 44, 40, 16, 0xC89A60, 3);
    ellipse(stump, 60, 44, 20, 8, argb(0xA8784A));
    savePng(stump, s + "scenery_4.png");
    Bitmap hill(260, 200, 0);
    outlinedEllipse(hill, 130, 200, 128, 190, 0x5A8A9A, 3);
    savePng(hill, s + "scenery_5.png");
    // A sign post: a blank board on a post (its writing would read
    // backwards when the game mirrors it).
    Bitmap sign(100, 140, 0);
    outlinedBox(sign, 42, 40, 16, 100, 3, 0x7A5030, 3);
    outlinedBox(sign, 4, 8, 92, 56, 6, 0xD0A040, 3);
    for (int k = 0; k < 3; ++k) line(sign, 18, 22 + k * 13, 82 - k * 10, 22 + k * 13, 3, argb(0x8A6020));
    savePng(sign, s + "scenery_6.png");
    Bitmap stones(140, 90, 0);
    outlinedEllipse(stones, 40, 60, 36, 28, 0x7A7A80, 3);
    outlinedEllipse(stones, 95, 66, 30, 22, 0x8A8A90, 3);
    outlinedEllipse(stones, 70, 36, 22, 18, 0x9A9AA0, 3);
    savePng(stones, s + "scenery_7.png");
}

// The water surface texture: one repeat per 20-pixel quad of the strip, a
// bright crest fading into the water's colour.
void waterTop(const std::string& out) {
    Bitmap top(20, 80, 0);
    for (int y = 0; y < 80; ++y) {
        const std::uint32_t rgb = y < 6 ? 0xCFEAFF : 0x2F7FD8;
        top.fillRect({0, y, 20, 1}, argb(rgb, y < 6 ? 0xE0 : 0xA0));
    }
    savePng(top, out + "art/tiles_generic/Tile_Water_Top.png");
}

void generate(const std::string& out) {
    generic(out);
    controls(out);
    overlay(out);
    endOfLevel(out);
    scenery(out);
    waterTop(out);
}

Generator registration("effects", generate);

}  // namespace gen_effects
