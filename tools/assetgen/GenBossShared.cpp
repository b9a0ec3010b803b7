// Placeholder images shared by the boss fights: the health bar of the
// overlay pack (the back plate and the frame are drawn turned a little, so
// they are placed by their centre, "_centred"; the fill is 456 pixels long
// and grows from its left end), and the falling fist with its ground marker
// and explosion, which the tree boss and the wastelands boss both drop.
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Figures.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "platform/Bitmap.h"

namespace gen_boss_shared {

constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

void generate(const std::string& out) {
    using namespace placeholder;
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
    // The wooden fist: knuckles over a palm, a thumb at the side.
    Bitmap fist(120, 140, 0);
    outlinedBox(fist, 14, 20, 92, 116, 24, 0x6A4A2A, 4);
    for (int k = 0; k < 4; ++k) outlinedEllipse(fist, 26 + k * 23, 24, 12, 14, 0x7A5A3A, 3);
    outlinedEllipse(fist, 12, 80, 12, 24, 0x7A5A3A, 3);
    savePng(fist, g + "treeFist_centred.png");
    Bitmap marker(140, 24, 0);
    softDot(marker, 70, 12, 70, 0x301A10, 0.9);
    savePng(marker, g + "treeFistMarker_centred.png");
    // Its landing: a cloud of brown dust that spreads and fades, each frame
    // only as large as its cloud (the fist draws it about its middle).
    trimmedFlipBook(out + "art/sprites/boss/treevale/", "treeFistExplode", 12, 200, 200,
             [](Bitmap& b, int, double t) { puff(b, t, 0xB89060, 0.8); }, "_centred.png");
}
Generator registration("bossbar", generate);

}  // namespace gen_boss_shared
