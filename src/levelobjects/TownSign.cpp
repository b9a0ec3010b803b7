#include "levelobjects/TownSign.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"

std::shared_ptr<BitmapFont> TownSign::font;

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The arrows' slots on the board and the attachment each way shows there.
constexpr const char* START_SLOT = "arrowstart";
constexpr const char* END_SLOT = "arrowend";

}  // namespace

TownSign::Reading TownSign::read(const std::string& name) {
    const std::string text = trimmed(name);
    const auto gap = text.find_first_of(" \t");
    const std::string first = lower(text.substr(0, gap));
    Way way = Way::None;
    if (first == "left") way = Way::Left;
    if (first == "right") way = Way::Right;
    if (first == "up") way = Way::Up;
    if (first == "down") way = Way::Down;
    if (way == Way::None) return {Way::None, text};
    return {way, gap == std::string::npos ? std::string() : trimmed(text.substr(gap))};
}

TownSign::TownSign() {
    fileName = "TownSign";
    hasShadow = true;
    layer = 3;
    width = 30;
    height = 30;
}

void TownSign::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>("townsign", shared_from_this(), 1.0, "animation");
    } catch (const std::exception& e) {
        // The sign then stands as its shadow only; the town plays on.
        TRACE(std::string("TownSign: skeleton not loaded: ") + e.what());
        rig = nullptr;
    }
    // The box Sprites::onScreen tests: the board and its post.
    frameWidth = 340;
    frameHeight = 460;
    readName();
}

void TownSign::readName() {
    if (readOnce && name == readFrom) return;
    readOnce = true;
    readFrom = name;
    const Reading reading = read(name);
    way = reading.way;
    words = reading.words;
    if (!rig) return;
    const char* start = "null";
    const char* end = "null";
    switch (way) {
        case Way::Left: start = "arrowleft"; break;
        case Way::Up: start = "arrowup"; break;
        case Way::Down: start = "arrowdown"; break;
        case Way::Right: end = "endright"; break;
        case Way::None: break;
    }
    try {
        rig->setSlotAttachment(START_SLOT, start);
        rig->setSlotAttachment(END_SLOT, end);
    } catch (const std::exception& e) {
        TRACE(std::string("TownSign: arrow not shown: ") + e.what());
    }
}

void TownSign::update() {
    readName();
    GameObject::update();
}

std::shared_ptr<BitmapFont> TownSign::boardFont() {
    // Without its font the board stands without its words.
    return BitmapFont::loadOnce(font, fontFailed, "conversationfont", Tilesheets::overlay, "TownSign");
}

void TownSign::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (!visible || words.empty() || !rig) return;
    const auto board = rig->getBonePosition("board");
    auto f = boardFont();
    if (!board || !f) return;
    // The words sit beside the arrow: right of it, or left of an arrow at
    // the board's right end.
    const Float shift = way == Way::None ? 0 : way == Way::Right ? -WORDS_OFFSET : WORDS_OFFSET;
    // Tiles that other objects left waiting in the font's pack belong on
    // the HUD; the words alone go on the world canvas, over the board.
    if (f->tilesheet && !f->tilesheet->tileData.empty()) f->tilesheet->drawTileData(Main::HUD_CANVAS);
    f->draw(words, board->x + shift, board->y, 48, alpha, 0, 1, 1, 1, 1, 1, WORDS_WIDTH, -1, Main::CANVAS);
}
