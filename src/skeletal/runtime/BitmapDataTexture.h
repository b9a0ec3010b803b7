#pragma once

#include <memory>
#include <string>

#include "skeletal/data/Texture.h"

class Bitmap;

// A page image object over an image asset, taken from the asset layer's
// cache. An id without an image leaves bd null; the size then reads 0 and
// dispose does nothing.
class BitmapDataTexture : public Texture {
public:
    explicit BitmapDataTexture(const std::string& assetId);

    std::shared_ptr<Bitmap> bd;

    Int get_width() const override;
    Int get_height() const override;
    void dispose() override;
    void setWrap(const std::string& uWrap, const std::string& vWrap) override;
    void setFilter(const std::string& minFilter, const std::string& magFilter) override;
};
