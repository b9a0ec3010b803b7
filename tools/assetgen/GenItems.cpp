// Placeholder images of the items in play: bombs and their sparks, potions,
// coins, loot and experience, chests, the held collectible, the winged key
// and its basket, the quest items, and the level-up screen's pictures.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace {

using placeholder::label;
using placeholder::savePng;
using placeholder::writeBox;

// Rotated pictures turn about their middle: the pack reads the suffix.
const char* const CENTRED = "_centred.png";

std::uint32_t opaque(std::uint32_t rgb, std::uint32_t alpha = 0xFF) { return (alpha << 24) | (rgb & 0xFFFFFF); }

void disc(Bitmap& b, double cx, double cy, double r, std::uint32_t colour) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) b.setPixel(x, y, colour);
}

// A round picture with a dark rim and an optional label.
Bitmap ball(int size, std::uint32_t rgb, const std::string& text = "") {
    Bitmap b(size, size, 0);
    const double c = (size - 1) / 2.0;
    disc(b, c, c, size / 2.0, opaque(0x202020));
    disc(b, c, c, size / 2.0 - std::max(1, size / 12), opaque(rgb));
    if (!text.empty()) label(b, text, std::max(9, size / 3), size / 2, size / 2);
    return b;
}

std::string numbered(const std::string& stem, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits;
}

void generic(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    const std::uint32_t bombs[] = {0x303030, 0x8ABF3A, 0xF2C230, 0x3AA0C8, 0xC84A3A};
    const char* bombLabels[] = {"B", "P", "S", "G", "C"};
    for (int i = 1; i <= 5; ++i) {
        Bitmap b = ball(40, bombs[i - 1], bombLabels[i - 1]);
        // The fuse, up and to the right.
        b.fillRect({26, 2, 6, 8}, opaque(0xB08040));
        savePng(b, g + numbered("bomb", i) + CENTRED);
    }
    for (int i = 1; i <= 12; ++i) {
        Bitmap b(30, 30, 0);
        disc(b, 14.5, 14.5, 13 - i, opaque(0x8ADF3A, 255 - i * 15));
        savePng(b, g + numbered("PoisonBombSparkParticle", i) + CENTRED);
    }
    Bitmap heart(30, 28, 0);
    disc(heart, 8.5, 9, 8, opaque(0xE04060));
    disc(heart, 21.5, 9, 8, opaque(0xE04060));
    for (int y = 9; y < 27; ++y) heart.fillRect({1 + (y - 9) * 14 / 18, y, 28 - 2 * ((y - 9) * 14 / 18), 1}, opaque(0xE04060));
    savePng(heart, g + "heart" + CENTRED);
    writeBox(g + "potion0003" + CENTRED, 44, 60, 0xE0E060, "P3");
    for (int i = 1; i <= 40; ++i) {
        Bitmap b(50, 60, 0);
        const auto alpha = static_cast<std::uint32_t>(255 - i * 4);
        b.fillRect({10, 10, 30, 45}, opaque(0xE05050, alpha));
        b.fillRect({20, 2, 10, 10}, opaque(0xF0F0F0, alpha));
        savePng(b, g + numbered("potionUse", i) + CENTRED);
    }
    savePng(ball(26, 0xF2C230, "c"), g + "coinLoot" + CENTRED);
    writeBox(g + "loot0001" + CENTRED, 28, 34, 0xB08040, "$");
    for (int i = 1; i <= 24; ++i) {
        // A coin turning: its width follows the cosine of the frame's angle.
        const double w = std::max(3.0, 15 * std::abs(std::cos(i * 3.14159265 / 12)));
        Bitmap b(30, 30, 0);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const double dx = (x - 14.5) / w, dy = (y - 14.5) / 15;
                if (dx * dx + dy * dy <= 1) b.setPixel(x, y, opaque(dx * dx + dy * dy > 0.7 ? 0xB08A20 : 0xF2C230));
            }
        savePng(b, g + numbered("coin", i) + CENTRED);
    }
    savePng(ball(14, 0xFFE070), g + "CoinParticle" + CENTRED);
    savePng(ball(30, 0x30D0C0, "xp"), g + "EXP" + CENTRED);
    writeBox(g + "ChestOpen" + CENTRED, 70, 64, 0xD8A04A, "open");
    for (int i = 1; i <= 8; ++i) writeBox(g + "deathFly_part" + std::to_string(i) + ".png", 24, 20, 0x9A6A3A, "");
    writeBox(g + "collectible0001" + CENTRED, 50, 80, 0xE070C0, "cake");
    writeBox(g + "collectible0002" + CENTRED, 50, 80, 0xFFA0E0, "got");
    const char* keyLabels[] = {"key", "key", "KEY"};
    for (int i = 1; i <= 3; ++i) writeBox(g + numbered("CatKey", i) + CENTRED, 70, 36, 0xF0C040, keyLabels[i - 1]);
    writeBox(g + "CatKeyBasket0001" + CENTRED, 160, 60, 0xA07040, "basket");
    writeBox(g + "CatKeyBasket0002" + CENTRED, 160, 60, 0xD0A060, "open");
    // The wings the key flies on are the cannon's strip (tools/assetgen/GenRanged.cpp).
    writeBox(g + "specialBerries" + CENTRED, 36, 56, 0xA03070, "berry");
    writeBox(g + "bagofsand" + CENTRED, 36, 56, 0xD8C080, "sand");
    writeBox(g + "mainframeplans" + CENTRED, 36, 56, 0x5080C0, "plan");
}

void levelUp(const std::string& out) {
    const std::string l = out + "art/levelup/";
    writeBox(l + "levelUpText" + CENTRED, 520, 110, 0xF2C230, "LEVEL UP!");
    writeBox(l + "levelUpWoodBackground" + CENTRED, 1100, 760, 0x8A5A30, "");
    // A frame the bars show through.
    Bitmap holder(470, 60, 0);
    holder.fillRect({0, 0, 470, 6}, opaque(0x3A2A1A));
    holder.fillRect({0, 54, 470, 6}, opaque(0x3A2A1A));
    holder.fillRect({0, 0, 6, 60}, opaque(0x3A2A1A));
    holder.fillRect({464, 0, 6, 60}, opaque(0x3A2A1A));
    savePng(holder, l + "levelUpBarHolder" + CENTRED);
    savePng(ball(80, 0xE04060, "HP"), l + "health" + CENTRED);
    savePng(ball(80, 0xC9CED6, "ATK"), l + "sword" + CENTRED);
    savePng(ball(80, 0x8C8C94, "ROCK"), l + "rock" + CENTRED);
    Bitmap frame(760, 120, 0);
    frame.fillRect({0, 0, 760, 8}, opaque(0xFFD040));
    frame.fillRect({0, 112, 760, 8}, opaque(0xFFD040));
    frame.fillRect({0, 0, 8, 120}, opaque(0xFFD040));
    frame.fillRect({752, 0, 8, 120}, opaque(0xFFD040));
    savePng(frame, l + "levelUpSelectedItem" + CENTRED);
    // Empty, filled, bright.
    const std::uint32_t bars[] = {0x504030, 0x40C040, 0xC0FFC0};
    for (int i = 1; i <= 3; ++i) {
        writeBox(l + numbered("levelUpBar", i) + CENTRED, 26, 40, bars[i - 1], "");
        writeBox(l + numbered("levelUpBigBar", i) + CENTRED, 32, 52, bars[i - 1], "");
    }
}

void generate(const std::string& out) {
    generic(out);
    levelUp(out);
}

Generator registration("items", generate);

}  // namespace
