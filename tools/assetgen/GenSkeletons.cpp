// Placeholder skeletons: for each skeleton the game loads by name, the
// skeleton file ("art/sprites/animated/<name>.json"), its texture atlas
// ("<name>.atlas") and the atlas's one power-of-two page image ("<name>.png").
//
// Each skeleton is described by the names the code relies on: its bones
// (besides "root"), its slots with their attachments (the first one shown in
// the setup pose), extra skins (besides "default"), its animations and the
// events they fire. Every attachment becomes a coloured, outlined picture of
// its part's shape (a head, a body, legs, a sword, a hat, ...), with no words
// unless the skeleton is screen art; every animation moves each bone in its
// own way with a few keys, so that motion shows. The root bone is never
// keyed: owners place it.
//
// Coordinates are skeleton units with y up. Add a skeleton to skeletons()
// and its three lines to the manifest in the same change as the code that
// loads it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_skeletons {

// The largest side of an attachment's picture on the page, in pixels; bigger
// parts are drawn stretched.
constexpr int MAX_PICTURE = 256;
// Pages keep this width and only their height varies, so it has to stay a power of two itself. It
// is also the widest a Note or Stops picture may get.
constexpr int PAGE_WIDTH = 1024;
// Free pixels to the right of and below a picture. The atlas asks for linear filtering, which
// would otherwise blend the edge of one picture into its neighbour.
constexpr int PADDING = 2;

