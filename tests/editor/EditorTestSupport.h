#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "platform/Files.h"
#include "support/TempFolder.h"
#include "ui/InputTextButton.h"
#include "ui/Menu.h"
#include "ui/Transition.h"
#include "world/WorldTestSupport.h"

// Object types the editor tests place.
constexpr Int ENTRANCE = 1;   // flags 2 and 1; "Start camera on me[b]" and "Y offset"
constexpr Int COIN = 5;       // no flags; "visible[b]"; centred image "coin0001"
constexpr Int SCENERY = 100;  // a scenery id

// The editor's statics as at program start, over a fresh 20 by 10 grid, with
// recording game, scenery and menu packs (the menu pack knows the toolbar
// and dialog images, 60 by 60 pixels each), the user's data folder in a
// temporary folder, the mouse released and the menu empty.
class EditorTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> scenery = std::make_shared<RecordingPack>();
    std::shared_ptr<RecordingPack> menu = std::make_shared<RecordingPack>();
    std::shared_ptr<RecordingPack> endoflevel = std::make_shared<RecordingPack>();
    TempFolder user;
    std::string previousUserRoot;

    static constexpr Int LINE = 40;
    static constexpr Int FLAGS = 50;

    void SetUp() override {
        WorldTest::SetUp();
        previousUserRoot = Files::userRoot();
        Files::setUserRoot(user.path());
        const char* images[] = {"icon_new",       "icon_load",       "icon_save",     "icon_options",   "icon_play",
                                "icon_exit",      "shift_up",        "shift_down",    "shift_left",     "shift_right",
                                "icon_lock_left", "icon_lock_right", "icon_lock_top", "icon_lock_down", "arrow_up",
                                "arrow_down"};
        Int index = 0;
        for (const char* name : images) menu->addImage(name, index++, 60, 60);
        menu->addImage("line", LINE, 100, 6);
        menu->addImage("flags", FLAGS, 40, 40);
        Tilesheets::menu = menu;
        Menu::tileSheet = menu;
        Menu::normalFont = nullptr;
        Tilesheets::scenery = scenery;
        Tilesheets::endoflevel = endoflevel;
        pack->addImage("palette_cursor", 900, 64, 64);
        Tilesheets::IMAGE_TILE_DIVIDER = 800;
        Tilesheets::IMAGE_FIRST_TILE = 0;
        Menu::reset();
        Menu::inputText = false;
        Controls::leftMouseDown = false;
        Controls::mouseX = Controls::mouseY = 0;
        Transition::dir = Transition::NONE;
        Transition::nextApp = nullptr;
        resetEditor();
    }

    void TearDown() override {
        resetEditor();
        Menu::reset();
        Menu::allowCursorMovement = true;
        Menu::inputText = false;
        Menu::tileSheet = nullptr;
        Tilesheets::menu = Tilesheets::scenery = Tilesheets::endoflevel = nullptr;
        Transition::dir = Transition::NONE;
        Transition::nextApp = nullptr;
        Controls::leftMouseDown = false;
        Game::inEditor = false;
        Main::app = nullptr;
        Files::setUserRoot(previousUserRoot);
        WorldTest::TearDown();
    }

    static void resetEditor() {
        Editor::firtTime = true;
        Editor::mouse_c = Editor::mouse_r = 0;
        Editor::holding_ctrl = Editor::holding_alt = Editor::holding_copy = false;
        Editor::placeBackgroundTiles = false;
        Editor::showPerspective = true;
        Editor::placeLink = false;
        Editor::copiedSprite = 0;
        Editor::cellToUpdate = 0;
        Editor::active_palette = nullptr;
        Editor::propertiesMenu = false;
        Editor::mapName = "untitled";
        Editor::layerToPlace = 3;
        Editor::undoList.clear();
        Editor::undospritePropertiesList.clear();
        Editor::undospriteLinkagesList.clear();
        Editor::palette.clear();
        Editor::palette_tiles = Editor::palette_sprites = Editor::palette_decorations = nullptr;
        Editor::propertyToUpdate.clear();
        Editor::currentPath.clear();
    }

    static Int cell(Int column, Int row) { return Map::getCell(column, row); }
    static Int value(Int column, Int row) { return Map::cellAt(column, row); }
    static Int typeAt(Int column, Int row) { return Map::getSprite(value(column, row)); }
    static Int flagAt(Int column, Int row) { return Map::getFlag(value(column, row)); }

    // The shown texts of the top layer's buttons, in order.
    static std::vector<std::string> topTexts() {
        std::vector<std::string> texts;
        for (const auto& b : Menu::buttons)
            if (b->layer == 0) texts.push_back(b->string);
        return texts;
    }
    static std::shared_ptr<Button> topButton(const std::string& text) {
        for (const auto& b : Menu::buttons)
            if (b->layer == 0 && b->string == text) return b;
        return nullptr;
    }
    // Presses the top-layer button showing the text.
    static void press(const std::string& text) {
        auto b = topButton(text);
        ASSERT_TRUE(b) << text;
        b->select(false);
    }
    // Types into the open text field and confirms it.
    static void type(const std::string& text) {
        ASSERT_FALSE(Menu::inputTextButtons.empty());
        auto field = Menu::inputTextButtons.back();
        field->string = text;
        field->select(false);
    }
};
