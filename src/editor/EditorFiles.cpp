// Editor: the open list, loading a level, the save flow and its overwrite
// question. Levels are listed from the "levels" folders of the user's data
// folder and of the shipped assets; the user's copy of a level wins, and
// saves go only to the user's data folder, as plain one-line level text.
#include <algorithm>
#include <cstdio>

#include "app/Controls.h"
#include "app/Main.h"
#include "editor/Editor.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "ui/InputTextButton.h"
#include "ui/Menu.h"
#include "ui/Notice.h"
#include "world/Levels.h"
#include "world/Map.h"

std::string Editor::currentPath;

namespace {

const std::string LEVELS = "levels/";
constexpr Int LIST_TOP = 10;
constexpr Int SAVE_DIALOG_TOP = 430;
constexpr Int DIALOG_ROW = 30;
constexpr Int NAME_FIELD_Y = 400;

// A list entry's text: the file name without its last four characters.
std::string shownName(const std::string& entry) { return entry.substr(0, entry.size() >= 4 ? entry.size() - 4 : 0); }

// The distance between two dialog rows: 30 pixels, or the height of a text
// row's click area when the font makes it taller, so no row's area reaches
// into the next one's.
Int dialogRow() { return std::max(DIALOG_ROW, Menu::normalFont ? Menu::normalFont->height >> 1 : 0); }

// A list's Cancel, a row below the list's last row `y`, clear of its click
// area.
void cancelButton(Int y) {
    Menu::addButton(-1, [](const Editor::Params&) { Editor::closeLayer(); }, {}, Main::STAGE_HCENTRE,
                    y + std::max(DIALOG_ROW, Menu::prevButtonHeight), Gfx::CENTRED, "Cancel", 0, 0);
}

// A save refused or failed: the player is told why, and the dialog says it
// was not saved.
void showNotSaved(const std::string& why) {
    Notice::show(why);
    if (Menu::getButton("save failed")) return;
    Menu::addButton(-1, nullptr, {}, Main::STAGE_HCENTRE, SAVE_DIALOG_TOP - dialogRow(), Gfx::CENTRED, "Save failed",
                    0, 0, "save failed");
}

std::string mebibytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string levelPath() { return LEVELS + Editor::currentPath + Editor::mapName + ".map"; }

}  // namespace

