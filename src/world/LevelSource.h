#pragma once

#include <string>

// The readable source of a level, from which tools/assetgen writes the
// one-line level file in the form the editor saves (an entry for each placed
// object whose properties differ from its type's defaults, properties and
// links in the order Map keeps them).
//
// A source is a text of lines; "//" starts a comment (the level format
// forbids "/" in every value, so it never clashes with content):
//
//   town 0                    1 for a top-down place
//   place 0                   the place id
//   scenery 1                 the scenery set
//   locks 0 200 0 2880        top, bottom, left, right; -1 for none
//   legend
//   .  empty
//   a  tile 26                a cell: tile, object, overlay and flag bytes,
//   @  object 1 flag 2        any of them, or one raw cell value
//      Y offset = 3           indented: a property of every cell of the code
//   grid
//   a..@...a                  one line per row; spaces are ignored, every
//   aaaaaaaa                  code has the length of the legend's codes
//   links
//   S -> D1 12,4              from a cell to cells: a code that occurs once
//                             in the grid, or "column,row"
//
// Properties given in the legend are laid over the object type's defaults,
// as the editor does when it places an object.
class LevelSource {
public:
    // The level text of a source. Leaves Map holding the level (the editor's
    // writer makes the text). On a fault returns "" and sets `error` to a
    // message naming the line.
    static std::string toLevelText(const std::string& source, std::string& error);
};
