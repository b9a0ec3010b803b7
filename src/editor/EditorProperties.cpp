// Editor: the properties dialog of a placed object (its direction flag, its
// editor properties) and the linkages made by clicking target objects.
#include <algorithm>

#include "app/Main.h"
#include "editor/Editor.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "ui/InputTextButton.h"
#include "ui/Menu.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

// Carries the key from inputOption() to updateInputOption(), whose callback receives only the
// typed text. The same key is the label under which the property's button is found.
std::string Editor::propertyToUpdate;

namespace {

constexpr Int DIALOG_TOP = 400;
constexpr Int FLAG_PITCH = 44;
constexpr Int FLAG_ALIGNMENT = 40;
constexpr Float SELECTED_FLAG_SCALE = 1.2;
const std::string BOOLEAN_MARK = "[b]";

// A boolean key is shown without its "[b]".
std::string shownKey(const std::string& key) { return key.substr(0, key.size() >= 3 ? key.size() - 3 : 0); }

// Creates the table when the cell has none or holds a null pointer, so callers can write through
// the result at once. Use it only for editing, since merely asking adds an entry for the cell.
std::shared_ptr<Map::Properties> propertiesOf(Int cell) {
    auto& entry = Map::spriteProperties[cell];
    if (!entry) entry = std::make_shared<Map::Properties>();
    return entry;
}

// Changes the text of a button that is already shown; when no button has the label, nothing
// happens.
void relabel(const std::string& label, const std::string& text) {
    if (auto button = Menu::getButton(label)) button->string = text;
}

}  // namespace

// An empty text passes; "a,b" does not.
bool Editor::validValue(const std::string& text) { return text.find_first_of("/|^,") == std::string::npos; }

// Opens the dialog for the object under the mouse. The cell is remembered in cellToUpdate, and the
// flag, property and linkage callbacks all act on that cell, not on the one under the mouse when
// they run.
void Editor::rightMouseUp() {
    // Over another dialog the cell under the mouse is not tracked: the menu
    // would belong to whatever cell was last under it.
    if (propertiesMenu || Menu::numLayers > 0 || !Map::tileOnMap(mouse_c, mouse_r)) return;
    const Int cell = Map::getCell(mouse_c, mouse_r);
    const Int value = Map::map[static_cast<std::size_t>(cell)];
    const Int type = Map::getSprite(value);
    if (type < 1) return;
    cellToUpdate = cell;
    std::shared_ptr<Map::Properties> properties;
    // Uses find() and not propertiesOf(), so that opening the dialog does not add an empty table
    // to the level.
    if (auto stored = Map::spriteProperties.find(cell); stored != Map::spriteProperties.end())
        properties = stored->second;

    Menu::addLayer();
    auto templ = Sprites::getGameObjectByType(type);
    Int y = DIALOG_TOP;
    // Every type with a class has a flag row, empty when it offers no flags,
    // so the rows below always start under it; only a type without a class
    // has none.
    if (templ) {
        const std::vector<Int> flags = templ->flags;
        const Int n = static_cast<Int>(flags.size());
        // Centres the row as a whole: three flags take 132, so the first button is placed 66 left
        // of the centre and the others at -22 and +22.
        const Int x0 = Main::STAGE_HCENTRE - ((n * FLAG_PITCH) >> 1);
        // The flag number is added to this index to pick the button's image, so the flag images
        // must follow "flags" in the menu pack in flag order.
        const Int strip = Tilesheets::menu ? Tilesheets::menu->getIndex("flags") : -1;
        for (Int i = 0; i < n; ++i) {
            const Int flag = flags[static_cast<std::size_t>(i)];
            // The whole flag list goes along with the chosen flag so that selectFlag() can rescale
            // every button of the row. The label uses the position in the list, not the flag
            // number.
            Menu::addButton(strip + flag, [](const Params& params) { selectFlag(params); }, {flag, flags},
                            x0 + FLAG_PITCH * i, DIALOG_TOP, FLAG_ALIGNMENT, "", -1, 0, "flag " + std::to_string(i),
                            false, false, 1.0, flag == Map::getFlag(value) ? SELECTED_FLAG_SCALE : 1.0);
        }
        y = DIALOG_TOP + FLAG_PITCH;
    }
    if (!properties || properties->empty()) {
        y += Menu::prevButtonHeight;
        Menu::addButton(-1, nullptr, {}, Main::STAGE_HCENTRE, y, Gfx::CENTRED, "No properties to edit");
    } else {
        // Each row first steps down by the height of the button before it, so rows must be added
        // in the order they appear.
        for (const auto& [key, text] : *properties) {
            y += Menu::prevButtonHeight;
            const bool boolean = key.find(BOOLEAN_MARK) != std::string::npos;
            Button::Callback callback = boolean ? Button::Callback([](const Params& p) { booleanOption(p); })
                                                : Button::Callback([](const Params& p) { inputOption(p); });
            // The handlers read the text as parameter 0 and the key as parameter 1. The label is
            // the full key, mark included, because relabel() searches for that and not for the
            // shown text.
            Menu::addButton(-1, callback, {text, key, cell}, Main::STAGE_HCENTRE, y, Gfx::CENTRED,
                            (boolean ? shownKey(key) : key) + ": " + text, -1, 0, key);
        }
    }
    y += Menu::prevButtonHeight;
    Menu::addButton(-1, [](const Params&) { startLinkage(); }, {}, Main::STAGE_HCENTRE, y, Gfx::CENTRED,
                    "Create Linkage");
    Menu::addButton(-1, [](const Params&) { closeProperties(); }, {}, Main::STAGE_HCENTRE, y + Menu::prevButtonHeight,
                    Gfx::CENTRED, "OK");
    // Blocks a second dialog until closeProperties() or startLinkage() clears it.
    propertiesMenu = true;
}

