// Placeholder images of the heads-up display, the combo bar and the results
// panel: the HUD frame, bars, icons, portrait and hat strips and upgrade
// marks of the overlay pack, the results panel's titles, score plates, icons
// and backdrop of the end-of-level pack, and the skeletons of the level
// banners (place name, progress bar, new-location pop-up).
//
// The HUD places every image at a fixed point (HUD pixels, from its top-left
// corner); the sizes below are chosen so that no two rows meet at those
// points, for both players' HUDs on the 1920 by 1080 stage:
//   portrait (127, 128), 20 higher for the second player, hat (127, 78)
//   heart (212, 105), health bar from (250, 94), its cap at (351, 107)
//   experience icon (230, 150), bar from (250, 137), cap at (351, 150)
//   item (170, 183), hand (175, 210), ammunition badge (143, 197)
//   coin (231, 183), coin count centred on (270, 182)
//   ruby (230, 215), count (250, 215), diamond (280, 215), count (295, 215)
//   upgrade charges at (230, 250 ... 370), their labels centred on x 300
//   combo panel (127, 247), its bar from (90, 255), its count from x 175
// Images drawn turned a little are placed by their centre ("_centred") or
// by their top-left corner (the bars, which grow from their left end).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_hud {

using namespace placeholder;

// A round icon with a dark rim and an optional label.
Bitmap icon(int size, std::uint32_t rgb, const std::string& text = "") {
    Bitmap b(size, size, 0);
    const double c = size / 2.0;
    ellipse(b, c, c, c, c, argb(0x1A1A22));
    ellipse(b, c, c, c - 2, c - 2, argb(rgb));
    ellipse(b, c - c * 0.3, c - c * 0.35, c * 0.3, c * 0.2, argb(0xFFFFFF, 0x50));
    label(b, text, std::max(8, size * 2 / 5), size / 2, size / 2);
    return b;
}

// A bar of one colour with a lighter band along its top (no outline, so
// that scaled bars meet their caps).
Bitmap bar(int w, int h, std::uint32_t rgb, std::uint32_t alpha = 0xFF) {
    Bitmap b(w, h, argb(rgb, alpha));
    b.fillRect({0, 2, w, std::max(1, h / 5)}, argb(shade(rgb, 1.35), alpha));
    b.fillRect({0, h - std::max(1, h / 6), w, std::max(1, h / 6)}, argb(shade(rgb, 0.7), alpha));
    return b;
}

// A bar's rounded end cap.
Bitmap cap(int w, int h, std::uint32_t rgb) {
    Bitmap b(w, h, 0);
    roundBox(b, 0, 0, w, h, w / 2.0, argb(rgb));
    return b;
}

