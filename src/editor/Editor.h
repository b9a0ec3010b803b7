#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "platform/Geometry.h"
#include "ui/Button.h"
#include "world/Map.h"

class Palette;

// The level editor screen. Nearly all of its state is static, so it outlives
// the screen object: a play-test replaces the editor with the level screen
// and F5 there brings back the same map, history and palettes.
//
// The screen's frame (camera, the cell under the mouse, which tool the left
// button uses, dropping a moved object) and keys are Editor.cpp; the tools
// EditorTools.cpp; undo EditorUndo.cpp; the palette set EditorPalettes.cpp;
// the properties dialog and links EditorProperties.cpp; the level settings
// and screen locks EditorSettings.cpp; drawing EditorDraw.cpp; level files
// EditorFiles.cpp; the path-table export EditorPaths.cpp. Every operation is
// static; menu callbacks hand their button's parameter list.
class Editor : public App {
public:
    using Params = Button::Params;
    using PropertyTable = std::map<Int, std::shared_ptr<Map::Properties>>;
    using LinkageTable = std::map<Int, std::vector<Int>>;

    // Snapshots the history keeps.
    static constexpr std::size_t UNDO_LIMIT = 15;
    // The grid a new map gets.
    static constexpr Int NEW_MAP_SIDE = 100;
    // The camera stops with this much of the map left on the screen.
    static constexpr Int CAMERA_MARGIN = 320;
    // Where saved levels and the path table go in the user's data folder.
    static constexpr const char* PATHS_FILE = "scripts/paths/newpaths.xml";
    static constexpr const char* TESTING_MAP = "levels/1-1/testingmap.map";
    // Table slots 0 to this hold one template object per type.
    static constexpr Int LAST_TEMPLATE = 255;
    // Labels of the save dialog's name row, its Save row, and the field a
    // name typed into the dialog goes to.
    static constexpr const char* MAP_NAME_LABEL = "map name";
    static constexpr const char* SAVE_LABEL = "save level";
    static constexpr const char* TYPED_NAME_LABEL = "typed name";

    Editor();

    // Set on every frame in which the left button is up; the first frame of
    // the next press clears it and takes an undo snapshot.
    bool addUndoOnRelease = false;
    // The same edge for a press while a dialog is open, set on every such
    // frame with the button up: the first frame of a press outside the
    // properties dialog closes it, a press held since before it opened
    // does not.
    bool dialogPressArmed = false;
    // The Esc held down was used by a dialog or a text field: its release
    // does nothing more.
    bool escapeUsed = false;

    // ---- screen state (Editor.cpp)
    static bool firtTime;
    static Int mouse_c;
    static Int mouse_r;
    // Shift held: fast camera.
    static bool holding_ctrl;
    // Alt held: the left button erases.
    static bool holding_alt;
    // C held: the left button picks up an object to move it.
    static bool holding_copy;
    // Z held: tile painting and erasing use the overlay byte.
    static bool placeBackgroundTiles;
    // Depth-layer objects are drawn with their parallax shift (X toggles).
    static bool showPerspective;
    static bool placeLink;
    static Int copiedSprite;
    static Int cellToUpdate;
    static std::shared_ptr<Palette> active_palette;
    static bool propertiesMenu;
    static std::string mapName;

    // ---- tools (EditorTools.cpp): the depth layer of new scenery, 1 to 4.
    static Int layerToPlace;

    // ---- undo (EditorUndo.cpp): three parallel lists, newest last.
    static std::vector<std::vector<Int>> undoList;
    static std::vector<PropertyTable> undospritePropertiesList;
    static std::vector<LinkageTable> undospriteLinkagesList;

    // ---- palettes (EditorPalettes.cpp)
    static std::vector<std::shared_ptr<Palette>> palette;
    static std::shared_ptr<Palette> palette_tiles;
    static std::shared_ptr<Palette> palette_sprites;
    static std::shared_ptr<Palette> palette_decorations;
    static std::vector<Int> _sprites;

    // ---- properties dialog (EditorProperties.cpp)
    static std::string propertyToUpdate;

    // ---- level files (EditorFiles.cpp): "" or a folder name and "/".
    static std::string currentPath;

    // ---- the toolbar's tooltips (Editor.cpp): each button with its text.
    static std::vector<std::pair<std::weak_ptr<Button>, std::string>> toolTips;