// A bone's (x, y) is relative to its parent, and a part's offset runs from its bone to the
// picture's centre. Parts are drawn in the order listed, later ones on top, and a parent bone must
// be listed before its children. A bone's last number is its amount: degrees for Sway, units for
// Bob and Drift, a share of the size for Pulse.
std::vector<SkeletonSpec> skeletons() {
    std::vector<SkeletonSpec> list;
    // The title screen: each is placed with its root at (0, -1080) by the
    // title, so (x, y) below is measured from the stage's bottom-left corner,
    // y up.
    list.push_back({.name = "mainMenuBackground",
                    .bones = {{"sky", "", 960, 540, Motion::Still},
                              {"sun", "", 1500, 820, Motion::Pulse, 0.08},
                              {"cloud1", "", 400, 880, Motion::Drift, 60},
                              {"cloud2", "", 1200, 960, Motion::Drift, -80},
                              {"hills", "", 960, 160, Motion::Bob, 6}},
                    .parts = {{"sky", "sky", {"sky"}, 0x2A4C7A, 1920, 1080, 0, 0, ""},
                              {"sun", "sun", {"sun"}, 0xF6D463, 180, 180, 0, 0, "", Shape::Oval},
                              {"cloud1", "cloud1", {"cloud"}, 0xE6EEF5, 320, 110, 0, 0, "", Shape::Cloud},
                              {"cloud2", "cloud2", {"cloud2"}, 0xD5E2EE, 260, 90, 0, 0, "", Shape::Cloud},
                              {"hills", "hills", {"hills"}, 0x3F7A4A, 2000, 360, 0, 0, "", Shape::Oval}},
                    .animations = {{"animation", 4.0}},
                    .screen = true});
    // The claw hangs on the crab, so it rests at (1380 + 70, 330 + 40) = (1450, 370) and follows
    // the crab's bobbing while it sways. Its picture sits 30 units beyond the bone, which makes it
    // turn near its inner end and not about its middle.
    list.push_back({.name = "mainMenuEnemies",
                    .bones = {{"crab", "", 1380, 330, Motion::Bob, 18},
                              {"blob", "", 1560, 330, Motion::Pulse, 0.12},
                              {"bird", "", 1250, 700, Motion::Drift, 90},
                              {"claw", "crab", 70, 40, Motion::Sway, 25}},
                    .parts = {{"crab", "crab", {"crab"}, 0xD0553C, 180, 110, 0, 0, "", Shape::CreatureLeft},
                              {"claw", "claw", {"claw"}, 0xE27B5E, 70, 50, 30, 0, "", Shape::Oval},
                              {"blob", "blob", {"blob"}, 0x8A4FC2, 150, 150, 0, 0, "", Shape::CreatureLeft},
                              {"bird", "bird", {"bird"}, 0x4A3A2A, 120, 70, 0, 0, "", Shape::Wing}},
                    .animations = {{"animation", 1.6}},
                    .screen = true});
    // The giraffe rides on the backpack and the backpack on the body, so the body's bob reaches
    // all of them; the giraffe's bone rests at (620, 470). The backpack is listed first to lie
    // behind the body. The sword is 180 long and offset by 90, half its length, so it swings about
    // its end.
    list.push_back({.name = "mainMenuPlayer",
                    .bones = {{"body", "", 700, 300, Motion::Bob, 10},
                              {"head", "body", 0, 150, Motion::Sway, 8},
                              {"arm", "body", 60, 80, Motion::Sway, 35},
                              {"backpack", "body", -70, 60, Motion::Sway, 5},
                              {"giraffe", "backpack", -10, 110, Motion::Sway, 15}},
                    .parts = {{"backpack", "backpack", {"backpack"}, 0x8B5A2B, 80, 120, 0, 0, ""},
                              {"giraffe", "giraffe", {"giraffe"}, 0xE8B43A, 50, 160, 0, 60, "", Shape::Oval},
                              {"body", "body", {"body"}, 0x3F7FBF, 130, 170, 0, 40, "", Shape::Torso},
                              {"head", "head", {"head"}, 0xF2C9A0, 110, 100, 0, 40, "", Shape::Face},
                              {"arm", "arm", {"sword"}, 0xC9CED6, 180, 26, 90, 0, "", Shape::Sword}},
                    .animations = {{"animation", 1.2}},
                    .screen = true});
    // Its lantern hangs in the sky at the left, clear of the title's
    // entries at the stage's foot.
    list.push_back({.name = "mainMenuForeground",
                    .bones = {{"ground", "", 960, 50, Motion::Still},
                              {"bushLeft", "", 180, 120, Motion::Sway, 6},
                              {"bushRight", "", 1760, 130, Motion::Sway, -6},
                              {"lantern", "", 300, 470, Motion::Sway, 12}},
                    .parts = {{"ground", "ground", {"ground"}, 0x5B3A22, 1960, 110, 0, 0, ""},
                              {"bushLeft", "bushLeft", {"bush"}, 0x2E6B33, 360, 200, 0, 80, "", Shape::Cloud},
                              {"bushRight", "bushRight", {"bush2"}, 0x2E6B33, 320, 220, 0, 90, "", Shape::Cloud},
                              {"lantern", "lantern", {"lantern"}, 0xFFB347, 60, 90, 0, -50, "", Shape::Oval}},
                    .animations = {{"animation", 2.0}},
                    .screen = true});
    // High enough that the pause menu, which sets the logo 80 pixels lower,
    // keeps its first entry (y 350) clear.
    list.push_back({.name = "logo",
                    .bones = {{"logo", "", 960, 920, Motion::Pulse, 0.05},
                              {"lanternLeft", "logo", -480, 0, Motion::Sway, 14},
                              {"lanternRight", "logo", 480, 0, Motion::Sway, -14}},
                    .parts = {{"logo", "logo", {"logo"}, 0xE8B04A, 820, 130, 0, 0, "The Lantern Rovers"},
                              {"lanternLeft", "lanternLeft", {"lanternLeft"}, 0xFFD86B, 70, 100, 0, -40, "", Shape::Oval},
                              {"lanternRight", "lanternRight", {"lanternRight"}, 0xFFD86B, 70, 100, 0, -40, "",
                               Shape::Oval}},
                    .animations = {{"animation", 2.0}},
                    .screen = true});

    // The lighthouses of the world map and of a town, lit by showing the
    // second attachment of their lamp slot.
    list.push_back({.name = "lighthouse",
                    .width = 480,
                    .height = 800,
                    .bones = {{"tower", "", 0, 300, Motion::Still}, {"lamp", "tower", 0, 330, Motion::Pulse, 0.1}},
                    .parts = {{"tower", "tower", {"tower"}, 0xE8E8E0, 160, 600, 0, 0, ""},
                              {"mapLighthouse0001", "lamp", {"mapLighthouse0001", "mapLighthouse0002"}, 0x605030,
                               120, 90, 0, 0, "", Shape::Lit}},
                    .animations = {{"animation", 2.0}}});
    // A slot's name and its attachments' names are independent: slot "lighthouseTown1" holds
    // "lighthouseTown0001" and "lighthouseTown0002". The tower's centre at 220 with a height of
    // 440 puts its foot on the root, and the lamp rests at 220 + 240 = 460.
    list.push_back({.name = "lighthousetown",
                    .width = 300,
                    .height = 480,
                    .bones = {{"tower", "", 0, 220, Motion::Still}, {"lamp", "tower", 0, 240, Motion::Pulse, 0.1}},
                    .parts = {{"tower", "tower", {"townTower"}, 0xD8D0C8, 130, 440, 0, 0, ""},
                              {"lighthouseTown1", "lamp", {"lighthouseTown0001", "lighthouseTown0002"}, 0x605030,
                               110, 80, 0, 0, "", Shape::Lit}},
                    .animations = {{"animation", 2.0}}});
    return list;
}

// ---- output -----------------------------------------------------------

std::string number(double value) {
    // Values within 1e-9 of a whole number are written as integers, so 4.0 becomes "4". This also
    // turns the negative zero that a negative amount times 0 gives into a plain "0".
    if (std::abs(value - std::round(value)) < 1e-9) return std::to_string(static_cast<long long>(std::round(value)));
    std::ostringstream out;
    // Six significant digits, not six decimals: 0.05 stays "0.05" and 1/3 becomes "0.333333".
    out.precision(6);
    out << value;
    return out.str();
}