void hud(const std::string& out) {
    const std::string o = out + "art/overlay/";
    // The panel behind the bars and the frame over them: two tracks the
    // health and experience bars show through.
    Bitmap back(290, 100, 0);
    roundBox(back, 0, 0, 290, 100, 18, argb(0x0E1018, 0xD0));
    roundBox(back, 3, 3, 284, 94, 16, argb(0x262A3C, 0xC8));
    savePng(back, o + "hud_backLayer_centred.png");
    Bitmap front(290, 100, 0);
    // The frame's top-left is HUD (143, 76); the tracks are around the bars.
    for (int top : {15, 58}) {
        roundBox(front, 104, top, 107, 32, 8, argb(0xC8A060));
        clearRoundBox(front, 107, top + 3, 101, 26, 5);
    }
    savePng(front, o + "hud_frontLayer_centred.png");

    savePng(bar(101, 26, 0xFFFFFF), o + "hud_whiteBar.png");
    savePng(bar(101, 26, 0xD83A3A), o + "hud_healthBar.png");
    savePng(bar(101, 26, 0x3AB0E8), o + "hud_expBar.png");
    savePng(bar(101, 26, 0xFFFFFF), o + "hud_expBar_white.png");
    savePng(cap(8, 26, 0x8A1A1A), o + "hud_healthBarEnd_centred.png");
    savePng(cap(8, 26, 0x1A6A9A), o + "hud_expBarEnd_centred.png");

    Bitmap heart(40, 36, 0);
    ellipse(heart, 11, 12, 11, 11, argb(0x1A1A22));
    ellipse(heart, 29, 12, 11, 11, argb(0x1A1A22));
    polygon(heart, {{0.5, 14}, {39.5, 14}, {20, 35.5}}, argb(0x1A1A22));
    ellipse(heart, 11, 12, 9, 9, argb(0xE84A5F));
    ellipse(heart, 29, 12, 9, 9, argb(0xE84A5F));
    polygon(heart, {{3, 14}, {37, 14}, {20, 32.5}}, argb(0xE84A5F));
    ellipse(heart, 9, 9, 3.5, 2.5, argb(0xFFFFFF, 0x90));
    savePng(heart, o + "hud_heartIcon_centred.png");
    savePng(icon(32, 0x3AB0E8, "XP"), o + "hud_xpIcon_centred.png");
    Bitmap coin(30, 30, 0);
    outlinedEllipse(coin, 15, 15, 15, 15, 0xF2C230, 2);
    ellipse(coin, 15, 15, 9, 9, argb(0xD8A020));
    ellipse(coin, 15, 15, 7, 7, argb(0xF8D860));
    savePng(coin, o + "hud_coin_centred.png");
    // The portraits: the rover's face, its shirt at the bottom, frowning
    // more and redder as health falls (frame 1 full health, 6 none).
    for (int i = 1; i <= 6; ++i) {
        const std::uint32_t skin = mix(0xF2C9A0, 0xE88878, (i - 1) / 5.0);
        for (const auto& [strip, shirt] : {std::pair{"hud_headState", 0x3F7FBFu}, std::pair{"hud_headState2P", 0xBF4F3Fu}}) {
            Bitmap b(72, 68, 0);
            outlinedBox(b, 10, 48, 52, 20, 8, shirt, 2);
            face(b, {6, 0, 60, 58}, skin, 0.6, i - 1, 0x6A4426);
            savePng(b, o + numbered(strip, i) + "_centred.png");
        }
    }
    // The hat on the portrait, by health level.
    for (int i = 1; i <= 14; ++i) {
        Bitmap b(70, 36, 0);
        hat(b, whole(b), i);
        savePng(b, o + numbered("hud_headStateHat", i) + "_centred.png");
    }
    // The blacksmith upgrades' charge: a green disc, less of it per frame
    // (frame 1 full, frame 7 one seventh).
    for (int i = 1; i <= 7; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "mod_%04d", i);
        Bitmap b(18, 18, 0);
        ellipse(b, 9, 9, 9, 9, argb(0x1A1A22));
        ellipse(b, 9, 9, 7, 7, argb(0x30402A));
        const double share = (8 - i) / 7.0;
        paint(b, 2, 2, 16, 16, argb(0x60D060), [share](double x, double y) {
            const double dx = x - 9, dy = y - 9;
            if (dx * dx + dy * dy > 49) return false;
            double a = std::atan2(dx, -dy);
            if (a < 0) a += 2 * M_PI;
            return a <= share * 2 * M_PI + 1e-9;
        });
        savePng(b, o + name + "_centred.png");
    }
    Bitmap badge(26, 26, 0);
    ellipse(badge, 13, 13, 13, 13, argb(0xF0E6C8));
    ellipse(badge, 13, 13, 11, 11, argb(0x1E2030));
    savePng(badge, o + "inventory_itemNumberBg_centred.png");
    Bitmap ruby(18, 18, 0);
    gem(ruby, whole(ruby), 0xE8324A);
    savePng(ruby, o + "rubyIcon_centred.png");
    Bitmap diamond(18, 18, 0);
    gem(diamond, whole(diamond), 0x7FE6FF);
    savePng(diamond, o + "diamondIcon_centred.png");
    // The cupcake the level screen shows beside the HUD while one is held.
    Bitmap cupcake(40, 40, 0);
    outlinedPolygon(cupcake, {{8, 20}, {32, 20}, {28, 38}, {12, 38}}, 0xC88A4A, 2);
    outlinedEllipse(cupcake, 20, 17, 15, 10, 0xF0A0C0, 2);
    ellipse(cupcake, 20, 6, 4, 4, argb(0xE02040));
    savePng(cupcake, o + "collectibleIcon_centred.png");

    // The combo panel: "COMBO" over a window the bar shows through; its
    // top-left is HUD (79, 222), so the bar (90 to 165, 255 to 265) lies
    // in the window.
    Bitmap holder(96, 50, 0);
    roundBox(holder, 0, 0, 96, 50, 10, argb(0x5A2A0A));
    roundBox(holder, 2, 2, 92, 46, 9, argb(0xE8843A));
    roundBox(holder, 8, 30, 80, 16, 3, argb(0x5A2A0A));
    clearRoundBox(holder, 10, 32, 76, 12, 2);
    label(holder, "COMBO", 18, 48, 16, 0xFFF4D8, 0x5A2A0A);
    savePng(holder, o + "combo_holder_centred.png");
    savePng(bar(75, 10, 0x202020), o + "combo_barBehind.png");
    savePng(bar(75, 10, 0xF2C230), o + "combo_bar.png");
    savePng(bar(75, 10, 0xFFFFFF), o + "combo_bar_white.png");
    savePng(cap(6, 10, 0x8A6A10), o + "combo_barEnd_centred.png");
}

