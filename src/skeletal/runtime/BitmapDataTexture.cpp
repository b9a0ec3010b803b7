/*
 * Answers size and dispose requests from the bitmap fetched once at construction, and accepts wrap
 * and filter settings without acting on them.
 */
#include "skeletal/runtime/BitmapDataTexture.h"

#include "platform/Assets.h"
#include "platform/Bitmap.h"

BitmapDataTexture::BitmapDataTexture(const std::string& assetId) : bd(Assets::getBitmap(assetId)) {}

Int BitmapDataTexture::get_width() const { return bd ? bd->width() : 0; }

Int BitmapDataTexture::get_height() const { return bd ? bd->height() : 0; }

void BitmapDataTexture::dispose() {
    if (bd) bd->dispose();
}

void BitmapDataTexture::setWrap(const std::string&, const std::string&) {}

void BitmapDataTexture::setFilter(const std::string&, const std::string&) {}
