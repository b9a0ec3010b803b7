// Editor: the open list, loading a level, the save flow and its overwrite
// question. Levels are listed from the "levels" folders of the user's data
// folder and of the shipped assets; the user's copy of a level wins, and
// saves go only to the user's data folder, as plain one-line level text.
#include <algorithm>

#include "app/Controls.h"
#include "app/Main.h"
#include "editor/Editor.h"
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

void cancelButton(Int y) {
    Menu::addButton(-1, [](const Editor::Params&) { Editor::closeLayer(); }, {}, Main::STAGE_HCENTRE, y, Gfx::CENTRED,
                    "Cancel", 0, 0);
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
    cancelButton(y + DIALOG_ROW);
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
    cancelButton(y + DIALOG_ROW);
}

void Editor::loadMap(const Params& params) {
    Menu::closeLayer(true);
    const std::string entry = textParam(params, 0);
    auto text = readLevel(currentPath + entry);
    if (!text) {
        TRACE("Editor: level \"" + LEVELS + currentPath + entry + "\" cannot be read");
        return;
    }
    loadLevelText(*text, shownName(entry));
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
    cancelButton(y + DIALOG_ROW);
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
    Menu::addButton(-1, [](const Params&) { renameMap(); }, {}, x, SAVE_DIALOG_TOP, Gfx::CENTRED,
                    "Name: '" + mapName + "'", 0, 5, "map name");
    Menu::addButton(-1, [](const Params& p) { checkIfMapExists(p); }, {level}, x, SAVE_DIALOG_TOP + DIALOG_ROW,
                    Gfx::CENTRED, "Save", 0, 10);
    Menu::addButton(-1, [](const Params&) { closeLayer(); }, {}, x, SAVE_DIALOG_TOP + 2 * DIALOG_ROW, Gfx::CENTRED,
                    "Cancel", 0, 15);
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
    if (auto button = Menu::getButton("map name")) button->string = "Name: '" + name + "'";
    mapName = name;
}

void Editor::checkIfMapExists(const Params& params) {
    const std::string path = levelPath();
    if (!Files::exists(Files::userRoot() + path) && !Files::exists(path)) {
        saveMap(params);
        return;
    }
    Menu::addLayer();
    Menu::addButton(-1, [](const Params& p) { saveMap(p); }, params, Main::STAGE_HCENTRE, SAVE_DIALOG_TOP,
                    Gfx::CENTRED, "Yes, Overwrite", 0, 5);
    Menu::addButton(-1, [](const Params&) { closeLayer(); }, {}, Main::STAGE_HCENTRE, SAVE_DIALOG_TOP + DIALOG_ROW,
                    Gfx::CENTRED, "Cancel", 0, 10);
}

void Editor::saveMap(const Params& params) {
    // Written through a temporary file renamed over the old one: a failed
    // write keeps the old file and the dialog, which says so.
    if (!Files::writeUserText(levelPath(), textParam(params, 0))) {
        TRACE("Editor: \"" + levelPath() + "\" could not be written");
        Notice::show("The level could not be saved: " + Files::lastWriteError() + ".");
        if (Menu::getButton("save failed")) return;
        Menu::addButton(-1, nullptr, {}, Main::STAGE_HCENTRE, SAVE_DIALOG_TOP - DIALOG_ROW, Gfx::CENTRED,
                        "Save failed", 0, 0, "save failed");
        return;
    }
    for (int layer = 0; layer < 3; ++layer) Menu::closeLayer(true);
}
