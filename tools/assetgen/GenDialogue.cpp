// Placeholder assets of the dialogue: the speech box, the quest-complete
// banner and the ransom note (drawn on the HUD canvas), Treevale's four
// talking characters, the talk mark and the confetti of the game pack, and
// the choice wheel's panel and arrow of the overlay pack.
#include <string>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"

namespace gen_dialogue {

// A townsperson standing on its feet (origin), about 170 units tall, so the
// talk mark 200 pixels up floats over its head. Unmirrored, townspeople
// look to the left (the way they turn toward a speaker on their left).
SkeletonSpec character(const std::string& name, std::uint32_t coat, std::vector<AnimationSpec> animations) {
    return SkeletonSpec{
        .name = name,
        .width = 120,
        .height = 220,
        .bones = {{"body", "", 0, 40, Motion::Bob, 4},
                  {"head", "body", 0, 80, Motion::Sway, 8},
                  {"hand", "body", 35, 50, Motion::Sway, 30}},
        .parts = {{"legs", "body", {"legs"}, placeholder::shade(coat, 0.5), 50, 44, 0, -18, "", Shape::LegsLeft},
                  {"body", "body", {"body"}, coat, 80, 96, 0, 32, "", Shape::Torso},
                  {"head", "head", {"head"}, 0xF2C9A0, 60, 54, 0, 25, "", Shape::FaceLeft},
                  {"hand", "hand", {"hand"}, 0xF2C9A0, 20, 18, 14, 0, "", Shape::Hand}},
        .animations = std::move(animations),
    };
}

void generate(const std::string& out) {
    using namespace placeholder;
    const std::string animated = out + "art/sprites/animated/";
    // The speech box: the talk keeps its anchor between 200 pixels from the
    // stage's left edge and 400 from its right, and 340 pixels or more from
    // the top, 300 pixels above a speaker's feet (400 in towns). So the box
    // reaches 200 to its anchor's left and 400 to its right, and lies
    // across the anchor's height: whole on the stage, below the letterbox
    // bar, and clear of the speaker's head; 580 wide, it keeps a few pixels
    // to spare for its pulse. The text bone lies 17 units
    // above the box's middle, so a single line (written 15 pixels below
    // the bone) and a pair of lines (at the bone and 35 pixels lower) both
    // sit in the middle of the box. A short intro keeps the box from
    // standing empty between lines; at the end the box shrinks away while
    // the last line fades, and the letterbox bars ease out before it ends.
    writePlaceholderSkeleton({.name = "conversationBox",
                              .width = 600,
                              .height = 120,
                              .bones = {{"box", "", 100, 0, Motion::Pulse, 0.02}, {"text", "", 100, 17, Motion::Still}},
                              .parts = {{"box", "box", {"box"}, 0xF4EBD0, 580, 120, 0, 0, ""}},
                              .animations = {{"intro", 0.1},
                                             {"animation", 1.0},
                                             {.name = "out", .duration = 1.2, .shrinks = true}},
                              .screen = true},
                             animated);
    writePlaceholderSkeleton({.name = "questcomplete",
                              .width = 760,
                              .height = 140,
                              .bones = {{"banner", "", 0, 0, Motion::Pulse, 0.06}},
                              .parts = {{"banner", "banner", {"banner"}, 0xE8B04A, 760, 140, 0, 0, "QUEST COMPLETE"}},
                              .animations = {{"in", 0.5}, {"animation", 1.0}, {"out", 0.5}},
                              .screen = true},
                             animated);
    // The villain's note, written in cut-out letters. It rests with its
    // root at the stage's middle; the sheet hangs below that point (its
    // middle 95 pixels lower), so the new-area banner the same talk may
    // open at 250 pixels from the top stays in sight above it.
    writePlaceholderSkeleton({.name = "ransomnote",
                              .width = 600,
                              .height = 500,
                              .bones = {{"note", "", 0, -95, Motion::Sway, 2}},
                              .parts = {{"note", "note", {"note"}, 0xEDE3C8, 600, 500, 0, 0,
                                         "I HAVE YOUR/FAMILY!/BRING FIVE/RUBIES TO/THE OLD TREE,/EAST OF/TREEVALE./- MR B",
                                         Shape::Note}},
                              .animations = {{"animation", 1.5}},
                              .screen = true},
                             animated);
    writePlaceholderSkeleton(character("oldman", 0x7A6A5A, {{"animation", 1.6}, {"talk", 0.6}, {"pullout", 1.0}, {"read", 1.4}}),
                             animated);
    writePlaceholderSkeleton(character("mailman", 0x3A5FA8, {{"animation", 1.4}, {"talk", 0.6}, {"lick", 0.8}}), animated);
    // The girl who wants the special berries of the forest.
    writePlaceholderSkeleton(character("treevalegirl", 0xD0609A, {{"animation", 1.3}, {"talk", 0.6}}), animated);
    // The farmer also flies behind the world-map token and the players, in
    // the skin "farmer", entering on "farmerflymapenter".
    SkeletonSpec farmer = character("farmerjoe", 0x5C8A3A,
                                    {{"animation", 1.5}, {"talk", 0.6}, {"married", 1.2}, {"farmerfly", 0.8},
                                     {"farmerflymapenter", 0.8}});
    farmer.parts.push_back({"hat", "head", {"strawHat"}, 0xE0C060, 70, 26, 0, 52, "", Shape::Hat});
    farmer.skins = {"farmer"};
    writePlaceholderSkeleton(farmer, animated);

    const std::string generic = out + "art/sprites/generic/";
    // The talk mark: a yellow exclamation mark drawn as a bar and a dot.
    Bitmap mark(30, 70, 0);
    outlinedPolygon(mark, {{5, 3}, {25, 3}, {19, 46}, {11, 46}}, 0xFFD23C, 2.5);
    outlinedEllipse(mark, 15, 59, 8, 8, 0xFFD23C, 2.5);
    savePng(mark, generic + "exclamation_mark.png");
    const std::uint32_t colours[] = {0xE84A5F, 0x4AB8E8, 0xF2D04A, 0x6ACF6A, 0xB06AE8};
    for (int k = 1; k <= 5; ++k) {
        Bitmap piece(14, 22, 0);
        roundBox(piece, 0, 0, 14, 22, 3, argb(colours[k - 1]));
        savePng(piece, generic + numbered("confetti", k) + ".png");
    }
    // The choice wheel: a light panel for the dark dialogue font, and its
    // arrow (drawn mirrored for the left choice).
    {
        ScreenArt screen;
        Bitmap wheel(640, 260, 0);
        outlinedBox(wheel, 0, 0, 640, 260, 24, 0xF4EBD0, 4);
        savePng(wheel, out + "art/overlay/OptionWheelBG_centred.png");
    }
    Bitmap arrow(40, 40, 0);
    outlinedPolygon(arrow, {{8, 4}, {36, 20}, {8, 36}}, 0xF2D04A, 3);
    savePng(arrow, out + "art/overlay/OptionWheel_centred.png");
}

Generator registration("dialogue", generate);

}  // namespace gen_dialogue