// Makes a JSON string: quotes and backslashes get a backslash before them, and other characters
// pass unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Gives the colour of a part in the skin with this index, 0 being the default skin. For 0x3A2A2A,
// skin 1 turns the channels once to 0x2A2A3A, skin 3 makes no turn and gives 0x5A4A4A, and skin 4
// makes one turn and gives 0x4A4A5A. The pattern repeats from skin 6, which equals skin 3.
std::uint32_t tint(std::uint32_t rgb, int skin) {
    if (skin == 0) return rgb;
    // Each further skin turns the colour's channels round once more; from
    // the third on the channels are also shifted, so up to five skins differ.
    for (int i = 0; i < skin % 3; ++i) rgb = ((rgb & 0xFFFF) << 8) | (rgb >> 16);
    // The exclusive or works on each channel by itself, so nothing carries from one channel into
    // the next.
    if (skin >= 3) rgb ^= 0x606060;
    return rgb;
}

// One attachment in one skin. writeSkeleton fills in the names and colour, pictureSize the size,
// and pack the place on the page; drawing and the atlas text both rely on all of these being set.
struct Picture {
    std::string region;
    std::uint32_t rgb;
    std::string label;
    Shape shape;
    int variant;        // the attachment's place in its slot's list, from 1
    int width, height;  // pixels
    int x = 0, y = 0;   // on the page
};

// The writing of a note: each "/"-separated line of the text centred on
// its own row, the rows together in the middle of the sheet, every letter on a scrap of paper of its own colour, set a
// little up or down, as if cut from different papers.
void cutOutLetters(Bitmap& b, const placeholder::Box& box, const std::string& text) {
    using namespace placeholder;
    // An empty text gives one empty line, and "a//b" gives an empty row between the two letters.
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        // Without a further slash the length is npos minus start, which substr cuts down to the
        // rest of the text.
        lines.push_back(text.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Starts at 1, so that a text without letters does not divide by zero below.
    std::size_t longest = 1;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    const double pad = std::min(box.w, box.h) * 0.08;
    // The pitch is the width of one letter's column, and a row is 1.5 pitches high; the tighter of
    // width and height decides. In a box of 1024 by 512 with two lines of at most 10 letters, the
    // padding is 40.96, the width allows 94.2 and the height 143.4, so the pitch is 94.2.
    const double pitch = std::min((box.w - 2 * pad) / static_cast<double>(longest),
                                  (box.h - 2 * pad) / (1.5 * static_cast<double>(lines.size())));
    const std::uint32_t papers[] = {0xFFFFFF, 0xE84A5F, 0x2A2A3A, 0x4AB8E8, 0xF2D04A, 0x6ACF6A, 0xC8B89A};
    // Counts the scraps drawn over all rows. Spaces do not count, so the run of colours and lifts
    // goes on across words and lines.
    int scrap = 0;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        // Half the height of all rows above the middle. With pitch 20, two lines and a middle at
        // 100, top is 70 and the rows are centred at 85 and 115.
        const double top = box.cy() - pitch * 1.5 * static_cast<double>(lines.size()) / 2;
        const double cy = top + pitch * 1.5 * (static_cast<double>(row) + 0.5);
        const double left = box.cx() - pitch * static_cast<double>(line.size()) / 2;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == ' ') continue;
            // 5 and 7 share no divisor, so within a row seven letters in succession get seven
            // different papers: in the first row the order is 0, 5, 3, 1, 6, 4, 2.
            const std::uint32_t paper = papers[(scrap * 5 + static_cast<int>(row)) % 7];
            // Runs through -2, 0, 2, -1, 1 times a twentieth of the pitch. A scrap reaches 0.6
            // pitches from its row's middle and at most 0.7 with the lift, less than the 0.75 to
            // the row's edge, so rows do not overlap.
            const double lift = ((scrap * 7) % 5 - 2) * pitch * 0.05;
            const double x = left + pitch * static_cast<double>(i), y = cy - pitch * 0.6 + lift;
            outlinedBox(b, x + pitch * 0.04, y, pitch * 0.92, pitch * 1.2, pitch * 0.08, paper, 1.5);
            // These two papers take white letters and the rest dark ones. A new dark paper has to
            // be added here as well as to the list above.
            const bool dark = paper == 0x2A2A3A || paper == 0xE84A5F;
            // The letter is centred on the lifted scrap, not on the row, so both move together.
            label(b, std::string(1, line[i]), static_cast<int>(pitch * 0.85), static_cast<int>(x + pitch / 2),
                  static_cast<int>(y + pitch * 0.6), dark ? 0xFFFFFF : 0x1A1A22, dark ? 0x1A1A22 : 0xFFFFFF);
            ++scrap;
        }
    }
}

