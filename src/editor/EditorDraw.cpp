// Editor: one frame of drawing. Each pack is flushed in a fixed order, and
// what is flushed later covers what was flushed earlier: the background, the
// map's layers in their editor view, the placement preview, the link and
// screen-lock lines, the palettes, the cell's coordinates, the panel of an
// open dialog, the menu and the tooltip of the toolbar button under the
// pointer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Controls.h"
#include "app/Main.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "graphics/Background.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "ui/InputTextButton.h"
#include "ui/Menu.h"
#include "world/Flags.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

constexpr Float PREVIEW_ALPHA = 0.5;
constexpr Float PENDING_LINK_ALPHA = 0.6;
constexpr Int ALIGN_BOTTOM_CENTRE = 20;
// Divides a link's length in pixels to give the stretch of the "line" image: a link 250 pixels
// long is drawn at scale 2.5.
constexpr Float LINK_IMAGE_LENGTH = 100;
// The lock lines stretch the same "line" image but divide by 98, so they come out slightly longer
// for a given length than a link would.
constexpr Float LOCK_IMAGE_LENGTH = 98;
constexpr Float TOWN_TERRAIN_ALPHA = 0.6;
// An open dialog dims everything under it and stands on a panel.
constexpr Float BACKDROP_ALPHA = 0.5;
constexpr std::uint32_t PANEL_COLOUR = 0x3A2E4F;
constexpr std::uint32_t PANEL_BORDER_COLOUR = 0xE8DFC8;
constexpr Float PANEL_ALPHA = 0.95;
constexpr Float PANEL_MARGIN = 24;
constexpr Float PANEL_BORDER = 4;
// The tooltip stands below and right of the pointer, on a band of its own.
constexpr Float TIP_OFFSET_X = 24;
constexpr Float TIP_OFFSET_Y = 32;
constexpr Float TIP_PADDING = 10;
constexpr std::uint32_t TIP_COLOUR = 0x1E1830;
constexpr Float TIP_ALPHA = 0.9;

// A pack that is not loaded is skipped, so callers can flush without testing it first.
void flush(const std::shared_ptr<TexturePack>& pack) {
    if (pack) pack->drawTileData();
}

// Where an object's image goes over the cell under the mouse: its anchor
// offsets (bottom-anchored images) and centring offsets (centred ones).
struct Placement {
    Float x = 0;
    Float y = 0;
};

// Works in stage pixels from cells 80 pixels wide and high. With no offsets the result is the
// middle of the cell's bottom edge: column 5, row 2 with the camera at 100, 0 gives x = 400 - 100
// + 40 = 340 and y = 160 + 80 = 240. The object's own ho and vo are added last.
Placement placement(const GameObject& object, const TexturePack* pack, bool centring) {
    const Float px = Editor::mouse_c * 80.0 - Map::cameraLeft;
    const Float py = Editor::mouse_r * 80.0 - Map::cameraTop;
    Float ax = 0, ay = 0, cx = 0, cy = 0;
    if (object.imageBottom) {
        ax = -Gfx::alignX(object.alignment, object.frameWidth);
        ay = -Gfx::alignY(object.alignment, object.frameHeight);
    }
    // The image size comes from the pack, so without one a centred image gets no centring offsets.
    // object.image must already be an index into that same pack.
    if (centring && object.alignment == Gfx::CENTRED && pack) {
        cx = pack->getData(object.image, Flags::DATA_WIDTH) / 2;
        cy = pack->getData(object.image, Flags::DATA_HEIGHT) / 2 - 40;
    }
    return {px + cx + ax + 40 + object.ho, py + cy + ay + 80 + object.vo};
}

// Gives a borrowed pointer that the table still owns, or null for a type outside the table or an
// empty slot. Callers test it before drawing.
const GameObject* templateOf(Int type) {
    if (type < 0 || static_cast<std::size_t>(type) >= Sprites::sprite.size()) return nullptr;
    return Sprites::sprite[static_cast<std::size_t>(type)].get();
}

