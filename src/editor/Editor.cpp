#include "editor/Editor.h"

bool Editor::placeBackgroundTiles = false;
bool Editor::showPerspective = false;