// Draws a part's picture: its shape in its colour, and on screen art its
// label over it.
Bitmap drawPicture(const Picture& p, bool screen) {
    using namespace placeholder;
    Bitmap b(p.width, p.height, 0);
    const Box box = whole(b);
    // The outline grows with the smaller side but stays between 1.5 and 4 pixels: 36 pixels give
    // 1.5, 72 give 3, and 96 or more give 4.
    const double rim = std::clamp(std::min(p.width, p.height) / 24.0, 1.5, 4.0);
    switch (p.shape) {
        case Shape::Box:
            placeholder::outlinedBox(b, 0, 0, p.width, p.height, std::min(p.width, p.height) * 0.18, p.rgb, rim);
            break;
        case Shape::Oval: outlinedEllipse(b, box.cx(), box.cy(), box.w / 2, box.h / 2, p.rgb, rim); break;
        case Shape::Face: face(b, box, p.rgb, 1, 0, 0, rim); break;
        case Shape::FaceLeft: face(b, box, p.rgb, -1, 0, 0, rim); break;
        case Shape::Torso: torso(b, box, p.rgb); break;
        case Shape::Legs: legs(b, box, p.rgb, 0x2A2220, 1); break;
        case Shape::LegsLeft: legs(b, box, p.rgb, 0x2A2220, -1); break;
        case Shape::Sword: sword(b, box, p.variant); break;
        case Shape::Hat: hat(b, box, p.variant); break;
        // The hat number is fixed here, so a crown looks the same whatever its variant or colour.
        case Shape::Crown: hat(b, box, 13); break;
        case Shape::Rock: rock(b, box, p.variant); break;
        case Shape::Wing: wing(b, box, p.rgb); break;
        case Shape::Animal: animal(b, box, p.rgb, 1); break;
        case Shape::AnimalLeft: animal(b, box, p.rgb, -1); break;
        case Shape::Creature: creature(b, box, p.rgb, 1); break;
        case Shape::CreatureLeft: creature(b, box, p.rgb, -1); break;
        case Shape::Gem: gem(b, box, p.rgb); break;
        case Shape::Cloud: cloud(b, box, p.rgb); break;
        case Shape::Hand: outlinedEllipse(b, box.cx(), box.cy(), box.w / 2, box.h / 2, p.rgb, rim); break;
        case Shape::Person: person(b, box, p.rgb, 1); break;
        case Shape::PersonLeft: person(b, box, p.rgb, -1); break;
        case Shape::Bee: bee(b, box, 1); break;
        case Shape::BeeLeft: bee(b, box, -1); break;
        case Shape::Padlock: padlock(b, box); break;
        case Shape::Pennant: pennant(b, box, p.rgb); break;
        case Shape::Club: club(b, box); break;
        case Shape::Cage: cage(b, box, p.rgb); break;
        case Shape::Cake: cake(b, box, p.rgb); break;
        case Shape::Ghost: ghost(b, box, p.rgb); break;
        case Shape::Barrel: barrel(b, box); break;
        // Variants count from 1, while the arrow is passed a number that starts from 0.
        case Shape::Arrow: arrow(b, box, p.rgb, p.variant - 1); break;
        // The first attachment is a coin, two ovals one inside the other, and later ones are a
        // gem. The gem's colour is fixed, so a skin's tint changes the coin but not the gem; a
        // slot has to list its coin first.
        case Shape::Currency:
            if (p.variant >= 2) {
                gem(b, box, 0x7FE6FF);
            } else {
                outlinedEllipse(b, box.cx(), box.cy(), box.w / 2, box.h / 2, p.rgb, rim);
                outlinedEllipse(b, box.cx(), box.cy(), box.w * 0.3, box.h * 0.3, p.rgb, rim);
            }
            break;
        case Shape::Note:
            placeholder::outlinedBox(b, 0, 0, p.width, p.height, std::min(p.width, p.height) * 0.04, p.rgb, rim);
            cutOutLetters(b, box, p.label);
            // Leaves before the label step at the end, which would write the text a second time
            // over the scraps on screen art.
            return b;
        // The label is a row of names parted by "|", each centred in an equal share of the width:
        // three names on 900 pixels stand at 150, 450 and 750. They are written whether or not the
        // skeleton is screen art.
        case Shape::Stops: {
            placeholder::outlinedBox(b, 0, 0, p.width, p.height, std::min(p.width, p.height) * 0.18, p.rgb, rim);
            std::vector<std::string> names;
            std::istringstream words(p.label);
            for (std::string name; std::getline(words, name, '|');) names.push_back(name);
            // With an empty label there are no names and the loop below does not run; the 1 only
            // keeps the division valid.
            const double pitch = p.width / static_cast<double>(std::max<std::size_t>(1, names.size()));
            for (std::size_t k = 0; k < names.size(); ++k) {
                // A "-" writes nothing but still takes its share of the width, so the names after
                // it keep their places.
                if (names[k] == "-") continue;
                placeholder::label(b, names[k], std::max(8, p.height * 3 / 4),
                                   static_cast<int>(std::lround(pitch * (static_cast<double>(k) + 0.5))), p.height / 2);
            }
            return b;
        }
        case Shape::Lit:
            // A lamp: dark while the first attachment shows, glowing in the second.
            if (p.variant >= 2) softDot(b, box.cx(), box.cy(), std::min(box.w, box.h) / 2, 0xFFF0A0, 1);
            // Drawn after the glow so that the bulb lies on top of it. Only the dark bulb uses the
            // part's colour, so the lit one looks alike in all skins.
            outlinedEllipse(b, box.cx(), box.cy(), box.w * 0.3, box.h * 0.3, p.variant >= 2 ? 0xFFE070 : p.rgb, 2);
            break;
    }
    if (screen && !p.label.empty()) {
        // The size is bound by two thirds of the height and by the width shared among the letters,
        // with 8 as the least. The logo's 820 by 130 sheet shrinks to 256 by 41 pixels; its 18
        // letters allow 27 by height and 256 * 3 / 38 = 20 by width, so 20 is used.
        const int size = std::max(8, std::min(p.height * 2 / 3,
                                              p.width * 3 / (2 * std::max<int>(1, static_cast<int>(p.label.size()) + 1))));
        placeholder::label(b, p.label, size, p.width / 2, p.height / 2);
    }
    return b;
}