// Shows what a click would place, or the object being carried. Carrying is decided first and
// returns in every case, so a carried object stays visible under a dialog while a palette preview
// does not. Palette previews are only queued here and come out with a later flush of their pack in
// Editor::draw.
void drawPreview() {
    const auto& game = Tilesheets::game;
    if (Editor::holding_copy) {
        if (Editor::copiedSprite == 0 || !game) return;
        auto object = Sprites::getGameObjectByType(Editor::copiedSprite);
        if (!object) return;
        // Set before placement is called, because the centring offsets look up the picture's size
        // by this index.
        object->image = game->getIndex(object->fileName);
        const Placement at = placement(*object, game.get(), true);
        game->draw(object->editorFrame + object->image, at.x, at.y, object->alignment, false, 1);
        flush(game);
        return;
    }
    // Under a dialog a click places nothing, so nothing is shown as placed.
    if (Menu::numLayers > 0) return;
    if (Editor::holding_alt || Menu::mouseOverButton() || Editor::holding_ctrl || Editor::placeLink) return;
    const auto& palette = Editor::active_palette;
    if (!palette) return;
    const Int selection = palette->selection;
    // A selection outside the palette's entries, such as -1 or any index into an empty palette,
    // falls back to entry 0 instead of reading past the list.
    const Int entry = selection >= 0 && selection < static_cast<Int>(palette->entries.size())
                          ? palette->entries[static_cast<std::size_t>(selection)]
                          : 0;
    // The palette decides both the pack and the positioning: tiles sit at the cell's top left
    // corner, objects come from the game pack with centring offsets, and decorations come from the
    // scenery pack without them.
    switch (palette->palette_id) {
        case 0:
            if (Tilesheets::scenery)
                Tilesheets::scenery->draw(Tilesheets::IMAGE_FIRST_TILE + entry, Editor::mouse_c * 80.0 - Map::cameraLeft,
                                          Editor::mouse_r * 80.0 - Map::cameraTop, Gfx::TOP_LEFT, false,
                                          PREVIEW_ALPHA);
            break;
        case 1:
            if (const GameObject* object = templateOf(entry); object && game) {
                const Placement at = placement(*object, game.get(), true);
                game->draw(object->image, at.x, at.y, object->alignment, false, PREVIEW_ALPHA);
            }
            break;
        case 2:
            if (const GameObject* object = templateOf(entry); object && Tilesheets::scenery) {
                const Placement at = placement(*object, Tilesheets::scenery.get(), false);
                Tilesheets::scenery->draw(object->image, at.x, at.y, object->alignment, false, PREVIEW_ALPHA);
            }
            break;
        default: break;
    }
}

// The line from the centre of cell `from` toward the centre of cell `to`:
// its angle from the cells' columns and rows, its length from their corners.
struct Link {
    Float x = 0;
    Float y = 0;
    Float angle = 0;
    Float length = 0;
};

// Returns the middle of the line in stage pixels, with its angle and length. The half turn makes
// the angle point from the first cell to the second, so half the distance along it lands midway.
// For a level link to the right with d = 240, x is x1 - cameraLeft + 120 + 40, the 40 moving from
// the cell's corner to its centre.
Link link(Int from, Int to) {
    const Int c1 = Map::getColumnFromCell(from), r1 = Map::getRowFromCell(from);
    const Int c2 = Map::getColumnFromCell(to), r2 = Map::getRowFromCell(to);
    const Float x1 = Map::columnToX(c1), y1 = Map::rowToY(r1);
    const Float d = Utils::distanceBetweenPoints(x1, y1, Map::columnToX(c2), Map::rowToY(r2));
    const Float a = Utils::angleBetweenPoints(c1, r1, c2, r2) + Utils::DEGREES_180;
    return {x1 - Map::cameraLeft + std::cos(a) * d * 0.5 + 40, y1 - Map::cameraTop + std::sin(a) * d * 0.5 + 40, a, d};
}

void drawLinks() {
    const auto& menu = Tilesheets::menu;
    if (!menu || Map::map.empty()) return;
    const Int line = menu->getIndex("line");
    // While a link is being placed, only the pending line to the cell under the mouse is drawn and
    // the existing links are hidden. With the mouse off the map there is no target cell, so
    // nothing is drawn.
    if (Editor::placeLink) {
        if (!Map::tileOnMap(Editor::mouse_c, Editor::mouse_r)) return;
        const Link l = link(Editor::cellToUpdate, Map::getCell(Editor::mouse_c, Editor::mouse_r));
        menu->draw(line, l.x, l.y, Gfx::CENTRED, false, PENDING_LINK_ALPHA, l.angle + Utils::DEGREES_180,
                   l.length / LINK_IMAGE_LENGTH, 1);
        return;
    }
    const bool carrying = Editor::holding_copy && Editor::copiedSprite != 0;
    for (const auto& [source, targets] : Map::spriteLinkages) {
        // Links that start at the carried object's cell are left out during the move; links from
        // other cells that point to it are still drawn.
        if (carrying && source == Editor::cellToUpdate) continue;
        for (Int target : targets) {
            const Link l = link(source, target);
            menu->draw(line, l.x, l.y, ALIGN_BOTTOM_CENTRE, false, 1, l.angle, l.length / LINK_IMAGE_LENGTH);
        }
    }
}