// The hand that holds the item up, seen from the front. Beside the
// cupcake the level screen draws it mirrored, so it is not screen art.
void hand(const std::string& out) {
    const std::string o = out + "art/overlay/";
    Bitmap picture(36, 16, 0);
    outlinedBox(picture, 4, 1, 28, 14, 6, 0xF2C9A0, 1.5);
    for (int k = 1; k <= 3; ++k) line(picture, 4 + 7 * k, 3, 4 + 7 * k, 8, 1.2, argb(0xB88A6A));
    outlinedEllipse(picture, 5, 6, 5, 4, 0xF2C9A0, 1.5);
    savePng(picture, o + "hud_hand_centred.png");
}

void results(const std::string& out) {
    const std::string e = out + "art/endoflevel/";
    writeBox(e + "lanternTxt_centred.png", 700, 110, 0xF2C230, "LANTERN ROVERS");
    writeBox(e + "completeTxt_centred.png", 520, 70, 0x6ACF6A, "LEVEL COMPLETE");
    const std::uint32_t plates[] = {0x5A5A70, 0x4AB8E8, 0xE84A5F, 0xB06AE8};
    // Wide enough for the clock: three groups of 75 pixels from 45 left of
    // the plate's middle.
    for (int i = 1; i <= 4; ++i) {
        Bitmap plate(380, 90, 0);
        outlinedBox(plate, 0, 0, 380, 90, 16, plates[i - 1], 3);
        savePng(plate, e + numbered("itemScore", i) + "_centred.png");
    }
    savePng(icon(60, 0x9A9AA0, "x"), e + "itemDeaths_centred.png");
    savePng(icon(60, 0xE84A5F, "K"), e + "itemKills_centred.png");
    savePng(icon(60, 0xF2D04A, "T"), e + "itemTime_centred.png");
    savePng(bar(1200, 6, 0xF4EBD0), e + "linedivider_centred.png");
    Bitmap shine(600, 600, 0);
    softDot(shine, 300, 300, 300, 0xFFF2A0, 0.5);
    savePng(shine, e + "Shine_centred.png");
    // One colour over the whole stage: a small picture the results panel
    // scales up leaves the page room for the rest.
    savePng(Bitmap(240, 135, argb(0x000010, 0xB0)), e + "behindOverlay.png");
    writeBox(e + "mark0001_centred.png", 200, 200, 0xF2C230, "GOOD!");
    Bitmap cupcake(60, 60, 0);
    outlinedPolygon(cupcake, {{12, 30}, {48, 30}, {42, 57}, {18, 57}}, 0xC88A4A, 2.5);
    outlinedEllipse(cupcake, 30, 25, 22, 15, 0xF0A0C0, 2.5);
    ellipse(cupcake, 30, 9, 6, 6, argb(0xE02040));
    savePng(cupcake, e + "cupcakeCounter_centred.png");
}

