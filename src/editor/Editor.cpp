// Editor: the screen's state, entry, frame, keys, toolbar and play-test.
#include "editor/Editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Audio.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "editor/Palette.h"
#include "graphics/Background.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/KeyCodes.h"
#include "platform/Trace.h"
#include "ui/InputTextButton.h"
#include "ui/Menu.h"
#include "ui/Title.h"
#include "ui/Transition.h"
#include "world/GameObject.h"
#include "world/Levels.h"
#include "world/Sprites.h"

bool Editor::firtTime = true;
Int Editor::mouse_c = 0;
Int Editor::mouse_r = 0;
bool Editor::holding_ctrl = false;
bool Editor::holding_alt = false;
bool Editor::holding_copy = false;
bool Editor::placeBackgroundTiles = false;
bool Editor::showPerspective = true;
bool Editor::placeLink = false;
Int Editor::copiedSprite = 0;
Int Editor::cellToUpdate = 0;
std::shared_ptr<Palette> Editor::active_palette;
bool Editor::propertiesMenu = false;
std::string Editor::mapName = "untitled";
std::vector<std::pair<std::weak_ptr<Button>, std::string>> Editor::toolTips;

namespace {

constexpr Int KEY_C = 'C';
constexpr Int KEY_X = 'X';
constexpr Int KEY_Z = 'Z';
constexpr Int KEY_F6 = KeyCodes::F1 + 5;
constexpr Int KEY_F7 = KeyCodes::F1 + 6;
constexpr Int FAST_CAMERA = 60;
constexpr Int SLOW_CAMERA = 10;
constexpr Float CAMERA_EASING = 0.2;
constexpr Int KEY_MINUS = 189;
constexpr Int KEY_FULL_STOP = 190;
constexpr Int KEY_QUOTE = 222;

// A toolbar button's operation without its parameter.
Button::Callback plain(void (*operation)()) {
    return [operation](const Button::Params&) { operation(); };
}

// The column or row of the cell under a stage position, truncated toward
// zero: within one cell left of or above the map the mouse still counts as
// column or row 0.
Int cellColumn(Float mouseX) { return toInt((Map::cameraLeft + mouseX) / Map::TILE_SIZE); }
Int cellRow(Float mouseY) { return toInt((Map::cameraTop + mouseY) / Map::TILE_SIZE); }

// The stage's right-button release reaches the editor only while it is the
// current screen: the listener stays registered after the editor is left.
// The cell is the one the button was released over, also when the pointer
// moved since the frame's update.
void stageRightMouseUp() {
    if (!std::dynamic_pointer_cast<Editor>(Main::app)) return;
    if (Menu::numLayers == 0) {
        Editor::mouse_c = cellColumn(Controls::mouseX);
        Editor::mouse_r = cellRow(Controls::mouseY);
    }
    Editor::rightMouseUp();
}

// The text field on the top layer, if one is open there.
std::shared_ptr<InputTextButton> topTextField() {
    for (const auto& field : Menu::inputTextButtons)
        if (field->layer == 0) return field;
    return nullptr;
}

// The save dialog is the dialog on top.
bool saveDialogOnTop() {
    auto name = Menu::getButton(Editor::MAP_NAME_LABEL);
    return name && name->layer == 0;
}

// Keys that the save dialog takes as the start of a name: the ones a text
// field turns into a character.
bool startsName(Int keyCode) {
    return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z') || keyCode == KeyCodes::SPACE ||
           keyCode == KEY_MINUS || keyCode == KEY_FULL_STOP || keyCode == KEY_QUOTE;
}

}  // namespace

Editor::Editor() { addUndoOnRelease = false; }

void Editor::start() {
    Sprites::clearAll();
    if (!Game::inEditor) {
        Game::inEditor = true;
        Map::init(NEW_MAP_SIDE, NEW_MAP_SIDE);
        Map::initBackup();
    } else {
        // Back from a play-test: the level's objects have been cleared, and
        // the cells are the ones play began with.
        Map::restoreFromBackup();
    }
    if (!firtTime) {
        prerenderingComplete();
        return;
    }
    firtTime = false;
    // The callback runs within load when the place stays, or frames later
    // once the place's packs are built; only this screen, still current,
    // is built by it.
    Editor* self = this;
    if (!Levels::load(Game::currentLevel, std::nullopt, [self] {
            if (Main::app.get() == self) self->prerenderingComplete();
        })) {
        TRACE("The editor starts with an empty map: " + Levels::lastError);
        prerenderingComplete();
    } else {
        // The level opened is the one a save offers to write.
        nameAfterFile(Levels::fileFor(Game::currentLevel));
    }
}

