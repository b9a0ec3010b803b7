// Placeholder images of the heads-up display, the combo bar and the results
// panel: the HUD frame, bars, icons, portrait and hat strips and upgrade
// marks of the overlay pack, the results panel's titles, score plates, icons
// and backdrop of the end-of-level pack, and the skeletons of the level
// banners (place name, progress bar, new-location pop-up).
#include <cstdint>
#include <cstdio>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace {

using placeholder::label;
using placeholder::savePng;
using placeholder::writeBox;

std::uint32_t opaque(std::uint32_t rgb, std::uint32_t alpha = 0xFF) { return (alpha << 24) | (rgb & 0xFFFFFF); }

std::string numbered(const std::string& stem, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits;
}

void disc(Bitmap& b, double cx, double cy, double r, std::uint32_t colour) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) b.setPixel(x, y, colour);
}

// A round icon with a dark rim and a label.
void icon(const std::string& path, int size, std::uint32_t rgb, const std::string& text) {
    Bitmap b(size, size, 0);
    const double c = (size - 1) / 2.0;
    disc(b, c, c, size / 2.0, opaque(0x202020));
    disc(b, c, c, size / 2.0 - 2, opaque(rgb));
    label(b, text, std::max(8, size / 2), size / 2, size / 2);
    savePng(b, path);
}

// A plain bar of one colour (no outline, so that scaled bars meet their caps).
void bar(const std::string& path, int w, int h, std::uint32_t rgb, std::uint32_t alpha = 0xFF) {
    savePng(Bitmap(w, h, opaque(rgb, alpha)), path);
}

// A frame: a rim of the colour around a transparent inside.
void frame(const std::string& path, int w, int h, int rim, std::uint32_t rgb) {
    Bitmap b(w, h, 0);
    b.fillRect({0, 0, w, rim}, opaque(rgb));
    b.fillRect({0, h - rim, w, rim}, opaque(rgb));
    b.fillRect({0, 0, rim, h}, opaque(rgb));
    b.fillRect({w - rim, 0, rim, h}, opaque(rgb));
    savePng(b, path);
}

void hud(const std::string& out) {
    const std::string o = out + "art/overlay/";
    // The panel behind the bars and the frame over them; the bars start at
    // x 250 of the HUD and are 101 pixels long at full scale. The HUD draws
    // with a small rotation, which turns an image about its centre point:
    // images placed by their centre are named "_centred", and the bars keep
    // the top-left point, so they grow from their left end, with their caps
    // at their middles.
    writeBox(o + "hud_backLayer_centred.png", 420, 200, 0x2A2A38, "");
    frame(o + "hud_frontLayer_centred.png", 420, 200, 4, 0xC8A060);
    bar(o + "hud_whiteBar.png", 101, 26, 0xFFFFFF);
    bar(o + "hud_healthBar.png", 101, 26, 0xD83A3A);
    bar(o + "hud_expBar.png", 101, 26, 0x3AB0E8);
    bar(o + "hud_expBar_white.png", 101, 26, 0xFFFFFF);
    bar(o + "hud_healthBarEnd_centred.png", 8, 26, 0x8A1A1A);
    bar(o + "hud_expBarEnd_centred.png", 8, 26, 0x1A6A9A);
    icon(o + "hud_heartIcon_centred.png", 44, 0xE84A5F, "+");
    icon(o + "hud_xpIcon_centred.png", 36, 0x3AB0E8, "xp");
    icon(o + "hud_coin_centred.png", 32, 0xF2C230, "$");
    writeBox(o + "hud_hand_centred.png", 40, 24, 0xF2C9A0, "");
    for (int i = 1; i <= 6; ++i) {
        // Redder as health falls.
        const std::uint32_t rgb = 0xF2C9A0 - static_cast<std::uint32_t>(i - 1) * 0x001C1C;
        icon(o + numbered("hud_headState", i) + "_centred.png", 120, rgb, "P1 " + std::to_string(i));
        icon(o + numbered("hud_headState2P", i) + "_centred.png", 120, rgb, "P2 " + std::to_string(i));
    }
    for (int i = 1; i <= 14; ++i) writeBox(o + numbered("hud_headStateHat", i) + "_centred.png", 90, 44, 0x7A4AB0, "hat " + std::to_string(i));
    for (int i = 1; i <= 7; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "mod_%04d", i);
        writeBox(o + name + "_centred.png", 28, 28, 0x60D060 - static_cast<std::uint32_t>(i - 1) * 0x000E00, std::to_string(8 - i));
    }
    icon(o + "inventory_itemNumberBg_centred.png", 34, 0x202020, "");
    icon(o + "rubyIcon_centred.png", 28, 0xE8324A, "R");
    icon(o + "diamondIcon_centred.png", 28, 0x7FE6FF, "D");
    writeBox(o + "combo_holder_centred.png", 110, 70, 0xE8843A, "COMBO");
    bar(o + "combo_barBehind.png", 75, 10, 0x202020);
    bar(o + "combo_bar.png", 75, 10, 0xF2C230);
    bar(o + "combo_bar_white.png", 75, 10, 0xFFFFFF);
    bar(o + "combo_barEnd_centred.png", 6, 10, 0x8A6A10);
}