void banners(const std::string& out) {
    const std::string animated = out + "art/sprites/animated/";
    // The text bone marks where the place's name is written; the game lifts
    // the name by the normal font's height (two lines of our placeholder
    // font), so the bone lies that far below the banner's middle and the
    // name stands in the middle of the board.
    writePlaceholderSkeleton({.name = "placeName",
                              .width = 900,
                              .height = 160,
                              .bones = {{"banner", "", 0, 0, Motion::Pulse, 0.03}, {"text", "", 0, -98, Motion::Still}},
                              .parts = {{"banner", "banner", {"banner"}, 0x7A5A3A, 900, 160, 0, 0, ""}},
                              .skins = {"Grasslands"},
                              .animations = {{"animation", 1.5}, {"in", 0.6}, {"out", 0.6}},
                              .screen = true},
                             animated);
    // The progress bar: one animation per level of a set and its loop. The
    // bar has five evenly spaced stops, map 1 at the left; its attachment
    // "barN" names the maps of a set of N maps at the first N of them
    // (the five of a full set are the setup pose, and the game picks the
    // set's own). The marker stands above the stop of its map, its point
    // just over the name so that none of them is hidden: "N" walks it
    // from stop N - 1 to stop N, "Nloop" holds it there, and "intro" at
    // stop 1 (its bone's setup place is the bar's middle, and its keys are
    // places along the bar from there).
    constexpr double BAR_WIDTH = 800;
    constexpr int STOPS = 5;
    auto stop = [&](int level) { return BAR_WIDTH * ((level - 0.5) / STOPS - 0.5); };
    for (const char* name : {"distanceBar", "distanceBarDiamond"}) {
        const bool diamond = std::string(name) == "distanceBarDiamond";
        auto still = [&](const std::string& animation, double duration, int level) {
            return AnimationSpec{.name = animation,
                                 .duration = duration,
                                 .paths = {{"marker", {{0, stop(level), 0}, {duration, stop(level), 0}}}}};
        };
        std::vector<AnimationSpec> animations = {still("intro", 0.5, 1)};
        for (int level = 1; level <= STOPS; ++level) {
            if (level >= 2) {
                // Eased: quick off the last stop, slow onto the new one.
                const double from = stop(level - 1), to = stop(level);
                animations.push_back({.name = std::to_string(level),
                                      .duration = 0.6,
                                      .paths = {{"marker",
                                                 {{0, from, 0},
                                                  {0.2, from + (to - from) * 0.6, 0},
                                                  {0.4, from + (to - from) * 0.95, 0},
                                                  {0.6, to, 0}}}}});
            }
            animations.push_back(still(std::to_string(level) + "loop", 1.0, level));
        }
        writePlaceholderSkeleton({.name = name,
                                  .width = BAR_WIDTH,
                                  .height = 100,
                                  .bones = {{"bar", "", 0, 0, Motion::Still},
                                            {"marker", "", 0, 0, Motion::Still}},
                                  .parts = {{"bar", "bar", {"bar5", "bar3", "bar4"}, diamond ? 0x7FE6FFu : 0xC8A060u,
                                             BAR_WIDTH, 40, 0, 0, "", Shape::Stops,
                                             {"map 1|map 2|map 3|map 4|map 5", "map 1|map 2|map 3|-|-", "map 1|map 2|map 3|map 4|-"}},
                                            {"marker", "marker", {"marker"}, 0xE84A5F, 50, 70, 0, 58, "", Shape::Pennant}},
                                  .animations = animations,
                                  .screen = true},
                                 animated);
    }
    writePlaceholderSkeleton({.name = "newareapopup",
                              .width = 700,
                              .height = 140,
                              .bones = {{"popup", "", 0, 0, Motion::Pulse, 0.08}},
                              .parts = {{"popup", "popup", {"popup"}, 0x4AB8E8, 700, 140, 0, 0, "NEW AREA OPEN!"}},
                              .animations = {{"animation", 2.5}},
                              .screen = true},
                             animated);
}

void generate(const std::string& out) {
    hand(out);
    ScreenArt screen;
    hud(out);
    results(out);
    banners(out);
}

Generator registration("hud", generate);

}  // namespace gen_hud
