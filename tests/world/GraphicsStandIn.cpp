// Test-only definitions of the texture pack and the pack registry, so the
// world can be linked and tested before the graphics code lands. Tests draw
// through RecordingPack (WorldTestSupport.h). Remove this file once
// graphics/TexturePack.cpp and graphics/Tilesheets.cpp exist.
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Bitmap.h"

TexturePack::TexturePack(const std::vector<std::string>& /*folders*/) {}
void TexturePack::clear() {}
void TexturePack::clearTileData() { tileData.clear(); }
void TexturePack::drawTileData(const std::shared_ptr<DisplayObject>& /*target*/, Int /*extraFlags*/) { tileData.clear(); }
void TexturePack::createTileSheet(const std::vector<std::string>& /*folders*/) {}
void TexturePack::addDirectoryToTilesheet(const std::string& /*folder*/) {}
void TexturePack::addImage(std::shared_ptr<Bitmap> /*bitmap*/, const std::string& /*fileName*/, const PackedRect& /*rect*/) {}
bool TexturePack::isImage(const std::string& /*fileName*/) const { return false; }
Int TexturePack::getIndex(const std::string& /*name*/) const { return -1; }
void TexturePack::draw(Int /*index*/, Float /*x*/, Float /*y*/, Int /*alignment*/, bool /*flip*/, Float /*alpha*/,
                       Float /*rotation*/, Float /*scaleX*/, Float /*scaleY*/, Float /*red*/, Float /*green*/,
                       Float /*blue*/) {}
Int TexturePack::getData(Int /*index*/, Int /*k*/) const { return 0; }
std::shared_ptr<Bitmap> TexturePack::grabFrame(const std::string& /*name*/, Int /*frame*/) { return nullptr; }

Int Tilesheets::IMAGE_TILE_DIVIDER = 0;
Int Tilesheets::IMAGE_FIRST_TILE = 0;
Int Tilesheets::IMAGE_OCEAN_TILE = 0;
Int Tilesheets::IMAGE_SAND_TILE = 0;
Int Tilesheets::IMAGE_GRASS_ALT_TILE = 0;
Int Tilesheets::IMAGE_PIRATE_TILE = 0;
Int Tilesheets::IMAGE_PIRATE_ALT_TILE = 0;
Int Tilesheets::IMAGE_WASTELANDS_TILE = 0;
Int Tilesheets::IMAGE_WASTELANDS_ALT_TILE = 0;
Int Tilesheets::IMAGE_CRABLANTIS_TILE = 0;
Int Tilesheets::IMAGE_CRABLANTIS_ALT_TILE = 0;
Int Tilesheets::IMAGE_MOON_TILE = 0;
Int Tilesheets::IMAGE_MOON_ALT_TILE = 0;