// The page picture's size for a part: its drawn size, shrunk to fit (a
// note's writing is drawn at its full size, up to a page's width).
void pictureSize(const PartSpec& part, int& width, int& height) {
    // The limit applies to the longer side, so the proportions stay. The sky of 1920 by 1080
    // becomes 256 by 144 pixels, while the skeleton file keeps the full size and the picture is
    // stretched back to it.
    const double largest = part.shape == Shape::Note || part.shape == Shape::Stops ? PAGE_WIDTH : MAX_PICTURE;
    double scale = std::min(1.0, largest / std::max(part.width, part.height));
    // The scale is at most 1, so small parts are not enlarged by it; the floor of 8 pixels keeps
    // very thin parts drawable, at the price of their exact proportions.
    width = std::max(8, static_cast<int>(std::lround(part.width * scale)));
    height = std::max(8, static_cast<int>(std::lround(part.height * scale)));
}

// The smallest power of two not below the size: 402 gives 512, 512 stays 512, and 0 gives 1.
int powerOfTwo(int size) {
    int result = 1;
    while (result < size) result <<= 1;
    return result;
}

// Shelf packing, tallest first, on a page PAGE_WIDTH wide; returns the
// page height (a power of two).
int pack(std::vector<Picture>& pictures) {
    // Sorting pointers leaves the pictures themselves in their given order, in which they are
    // later drawn and listed in the atlas. The vector must not grow while these pointers are in
    // use.
    std::vector<Picture*> order;
    for (auto& p : pictures) order.push_back(&p);
    // The stable sort keeps pictures of equal height in their given order, so the same skeletons
    // give the same page.
    std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) { return a->height > b->height; });
    int x = 0, y = 0, shelf = 0;
    for (Picture* p : order) {
        // The padding counts even at the page's right edge. Three pictures 256 wide fill 774
        // pixels and a fourth would end at 1032, so it opens a new shelf. A picture as wide as the
        // page starts a shelf of its own at x 0 and still fits.
        if (x + p->width + PADDING > PAGE_WIDTH) {
            x = 0;
            y += shelf + PADDING;
            shelf = 0;
        }
        p->x = x;
        p->y = y;
        x += p->width + PADDING;
        shelf = std::max(shelf, p->height);
    }
    // The last shelf needs no padding below it. Shelves of 256 and 144 pixels end at 258 + 144 =
    // 402, so the page is 512 high; without pictures it is 1 high.
    return powerOfTwo(y + shelf);
}

// The atlas and the skeleton file both take their names from here, which is what ties an
// attachment to its picture. The default skin, passed as an empty name, uses the bare attachment
// name, while "body" in the skin "pirate" becomes "pirate_body".
std::string regionName(const std::string& skin, const std::string& attachment) {
    return skin.empty() ? attachment : skin + "_" + attachment;
}

void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A stream that failed to open also fails the write above, so this one check covers both.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Bones without a parent hang on the root, so they move with it when an owner places the skeleton.
std::string boneParent(const BoneSpec& bone) { return bone.parent.empty() ? "root" : bone.parent; }

