// Placeholder assets of the dialogue: the speech box, the quest-complete
// banner and the ransom note (drawn on the HUD canvas), Treevale's three
// talking characters, the talk mark and the confetti of the game pack, and
// the choice wheel's panel and arrow of the overlay pack.
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"

namespace {

// A townsperson standing on its feet (origin), about 170 units tall, so the
// talk mark 200 pixels up floats over its head.
SkeletonSpec character(const std::string& name, std::uint32_t coat, const std::string& label,
                       std::vector<AnimationSpec> animations) {
    return SkeletonSpec{
        .name = name,
        .width = 120,
        .height = 220,
        .bones = {{"body", "", 0, 40, Motion::Bob, 4},
                  {"head", "body", 0, 80, Motion::Sway, 8},
                  {"hand", "body", 35, 50, Motion::Sway, 30}},
        .parts = {{"body", "body", {"body"}, coat, 80, 100, 0, 30, label},
                  {"head", "head", {"head"}, 0xF2C9A0, 60, 50, 0, 25, "head"},
                  {"hand", "hand", {"hand"}, coat, 44, 18, 18, 0, " "}},
        .animations = std::move(animations),
    };
}

void generate(const std::string& out) {
    const std::string animated = out + "art/sprites/animated/";
    // The speech box floats above its anchor; the text bone marks the first
    // line's centre (the second line is drawn 35 pixels lower).
    writePlaceholderSkeleton({.name = "conversationBox",
                              .width = 600,
                              .height = 150,
                              .bones = {{"box", "", 0, 90, Motion::Pulse, 0.02}, {"text", "", 0, 115, Motion::Still}},
                              .parts = {{"box", "box", {"box"}, 0xF4EBD0, 600, 150, 0, 0, " "}},
                              .animations = {{"intro", 0.3}, {"animation", 1.0}, {"out", 0.8}}},
                             animated);
    writePlaceholderSkeleton({.name = "questcomplete",
                              .width = 760,
                              .height = 140,
                              .bones = {{"banner", "", 0, 0, Motion::Pulse, 0.06}},
                              .parts = {{"banner", "banner", {"banner"}, 0xE8B04A, 760, 140, 0, 0, "QUEST COMPLETE"}},
                              .animations = {{"in", 0.5}, {"animation", 1.0}, {"out", 0.5}}},
                             animated);
    writePlaceholderSkeleton({.name = "ransomnote",
                              .width = 560,
                              .height = 700,
                              .bones = {{"note", "", 0, 0, Motion::Sway, 3}},
                              .parts = {{"note", "note", {"note"}, 0xEDE3C8, 560, 700, 0, 0, "RANSOM NOTE"}},
                              .animations = {{"animation", 1.5}}},
                             animated);
    writePlaceholderSkeleton(character("oldman", 0x7A6A5A, "old man",
                                       {{"animation", 1.6}, {"talk", 0.6}, {"pullout", 1.0}, {"read", 1.4}}),
                             animated);
    writePlaceholderSkeleton(character("mailman", 0x3A5FA8, "mail",
                                       {{"animation", 1.4}, {"talk", 0.6}, {"lick", 0.8}}),
                             animated);
    // The farmer also flies behind the world-map token and the players, in
    // the skin "farmer", entering on "farmerflymapenter".
    SkeletonSpec farmer = character("farmerjoe", 0x5C8A3A, "farmer",
                                    {{"animation", 1.5}, {"talk", 0.6}, {"married", 1.2}, {"farmerfly", 0.8},
                                     {"farmerflymapenter", 0.8}});
    farmer.skins = {"farmer"};
    writePlaceholderSkeleton(farmer, animated);

    const std::string generic = out + "art/sprites/generic/";
    placeholder::writeBox(generic + "exclamation_mark.png", 30, 70, 0xFFD23C, "!");
    const std::uint32_t colours[] = {0xE84A5F, 0x4AB8E8, 0xF2D04A, 0x6ACF6A, 0xB06AE8};
    for (int k = 1; k <= 5; ++k) {
        placeholder::writeBox(generic + "confetti000" + std::to_string(k) + ".png", 14, 22, colours[k - 1], "");
    }
    placeholder::writeBox(out + "art/overlay/OptionWheelBG.png", 640, 260, 0x2B2F45, "");
    placeholder::writeBox(out + "art/overlay/OptionWheel.png", 40, 40, 0xF2D04A, ">");
}

Generator registration("dialogue", generate);

}  // namespace
