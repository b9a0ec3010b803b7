// Placeholder assets of the quest set pieces: the quest items to hold up and
// the ingredients, the pile of rum, the creature to rescue and the
// assassination marker, the mainframe's two frames, the fireworks box full
// and empty, the farmer's feather; the flying pirate lady's skeleton and the
// farmer's pig with its fly-off.
#include <fstream>
#include <sstream>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"

namespace {

using placeholder::writeBox;

// Rotated pictures turn about their middle: the pack reads the suffix.
const char* const CENTRED = "_centred.png";

void images(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    writeBox(g + "stamp" + CENTRED, 60, 60, 0xC04040, "stamp");
    writeBox(g + "capacitor" + CENTRED, 44, 70, 0x40A0C0, "cap");
    writeBox(g + "whaleBikini" + CENTRED, 80, 50, 0xF070B0, "bikini");
    writeBox(g + "brocolli" + CENTRED, 56, 60, 0x40A040, "broc");
    writeBox(g + "carrot" + CENTRED, 36, 70, 0xF08030, "carrot");
    writeBox(g + "tomatoes" + CENTRED, 64, 50, 0xE03030, "tom");
    writeBox(g + "trumpet" + CENTRED, 80, 40, 0xE0C040, "trump");
    writeBox(g + "owl" + CENTRED, 56, 64, 0x8A6A4A, "owl");
    writeBox(g + "ingredients" + CENTRED, 36, 56, 0x70B050, "ingr");
    writeBox(g + "bigPileofRum" + CENTRED, 100, 80, 0x8A4A20, "rum");
    writeBox(g + "questRescue" + CENTRED, 70, 36, 0xF0B060, "pup");
    writeBox(g + "QuestAssassinate.png", 40, 50, 0xE02020, "X");
    writeBox(g + "mainframe0001.png", 120, 160, 0x506070, "MAIN");
    writeBox(g + "mainframe0002.png", 120, 160, 0xC04040, "MAIN!");
    writeBox(g + "fireworksbox" + CENTRED, 80, 50, 0xD04080, "FW");
    writeBox(g + "fireworksbox_empty" + CENTRED, 80, 50, 0x604050, "empty");
    writeBox(g + "featherParticle" + CENTRED, 14, 30, 0xF8F4E8, "");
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
                              .parts = {{"wingLeft", "wingLeft", {"wingLeft"}, 0xF0F0F0, 60, 24, -30, 0, " "},
                                        {"wingRight", "wingRight", {"wingRight"}, 0xF0F0F0, 60, 24, 30, 0, " "},
                                        {"body", "body", {"body"}, 0xB03050, 80, 100, 0, 30, "lady"},
                                        {"head", "head", {"head"}, 0xF2C9A0, 60, 50, 0, 25, "head"}},
                              .animations = {{"animation", 1.5}, {"talk", 0.6}, {"fly", 0.5}}},
                             animated);
    // The pig: its body hangs from "bone6", which bobs while it waits and
    // rises away up and to the right in "flyoff".
    writePlaceholderSkeleton({.name = "farmerpig",
                              .width = 140,
                              .height = 110,
                              .bones = {{"bone6", "", 0, 50, Motion::Bob, 8},
                                        {"wing", "bone6", 0, 40, Motion::Sway, 40}},
                              .parts = {{"wing", "wing", {"wing"}, 0xF0F0F0, 70, 22, 0, 10, " "},
                                        {"body", "bone6", {"body"}, 0xF0A0B0, 120, 80, 0, 0, "pig"}},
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

}  // namespace