// Keys of one bone in one animation: a loop of three or five keys that
// starts and ends at rest.
void boneTimeline(std::ostringstream& json, const BoneSpec& bone, const AnimationSpec& animation, int index) {
    // Each animation moves with its own strength and direction.
    double strength = animation.strength != 0 ? animation.strength : (1.0 + 0.5 * index) * (index % 2 == 1 ? -1 : 1);
    // Without a strength of its own, an animation takes one from its place in the list: 1, -1.5,
    // 2, -2.5 and so on. The shop keeper's bob of 5 thus reaches 5, -7.5, 10 and -12.5 in its four
    // animations. Reordering animations therefore changes how they move.
    double a = bone.amount * strength;
    double d = animation.duration;
    // One loop of the shape per cycle, the loops one after another.
    const int cycles = std::max(1, animation.cycles);
    const double loop = d / cycles;
    const double wave[] = {0, 1, 0, -1};
    std::vector<double> times, shape;
    // Four keys to a loop and one to close: a duration of 1.2 with one cycle gives the times 0,
    // 0.3, 0.6, 0.9, 1.2 and the values 0, 1, 0, -1, 0. The last time is the duration itself, so
    // rounding cannot leave the animation slightly short or long.
    for (int k = 0; k <= 4 * cycles; ++k) {
        times.push_back(k == 4 * cycles ? d : loop * k / 4);
        shape.push_back(wave[k % 4]);
    }
    if (!animation.swing.empty()) {
        // The pictures face +x: a positive turn lifts a weapon and tips a
        // body back, a negative one brings the weapon down in front and tips
        // the body forward.
        const bool weapon =
            std::find(animation.swing.begin(), animation.swing.end(), bone.name) != animation.swing.end();
        // The sign from the list position is dropped, because a swing has a real direction: a
        // negative value must bring the weapon down whichever place the animation has.
        a = bone.amount * std::abs(strength);
        const double quarterTimes[] = {0, d / 4, d / 2, 3 * d / 4, d};
        // The blow is uneven in time: a short raise up to 0.2, the stroke down by 0.45, then a
        // slower way back. The wind-up keeps even quarters and ends away from rest, holding the
        // raised pose.
        const double swingTimes[] = {0, d * 0.2, d * 0.45, d * 0.75, d};
        const double blow[] = {0, 0.5, -1, -0.6, 0};
        const double windup[] = {0, 0.7, 1, 1, 1};
        const double lean[] = {0, -0.3, -1, -0.5, 0};
        const double leanBack[] = {0, 0.3, 0.5, 0.5, 0.5};
        // For a weapon with amount 35, strength 1 and duration 0.5, the blow gives angles 0, 17.5,
        // -35, -21, 0 at times 0, 0.1, 0.225, 0.375, 0.5.
        const double* picked = weapon ? (animation.windup ? windup : blow) : (animation.windup ? leanBack : lean);
        // Bones that slide or pulse move half as far, so that the turning ones lead the swing.
        if (bone.motion != Motion::Sway) a *= 0.5;
        // Replaces the keys of the wave, so the number of cycles has no effect on a swing.
        times.assign(5, 0);
        shape.assign(5, 0);
        for (int k = 0; k < 5; ++k) {
            times[k] = animation.windup ? quarterTimes[k] : swingTimes[k];
            shape[k] = picked[k];
        }
    }
    // Writes one timeline from times and shape, which must be of equal length; write adds the
    // fields that differ between rotate, translate and scale. It reads both by reference, so it
    // sees a swing's keys when there is one.
    auto keys = [&](const char* timeline, auto write) {
        json << "      " << quoted(timeline) << ": [";
        for (std::size_t k = 0; k < times.size(); ++k) {
            json << (k ? ", " : "") << "{\"time\": " << number(times[k]);
            write(shape[k]);
            json << "}";
        }
        json << "]";
    };
    switch (bone.motion) {
        case Motion::Still:
            break;
        // Rotation and translation keys are offsets from the setup pose, so a value of 0 is the
        // bone at rest.
        case Motion::Sway:
            keys("rotate", [&](double s) { json << ", \"angle\": " << number(a * s); });
            break;
        case Motion::Bob:
            keys("translate", [&](double s) { json << ", \"x\": 0, \"y\": " << number(a * s); });
            break;
        case Motion::Drift:
            keys("translate", [&](double s) { json << ", \"x\": " << number(a * s) << ", \"y\": 0"; });
            break;
        case Motion::Pulse:
            // A shrinking bone is gone after a fifth of the duration and stays so to the end. It
            // does not return to rest, so it cannot use the wave, and a swing has no effect on it
            // either.
            if (animation.shrinks) {
                json << "      \"scale\": [{\"time\": 0, \"x\": 1, \"y\": 1}, {\"time\": " << number(d / 5)
                     << ", \"x\": 0, \"y\": 0}, {\"time\": " << number(d) << ", \"x\": 0, \"y\": 0}]";
                break;
            }
            // Scale multiplies the setup size, so rest is 1 and not 0: an amount of 0.08 at
            // strength 1 runs through 1, 1.08, 1, 0.92, 1.
            keys("scale", [&](double s) {
                json << ", \"x\": " << number(1 + a * s) << ", \"y\": " << number(1 + a * s);
            });
            break;
    }
}