// Flips the value stored in the table, not the text held by the button, which dates from when the
// dialog opened. Any value other than "true", an empty one included, becomes "true".
void Editor::booleanOption(const Params& params) {
    propertyToUpdate = textParam(params, 1);
    auto properties = propertiesOf(cellToUpdate);
    std::string& value = (*properties)[propertyToUpdate];
    value = value == "true" ? "false" : "true";
    relabel(propertyToUpdate, shownKey(propertyToUpdate) + ": " + value);
}

// Puts the input on a layer of its own above the dialog; updateInputOption() removes that layer
// again.
void Editor::inputOption(const Params& params) {
    Menu::addLayer();
    propertyToUpdate = textParam(params, 1);
    Menu::addInputTextButton([](const std::string& text) { updateInputOption(text); }, Main::STAGE_HCENTRE,
                             Main::STAGE_VCENTRE, Gfx::CENTRED, textParam(params, 0), Menu::normalFont);
}

void Editor::updateInputOption(const std::string& text) {
    // Closes the input layer before the check, so a refused text also leads back to the dialog,
    // with the old value kept.
    Menu::closeLayer(true);
    // The level file separates its entries with these characters.
    if (!validValue(text)) {
        TRACE("Editor: \"" + text + "\" holds one of / | ^ , and is not stored");
        return;
    }
    relabel(propertyToUpdate, propertyToUpdate + ": " + text);
    (*propertiesOf(cellToUpdate))[propertyToUpdate] = text;
}

// Writes the flag into the cell at once, then enlarges the matching button and returns the rest to
// normal size.
void Editor::selectFlag(const Params& params) {
    const Int flag = intParam(params, 0, 0);
    Map::updateCell(cellToUpdate, 2, flag);
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing;
    // the flag is then set without rescaling.
    const std::vector<Int>* flags = params.size() > 1 ? std::any_cast<std::vector<Int>>(&params[1]) : nullptr;
    if (!flags) return;
    for (std::size_t i = 0; i < flags->size(); ++i) {
        if (auto button = Menu::getButton("flag " + std::to_string(i))) {
            button->scaleX = button->scaleY = (*flags)[i] == flag ? SELECTED_FLAG_SCALE : 1.0;
        }
    }
}

void Editor::closeProperties() {
    propertiesMenu = false;
    Menu::closeLayer(true);
}

// Leaves the dialog but keeps cellToUpdate, which is the source of the link that createLinkage()
// makes.
void Editor::startLinkage() {
    propertiesMenu = false;
    placeLink = true;
    Menu::closeLayer(true);
}

// Adds one target to the source cell's list: {5} and target 7 give {5, 7}, and choosing 5 again
// changes nothing. Both outcomes end the link mode.
void Editor::createLinkage(Int target) {
    // An object cannot link to itself. placeLink stays set here, so another target can still be
    // chosen.
    if (target == cellToUpdate) return;
    auto links = Map::spriteLinkages.find(cellToUpdate);
    if (links == Map::spriteLinkages.end()) {
        Map::spriteLinkages[cellToUpdate] = {target};
    } else if (std::find(links->second.begin(), links->second.end(), target) != links->second.end()) {
        placeLink = false;
        return;
    } else {
        links->second.push_back(target);
    }
    placeLink = false;
}
