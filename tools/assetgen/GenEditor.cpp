// Placeholder images of the level editor: the toolbar icons, the scroll
// arrows, the link line and the numbered flag strip of the menu pack; the
// palette cursor and the grid's divider frames of the game pack; and more
// scenery props for the first scenery set and a small second set.
#include <cmath>
#include <cstdint>
#include <utility>
#include <string>

#include "Generator.h"
#include "Figures.h"
#include "Placeholder.h"
#include "Shapes.h"

namespace gen_editor {

using placeholder::label;
using placeholder::outlinedBox;
using placeholder::savePng;
using placeholder::writeBox;

// An empty square frame of the colour, `thickness` pixels wide.
void frame(Bitmap& target, IntRect rect, int thickness, std::uint32_t argb) {
    target.fillRect({rect.x, rect.y, rect.width, thickness}, argb);
    target.fillRect({rect.x, rect.y + rect.height - thickness, rect.width, thickness}, argb);
    target.fillRect({rect.x, rect.y, thickness, rect.height}, argb);
    target.fillRect({rect.x + rect.width - thickness, rect.y, thickness, rect.height}, argb);
}

// The six file and screen icons show pictograms, not words: several toolbar
// buttons share one of these images and tell themselves apart by a caption
// drawn over its lower half, so the pictogram stays in the upper half.
void toolbarIcon(const std::string& path, const std::string& name, std::uint32_t rgb) {
    using namespace placeholder;
    constexpr int SIDE = 72;
    Bitmap icon(SIDE, SIDE, 0);
    outlinedBox(icon, IntRect{0, 0, SIDE, SIDE}, rgb);
    const std::uint32_t ink = argb(0xFFFFFF), rim = argb(0x202020);
    if (name == "icon_new") {  // a blank page with a folded corner
        polygon(icon, {{24, 6}, {42, 6}, {50, 14}, {50, 36}, {24, 36}}, rim);
        polygon(icon, {{26, 8}, {41, 8}, {48, 15}, {48, 34}, {26, 34}}, ink);
        polygon(icon, {{41, 8}, {48, 15}, {41, 15}}, rim);
    } else if (name == "icon_load") {  // an open folder
        polygon(icon, {{18, 10}, {30, 10}, {34, 14}, {54, 14}, {54, 36}, {18, 36}}, rim);
        polygon(icon, {{20, 12}, {29, 12}, {33, 16}, {52, 16}, {52, 34}, {20, 34}}, argb(0xF0D080));
    } else if (name == "icon_save") {  // an arrow down into a tray
        line(icon, 36, 6, 36, 26, 6, ink);
        polygon(icon, {{26, 20}, {46, 20}, {36, 30}}, ink);
        line(icon, 20, 34, 52, 34, 4, ink);
    } else if (name == "icon_options") {  // a cog
        for (int k = 0; k < 4; ++k) {
            const double a = k * 3.14159265 / 4;
            line(icon, 36 - 14 * std::cos(a), 21 - 14 * std::sin(a), 36 + 14 * std::cos(a), 21 + 14 * std::sin(a), 6,
                 ink);
        }
        ellipse(icon, 36, 21, 10, 10, ink);
        ellipse(icon, 36, 21, 4, 4, argb(rgb));
    } else if (name == "icon_play") {  // a play triangle
        polygon(icon, {{28, 6}, {50, 21}, {28, 36}}, ink);
    } else if (name == "icon_exit") {  // a door with an arrow leaving it
        line(icon, 20, 6, 20, 36, 4, ink);
        line(icon, 20, 6, 34, 6, 4, ink);
        line(icon, 20, 36, 34, 36, 4, ink);
        line(icon, 30, 21, 50, 21, 5, ink);
        polygon(icon, {{46, 13}, {56, 21}, {46, 29}}, ink);
    }
    savePng(icon, path);
}

void menuImages(const std::string& out) {
    placeholder::ScreenArt screen;
    const std::string m = out + "art/menu/";
    struct Icon {
        const char* name;
        int size;
        std::uint32_t rgb;
        const char* text;
    };
    const std::pair<const char*, std::uint32_t> toolbar[] = {
        {"icon_new", 0x5A9AD8},     {"icon_load", 0x5AB85A}, {"icon_save", 0xD8A040},
        {"icon_options", 0x9A7AD0}, {"icon_play", 0x4CB050}, {"icon_exit", 0xD05050},
    };
    for (const auto& [name, rgb] : toolbar) toolbarIcon(m + name + ".png", name, rgb);
    const Icon icons[] = {
        {"shift_up", 60, 0x7A8AA0, "^"},          {"shift_down", 60, 0x7A8AA0, "v"},
        {"shift_left", 60, 0x7A8AA0, "<"},        {"shift_right", 60, 0x7A8AA0, ">"},
        {"icon_lock_left", 60, 0xC08A4A, "L|"},   {"icon_lock_right", 60, 0xC08A4A, "|R"},
        {"icon_lock_top", 60, 0xC08A4A, "T"},     {"icon_lock_down", 60, 0xC08A4A, "B"},
        {"arrow_up", 40, 0xE0E0E0, "^"},          {"arrow_down", 40, 0xE0E0E0, "v"},
    };
    for (const Icon& icon : icons) writeBox(m + icon.name + ".png", icon.size, icon.size, icon.rgb, icon.text);

    // The link and screen-lock line: 100 pixels long, drawn stretched and
    // always turned, so it pivots on its bottom centre (the "_bottom" name).
    Bitmap line(100, 6, 0);
    line.fillRect({0, 0, 100, 6}, 0xFF202020);
    line.fillRect({0, 1, 100, 4}, 0xFFFFD040);
    savePng(line, m + "line_bottom.png");

    // One numbered frame per flag value 0 to 24.
    constexpr int FLAG_FRAMES = 25;
    constexpr int SIDE = 40;
    Bitmap flags(SIDE * FLAG_FRAMES, SIDE, 0);
    for (int n = 0; n < FLAG_FRAMES; ++n) {
        outlinedBox(flags, {n * SIDE, 0, SIDE, SIDE}, n < 10 ? 0x4A7AC0 : 0x8A5AB0);
        label(flags, std::to_string(n), 18, n * SIDE + SIDE / 2, SIDE / 2);
    }
    savePng(flags, m + "flags_25x1.png");
}

void gameImages(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    Bitmap cursor(64, 64, 0);
    frame(cursor, {0, 0, 64, 64}, 4, 0xFFFFFFFF);
    frame(cursor, {4, 4, 56, 56}, 2, 0xFF202020);
    savePng(cursor, g + "palette_cursor.png");

    // The grid's frames: 0 and 1 corner marks, 2 the box around a cell
    // whose object is otherwise hard to see.
    Bitmap divider(240, 80, 0);
    divider.fillRect({38, 30, 4, 20}, 0xC0A0A0A0);
    divider.fillRect({30, 38, 20, 4}, 0xC0A0A0A0);
    divider.fillRect({80 + 39, 34, 2, 12}, 0xC0E0E0E0);
    divider.fillRect({80 + 34, 39, 12, 2}, 0xC0E0E0E0);
    frame(divider, {160, 0, 80, 80}, 2, 0xC0FFE070);
    savePng(divider, g + "tile_divider_3x1.png");
}

// More props: a fence, a log, a crate, a barrel and two places' landmarks in
// the first set; four mushrooms in the second.
void scenerySets(const std::string& out) {
    using namespace placeholder;
    const std::string one = out + "art/scenery/scenery1/";
    Bitmap fence(120, 140, 0);
    for (int k = 0; k < 3; ++k) outlinedBox(fence, 8 + k * 40, 20, 24, 120, 6, 0x9A7A4A, 3);
    for (int y : {50, 100}) outlinedBox(fence, 0, y, 120, 16, 4, 0x8A6A3A, 2);
    savePng(fence, one + "scenery_8.png");
    Bitmap log(160, 140, 0);
    outlinedBox(log, 4, 70, 152, 66, 30, 0x9A5A3A, 3);
    outlinedEllipse(log, 126, 103, 28, 31, 0xC8905A, 3);
    savePng(log, one + "scenery_9.png");
    Bitmap crate(120, 140, 0);
    outlinedBox(crate, 4, 24, 112, 112, 6, 0xB08A50, 4);
    line(crate, 12, 32, 108, 128, 8, argb(0x8A6A3A));
    line(crate, 108, 32, 12, 128, 8, argb(0x8A6A3A));
    savePng(crate, one + "scenery_10.png");
    Bitmap cask(160, 140, 0);
    barrel(cask, {30, 6, 100, 130});
    savePng(cask, one + "scenery_11.png");
    // The landmarks of two places, each standing behind its street: the rock
    // family's sand castle (three crenellated towers with pennants over a gated
    // wall) and the robot head (a giant's riveted head with an antenna and
    // one glowing eye, half sunk in its dune).
    Bitmap castle(420, 380, 0);
    const std::uint32_t sand = 0xE6C47A, darkSand = 0xC8A058;
    outlinedBox(castle, 20, 190, 380, 186, 6, sand, 4);
    for (int k = 0; k < 8; ++k) outlinedBox(castle, 24 + k * 48, 168, 28, 30, 3, sand, 3);
    const double towers[][3] = {{26, 130, 96}, {158, 80, 104}, {298, 130, 96}};
    for (const auto& t : towers) {
        outlinedBox(castle, t[0], t[1], t[2], 376 - t[1], 6, darkSand, 4);
        for (int k = 0; k < 3; ++k) outlinedBox(castle, t[0] + 4 + k * (t[2] - 24) / 2, t[1] - 22, 20, 26, 3, darkSand, 3);
        for (int k = 0; k < 3; ++k)
            ellipse(castle, t[0] + 18 + (k * 29) % static_cast<int>(t[2] - 30), t[1] + 80 + k * 41, 5, 3,
                    argb(0xF4E0B0));
        outlinedBox(castle, t[0] + t[2] / 2 - 9, t[1] + 30, 18, 28, 9, 0x4A3420, 3);
        pennant(castle, {t[0] + t[2] / 2 - 6, t[1] - 76, 50, 56}, 0xD8403A);
    }
    outlinedBox(castle, 180, 276, 60, 100, 30, 0x4A3420, 4);
    savePng(castle, one + "scenery_12.png");
    Bitmap head(380, 360, 0);
    const std::uint32_t steel = 0x7A8CA0;
    outlinedLine(head, 190, 70, 214, 8, 8, 0x5A6A7A, 3);
    outlinedEllipse(head, 216, 10, 10, 10, 0xE04A3A, 3);
    outlinedEllipse(head, 190, 360, 188, 70, 0xD8B070, 4);
    outlinedBox(head, 40, 64, 300, 250, 40, steel, 5);
    outlinedBox(head, 14, 150, 36, 90, 12, 0x5A6A7A, 4);
    outlinedBox(head, 330, 150, 36, 90, 12, 0x5A6A7A, 4);
    outlinedEllipse(head, 130, 160, 44, 44, 0x2A3440, 5);
    softDot(head, 130, 160, 40, 0x70F0FF, 1);
    outlinedEllipse(head, 130, 160, 18, 18, 0xC8FCFF, 3);
    outlinedEllipse(head, 250, 160, 44, 44, 0x2A3440, 5);
    line(head, 222, 140, 278, 180, 5, argb(0x101820));
    outlinedBox(head, 110, 236, 160, 44, 8, 0x3A4654, 4);
    for (int k = 1; k < 6; ++k) line(head, 110 + k * 160 / 6.0, 242, 110 + k * 160 / 6.0, 274, 4, argb(0x8A9AAA));
    for (int k = 0; k < 7; ++k) {
        ellipse(head, 64 + k * 42, 82, 4, 4, argb(0xC8D4E0));
        ellipse(head, 64 + k * 42, 296, 4, 4, argb(0xC8D4E0));
    }
    ellipse(head, 300, 110, 22, 12, argb(0xB8683A));
    ellipse(head, 70, 270, 16, 10, argb(0xB8683A));
    outlinedEllipse(head, 190, 372, 200, 60, 0xD8B070, 4);
    savePng(head, one + "scenery_13.png");
    const std::string two = out + "art/scenery/scenery2/";
    const std::uint32_t caps[] = {0xC04A4A, 0xC06A9A, 0xD0A040, 0x8A5AC0};
    for (int i = 0; i <= 3; ++i) {
        Bitmap mushroom(140, 160, 0);
        outlinedBox(mushroom, 52, 70, 36, 88, 12, 0xF0E6D0, 3);
        outlinedEllipse(mushroom, 70, 70, 66, 44, caps[i], 3);
        for (int k = 0; k < 3; ++k) ellipse(mushroom, 40 + k * 30, 56 + (k % 2) * 12, 8, 6, argb(0xFFF8F0));
        savePng(mushroom, two + "scenery_" + std::to_string(i) + ".png");
    }
}

void generate(const std::string& out) {
    menuImages(out);
    gameImages(out);
    scenerySets(out);
}

const Generator registration("editor", generate);

}  // namespace gen_editor
