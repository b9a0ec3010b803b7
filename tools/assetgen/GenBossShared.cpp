// Placeholder images shared by the boss fights: the health bar of the
// overlay pack (the back plate and the frame are drawn turned a little, so
// they are placed by their centre, "_centred"; the fill is 456 pixels long
// and grows from its left end), and the falling fist with its ground marker
// and explosion, which the tree boss and the wastelands boss both drop.
#include <cstdint>
#include <cstdio>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace {

constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

void generate(const std::string& out) {
    const std::string o = out + "art/overlay/";
    placeholder::savePng(Bitmap(480, 44, opaque(0x2A1A1A)), o + "bossHPBackBar_centred.png");
    placeholder::savePng(Bitmap(456, 28, opaque(0xC8302A)), o + "bossHPHealthBar.png");
    Bitmap frame(480, 44, 0);
    frame.fillRect({0, 0, 480, 6}, opaque(0xC8A060));
    frame.fillRect({0, 38, 480, 6}, opaque(0xC8A060));
    frame.fillRect({0, 0, 6, 44}, opaque(0xC8A060));
    frame.fillRect({474, 0, 6, 44}, opaque(0xC8A060));
    placeholder::savePng(frame, o + "bossHPFrame_centred.png");

    const std::string g = out + "art/sprites/generic/";
    placeholder::writeBox(g + "treeFist_centred.png", 120, 140, 0x6A4A2A, "FIST");
    placeholder::writeBox(g + "treeFistMarker_centred.png", 140, 24, 0x301A10, "");
    const std::string t = out + "art/sprites/boss/treevale/";
    for (int i = 1; i <= 12; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "treeFistExplode%04d_centred.png", i);
        placeholder::writeBox(t + name, 60 + i * 12, 60 + i * 12, 0xE8A040, std::to_string(i));
    }
}

Generator registration("bossbar", generate);

}  // namespace