    // ---- the screen
    void start() override;
    void update() override;
    // The screen is left: the templates leave the object table.
    void clear() override;
    void draw() override;
    bool keyDown(Int keyCode) override;
    bool keyUp(Int keyCode) override;
    // Builds the screen once the level's graphics are ready.
    virtual void prerenderingComplete();

    // One template object per type 0 to 255 in the object table's slots.
    static void loadSprites();
    static void addButtons();
    static void play();
    static void exit();
    // The tooltip of the toolbar button under the pointer; "" when it is over
    // none or a dialog is open.
    static std::string hoveredToolTip();
    // Esc: the dialog on top closes as its Cancel or OK would.
    static void closeTopDialog();
    // The panel drawn behind the dialog on top: the area of its rows with a
    // margin, in stage pixels; empty with no dialog open.
    static FloatRect dialogPanel();

    // ---- tools
    static void paint(Int column, Int row, Int layer, Int value);
    static void erase(Int column, Int row);
    // params[0]: 0 up, 1 down, 2 left, 3 right.
    static void shiftMap(const Params& params);
    static void placeTileDecorations();
    static void changeSpriteLayer(Int layer);
    // The drop of an object picked up with C, at the cell under the mouse.
    static void dropCopiedSprite();

    // ---- undo
    static void initUndo();
    static void addUndo();
    static void undo();

    // ---- palettes
    static void addPalettes();
    static void setSceneryPalette(const Params& params, bool close = true);
    // The templates and the object palettes looked up again, after a pack
    // their frames come from was rebuilt.
    static void refreshTemplates();
    static void changeSceneryPalette();
    // The scenery set numbers whose folder exists, ascending.
    static std::vector<Int> scenerySets();

    // ---- properties and links
    static void rightMouseUp();
    static void booleanOption(const Params& params);
    static void inputOption(const Params& params);
    static void updateInputOption(const std::string& text);
    static void selectFlag(const Params& params);
    static void closeProperties();
    static void startLinkage();
    static void createLinkage(Int target);
    // A property value the level file can carry.
    static bool validValue(const std::string& text);

    // ---- settings and locks
    static void editSettings();
    static void toggleTown();
    static void togglePlace();
    static void closeLayer();
    static void changePlace(const Params& params);
    static void lockScreen(const Params& params);
    static void setupMap();

    // ---- level files
    static void open();
    static void openDirectory(const Params& params);
    static void loadMap(const Params& params);
    static void save();
    static void setSaveDirectory(const Params& params);
    static void doSave();
    static void renameMap();
    static void nameMap(const std::string& name);
    static void checkIfMapExists(const Params& params);
    static void saveMap(const Params& params);
    // A key typed in the save dialog starts a new name with that key; Enter
    // there names the level and saves it.
    static void typeMapName(Int keyCode);
    // The save dialog's Save, as if pressed.
    static void saveFromDialog();
    // Why the game would refuse to read this level text back (its size, or
    // what the reader finds wrong), for the player; "" when it would read it.
    static std::string levelProblem(const std::string& level);
    // The entries of a folder below "levels" ("" for the top), joined from
    // the user's data folder and the shipped assets, sorted, each once.
    static std::vector<std::string> levelEntries(const std::string& folder);
    // Whether "levels/" + path is a folder in either place.
    static bool levelFolder(const std::string& path);
    // The text of "levels/" + path: the user's copy first.
    static std::optional<std::string> readLevel(const std::string& path);
    // Takes the folder and name of a level file ("levels/Towns/Treevale.map")
    // as the ones a save writes to; a path outside the level folders changes
    // nothing.
    static void nameAfterFile(const std::string& file);
    // A level name the file system and the level text can carry.
    static bool validName(const std::string& name);
    // Why a name cannot name a level, for the player; "" for a good name.
    static std::string nameProblem(const std::string& name);
    // Reads level text into the map; false (map, name and history kept)
    // when it cannot be parsed.
    static bool loadLevelText(const std::string& text, const std::string& name);

    // ---- the path table
    static void savePaths();

    // A button parameter as a number (a number, or text starting with one)
    // or as text; `absent` when missing or of another kind.
    static Int intParam(const Params& params, std::size_t index, Int absent = 0);
    static std::string textParam(const Params& params, std::size_t index);

private:
    // The frame's map editing under the mouse, only with no dialog open.
    void updateMapEditing();
    // The frame's handling of a press while a dialog is open.
    void updateDialogPress();
};