void Editor::clear() {
    // The templates were never started: they leave the table without their
    // clear, which would undo level changes they never made (restoring the
    // tile of their cell, for one).
    const std::size_t templates = std::min<std::size_t>(Sprites::sprite.size(), LAST_TEMPLATE + 1);
    for (std::size_t type = 0; type < templates; ++type) Sprites::sprite.set(type, nullptr);
}

void Editor::prerenderingComplete() {
    loadSprites();
    Controls::addRightMouseUpListener(&stageRightMouseUp);
    initUndo();
    addButtons();
    addPalettes();
    Background::start();
    setSceneryPalette({Map::sceneryPalette});
    Audio::stopMusic();
    propertiesMenu = false;
}

void Editor::loadSprites() {
    for (Int type = 0; type <= LAST_TEMPLATE; ++type) {
        // Every id is probed; those without a class just have no template.
        auto object = Sprites::getGameObjectByType(type, false);
        if (!object) continue;
        Sprites::sprite.set(static_cast<std::size_t>(type), object);
        object->init();
    }
}

void Editor::addButtons() {
    Menu::allowCursorMovement = false;
    Menu::reset();
    toolTips.clear();
    auto image = [](const char* name) { return Tilesheets::menu ? Tilesheets::menu->getIndex(name) : -1; };
    Int x = 0;
    // Several buttons share an image; those that would look like another
    // button carry a short caption over their image's lower half. Every one
    // names what it does in its tooltip.
    auto add = [&](const char* name, const std::string& tip, Button::Callback callback, Button::Params params, Int y,
                   const std::string& caption = "", const std::string& label = "", Int effect = -1, Int delay = 0) {
        auto button = Menu::addButton(image(name), std::move(callback), std::move(params), x, y, Gfx::TOP_LEFT,
                                      caption, effect, delay, label);
        toolTips.emplace_back(button, tip);
        x += Menu::prevButtonWidth;
    };
    auto shift = [](const Params& params) { shiftMap(params); };
    auto lock = [](const Params& params) { lockScreen(params); };
    auto layer = [](Int n) { return [n](const Params&) { changeSpriteLayer(n); }; };

    add("icon_new", "New empty map", plain(&setupMap), {}, 0);
    add("icon_load", "Open a level", plain(&open), {}, 0);
    add("icon_save", "Save the level", plain(&save), {}, 0);
    add("icon_options", "Level settings", plain(&editSettings), {}, 0);
    add("icon_play", "Play-test (F5 comes back)", plain(&play), {}, 0);
    add("icon_exit", "Exit to the title", plain(&exit), {}, 0);
    add("icon_exit", "Scatter tile decorations", plain(&placeTileDecorations), {}, 0, "*");
    add("icon_play", "Undo", plain(&undo), {}, 0, "<-", "undoBtn", 3, 10);
    add("icon_options", "Export the path table", plain(&savePaths), {}, 0, "P", "undoBtn", 3, 10);
    // Row B carries on where row A ended.
    add("shift_up", "Shift the map up", shift, {Int{0}}, 80, "", "shift_up");
    add("shift_down", "Shift the map down", shift, {Int{1}}, 80, "", "shift_down");
    add("shift_left", "Shift the map left", shift, {Int{2}}, 80, "", "shift_left");
    add("shift_right", "Shift the map right", shift, {Int{3}}, 80, "", "shift_right");
    x = 0;
    for (Int n = 1; n <= 4; ++n)
        add("icon_new", "New scenery on depth layer " + std::to_string(n), layer(n), {n}, 75, "L" + std::to_string(n));
    x = 50;
    add("icon_lock_left", "Lock the camera's left edge here", lock, {Int{2}}, 150);
    add("icon_lock_right", "Lock the camera's right edge here", lock, {Int{3}}, 150);
    add("icon_lock_top", "Lock the camera's top edge here", lock, {Int{0}}, 150);
    add("icon_lock_down", "Lock the camera's bottom edge here", lock, {Int{1}}, 150);

    auto undoButton = Menu::getButton("undoBtn");
    if (undoButton) undoButton->alpha = undoList.empty() ? 0.5 : 1;
    Menu::cursorPos = -1;
}