void drawLocks() {
    const auto& menu = Tilesheets::menu;
    if (!menu) return;
    const Int line = menu->getIndex("line");
    // Leaves 10 pixels free at each end: a stage 1000 pixels wide gives (1000 - 20) / 98 = 10 as
    // the scale.
    const Float across = (Main::STAGE_WIDTH - 20) / LOCK_IMAGE_LENGTH;
    const Float down = (Main::STAGE_HEIGHT - 20) / LOCK_IMAGE_LENGTH;
    // A near-zero turn keeps the horizontal lines on the rotating path.
    constexpr Float LEVEL = 0.001;
    // -1 means that this side has no lock. Each line stands 10 pixels inside the edge it marks, so
    // it is visible when the camera rests against the lock.
    if (Map::screenLockedTop != -1)
        menu->draw(line, Main::STAGE_HCENTRE, Map::screenLockedTop + 10 - Map::cameraTop, ALIGN_BOTTOM_CENTRE, false, 1,
                   LEVEL, across);
    // The bottom lock is stored as a camera top position, not as the map's lower edge, so the
    // stage height is added. With the camera exactly at the lock, the line is 10 pixels above the
    // bottom of the stage. The right lock works the same way with the stage width.
    if (Map::screenLockedBottom != -1)
        menu->draw(line, Main::STAGE_HCENTRE, Map::screenLockedBottom + Main::STAGE_HEIGHT - 10 - Map::cameraTop,
                   ALIGN_BOTTOM_CENTRE, false, 1, LEVEL, across);
    if (Map::screenLockedLeft != -1)
        menu->draw(line, Map::screenLockedLeft + 10 - Map::cameraLeft, Main::STAGE_VCENTRE, ALIGN_BOTTOM_CENTRE, false,
                   1, Utils::DEGREES_90, down);
    if (Map::screenLockedRight != -1)
        menu->draw(line, Map::screenLockedRight + Main::STAGE_WIDTH - 10 - Map::cameraLeft, Main::STAGE_VCENTRE,
                   ALIGN_BOTTOM_CENTRE, false, 1, Utils::DEGREES_90, down);
}

// The order of draws and flushes is what stacks the layers. Moving a layer across a flush of its
// pack changes what covers it.
void drawMapLayers() {
    const bool worldMap = Map::isWorldMap();
    Map::draw(5, true);
    Map::draw(6, true);
    if (worldMap) {
        Map::draw(4, true);
        Map::draw(3, true);
        flush(Tilesheets::worldmap);
    } else {
        Map::draw(0, true);
    }
    // The ground and layer 10 need inTown to be exactly 1, while the fading of layer 1 below
    // applies to any value but 0.
    if (Map::inTown == 1) {
        Background::drawGround();
        Map::draw(10, true);
    }
    Map::draw(7, true);
    Map::draw(9, true);
    flush(Tilesheets::scenery);
    Map::draw(2, true);
    flush(Tilesheets::game);
    if (!worldMap) Map::draw(1, true, 1, 1, 1, Map::inTown != 0 ? TOWN_TERRAIN_ALPHA : 1);
    Map::draw(8, true);
    flush(Tilesheets::scenery);
    Map::draw(11, true);
    flush(Tilesheets::endoflevel);
    Map::draw(100, true);
    drawPreview();
}

// The area a button's picture or text covers (its click area is only half as
// high as its text), and for a text field its text and hint.
FloatRect drawnArea(const Button& button) {
    const auto& font = Menu::normalFont;
    // A picture, or text with no font loaded to measure it, falls back to the button's own size.
    if (button.image != -1 || !font) {
        return {static_cast<double>(button.x + Gfx::alignX(button.alignment, button.width)),
                static_cast<double>(button.y + Gfx::alignY(button.alignment, button.height)),
                static_cast<double>(button.width), static_cast<double>(button.height)};
    }
    Int width = std::max(button.width, font->getWidth(button.string));
    Int height = font->height;
    // A field showing its hint needs room for a second line and for the hint's width, even when
    // the typed text is shorter.
    if (const auto* field = dynamic_cast<const InputTextButton*>(&button); field && field->showEnter) {
        width = std::max(width, font->getWidth("[ Press Enter ]"));
        height *= 2;
    }
    // The top is aligned by one line's height, not the doubled one, so the hint extends the area
    // downward without moving the text's top.
    return {static_cast<double>(button.x + Gfx::alignX(button.alignment, width)),
            static_cast<double>(button.y + Gfx::alignY(button.alignment, font->height)), static_cast<double>(width),
            static_cast<double>(height)};
}

