// Placeholder images of the items in play: bombs and their sparks, potions,
// coins, loot and experience, chests, the held collectible, the winged key
// and its basket, the quest items, and the level-up screen's pictures.
#include <cmath>
#include <cstdint>
#include <string>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "platform/Bitmap.h"

namespace gen_items {

using namespace placeholder;

// Rotated pictures turn about their middle: the pack reads the suffix.
const char* const CENTRED = "_centred.png";

// A coin seen from the front.
Bitmap coinFace(int size) {
    Bitmap b(size, size, 0);
    const double c = size / 2.0;
    outlinedEllipse(b, c, c, c, c, 0xF2C230, std::max(1.5, size / 14.0));
    ellipse(b, c, c, c * 0.55, c * 0.55, argb(0xD8A020));
    ellipse(b, c - c * 0.3, c - c * 0.3, c * 0.2, c * 0.14, argb(0xFFF4C0));
    return b;
}

void generic(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    for (int i = 1; i <= 5; ++i) {
        Bitmap b(40, 40, 0);
        bomb(b, whole(b), i);
        savePng(b, g + numbered("bomb", i) + CENTRED);
    }
    flipBook(g, "PoisonBombSparkParticle", 12, 30, 30,
             [](Bitmap& b, int, double t) { softDot(b, 15, 15, 14 - 9 * t, 0x8ADF3A, 1 - 0.8 * t); }, CENTRED);
    Bitmap heart(30, 28, 0);
    ellipse(heart, 8.5, 9, 8, 8, argb(0xE04060));
    ellipse(heart, 21.5, 9, 8, 8, argb(0xE04060));
    polygon(heart, {{1, 11}, {29, 11}, {15, 27}}, argb(0xE04060));
    savePng(heart, g + "heart" + CENTRED);
    Bitmap drink(44, 60, 0);
    potion(drink, whole(drink), 3);
    savePng(drink, g + "potion0003" + CENTRED);
    flipBook(g, "potionUse", 40, 50, 60, [](Bitmap& b, int, double t) {
        // The bottle tips and fades while bubbles rise from it.
        Bitmap bottle(44, 60, 0);
        potion(bottle, whole(bottle), 1);
        const double fade = 1 - t;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 44; ++x) {
                const std::uint32_t p = bottle.getPixel(x, y);
                blendPixel(b, x + 3, y, p, fade);
            }
        for (int k = 0; k < 3; ++k) softDot(b, 14 + k * 10, 30 - 28 * std::fmod(t * 2 + k * 0.3, 1.0), 4, 0xFFFFFF, fade);
    }, CENTRED);
    savePng(coinFace(26), g + "coinLoot" + CENTRED);
    // A small money bag.
    Bitmap loot(28, 34, 0);
    outlinedEllipse(loot, 14, 22, 13, 11.5, 0xB08040, 2);
    outlinedPolygon(loot, {{8, 4}, {20, 4}, {16, 12}, {12, 12}}, 0xB08040, 2);
    ellipse(loot, 14, 22, 5, 5, argb(0xF2C230));
    savePng(loot, g + "loot0001" + CENTRED);
    flipBook(g, "coin", 24, 30, 30, [](Bitmap& b, int i, double) {
        // A coin turning: its width follows the cosine of the frame's angle.
        const double w = std::max(3.0, 15 * std::abs(std::cos((i + 1) * M_PI / 12)));
        ellipse(b, 15, 15, w, 15, argb(0xB08A20));
        ellipse(b, 15, 15, std::max(1.0, w - 3), 12, argb(0xF2C230));
    }, CENTRED);
    savePng(coinFace(14), g + "CoinParticle" + CENTRED);
    // Experience: a glowing blue orb.
    Bitmap exp(30, 30, 0);
    softDot(exp, 15, 15, 15, 0x30D0F0, 0.8);
    outlinedEllipse(exp, 15, 15, 9, 9, 0x30B0E0, 2);
    ellipse(exp, 12, 12, 3, 2.5, argb(0xFFFFFF));
    savePng(exp, g + "EXP" + CENTRED);
    Bitmap open(70, 64, 0);
    chest(open, whole(open), true);
    savePng(open, g + "ChestOpen" + CENTRED);
    for (int i = 1; i <= 2; ++i) {
        Bitmap cake(50, 80, 0);
        if (i == 2) softDot(cake, 25, 50, 25, 0xFFF0A0, 0.9);
        cupcake(cake, {2, 28, 46, 50});
        savePng(cake, g + numbered("collectible", i) + CENTRED);
    }
    // The winged key: three frames of a slight tilt.
    for (int i = 1; i <= 3; ++i) {
        Bitmap k(70, 36, 0);
        key(k, {2, 4.0 + (i - 2) * 3, 66, 28}, 0xF0C040);
        savePng(k, g + numbered("CatKey", i) + CENTRED);
    }
    // The basket, empty and with its lid open.
    for (int i = 1; i <= 2; ++i) {
        Bitmap basket(160, 60, 0);
        outlinedBox(basket, 10, 18, 140, 42, 14, i == 1 ? 0xA07040 : 0xD0A060, 3);
        for (int k = 1; k < 5; ++k) line(basket, 10 + k * 28, 22, 10 + k * 28, 56, 3, argb(0x7A5030));
        if (i == 1)
            outlinedBox(basket, 4, 6, 152, 16, 6, 0x8A5A30, 3);
        else
            outlinedBox(basket, 100, 0, 56, 14, 6, 0x8A5A30, 3);
        savePng(basket, g + numbered("CatKeyBasket", i) + CENTRED);
    }
    // The quest ingredients: berries, a bag of sand, rolled-up plans.
    Bitmap berries(36, 56, 0);
    line(berries, 18, 4, 18, 20, 3, argb(0x3F8A3A));
    for (int k = 0; k < 5; ++k) outlinedEllipse(berries, 10 + (k % 3) * 8, 26 + (k / 3) * 12 + (k % 2) * 4, 7, 7, 0xA03070, 1.5);
    savePng(berries, g + "specialBerries" + CENTRED);
    Bitmap sand(36, 56, 0);
    outlinedEllipse(sand, 18, 36, 16, 18, 0xD8C080, 2);
    outlinedBox(sand, 11, 8, 14, 12, 3, 0xC8B070, 2);
    savePng(sand, g + "bagofsand" + CENTRED);
    Bitmap plans(36, 56, 0);
    outlinedBox(plans, 6, 2, 24, 52, 10, 0x5080C0, 2);
    for (int k = 0; k < 4; ++k) line(plans, 11, 12 + k * 10, 25, 12 + k * 10, 1.5, argb(0xE0F0FF));
    savePng(plans, g + "mainframeplans" + CENTRED);
}