std::string Editor::hoveredToolTip() {
    if (Menu::numLayers > 0) return "";
    auto hovered = Menu::mouseOverButton();
    if (!hovered) return "";
    for (const auto& [button, tip] : toolTips)
        if (button.lock() == hovered) return tip;
    return "";
}

void Editor::update() {
    if (Tilesheets::bmp) Tilesheets::fadeOutLoadingScreen();
    Menu::update();
    if (!Map::map.empty() && Menu::numLayers == 0) updateMapEditing();
    if (Menu::numLayers > 0) updateDialogPress();
    // The drop runs whether or not a dialog is open.
    if (!Controls::leftMouseDown && copiedSprite != 0) dropCopiedSprite();
}

void Editor::updateMapEditing() {
    if (Controls::numDirectionsBeingHeld() > 0) {
        const Float angle = Controls::getMoveAngle();
        const Float speed = holding_ctrl ? FAST_CAMERA : SLOW_CAMERA;
        Map::target_camera_vx = -(std::cos(angle) * speed);
        Map::target_camera_vy = -(std::sin(angle) * speed);
    } else {
        Map::target_camera_vx = 0;
        Map::target_camera_vy = 0;
    }
    Map::camera_vx += (Map::target_camera_vx - Map::camera_vx) * CAMERA_EASING;
    Map::camera_vy += (Map::target_camera_vy - Map::camera_vy) * CAMERA_EASING;
    Map::cameraLeft += Map::camera_vx;
    Map::cameraTop += Map::camera_vy;

    if (Map::cameraTop < CAMERA_MARGIN - Main::STAGE_HEIGHT) Map::cameraTop = CAMERA_MARGIN - Main::STAGE_HEIGHT;
    else if (Map::cameraTop > Map::height - CAMERA_MARGIN) Map::cameraTop = Map::height - CAMERA_MARGIN;
    if (Map::cameraLeft < CAMERA_MARGIN - Main::STAGE_WIDTH) Map::cameraLeft = CAMERA_MARGIN - Main::STAGE_WIDTH;
    else if (Map::cameraLeft > Map::width - CAMERA_MARGIN) Map::cameraLeft = Map::width - CAMERA_MARGIN;

    mouse_c = cellColumn(Controls::mouseX);
    mouse_r = cellRow(Controls::mouseY);

    if (Menu::mouseOverButton()) return;
    if (!Controls::leftMouseDown) {
        addUndoOnRelease = true;
        return;
    }
    if (addUndoOnRelease) {
        addUndoOnRelease = false;
        addUndo();
    }
    if (!Map::tileOnMap(mouse_c, mouse_r)) return;
    const Int cell = Map::getCell(mouse_c, mouse_r);
    const Int type = Map::getSprite(Map::map[static_cast<std::size_t>(cell)]);
    if (placeLink) {
        if (type > 0) createLinkage(cell);
        Controls::leftMouseDown = false;
    } else if (holding_alt) {
        erase(mouse_c, mouse_r);
    } else if (holding_copy) {
        if (copiedSprite == 0 && type > 0) {
            copiedSprite = type;
            cellToUpdate = cell;
        }
    } else if (active_palette && active_palette->selection >= 0 &&
               active_palette->selection < static_cast<Int>(active_palette->entries.size())) {
        paint(mouse_c, mouse_r, active_palette->layer,
              active_palette->entries[static_cast<std::size_t>(active_palette->selection)]);
    }
}

void Editor::updateDialogPress() {
    if (!Controls::leftMouseDown) {
        dialogPressArmed = true;
        return;
    }
    if (!dialogPressArmed) return;
    dialogPressArmed = false;
    // A press beside the properties dialog (not on one of its rows) closes
    // it as OK does; when it lands on a toolbar button or a palette, now
    // uncovered, that one takes the press, so it is not lost.
    if (!propertiesMenu || topTextField()) return;
    const FloatRect panel = dialogPanel();
    if (Controls::mouseX >= panel.x && Controls::mouseX < panel.x + panel.width && Controls::mouseY >= panel.y &&
        Controls::mouseY < panel.y + panel.height)
        return;
    closeProperties();
    if (auto button = Menu::mouseOverButton()) button->select(true);
}

