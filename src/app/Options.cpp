#include "app/Options.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

#include "app/Audio.h"
#include "app/Controller_Keyboard.h"
#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "platform/Trace.h"
#include "ui/Notice.h"

namespace {

struct Binding {
    const char* element;
    Int* code;
};

// The elements in file order.
const std::array<Binding, 11>& bindings() {
    static const std::array<Binding, 11> table = {{
        {"D_LEFT", &Controller_Keyboard::d_left},
        {"D_RIGHT", &Controller_Keyboard::d_right},
        {"D_UP", &Controller_Keyboard::d_up},
        {"D_DOWN", &Controller_Keyboard::d_down},
        {"A_LEFT", &Controller_Keyboard::a_left},
        {"A_RIGHT", &Controller_Keyboard::a_right},
        {"A_UP", &Controller_Keyboard::a_up},
        {"A_DOWN", &Controller_Keyboard::a_down},
        {"LEFT_SHOULDER", &Controller_Keyboard::left_shoulder},
        {"RIGHT_SHOULDER", &Controller_Keyboard::right_shoulder},
        {"START", &Controller_Keyboard::start},
    }};
    return table;
}

const char* const FILE_NAME = "config.xml";
const char* const ASSET_ID = "config";
const char* const KEYS_RESET = "Your key settings could not be used, so the standard keys are back.";
const char* const NOT_SAVED = "Your options could not be saved";

// The keys the title and the level screen act on whatever the bindings say:
// Esc (the title quits, a level pauses), F (full screen), M (mute), F5 (the
// editor), P (pause), 4 (skip the level) and F6 (experience to the next
// level). The editor's own keys are not among them: no player moves there.
constexpr Int SCREEN_KEYS[] = {KeyCodes::ESCAPE, 'F', 'M', KeyCodes::F5, 'P', '4', KeyCodes::F1 + 5};
// The developer build's keys besides: F10 reloads and F11 resets the save.
constexpr Int DEBUG_SCREEN_KEYS[] = {KeyCodes::F10, KeyCodes::F11};

template <std::size_t N>
bool among(const Int (&keys)[N], Int code) {
    return std::find(std::begin(keys), std::end(keys), code) != std::end(keys);
}

// The actions without which a keyboard player is shut out: the directions
// (the title's and the pause menu's choices, the tutorial's and the world
// map's ways), jump, which is also every menu's confirm and a lesson of the
// tutorial, and Start, which starts a game from the title.
const char* const NEEDED_ACTIONS[] = {"D_LEFT", "D_RIGHT", "D_UP", "D_DOWN", "A_DOWN", "START"};
// Keys the game knows that a needed action cannot lie on. F13 to F15 are
// missing from most keyboards; Pause and the keys of the number pad alone
// from many (a laptop's among them), and Pause sends its release together
// with its press on some systems; Caps Lock, Num Lock and Scroll Lock
// switch a lock on and off, and on some systems send their press and their
// release only as the lock turns on and off.
constexpr Int PAUSE_KEY = 19;
constexpr Int CAPS_LOCK = 20;
constexpr Int NUM_LOCK = 144;
constexpr Int SCROLL_LOCK = 145;
constexpr Int LOCK_KEYS[] = {CAPS_LOCK, NUM_LOCK, SCROLL_LOCK};
constexpr Int RARE_KEYS[] = {KeyCodes::F1 + 12, KeyCodes::F1 + 13, KeyCodes::F1 + 14};
// The number pad's digits, *, +, -, . and /; its Enter, = and , give the
// codes of the main keys.
constexpr Int NUMBER_PAD_FIRST = KeyCodes::NUMPAD_0;
constexpr Int NUMBER_PAD_LAST = 111;

// Why a needed action cannot lie on that key, "" when it can.
std::string unreachable(Int code) {
    if (among(LOCK_KEYS, code)) return "a key that switches a lock";
    if (among(RARE_KEYS, code)) return "a key most keyboards lack";
    if (code == PAUSE_KEY || (code >= NUMBER_PAD_FIRST && code <= NUMBER_PAD_LAST)) {
        return "a key many keyboards lack";
    }
    return "";
}

std::array<Int, 11> currentCodes() {
    std::array<Int, 11> codes{};
    for (std::size_t i = 0; i < bindings().size(); ++i) codes[i] = *bindings()[i].code;
    return codes;
}

// Takes the codes of options text when it reads and they are usable as a
// whole (Options::keyProblem); otherwise the codes stay as they were and
// `error` says why.
bool useText(const std::optional<std::string>& text, std::string& error) {
    if (!text) {
        error = "missing";
        return false;
    }
    const std::array<Int, 11> before = currentCodes();
    if (!Options::parse(*text, error)) {
        error = "unreadable: " + error;
        return false;
    }
    const std::string problem = Options::keyProblem();
    if (problem.empty()) return true;
    error = "unusable: " + problem;
    for (std::size_t k = 0; k < bindings().size(); ++k) *bindings()[k].code = before[k];
    return false;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

}  // namespace

Int Options::parseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Accumulated as a magnitude that stops growing past the Int range.
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<Int>::max()) + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = digitValue(text[i], base);
        if (d < 0) break;
        value = value * base + d;
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<Int>::max()) value = std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