void drawDialogPanel() {
    const FloatRect panel = Editor::dialogPanel();
    // An empty rectangle means there is no dialog, or none with a visible row, and then the stage
    // is not dimmed either.
    if (panel.width <= 0 || !Main::CANVAS) return;
    auto& canvas = Main::CANVAS->graphics;
    canvas.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT, 0x000000, BACKDROP_ALPHA);
    // The border is a larger filled rectangle under the panel, so it has to be filled first.
    canvas.fillRect(panel.x - PANEL_BORDER, panel.y - PANEL_BORDER, panel.width + 2 * PANEL_BORDER,
                    panel.height + 2 * PANEL_BORDER, PANEL_BORDER_COLOUR, 1);
    canvas.fillRect(panel.x, panel.y, panel.width, panel.height, PANEL_COLOUR, PANEL_ALPHA);
}

void drawToolTip() {
    const std::string tip = Editor::hoveredToolTip();
    const auto& font = Menu::normalFont;
    if (tip.empty() || !font || !Main::HUD_CANVAS) return;
    const Float width = font->getWidth(tip);
    const Float height = font->height;
    // The text is held back at the stage's edge so its band stays inside: on a stage 1000 wide, a
    // 200 pixel text starts at 790 at most, and its band then ends at 790 + 200 + 10 = 1000.
    const Float x = std::min(Controls::mouseX + TIP_OFFSET_X, Main::STAGE_WIDTH - width - TIP_PADDING);
    const Float y = std::min(Controls::mouseY + TIP_OFFSET_Y, Main::STAGE_HEIGHT - height - TIP_PADDING);
    Main::HUD_CANVAS->graphics.fillRect(x - TIP_PADDING, y - TIP_PADDING / 2, width + 2 * TIP_PADDING,
                                        height + TIP_PADDING, TIP_COLOUR, TIP_ALPHA);
    font->draw(tip, x, y, Gfx::TOP_LEFT);
}

}  // namespace

FloatRect Editor::dialogPanel() {
    if (Menu::numLayers <= 0) return {};
    // The bounds start inside out, so the first row sets all four, and with no row they stay
    // inverted and give the empty result below.
    double left = Main::STAGE_WIDTH, top = Main::STAGE_HEIGHT, right = 0, bottom = 0;
    for (Int i = 0; i < Menu::numButtons && i < static_cast<Int>(Menu::buttons.size()); ++i) {
        const auto& button = Menu::buttons[static_cast<std::size_t>(i)];
        // Layer 0 is the dialog on top; buttons of the layers beneath do not widen the panel.
        if (button->layer != 0) continue;
        const FloatRect area = drawnArea(*button);
        left = std::min(left, area.x);
        top = std::min(top, area.y);
        right = std::max(right, area.x + area.width);
        bottom = std::max(bottom, area.y + area.height);
    }
    if (right <= left || bottom <= top) return {};
    // The margin is cut at the stage's edges: a row starting at x = 10 gives left = max(0, 10 -
    // 24) = 0. Width and height are taken after the cut.
    left = std::max(0.0, left - PANEL_MARGIN);
    top = std::max(0.0, top - PANEL_MARGIN);
    right = std::min<double>(Main::STAGE_WIDTH, right + PANEL_MARGIN);
    bottom = std::min<double>(Main::STAGE_HEIGHT, bottom + PANEL_MARGIN);
    return {left, top, right - left, bottom - top};
}

void Editor::draw() {
    Background::draw();
    // Drops whatever is still queued in the game pack, so the frame starts with none of it.
    if (Tilesheets::game) Tilesheets::game->clearTileData();
    if (!Map::map.empty()) drawMapLayers();
    drawLinks();
    drawLocks();
    for (const auto& p : palette) p->draw();
    if (Map::isWorldMap()) flush(Tilesheets::worldmap);
    // Shows the centre of the cell under the mouse in map pixels: column 3 and row 1 read "280
    // 120".
    if (Menu::normalFont)
        Menu::normalFont->draw(std::to_string(mouse_c * 80 + 40) + "  " + std::to_string(mouse_r * 80 + 40), 10,
                               Main::STAGE_HEIGHT - 60, Gfx::TOP_LEFT);
    flush(Tilesheets::scenery);
    flush(Tilesheets::game);
    // Comes after the scenery and game packs are flushed, so the dimming covers them, and before
    // the menu is drawn, so the dialog's rows stand on the panel.
    drawDialogPanel();
    Menu::draw();
    flush(Tilesheets::menu);
    // Last, after the menu's flush, so that no button covers the tooltip.
    drawToolTip();
}
