// Editor: the history of whole-map snapshots (cells, properties, links),
// one per press on the map, newest last.
#include "editor/Editor.h"
#include "ui/Menu.h"

std::vector<std::vector<Int>> Editor::undoList;
std::vector<Editor::PropertyTable> Editor::undospritePropertiesList;
std::vector<Editor::LinkageTable> Editor::undospriteLinkagesList;

namespace {

// The undo button shows whether there is anything to take back.
void dimUndoButton(bool dimmed) {
    if (auto button = Menu::getButton("undoBtn")) button->alpha = dimmed ? 0.5 : 1;
}

}  // namespace

void Editor::initUndo() {
    undoList.clear();
    undospritePropertiesList.clear();
    undospriteLinkagesList.clear();
    dimUndoButton(true);
}

void Editor::addUndo() {
    if (undoList.size() >= UNDO_LIMIT) {
        undoList.erase(undoList.begin());
        undospritePropertiesList.erase(undospritePropertiesList.begin());
        undospriteLinkagesList.erase(undospriteLinkagesList.begin());
    }
    undoList.push_back(Map::map);
    // Deep copies: later edits of a cell's properties must not reach into
    // the snapshot.
    PropertyTable properties;
    for (const auto& [cell, entry] : Map::spriteProperties)
        properties[cell] = std::make_shared<Map::Properties>(entry ? *entry : Map::Properties{});
    undospritePropertiesList.push_back(std::move(properties));
    undospriteLinkagesList.push_back(Map::spriteLinkages);
    dimUndoButton(false);
}

void Editor::undo() {
    if (undoList.empty()) return;
    // Every replacement of the grid empties the history; a snapshot of
    // another size would still not fit the grid's size fields.
    if (undoList.back().size() != Map::map.size()) {
        initUndo();
        return;
    }
    Map::map = std::move(undoList.back());
    Map::spriteProperties = std::move(undospritePropertiesList.back());
    Map::spriteLinkages = std::move(undospriteLinkagesList.back());
    undoList.pop_back();
    undospritePropertiesList.pop_back();
    undospriteLinkagesList.pop_back();
    if (undoList.empty()) dimUndoButton(true);
}
