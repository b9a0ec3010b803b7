// Editor: the path table of the map's path nodes, written to the user's
// data folder for a level's path finder to name in its "Paths" property.
#include "editor/Editor.h"
#include "enemies/PathFinder.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "ui/Notice.h"

void Editor::savePaths() {
    // Every ordered pair of nodes, each from its own route search; the nodes
    // carry their cells' properties, so named nodes keep their names.
    const std::string table = PathFinder::writeLevelGraph();
    std::size_t from = 0;
    while (from < table.size()) {
        const std::size_t end = table.find('|', from);
        const std::size_t colon = table.find(':', from);
        if (colon != std::string::npos && (end == std::string::npos || colon < end))
            TRACE(table.substr(from, colon + 1 - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    if (Files::writeUserText(PATHS_FILE, table)) return;
    TRACE(std::string("Editor: \"") + PATHS_FILE + "\" could not be written");
    Notice::show("The path table could not be saved: " + Files::lastWriteError() + ".");
}