// Builds the whole skeleton file as text. Names are written as given and are not checked against
// each other, so the bones named by parts, paths and animations must match the spec's bones
// exactly.
std::string skeletonJson(const SkeletonSpec& spec) {
    std::ostringstream json;
    // The hash is just the name, so it does not tell two states of the same skeleton apart.
    json << "{\n\"skeleton\": {\"hash\": " << quoted(spec.name) << ", \"width\": " << number(spec.width)
         << ", \"height\": " << number(spec.height) << "},\n";

    json << "\"bones\": [\n  {\"name\": \"root\"}";
    for (const auto& bone : spec.bones) {
        json << ",\n  {\"name\": " << quoted(bone.name) << ", \"parent\": " << quoted(boneParent(bone))
             << ", \"x\": " << number(bone.x) << ", \"y\": " << number(bone.y) << "}";
    }
    json << "\n],\n";

    json << "\"slots\": [";
    for (std::size_t i = 0; i < spec.parts.size(); ++i) {
        const auto& part = spec.parts[i];
        json << (i ? ",\n  " : "\n  ") << "{\"name\": " << quoted(part.slot) << ", \"bone\": " << quoted(part.bone);
        // A slot without attachments still exists but starts empty; it gets no pictures and is
        // left out of the skins.
        if (!part.attachments.empty()) json << ", \"attachment\": " << quoted(part.attachments[0]);
        json << "}";
    }
    json << "\n],\n";

    json << "\"skins\": {";
    // The order must match the skin list in writeSkeleton, where the default skin is also first,
    // so that each path here names a region drawn there.
    std::vector<std::string> skins = {"default"};
    skins.insert(skins.end(), spec.skins.begin(), spec.skins.end());
    for (std::size_t s = 0; s < skins.size(); ++s) {
        json << (s ? ",\n  " : "\n  ") << quoted(skins[s]) << ": {";
        // Slots can be skipped, so the comma depends on whether one was written before and not on
        // the loop's position.
        bool firstSlot = true;
        for (const auto& part : spec.parts) {
            if (part.attachments.empty()) continue;
            json << (firstSlot ? "\n    " : ",\n    ") << quoted(part.slot) << ": {";
            firstSlot = false;
            for (std::size_t a = 0; a < part.attachments.size(); ++a) {
                const std::string& name = part.attachments[a];
                // The attachment's key is the same in each skin and only the path differs, so a
                // change of skin swaps the picture without touching the slots. The size is the
                // part's own, not that of the shrunken picture.
                json << (a ? ", " : "") << quoted(name) << ": {\"path\": "
                     << quoted(regionName(s == 0 ? "" : skins[s], name)) << ", \"x\": " << number(part.x)
                     << ", \"y\": " << number(part.y) << ", \"width\": " << number(part.width)
                     << ", \"height\": " << number(part.height) << "}";
            }
            json << "}";
        }
        json << "\n  }";
    }
    json << "\n},\n";

    // Events are declared once by name, in the order first met, even when several animations fire
    // them; the animations below refer to them by that name.
    std::vector<std::string> events;
    for (const auto& animation : spec.animations)
        for (const auto& event : animation.events)
            if (std::find(events.begin(), events.end(), event) == events.end()) events.push_back(event);
    json << "\"events\": {";
    for (std::size_t i = 0; i < events.size(); ++i) json << (i ? ", " : "") << quoted(events[i]) << ": {}";
    json << "},\n";

    json << "\"animations\": {";
    for (std::size_t i = 0; i < spec.animations.size(); ++i) {
        const auto& animation = spec.animations[i];
        json << (i ? ",\n  " : "\n  ") << quoted(animation.name) << ": {\n    \"bones\": {";
        bool firstBone = true;
        for (const auto& bone : spec.bones) {
            // A path gives a bone its own translate keys in this animation. It goes before the
            // other choices: it moves even a Still bone and one absent from the animation's bone
            // list.
            const auto path = std::find_if(animation.paths.begin(), animation.paths.end(),
                                           [&](const auto& p) { return p.first == bone.name; });
            const bool onPath = path != animation.paths.end();
            if (bone.motion == Motion::Still && !onPath) continue;
            // An empty bone list means that no bone is left out; otherwise only the listed bones
            // and those on a path are keyed.
            if (!onPath && !animation.bones.empty() &&
                std::find(animation.bones.begin(), animation.bones.end(), bone.name) == animation.bones.end())
                continue;
            json << (firstBone ? "\n" : ",\n") << "     " << quoted(bone.name) << ": {\n";
            firstBone = false;
            // A bone on a path gets only the path's keys. Its usual motion is left out, since a
            // Bob or Drift would write a second translate timeline under the same name.
            if (onPath) {
                json << "      \"translate\": [";
                for (std::size_t k = 0; k < path->second.size(); ++k) {
                    const auto& key = path->second[k];
                    json << (k ? ", " : "") << "{\"time\": " << number(key.time) << ", \"x\": " << number(key.x)
                         << ", \"y\": " << number(key.y) << "}";
                }
                json << "]";
            } else {
                // The animation's place in the list sets its default strength and direction.
                boneTimeline(json, bone, animation, static_cast<int>(i));
            }
            json << "\n     }";
        }
        json << "\n    }";
        if (!animation.slots.empty()) {
            json << ",\n    \"slots\": {";
            for (std::size_t k = 0; k < animation.slots.size(); ++k) {
                // The slot changes at time 0, so the attachment holds from the animation's start.
                // An empty name writes an unquoted null, which hides the slot.
                const auto& [slot, attachment] = animation.slots[k];
                json << (k ? ", " : "") << quoted(slot) << ": {\"attachment\": [{\"time\": 0, \"name\": "
                     << (attachment.empty() ? std::string("null") : quoted(attachment)) << "}]}";
            }
            json << "}";
        }
        if (!animation.events.empty()) {
            json << ",\n    \"events\": [";
            // Events are spread evenly inside the animation, away from both ends: two events in
            // 1.2 seconds fire at 0.4 and 0.8.
            double step = animation.duration / static_cast<double>(animation.events.size() + 1);
            for (std::size_t e = 0; e < animation.events.size(); ++e) {
                json << (e ? ", " : "") << "{\"time\": " << number(step * static_cast<double>(e + 1))
                     << ", \"name\": " << quoted(animation.events[e]) << "}";
            }
            json << "]";
        }
        json << "\n  }";
    }
    json << "\n}\n}\n";
    return json.str();
}

}  // namespace gen_skeletons