// The level-up screen (screen art): the title, the wooden panel with what
// the keys do, the frame the bars show through, each row's picture with
// the word for what it raises, the selection frame, the arrow that asks for
// a row and the bars.
void levelUp(const std::string& out) {
    ScreenArt screen;
    const std::string l = out + "art/levelup/";
    Bitmap title(520, 110, 0);
    outlinedBox(title, 0, 0, 520, 110, 30, 0xF2C230, 5);
    label(title, "LEVEL UP!", 64, 260, 55, 0xFFFFFF, 0x6A4A10);
    savePng(title, l + "levelUpText" + CENTRED);
    // The board's middle is drawn 200 pixels above the screen's (y 340), so
    // it reaches from just below the stage's top edge down to y 676, past
    // the rows' pictures (the rock row's ends at 640); the character stands
    // at its left, the rows' pictures at its middle, the bars right.
    Bitmap wood(1120, 672, 0);
    outlinedBox(wood, 0, 0, 1120, 672, 40, 0x8A5A30, 8);
    for (int k = 1; k < 8; ++k) line(wood, 30, k * 84, 1090, k * 84 + 6, 3, argb(0x7A4A26));
    // What the keys do, under the character at the board's lower left.
    // It ends left of the selection frame, which starts 355 pixels right of
    // the board's left edge.
    roundBox(wood, 24, 560, 316, 104, 20, argb(0x3A2410, 0xD0));
    label(wood, "UP / DOWN: choose", 26, 182, 590, 0xFFF4D8, 0x3A2410);
    label(wood, "JUMP: raise it", 26, 182, 632, 0xFFF4D8, 0x3A2410);
    savePng(wood, l + "levelUpWoodBackground" + CENTRED);
    // A frame the bars show through.
    Bitmap holder(470, 60, 0);
    roundBox(holder, 0, 0, 470, 60, 12, argb(0x3A2A1A));
    clearRoundBox(holder, 6, 6, 458, 48, 8);
    savePng(holder, l + "levelUpBarHolder" + CENTRED);
    // The row pictures: a heart, a sword, the pet rock, each over its word.
    auto rowIcon = [&](const char* name, const char* word, auto picture) {
        Bitmap b(170, 110, 0);
        outlinedBox(b, 10, 0, 150, 110, 20, 0xF0E0C0, 4);
        picture(b);
        label(b, word, 24, 85, 92, 0x3A2410, 0xF0E0C0);
        savePng(b, l + name + CENTRED);
    };
    rowIcon("health", "HEALTH", [](Bitmap& b) {
        outlinedEllipse(b, 70, 34, 17, 17, 0xE04060, 2.5);
        outlinedEllipse(b, 100, 34, 17, 17, 0xE04060, 2.5);
        polygon(b, {{55, 42}, {115, 42}, {85, 78}}, argb(0xE04060));
        ellipse(b, 85, 38, 18, 10, argb(0xE04060));
    });
    rowIcon("sword", "SWORD", [](Bitmap& b) { sword(b, {25, 28, 120, 28}, 4); });
    rowIcon("rock", "ROCK", [](Bitmap& b) { rock(b, {50, 10, 70, 64}, 1); });
    Bitmap frame(760, 110, 0);
    roundBox(frame, 0, 0, 760, 110, 20, argb(0xFFD040));
    clearRoundBox(frame, 8, 8, 744, 94, 14);
    savePng(frame, l + "levelUpSelectedItem" + CENTRED);
    // The arrow that asks for a row while none is chosen, pointing up.
    Bitmap arrow(50, 40, 0);
    outlinedPolygon(arrow, {{25, 3}, {47, 37}, {3, 37}}, 0xFFD040, 3);
    savePng(arrow, l + "levelUpArrow" + CENTRED);
    // Empty, filled, bright.
    const std::uint32_t bars[] = {0x504030, 0x40C040, 0xC0FFC0};
    for (int i = 1; i <= 3; ++i) {
        Bitmap small(26, 40, 0);
        outlinedBox(small, 0, 0, 26, 40, 5, bars[i - 1], 2);
        savePng(small, l + numbered("levelUpBar", i) + CENTRED);
        Bitmap big(32, 52, 0);
        outlinedBox(big, 0, 0, 32, 52, 6, bars[i - 1], 3);
        savePng(big, l + numbered("levelUpBigBar", i) + CENTRED);
    }
}

void generate(const std::string& out) {
    generic(out);
    levelUp(out);
}

Generator registration("items", generate);

}  // namespace gen_items
