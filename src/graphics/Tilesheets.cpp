// Stand-in for the pack registry: no pack is built. A queue of pack types
// completes on the first pre-render step, so the start-up reaches the title.
#include "graphics/Tilesheets.h"

#include "graphics/TexturePack.h"
#include "platform/DisplayObject.h"

std::shared_ptr<TexturePack> Tilesheets::title;
std::shared_ptr<TexturePack> Tilesheets::menu;
std::shared_ptr<TexturePack> Tilesheets::background;
std::shared_ptr<TexturePack> Tilesheets::overlay;
std::shared_ptr<TexturePack> Tilesheets::game;
std::shared_ptr<TexturePack> Tilesheets::scenery;
std::shared_ptr<TexturePack> Tilesheets::endoflevel;
std::shared_ptr<TexturePack> Tilesheets::levelup;
std::shared_ptr<TexturePack> Tilesheets::worldmap;

bool Tilesheets::prerendering = false;
Int Tilesheets::prerenderingPosition = 0;
std::vector<Int> Tilesheets::toPreRender;
std::function<void()> Tilesheets::prerenderCallBack;
Int Tilesheets::prerenderPlace = 0;
Int Tilesheets::bgCount = 1;
Int Tilesheets::bgTotal = 2;
std::shared_ptr<DisplayObject> Tilesheets::bg;
std::shared_ptr<DisplayObject> Tilesheets::bmp;

void Tilesheets::createTileSheets(const std::vector<Int>& types, std::function<void()> callback, Int place) {
    prerendering = true;
    prerenderingPosition = 0;
    toPreRender = types;
    prerenderCallBack = std::move(callback);
    prerenderPlace = place;
}

void Tilesheets::preRender() {
    prerendering = false;
    if (prerenderCallBack) prerenderCallBack();
}