// Collects a picture for each attachment in each skin, packs them, and only then draws, since the
// page's height and the places come from the packing. The page image, the atlas and the skeleton
// file are then written from the same spec and share its name.
void writeSkeleton(const SkeletonSpec& spec, const std::string& folder) {
    using namespace gen_skeletons;
    std::vector<std::string> skins = {""};
    skins.insert(skins.end(), spec.skins.begin(), spec.skins.end());
    std::vector<Picture> pictures;
    for (std::size_t s = 0; s < skins.size(); ++s) {
        for (const auto& part : spec.parts) {
            for (const auto& attachment : part.attachments) {
                // The position in the list, found from the element's address in the vector and
                // counted from 1.
                const int variant = static_cast<int>(&attachment - part.attachments.data()) + 1;
                const std::size_t index = static_cast<std::size_t>(variant - 1);
                // A part can have one text for each attachment; those beyond the end of that list
                // fall back to the part's common label.
                const std::string& text = index < part.labels.size() ? part.labels[index] : part.label;
                // The two zeros are the size, filled in just below. Region names do not contain
                // the slot, so attachment names have to differ between the parts of one skeleton.
                Picture picture{regionName(skins[s], attachment), tint(part.rgb, static_cast<int>(s)), text,
                                part.shape, variant, 0, 0};
                pictureSize(part, picture.width, picture.height);
                pictures.push_back(picture);
            }
        }
    }
    const int pageHeight = pack(pictures);
    const std::string pageName = spec.name + ".png";

    std::optional<placeholder::ScreenArt> screen;
    // Created only for screen art and before any picture is drawn; it lives until this function
    // returns.
    if (spec.screen) screen.emplace();
    Bitmap page(PAGE_WIDTH, pageHeight, 0);
    for (const auto& p : pictures) {
        const Bitmap picture = drawPicture(p, spec.screen);
        page.copyPixels(picture, {0, 0, p.width, p.height}, p.x, p.y);
    }
    placeholder::savePng(page, folder + pageName);

    std::ostringstream atlas;
    // The empty first line starts a page entry in the atlas format, and the image's name must
    // follow it.
    atlas << "\n" << pageName << "\nsize: " << PAGE_WIDTH << "," << pageHeight
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& p : pictures) {
        // Pictures are neither turned nor trimmed when packed, so rotate is false, orig equals
        // size and the offset is 0. The place is the top-left corner with y down, unlike the
        // skeleton's y up.
        atlas << p.region << "\n  rotate: false\n  xy: " << p.x << ", " << p.y << "\n  size: " << p.width << ", "
              << p.height << "\n  orig: " << p.width << ", " << p.height << "\n  offset: 0, 0\n  index: -1\n";
    }
    writeText(folder + spec.name + ".atlas", atlas.str());
    writeText(folder + spec.name + ".json", skeletonJson(spec));
}

namespace gen_skeletons {

// The root must end with a slash, because the folder is simply appended to it.
void generate(const std::string& outputRoot) {
    const std::string folder = outputRoot + "art/sprites/animated/";
    for (const auto& spec : skeletons()) writeSkeleton(spec, folder);
}

// Built during start-up, before main, which makes this generator known by its name without a call
// from elsewhere.
Generator skeletonsGenerator("skeletons", generate);

}  // namespace gen_skeletons

// The way in for the other generators: their skeletons take the same path as those in the list
// above.
void writePlaceholderSkeleton(const SkeletonSpec& spec, const std::string& folder) { writeSkeleton(spec, folder); }