void Editor::closeTopDialog() {
    if (Menu::numLayers <= 0) return;
    if (propertiesMenu) closeProperties();
    else closeLayer();
}

bool Editor::keyDown(Int keyCode) {
    if (Menu::inputText) {
        if (keyCode == KeyCodes::ESCAPE) escapeUsed = true;
        // A name typed into the save dialog is saved by its Enter.
        auto field = topTextField();
        if (field && field->label == TYPED_NAME_LABEL && keyCode == KeyCodes::ENTER) {
            Menu::inputText = false;
            const std::string name = field->string;
            nameMap(name);
            if (mapName == name) saveFromDialog();
            return true;
        }
        Menu::keyDown(keyCode);
        return true;
    }
    App::keyDown(keyCode);
    if (Menu::numLayers > 0) {
        if (keyCode == KeyCodes::ESCAPE) {
            closeTopDialog();
            escapeUsed = true;
            return true;
        }
        if (saveDialogOnTop() && keyCode == KeyCodes::ENTER) {
            saveFromDialog();
            return true;
        }
        if (saveDialogOnTop() && startsName(keyCode)) {
            typeMapName(keyCode);
            return true;
        }
    }
    switch (keyCode) {
        case KeyCodes::SHIFT: holding_ctrl = true; return true;
        case KeyCodes::ALT: holding_alt = true; return true;
        case KEY_C: holding_copy = true; return true;
        case KEY_X: showPerspective = !showPerspective; return true;
        case KEY_Z: placeBackgroundTiles = true; return true;
        case KeyCodes::ESCAPE:
        case KEY_F6:
        case KEY_F7: return true;
        default: return false;
    }
}

bool Editor::keyUp(Int keyCode) {
    if (Menu::inputText) return true;
    // The release of an Esc that closed a dialog or a text field does nothing
    // more.
    if (keyCode == KeyCodes::ESCAPE && escapeUsed) {
        escapeUsed = false;
        return true;
    }
    if (keyCode == KeyCodes::ESCAPE && placeLink) {
        placeLink = false;
        return true;
    }
    App::keyUp(keyCode);
    switch (keyCode) {
        case KeyCodes::SHIFT: holding_ctrl = false; return true;
        case KeyCodes::ALT: holding_alt = false; return true;
        case KEY_C: holding_copy = false; return true;
        case KEY_X: return true;
        case KEY_Z: placeBackgroundTiles = false; return true;
        case KeyCodes::ESCAPE: return true;
        case KEY_F6:
            // A play-test of the Treevale shop; a level that cannot be read
            // leaves the map as it was and starts nothing.
            if (!Levels::load(902)) {
                TRACE("No play-test: " + Levels::lastError);
                return true;
            }
            initUndo();
            mapName = "pirate";
            Map::backupMap();
            Transition::start(Transition::screen<Game>());
            return true;
        case KEY_F7: {
            auto text = Assets::getText(TESTING_MAP);
            if (!text) {
                TRACE(std::string("The test level \"") + TESTING_MAP + "\" cannot be read");
                return true;
            }
            if (loadLevelText(*text, "testingmap")) Map::backupMap();
            return true;
        }
        default: return false;
    }
}

Int Editor::intParam(const Params& params, std::size_t index, Int absent) {
    if (params.size() <= index) return absent;
    if (const Int* value = std::any_cast<Int>(&params[index])) return *value;
    if (const std::string* text = std::any_cast<std::string>(&params[index]))
        return parseLeadingInt(*text).value_or(absent);
    return absent;
}

std::string Editor::textParam(const Params& params, std::size_t index) {
    if (params.size() <= index) return "";
    if (const std::string* text = std::any_cast<std::string>(&params[index])) return *text;
    if (const Int* value = std::any_cast<Int>(&params[index])) return std::to_string(*value);
    return "";
}

void Editor::play() {
    Map::backupMap();
    Transition::start(Transition::screen<Game>());
}

void Editor::exit() {
    Game::inEditor = false;
    Menu::allowCursorMovement = true;
    Transition::start(Transition::screen<Title>());
}