bool Options::parse(const std::string& text, std::string& error) {
    pugi::xml_document doc;
    // Blank element text is kept, so an element holding only blanks reads as
    // 0 (no leading number) instead of counting as an element without text.
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        error = std::string("not well-formed XML (") + result.description() + ")";
        return false;
    }
    pugi::xml_node root = doc.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) {
        error = "no root element";
        return false;
    }
    std::array<Int, 11> codes{};
    for (std::size_t i = 0; i < bindings().size(); ++i) {
        pugi::xml_node element = root.child(bindings()[i].element);
        if (!element) {
            error = std::string("missing element ") + bindings()[i].element;
            return false;
        }
        std::string value = element.child_value();
        if (value.empty()) {
            error = std::string("element ") + bindings()[i].element + " has no text";
            return false;
        }
        codes[i] = parseInt(value);
    }
    for (std::size_t i = 0; i < bindings().size(); ++i) *bindings()[i].code = codes[i];
    return true;
}

std::string Options::keyProblem() {
    const auto& table = bindings();
    for (const Binding& b : table) {
        if (!KeyCodes::isKnown(*b.code)) {
            return std::string(b.element) + " is " + std::to_string(*b.code) + ", which no key gives";
        }
    }
    // A key drives only the first action bound to it (Controller_Keyboard),
    // so a second action on it could never be done.
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t k = i + 1; k < table.size(); ++k) {
            if (*table[i].code == *table[k].code) {
                return std::string(table[i].element) + " and " + table[k].element + " are both " +
                       std::to_string(*table[i].code) + ", so " + table[k].element + " cannot be used";
            }
        }
    }
    // On a key the screens act on themselves, every press of an action
    // would also quit from the title, open the editor or the pause menu,
    // skip the level, fill the experience, or switch full screen or sound.
    for (const Binding& b : table) {
        if (among(SCREEN_KEYS, *b.code) || (Main::debugMode && among(DEBUG_SCREEN_KEYS, *b.code))) {
            return std::string(b.element) + " is " + std::to_string(*b.code) +
                   ", a key the screens take for themselves";
        }
    }
    // A needed action on a key the player may not have, or that does not
    // act as a key, shuts a keyboard player out of a menu or the tutorial.
    for (const Binding& b : table) {
        if (std::find_if(std::begin(NEEDED_ACTIONS), std::end(NEEDED_ACTIONS), [&](const char* name) {
                return std::string(name) == b.element;
            }) == std::end(NEEDED_ACTIONS))
            continue;
        const std::string why = unreachable(*b.code);
        if (!why.empty()) return std::string(b.element) + " is " + std::to_string(*b.code) + ", " + why;
    }
    return "";
}

void Options::setDefaultKeys() {
    // The same bindings as the shipped options file.
    Controller_Keyboard::d_left = KeyCodes::LEFT;
    Controller_Keyboard::d_right = KeyCodes::RIGHT;
    Controller_Keyboard::d_up = KeyCodes::UP;
    Controller_Keyboard::d_down = KeyCodes::DOWN;
    Controller_Keyboard::a_left = 'C';
    Controller_Keyboard::a_right = 'Z';
    Controller_Keyboard::a_up = 'S';
    Controller_Keyboard::a_down = 'X';
    Controller_Keyboard::left_shoulder = KeyCodes::SPACE;
    Controller_Keyboard::right_shoulder = 'A';
    Controller_Keyboard::start = KeyCodes::ENTER;
}

void Options::load() {
    std::string error;
    if (useText(Assets::getText(ASSET_ID), error)) return;
    TRACE("Options file " + error + "; trying the shipped one");
    // A file that was there but could not be used changes the player's keys:
    // they are told. A missing file is a first start.
    if (error != "missing") Notice::show(KEYS_RESET);
    // The user's copy may be the bad one: the shipped file comes next.
    std::string shipped = Assets::path(ASSET_ID);
    if (!shipped.empty() && useText(Files::readText(shipped), error)) return;
    TRACE("No usable options file; using the default key bindings");
    setDefaultKeys();
}

std::string Options::text() {
    const char CR = '\r';
    std::string out;
    out += "<OPTIONS> ";
    out += CR;
    out += CR;
    for (const Binding& b : bindings()) {
        out += std::string("<") + b.element + ">" + std::to_string(*b.code) + "</" + b.element + "> ";
        out += CR;
    }
    out += CR;
    for (const char* line : {"<!-- ", "W 87 ", "A 65 ", "S 83 ", "D 68 ", "--> "}) {
        out += line;
        out += CR;
    }
    out += std::string("<MUTE>") + (Audio::mutedMusic ? "true" : "false") + "</MUTE> ";
    out += CR;
    out += "</OPTIONS> ";
    out += CR;
    return out;
}

void Options::save() {
    if (Files::writeUserText(FILE_NAME, text())) return;
    TRACE("Options file could not be written");
    Notice::show(std::string(NOT_SAVED) + ": " + Files::lastWriteError() + ".");
}