std::vector<std::string> Editor::levelEntries(const std::string& folder) {
    std::vector<std::string> entries = Files::listFolder(Files::userRoot() + LEVELS + folder);
    for (auto& entry : Files::listFolder(LEVELS + folder)) entries.push_back(entry);
    // Hidden names are no levels: among them the temporary files of a save
    // that was cut short.
    std::erase_if(entries, [](const std::string& entry) { return entry.starts_with("."); });
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

bool Editor::levelFolder(const std::string& path) {
    return Files::isFolder(Files::userRoot() + LEVELS + path) || Files::isFolder(LEVELS + path);
}

std::optional<std::string> Editor::readLevel(const std::string& path) {
    if (auto user = Assets::readUserFile(LEVELS + path)) return user;
    return Files::readText(LEVELS + path);
}

void Editor::nameAfterFile(const std::string& file) {
    const std::string extension = ".map";
    if (file.rfind(LEVELS, 0) != 0 || file.size() <= LEVELS.size() + extension.size() ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
        return;
    const std::string inside = file.substr(LEVELS.size(), file.size() - LEVELS.size() - extension.size());
    const auto slash = inside.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : inside.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? inside : inside.substr(slash + 1);
    if (!validName(name)) return;
    currentPath = folder;
    mapName = name;
}

std::string Editor::nameProblem(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/|^,\\") != std::string::npos) {
        return "A level name cannot be empty, \".\" or \"..\", or hold / \\ | ^ or a comma.";
    }
    // The file is the name and ".map".
    const std::size_t longest = Files::MAX_NAME_LENGTH - 4;
    if (name.size() > longest) {
        return "That name is too long for a file: at most " + std::to_string(longest) + " characters.";
    }
    return "";
}

bool Editor::validName(const std::string& name) { return nameProblem(name).empty(); }

bool Editor::loadLevelText(const std::string& text, const std::string& name) {
    // The scenery set and the templates follow the level once its place's
    // packs are ready: at once when the place stays, frames later otherwise.
    if (!Levels::load(-1, text, [] { setSceneryPalette({Map::sceneryPalette}, false); })) {
        TRACE("Editor: level \"" + name + "\" not loaded: " + Levels::lastError);
        return false;
    }
    mapName = name;
    initUndo();
    return true;
}

void Editor::open() {
    Controls::leftMouseDown = false;
    const auto entries = levelEntries("");
    Menu::addLayer();
    currentPath = "";
    Int y = LIST_TOP;
    Int i = 0;
    for (const auto& entry : entries) {
        y += Menu::prevButtonHeight;
        if (levelFolder(entry)) {
            Menu::addButton(-1, [](const Params& p) { openDirectory(p); }, {entry}, Main::STAGE_HCENTRE, y,
                            Gfx::CENTRED, "[ " + entry + " ]", -1, 5 * i);
        } else {
            Menu::addButton(-1, [](const Params& p) { loadMap(p); }, {entry}, Main::STAGE_HCENTRE, y, Gfx::CENTRED,
                            shownName(entry), -1, 5 * i);
        }
        ++i;
    }
    cancelButton(y);
}

void Editor::openDirectory(const Params& params) {
    const std::string folder = textParam(params, 0);
    const auto entries = levelEntries(folder + "/");
    Menu::closeLayer(true);
    Menu::addLayer();
    currentPath = folder + "/";
    Int y = LIST_TOP;
    Int i = 0;
    for (const auto& entry : entries) {
        // Levels lie one folder deep; a folder further down is not a level.
        if (levelFolder(currentPath + entry)) continue;
        y += Menu::prevButtonHeight;
        Menu::addButton(-1, [](const Params& p) { loadMap(p); }, {entry}, Main::STAGE_HCENTRE, y, Gfx::CENTRED,
                        shownName(entry), 0, 5 * i);
        ++i;
    }
    cancelButton(y);
}

void Editor::loadMap(const Params& params) {
    Menu::closeLayer(true);
    const std::string entry = textParam(params, 0);
    auto text = readLevel(currentPath + entry);
    if (!text) {
        TRACE("Editor: level \"" + LEVELS + currentPath + entry + "\" cannot be read");
        Notice::show("The level \"" + shownName(entry) + "\" cannot be read.");
        return;
    }
    if (!loadLevelText(*text, shownName(entry))) Notice::show("The level \"" + shownName(entry) + "\" is damaged.");
}

void Editor::save() {
    const auto entries = levelEntries("");
    Menu::addLayer();
    Int y = LIST_TOP;
    Int i = 0;
    for (const auto& entry : entries) {
        if (levelFolder(entry)) {
            y += Menu::prevButtonHeight;
            Menu::addButton(-1, [](const Params& p) { setSaveDirectory(p); }, {entry}, Main::STAGE_HCENTRE, y,
                            Gfx::CENTRED, "[ " + entry + " ]", 0, 5 * i);
        }
        ++i;
    }
    cancelButton(y);
}

void Editor::setSaveDirectory(const Params& params) {
    currentPath = textParam(params, 0) + "/";
    doSave();
}

void Editor::doSave() {
    Controls::leftMouseDown = false;
    if (Map::map.empty()) return;
    const std::string level = Levels::write();
    Menu::addLayer();
    const Int x = Main::STAGE_HCENTRE;
    const Int row = dialogRow();
    Menu::addButton(-1, [](const Params&) { renameMap(); }, {}, x, SAVE_DIALOG_TOP, Gfx::CENTRED,
                    "Name: '" + mapName + "'", 0, 5, MAP_NAME_LABEL);
    Menu::addButton(-1, [](const Params& p) { checkIfMapExists(p); }, {level}, x, SAVE_DIALOG_TOP + row,
                    Gfx::CENTRED, "Save", 0, 10, SAVE_LABEL);
    Menu::addButton(-1, [](const Params&) { closeLayer(); }, {}, x, SAVE_DIALOG_TOP + 2 * row, Gfx::CENTRED,
                    "Cancel", 0, 15);
    // What the keyboard does here (typeMapName, saveFromDialog).
    Menu::addButton(-1, nullptr, {}, x, SAVE_DIALOG_TOP + 3 * row + row / 2, Gfx::CENTRED, "Type a name, Enter saves",
                    0, 20);
}

void Editor::typeMapName(Int keyCode) {
    Menu::addLayer();
    // The proposed name goes at the first key, which starts the new one.
    auto field = Menu::addInputTextButton([](const std::string& name) { nameMap(name); }, Main::STAGE_HCENTRE,
                                          NAME_FIELD_Y, Gfx::CENTRED, mapName, Menu::normalFont, -1, 0,
                                          TYPED_NAME_LABEL, false, false, true, true);
    field->keyDown(keyCode);
}

void Editor::saveFromDialog() {
    auto save = Menu::getButton(SAVE_LABEL);
    if (save && save->layer == 0) save->select(false);
}

void Editor::renameMap() {
    Menu::addLayer();
    Menu::addInputTextButton([](const std::string& name) { nameMap(name); }, Main::STAGE_HCENTRE, NAME_FIELD_Y,
                             Gfx::CENTRED, mapName, Menu::normalFont, -1, 0, "label");
}

void Editor::nameMap(const std::string& name) {
    Menu::closeLayer(true);
    // The name becomes a file name and travels in the level text.
    if (const std::string problem = nameProblem(name); !problem.empty()) {
        TRACE("Editor: \"" + name + "\" cannot name a level");
        Notice::show(problem);
        return;
    }
    if (auto button = Menu::getButton(MAP_NAME_LABEL)) button->string = "Name: '" + name + "'";
    mapName = name;
}

std::string Editor::levelProblem(const std::string& level) {
    if (level.size() > Files::LARGE_USER_FILE) {
        return "Not saved: the level is " + mebibytes(level.size()) + ", more than the " +
               mebibytes(Files::LARGE_USER_FILE) + " the game reads.";
    }
    if (const std::string error = Levels::check(level); !error.empty()) return "Not saved: " + error + ".";
    return "";
}

void Editor::checkIfMapExists(const Params& params) {
    // Nothing the game would refuse to read is written, nor asked about.
    if (const std::string problem = levelProblem(textParam(params, 0)); !problem.empty()) {
        TRACE("Editor: \"" + levelPath() + "\" not written. " + problem);
        showNotSaved(problem);
        return;
    }
    const std::string path = levelPath();
    if (!Files::exists(Files::userRoot() + path) && !Files::exists(path)) {
        saveMap(params);
        return;
    }
    Menu::addLayer();
    Menu::addButton(-1, [](const Params& p) { saveMap(p); }, params, Main::STAGE_HCENTRE, SAVE_DIALOG_TOP,
                    Gfx::CENTRED, "Yes, Overwrite", 0, 5);
    Menu::addButton(-1, [](const Params&) { closeLayer(); }, {}, Main::STAGE_HCENTRE, SAVE_DIALOG_TOP + dialogRow(),
                    Gfx::CENTRED, "Cancel", 0, 10);
}

void Editor::saveMap(const Params& params) {
    const std::string level = textParam(params, 0);
    if (const std::string problem = levelProblem(level); !problem.empty()) {
        TRACE("Editor: \"" + levelPath() + "\" not written. " + problem);
        showNotSaved(problem);
        return;
    }
    // Written through a temporary file renamed over the old one: a failed
    // write keeps the old file and the dialog, which says so.
    if (!Files::writeUserText(levelPath(), level)) {
        TRACE("Editor: \"" + levelPath() + "\" could not be written");
        showNotSaved("The level could not be saved: " + Files::lastWriteError() + ".");
        return;
    }
    for (int layer = 0; layer < 3; ++layer) Menu::closeLayer(true);
}
