// Placeholder assets of the shops: the shop keeper behind a counter with four
// item spots, the blacksmith and the diamond seller of the arenas (one skin
// per region), the pop-up boxes over them, and the pictures of the goods in
// the game pack (the shop draws them there and they fly into the bag).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"

namespace gen_shops {

std::string numbered(const std::string& stem, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits;
}

// The pop-up boxes are dark panels: the shops write the goods' names and
// their messages in the HUD's small white font and the prices in the
// menus' white font, which must stand out from the box.
constexpr std::uint32_t SHOP_BOX = 0x3A2C22;
constexpr std::uint32_t DIAMOND_BOX = 0x1F3440;

// The box's animations: opening, open and closing.
std::vector<AnimationSpec> boxAnimations() { return {{"in", 0.4}, {"animation", 1.2}, {"out", 0.4}}; }

// A station keeper in the arenas: a figure with a face bone, idling and talking.
SkeletonSpec stationKeeper(const std::string& name, std::uint32_t coat) {
    return {.name = name,
            .width = 160,
            .height = 240,
            .bones = {{"body", "", 0, 50, Motion::Bob, 4}, {"Face", "body", 0, 110, Motion::Sway, 6}},
            .parts = {{"legs", "body", {"legs"}, 0x3A2A2A, 64, 60, 0, -50, "", Shape::Legs},
                      {"body", "body", {"body"}, coat, 110, 130, 0, 20, "", Shape::Torso},
                      {"face", "Face", {"face"}, 0xF2C9A0, 76, 68, 0, 0, "", Shape::FaceLeft}},
            .skins = {"treevale", "pirate", "wasteland", "crablantis", "moon"},
            .animations = {{"animation", 1.5}, {"talk", 0.6}}};
}

void generate(const std::string& out) {
    const std::string animated = out + "art/sprites/animated/";
    // The keeper stands behind the counter; the goods lie on it at the
    // bones item1 to item4 and the box opens at the bone ui above, high
    // enough that the buy prompt over a good stays below the box's price.
    writePlaceholderSkeleton({.name = "shopkeeper",
                              .width = 700,
                              .height = 400,
                              .bones = {{"keeper", "", 0, 120, Motion::Bob, 5},
                                        {"counter", "", 0, 40, Motion::Still},
                                        {"item1", "", -240, 110, Motion::Still},
                                        {"item2", "", -80, 110, Motion::Still},
                                        {"item3", "", 80, 110, Motion::Still},
                                        {"item4", "", 240, 110, Motion::Still},
                                        {"ui", "", 0, 380, Motion::Still}},
                              .parts = {{"keeper", "keeper", {"keeper"}, 0x8A5A3A, 140, 200, 0, 60, "", Shape::Person},
                                        {"counter", "counter", {"counter"}, 0x6A4A2A, 680, 90, 0, 0, ""}},
                              .animations = {{"animation", 1.5},
                                             {"maxed", 0.9},
                                             {"cantafford", 0.9},
                                             {"boughtitem", 0.9}}},
                             animated);
    writePlaceholderSkeleton({.name = "shopbox",
                              .width = 380,
                              .height = 180,
                              .bones = {{"box", "", 0, 0, Motion::Pulse, 0.03},
                                        {"title", "", 0, 45, Motion::Still},
                                        {"cost", "", 20, -35, Motion::Still},
                                        {"coin", "", -50, -35, Motion::Still},
                                        {"pointer", "", 0, -100, Motion::Bob, 5}},
                              .parts = {{"shopuiback", "box", {"shopuiback"}, SHOP_BOX, 380, 180, 0, 0, ""},
                                        {"shopuicurrency", "coin", {"shopuicoin", "shopuidiamond"}, 0xF2C230, 36, 36, 0,
                                         0, "", Shape::Currency},
                                        {"shopvisualindicator", "pointer", {"shopvisualindicator2"}, 0xE84A5F, 40,
                                         30, 0, 0, "", Shape::Gem}},
                              .animations = boxAnimations()},
                             animated);
    std::vector<std::string> swords, gauge;
    for (int i = 1; i <= 5; ++i) swords.push_back("ui/" + numbered("blacksmithSword", i));
    for (int i = 1; i <= 6; ++i) gauge.push_back("ui/" + numbered("blacksmithTimeLevel", i));
    writePlaceholderSkeleton({.name = "blacksmithui",
                              .width = 400,
                              .height = 220,
                              .bones = {{"box", "", 0, 0, Motion::Pulse, 0.03},
                                        {"title", "", 0, 70, Motion::Still},
                                        {"cost", "", 40, -60, Motion::Still},
                                        {"coin", "", -40, -60, Motion::Still},
                                        {"sword", "", -130, 0, Motion::Sway, 6},
                                        {"gauge", "", 60, 0, Motion::Still}},
                              .parts = {{"back", "box", {"back"}, SHOP_BOX, 400, 220, 0, 0, " "},
                                        {"ui/blacksmithSword0001", "sword", swords, 0xC0C8D0, 60, 110, 0, 0, "",
                                         Shape::Sword},
                                        {"ui/blacksmithTimeLevel0001", "gauge", gauge, 0x6ACF6A, 160, 30, 0, 0, ""},
                                        {"shopuicurrency", "coin", {"shopuicoin"}, 0xF2C230, 36, 36, 0, 0, "",
                                         Shape::Oval}},
                              .animations = boxAnimations()},
                             animated);
    std::vector<AnimationSpec> diamondAnimations;
    for (const auto& a : boxAnimations()) {
        diamondAnimations.push_back(a);
        diamondAnimations.push_back({a.name + "alt", a.duration});
    }
    writePlaceholderSkeleton({.name = "diamondui",
                              .width = 360,
                              .height = 180,
                              .bones = {{"box", "", 0, 0, Motion::Pulse, 0.03},
                                        {"title", "", 0, 45, Motion::Still},
                                        {"cost", "", 20, -35, Motion::Still},
                                        {"bone9", "", 0, -110, Motion::Still}},
                              .parts = {{"back", "box", {"back"}, DIAMOND_BOX, 360, 180, 0, 0, ""},
                                        {"pointer", "bone9", {"pointer"}, 0x7FE6FF, 80, 24, 40, 0, "", Shape::Gem}},
                              .animations = diamondAnimations},
                             animated);
    writePlaceholderSkeleton(stationKeeper("blacksmith", 0x5A5A60), animated);
    writePlaceholderSkeleton(stationKeeper("diamondseller", 0x3A8AA8), animated);

    // The goods in the game pack, named as the item table names them.
    const std::string g = out + "art/sprites/generic/";
    for (int i = 1; i <= 5; ++i) {
        Bitmap b(56, 56, 0);
        placeholder::bomb(b, placeholder::whole(b), i);
        placeholder::savePng(b, g + numbered("bomb", i) + "_centred.png");
        Bitmap p(44, 60, 0);
        placeholder::potion(p, placeholder::whole(p), i);
        placeholder::savePng(p, g + numbered("potion", i) + "_centred.png");
    }
    for (int i = 1; i <= 10; ++i) {
        Bitmap d(56, 56, 0);
        placeholder::diamondItem(d, placeholder::whole(d), i);
        placeholder::savePng(d, g + numbered("diamondItem", i) + "_centred.png");
    }
}

Generator registration("shops", generate);

}  // namespace gen_shops
