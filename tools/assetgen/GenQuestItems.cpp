// Placeholder assets of the quest set pieces: the quest items to hold up and
// the ingredients, the pile of rum, the creature to rescue and the
// assassination marker, the mainframe's two frames, the fireworks box full
// and empty, the farmer's feather; the flying pirate lady's skeleton and the
// farmer's pig with its fly-off.
#include <fstream>
#include <sstream>
#include <string>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"

namespace gen_quest_items {

// Rotated pictures turn about their middle: the pack reads the suffix.
const char* const CENTRED = "_centred.png";

void images(const std::string& out) {
    using namespace placeholder;
    const std::string g = out + "art/sprites/generic/";
    // A rubber stamp: a handle over a red pad.
    Bitmap stamp(60, 60, 0);
    outlinedEllipse(stamp, 30, 12, 10, 10, 0x8A5A30, 2);
    outlinedBox(stamp, 24, 18, 12, 22, 3, 0x8A5A30, 2);
    outlinedBox(stamp, 6, 38, 48, 18, 4, 0xC04040, 2);
    savePng(stamp, g + "stamp" + CENTRED);
    // A capacitor: a can on two legs.
    Bitmap capacitor(44, 70, 0);
    line(capacitor, 16, 50, 16, 68, 3, argb(0xA0A0A8));
    line(capacitor, 28, 50, 28, 68, 3, argb(0xA0A0A8));
    outlinedBox(capacitor, 6, 2, 32, 50, 10, 0x40A0C0, 2);
    capacitor.fillRect({10, 10, 5, 36}, argb(0xE0F4FF));
    savePng(capacitor, g + "capacitor" + CENTRED);
    Bitmap bikini(80, 50, 0);
    outlinedEllipse(bikini, 22, 22, 18, 16, 0xF070B0, 2);
    outlinedEllipse(bikini, 58, 22, 18, 16, 0xF070B0, 2);
    line(bikini, 40, 20, 40, 26, 4, argb(0xF070B0));
    savePng(bikini, g + "whaleBikini" + CENTRED);
    Bitmap broccoli(56, 60, 0);
    outlinedBox(broccoli, 22, 30, 12, 28, 4, 0x7AB050, 2);
    cloud(broccoli, {2, 2, 52, 36}, 0x40A040);
    savePng(broccoli, g + "brocolli" + CENTRED);
    Bitmap carrot(36, 70, 0);
    outlinedPolygon(carrot, {{6, 18}, {30, 18}, {18, 68}}, 0xF08030, 2);
    for (double x : {12.0, 18.0, 24.0}) line(carrot, 18, 18, x, 2, 3, argb(0x40A040));
    savePng(carrot, g + "carrot" + CENTRED);
    Bitmap tomatoes(64, 50, 0);
    for (int k = 0; k < 3; ++k) outlinedEllipse(tomatoes, 16 + k * 16, 30 - (k % 2) * 8, 14, 13, 0xE03030, 2);
    savePng(tomatoes, g + "tomatoes" + CENTRED);
    Bitmap trumpet(80, 40, 0);
    outlinedBox(trumpet, 4, 16, 50, 8, 3, 0xE0C040, 1.5);
    outlinedPolygon(trumpet, {{50, 20}, {78, 4}, {78, 36}}, 0xE0C040, 2);
    savePng(trumpet, g + "trumpet" + CENTRED);
    Bitmap owl(56, 64, 0);
    outlinedEllipse(owl, 28, 36, 24, 27, 0x8A6A4A, 2);
    eye(owl, 19, 28, 7, 0);
    eye(owl, 37, 28, 7, 0);
    polygon(owl, {{25, 36}, {31, 36}, {28, 43}}, argb(0xE0A040));
    savePng(owl, g + "owl" + CENTRED);
    Bitmap ingredients(36, 56, 0);
    outlinedBox(ingredients, 4, 14, 28, 40, 6, 0x70B050, 2);
    outlinedBox(ingredients, 10, 4, 16, 12, 3, 0xC8A060, 2);
    savePng(ingredients, g + "ingredients" + CENTRED);
    Bitmap rum(100, 80, 0);
    for (int k = 0; k < 3; ++k) barrel(rum, {4.0 + k * 30, 30.0 - (k % 2) * 26, 36, 48});
    savePng(rum, g + "bigPileofRum" + CENTRED);
    // The creature to rescue: a small pup.
    Bitmap pup(70, 36, 0);
    animal(pup, whole(pup), 0xF0B060);
    savePng(pup, g + "questRescue" + CENTRED);
    // The assassination marker: a red target.
    Bitmap target(40, 50, 0);
    outlinedEllipse(target, 20, 20, 19, 19, 0xE02020, 2);
    ellipse(target, 20, 20, 12, 12, argb(0xFFFFFF));
    ellipse(target, 20, 20, 6, 6, argb(0xE02020));
    polygon(target, {{14, 36}, {26, 36}, {20, 49}}, argb(0xE02020));
    savePng(target, g + "QuestAssassinate.png");
    // The mainframe, calm and alarmed.
    for (int i = 1; i <= 2; ++i) {
        Bitmap frame(120, 160, 0);
        outlinedBox(frame, 4, 4, 112, 152, 8, i == 1 ? 0x506070 : 0x805060, 4);
        roundBox(frame, 16, 16, 88, 56, 6, argb(i == 1 ? 0x60E0A0 : 0xFF4040));
        for (int k = 0; k < 4; ++k) ellipse(frame, 26 + k * 22, 100, 6, 6, argb(k % 2 ? 0xF0D040 : 0x40A0F0));
        savePng(frame, g + numbered("mainframe", i) + ".png");
    }
    // The fireworks box, full of rockets and empty.
    for (const bool full : {true, false}) {
        Bitmap box(80, 50, 0);
        if (full)
            for (int k = 0; k < 4; ++k) outlinedBox(box, 12 + k * 15, 2, 10, 24, 3, k % 2 ? 0xF2C230 : 0xE04080, 1.5);
        outlinedBox(box, 2, 18, 76, 30, 5, full ? 0xD04080 : 0x604050, 3);
        savePng(box, g + (full ? "fireworksbox" : "fireworksbox_empty") + CENTRED);
    }
    Bitmap feather(14, 30, 0);
    outlinedEllipse(feather, 7, 15, 6, 14, 0xF8F4E8, 1);
    line(feather, 7, 3, 7, 29, 1, argb(0xC8C0B0));
    savePng(feather, g + "featherParticle" + CENTRED);
}

void skeletons(const std::string& out) {
    const std::string animated = out + "art/sprites/animated/";
    // The lady stands on her feet (origin); she flies with flapping wings.
    writePlaceholderSkeleton({.name = "girlpirate",
                              .width = 140,
                              .height = 220,
                              .bones = {{"body", "", 0, 40, Motion::Bob, 6},
                                        {"head", "body", 0, 80, Motion::Sway, 8},
                                        {"wingLeft", "body", -45, 70, Motion::Sway, 35},
                                        {"wingRight", "body", 45, 70, Motion::Sway, -35}},
                              .parts = {{"wingLeft", "wingLeft", {"wingLeft"}, 0xF0F0F0, 60, 24, -30, 0, "", Shape::Wing},
                                        {"wingRight", "wingRight", {"wingRight"}, 0xF0F0F0, 60, 24, 30, 0, "",
                                         Shape::Wing},
                                        {"legs", "body", {"legs"}, 0x5A2030, 50, 44, 0, -20, "", Shape::LegsLeft},
                                        {"body", "body", {"body"}, 0xB03050, 80, 100, 0, 30, "", Shape::Torso},
                                        {"head", "head", {"head"}, 0xF2C9A0, 60, 54, 0, 25, "", Shape::FaceLeft}},
                              .animations = {{"animation", 1.5}, {"talk", 0.6}, {"fly", 0.5}}},
                             animated);
    // The pig: its body hangs from "bone6", which bobs while it waits and
    // rises away up and to the right in "flyoff".
    writePlaceholderSkeleton({.name = "farmerpig",
                              .width = 140,
                              .height = 110,
                              .bones = {{"bone6", "", 0, 50, Motion::Bob, 8},
                                        {"wing", "bone6", 0, 40, Motion::Sway, 40}},
                              .parts = {{"wing", "wing", {"wing"}, 0xF0F0F0, 70, 22, 0, 10, "", Shape::Wing},
                                        {"body", "bone6", {"body"}, 0xF0A0B0, 120, 80, 0, 0, "", Shape::Animal}},
                              .animations = {{"animation", 6.0}, {"flyoff", 1.6}}},
                             animated);
}

// The generic writer returns every bone to rest at the end of an animation;
// the pig's "flyoff" instead carries "bone6" away, so its keys are replaced.
void pigFliesAway(const std::string& out) {
    const std::string path = out + "art/sprites/animated/farmerpig.json";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string json = text.str();
    const std::size_t animation = json.find("\"flyoff\"");
    const std::size_t keys = json.find("\"translate\": [", animation);
    const std::size_t end = json.find(']', keys);
    if (animation == std::string::npos || keys == std::string::npos || end == std::string::npos) return;
    const std::string away =
        "\"translate\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 0.4, \"x\": 40, \"y\": 120}, "
        "{\"time\": 0.8, \"x\": 160, \"y\": 380}, {\"time\": 1.2, \"x\": 360, \"y\": 720}, "
        "{\"time\": 1.6, \"x\": 600, \"y\": 1100}]";
    json.replace(keys, end + 1 - keys, away);
    std::ofstream(path, std::ios::binary) << json;
}

void generate(const std::string& out) {
    images(out);
    skeletons(out);
    pigFliesAway(out);
}

Generator registration("questitems", generate);

}  // namespace gen_quest_items