void results(const std::string& out) {
    const std::string e = out + "art/endoflevel/";
    writeBox(e + "lanternTxt_centred.png", 700, 110, 0xF2C230, "LANTERN ROVERS");
    writeBox(e + "completeTxt_centred.png", 520, 70, 0x6ACF6A, "LEVEL COMPLETE");
    const std::uint32_t plates[] = {0x5A5A70, 0x4AB8E8, 0xE84A5F, 0xB06AE8};
    for (int i = 1; i <= 4; ++i) writeBox(e + numbered("itemScore", i) + "_centred.png", 330, 90, plates[i - 1], "");
    icon(e + "itemDeaths_centred.png", 60, 0x9A9AA0, "x");
    icon(e + "itemKills_centred.png", 60, 0xE84A5F, "K");
    icon(e + "itemTime_centred.png", 60, 0xF2D04A, "T");
    bar(e + "linedivider_centred.png", 1200, 6, 0xF4EBD0);
    Bitmap shine(600, 600, 0);
    for (int r = 300; r > 0; r -= 6) disc(shine, 299.5, 299.5, r, opaque(0xFFF2A0, static_cast<std::uint32_t>(60 - r / 6)));
    savePng(shine, e + "Shine_centred.png");
    savePng(Bitmap(1920, 1080, opaque(0x000010, 0xB0)), e + "behindOverlay.png");
    writeBox(e + "mark0001_centred.png", 200, 200, 0xF2C230, "GOOD!");
    icon(e + "cupcakeCounter_centred.png", 60, 0xF0A0C0, "C");
}

void banners(const std::string& out) {
    const std::string animated = out + "art/sprites/animated/";
    // The text bone marks where the place's name is written.
    writePlaceholderSkeleton({.name = "placeName",
                              .width = 900,
                              .height = 160,
                              .bones = {{"banner", "", 0, 0, Motion::Pulse, 0.03}, {"text", "", 0, -10, Motion::Still}},
                              .parts = {{"banner", "banner", {"banner"}, 0x7A5A3A, 900, 160, 0, 0, " "}},
                              .skins = {"Grasslands"},
                              .animations = {{"animation", 1.5}, {"in", 0.6}, {"out", 0.6}}},
                             animated);
    // The progress bar: one animation per level of a set and its loop; the
    // marker walks along the bar to the level's spot.
    for (const char* name : {"distanceBar", "distanceBarDiamond"}) {
        const bool diamond = std::string(name) == "distanceBarDiamond";
        std::vector<AnimationSpec> animations = {{"intro", 0.5}};
        for (int level = 1; level <= 5; ++level) {
            if (level >= 2) animations.push_back({std::to_string(level), 0.6});
            animations.push_back({std::to_string(level) + "loop", 1.0});
        }
        writePlaceholderSkeleton({.name = name,
                                  .width = 800,
                                  .height = 100,
                                  .bones = {{"bar", "", 0, 0, Motion::Still},
                                            {"marker", "", 0, 0, Motion::Drift, 60}},
                                  .parts = {{"bar", "bar", {"bar"}, diamond ? 0x7FE6FFu : 0xC8A060u, 800, 40, 0, 0,
                                             diamond ? "1 - 2 - 3 - 4 - 5  (done)" : "1 - 2 - 3 - 4 - 5"},
                                            {"marker", "marker", {"marker"}, 0xE84A5F, 50, 70, 0, 30, "v"}},
                                  .animations = animations},
                                 animated);
    }
    writePlaceholderSkeleton({.name = "newareapopup",
                              .width = 700,
                              .height = 140,
                              .bones = {{"popup", "", 0, 0, Motion::Pulse, 0.08}},
                              .parts = {{"popup", "popup", {"popup"}, 0x4AB8E8, 700, 140, 0, 0, "NEW AREA OPEN!"}},
                              .animations = {{"animation", 2.5}}},
                             animated);
}

void generate(const std::string& out) {
    hud(out);
    results(out);
    banners(out);
}

Generator registration("hud", generate);

}  // namespace
