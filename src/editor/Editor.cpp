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

namespace {

constexpr Int KEY_C = 'C';
constexpr Int KEY_X = 'X';
constexpr Int KEY_Z = 'Z';
constexpr Int KEY_F6 = KeyCodes::F1 + 5;
constexpr Int KEY_F7 = KeyCodes::F1 + 6;
constexpr Int FAST_CAMERA = 60;
constexpr Int SLOW_CAMERA = 10;
constexpr Float CAMERA_EASING = 0.2;

// The stage's right-button release reaches the editor only while it is the
// current screen: the listener stays registered after the editor is left.
void stageRightMouseUp() {
    if (std::dynamic_pointer_cast<Editor>(Main::app)) Editor::rightMouseUp();
}

// A toolbar button's operation without its parameter.
Button::Callback plain(void (*operation)()) {
    return [operation](const Button::Params&) { operation(); };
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
    auto image = [](const char* name) { return Tilesheets::menu ? Tilesheets::menu->getIndex(name) : -1; };
    Int x = 0;
    // Several buttons share an image; those that would look like another
    // button carry a short caption over their image's lower half.
    auto add = [&](const char* name, Button::Callback callback, Button::Params params, Int y,
                   const std::string& caption = "", const std::string& label = "", Int effect = -1, Int delay = 0) {
        Menu::addButton(image(name), std::move(callback), std::move(params), x, y, Gfx::TOP_LEFT, caption, effect,
                        delay, label);
        x += Menu::prevButtonWidth;
    };
    auto shift = [](const Params& params) { shiftMap(params); };
    auto lock = [](const Params& params) { lockScreen(params); };
    auto layer = [](Int n) { return [n](const Params&) { changeSpriteLayer(n); }; };

    add("icon_new", plain(&setupMap), {}, 0);
    add("icon_load", plain(&open), {}, 0);
    add("icon_save", plain(&save), {}, 0);
    add("icon_options", plain(&editSettings), {}, 0);
    add("icon_play", plain(&play), {}, 0);
    add("icon_exit", plain(&exit), {}, 0);
    add("icon_exit", plain(&placeTileDecorations), {}, 0, "*");
    add("icon_play", plain(&undo), {}, 0, "<-", "undoBtn", 3, 10);
    add("icon_options", plain(&savePaths), {}, 0, "P", "undoBtn", 3, 10);
    // Row B carries on where row A ended.
    add("shift_up", shift, {Int{0}}, 80, "", "shift_up");
    add("shift_down", shift, {Int{1}}, 80, "", "shift_down");
    add("shift_left", shift, {Int{2}}, 80, "", "shift_left");
    add("shift_right", shift, {Int{3}}, 80, "", "shift_right");
    x = 0;
    for (Int n = 1; n <= 4; ++n) add("icon_new", layer(n), {n}, 75, "L" + std::to_string(n));
    x = 50;
    add("icon_lock_left", lock, {Int{2}}, 150);
    add("icon_lock_right", lock, {Int{3}}, 150);
    add("icon_lock_top", lock, {Int{0}}, 150);
    add("icon_lock_down", lock, {Int{1}}, 150);

    auto undoButton = Menu::getButton("undoBtn");
    if (undoButton) undoButton->alpha = undoList.empty() ? 0.5 : 1;
    Menu::cursorPos = -1;
}

void Editor::update() {
    if (Tilesheets::bmp) Tilesheets::fadeOutLoadingScreen();
    Menu::update();
    if (!Map::map.empty() && Menu::numLayers == 0) updateMapEditing();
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

    // Truncated toward zero: within one cell left of or above the map the
    // mouse still counts as column or row 0.
    mouse_c = toInt((Map::cameraLeft + Controls::mouseX) / Map::TILE_SIZE);
    mouse_r = toInt((Map::cameraTop + Controls::mouseY) / Map::TILE_SIZE);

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

bool Editor::keyDown(Int keyCode) {
    if (Menu::inputText) {
        Menu::keyDown(keyCode);
        return true;
    }
    App::keyDown(keyCode);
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
