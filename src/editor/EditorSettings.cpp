// Editor: the level settings dialog (town flag, place, scenery set), the
// place list, the four screen locks and the new empty map.
#include <cmath>

#include "app/Main.h"
#include "editor/Editor.h"
#include "graphics/Gfx.h"
#include "platform/Trace.h"
#include "ui/Menu.h"
#include "world/Levels.h"
#include "world/Map.h"

namespace {

constexpr Int SETTINGS_TOP = 400;
constexpr Int PLACES_PER_COLUMN = 12;
constexpr Int PLACE_COLUMN_PITCH = 500;
// One column pitch is added before the first column too, so the columns stand at -250, +250 and
// +750 from the centre.
constexpr Int FIRST_PLACE_COLUMN = -750;
constexpr Int PLACE_LIST_TOP = 100;

// Any nonzero town flag counts as true, which matches the toggle below.
std::string townText() { return std::string("IN TOWN: ") + (Map::inTown != 0 ? "TRUE" : "FALSE"); }

std::string placeText() { return "AREA: " + Levels::placeToString(Map::place); }

}  // namespace

// Builds the dialog from top to bottom. The rows keep fixed labels apart from their texts, so the
// toggles can find a button and rewrite it after its text has changed.
void Editor::editSettings() {
    Menu::addLayer();
    const Int x = Main::STAGE_HCENTRE;
    Int y = SETTINGS_TOP;
    // Moves y down by the height of the button just added, so the order of the calls is the order
    // on the screen.
    auto row = [&](const std::string& text, const std::string& label, Button::Callback callback) {
        Menu::addButton(-1, std::move(callback), {}, x, y, Gfx::CENTRED, text, 0, 0, label);
        y += Menu::prevButtonHeight;
    };
    row("LEVEL SETTINGS", "", nullptr);
    row(townText(), "TOGGLE SWORD", [](const Params&) { toggleTown(); });
    row(placeText(), "TOGGLE PLACE", [](const Params&) { togglePlace(); });
    row("Change Scenery Palette", "TOGGLE PLACE", [](const Params&) { changeSceneryPalette(); });
    row("OK", "", [](const Params&) { closeLayer(); });
}

void Editor::toggleTown() {
    // Any nonzero value goes to 0, so the flag is 0 or 1 after the first toggle.
    Map::inTown = Map::inTown == 0 ? 1 : 0;
    if (auto button = Menu::getButton("TOGGLE SWORD")) button->string = townText();
}

void Editor::togglePlace() {
    Menu::addLayer();
    Int offset = FIRST_PLACE_COLUMN;
    Int y = PLACE_LIST_TOP;
    for (std::size_t i = 0; i < Levels::PLACES.size(); ++i) {
        // Also true for the first place, which opens the first column; places 12 and 24 open the
        // next ones and start again at the top.
        if (i % PLACES_PER_COLUMN == 0) {
            y = PLACE_LIST_TOP;
            offset += PLACE_COLUMN_PITCH;
        }
        y += Menu::prevButtonHeight;
        const Int place = Levels::PLACES[i];
        Menu::addButton(-1, [](const Params& params) { changePlace(params); }, {place}, Main::STAGE_HCENTRE + offset, y,
                        Gfx::CENTRED, Levels::placeToString(place), 0, 0);
    }
}

void Editor::closeLayer() { Menu::closeLayer(true); }

void Editor::changePlace(const Params& params) {
    // The scenery of the new place at once. Its other packs are built over
    // the next frames; the templates and icons are looked up again once they
    // are ready, as their frames move with them.
    Levels::changePlace(intParam(params, 0, 0), [] { refreshTemplates(); });
    // Passes false so that the settings dialog stays open: its place row is rewritten below, and
    // only the place list is closed.
    setSceneryPalette({Map::sceneryPalette}, false);
    if (auto button = Menu::getButton("TOGGLE PLACE")) button->string = placeText();
    Menu::closeLayer(true);
}

// Takes the side as its parameter: 0 top, 1 bottom, 2 left, 3 right. Other numbers change nothing.
void Editor::lockScreen(const Params& params) {
    TRACE("Map.cameraTop " + std::to_string(Map::cameraTop));
    TRACE("Map.cameraLeft " + std::to_string(Map::cameraLeft));
    // -1 means unlocked. A camera at 120.3 locks at 121, and the next call for the same side goes
    // back to -1 wherever the camera is by then.
    auto toggle = [](Int& lock, Float camera) { lock = lock == -1 ? toInt(std::ceil(camera)) : -1; };
    switch (intParam(params, 0, 0)) {
        case 0: toggle(Map::screenLockedTop, Map::cameraTop); break;
        // The bottom lock, like the right one, stores the camera's top or left position and not
        // the far edge of the screen.
        case 1: toggle(Map::screenLockedBottom, Map::cameraTop); break;
        case 2: toggle(Map::screenLockedLeft, Map::cameraLeft); break;
        case 3: toggle(Map::screenLockedRight, Map::cameraLeft); break;
        default: break;
    }
}

void Editor::setupMap() {
    // The history has to go with the old grid: undo() only notices a snapshot of a different size,
    // so one of equal size would bring the old map back.
    initUndo();
    Map::init(NEW_MAP_SIDE, NEW_MAP_SIDE);
    Map::initBackup();
}
