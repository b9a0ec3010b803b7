#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/RectanglePacker.h"
#include "platform/Numbers.h"

class Bitmap;
class DisplayObject;
class Tilesheet;

// One 2048 by 2048 texture page filled at run time from the image files of
// one or more folders, with the list of tile draws the current frame asked
// for. Game code looks an image up by name once (getIndex), appends draws
// each frame (draw) and the screen's drawing step flushes the list in one
// batch call (drawTileData).
class TexturePack {
public:
    static constexpr Int PAGE_SIZE = 2048;

    // Builds the page from the folders (each path ends in "/").
    explicit TexturePack(const std::vector<std::string>& folders);
    virtual ~TexturePack() = default;

    std::shared_ptr<Bitmap> image;
    std::shared_ptr<Tilesheet> tileSheet;
    std::shared_ptr<RectanglePacker> packer;
    std::vector<std::string> fileNames;
    std::vector<Int> imageData;
    std::vector<Float> tileData;
    Int tileFlags = 0;
    Int frameWidth = 0;
    Int frameHeight = 0;

    virtual void clear();
    virtual void clearTileData();
    // The flush; the target defaults to the world canvas Main::CANVAS.
    virtual void drawTileData(const std::shared_ptr<DisplayObject>& target = nullptr, Int extraFlags = 0);
    virtual void createTileSheet(const std::vector<std::string>& folders);
    virtual void addDirectoryToTilesheet(const std::string& folder);
    virtual void addImage(std::shared_ptr<Bitmap> bitmap, const std::string& fileName, const PackedRect& rect);
    virtual bool isImage(const std::string& fileName) const;
    virtual Int getIndex(const std::string& name) const;
    virtual void draw(Int index, Float x = 0, Float y = 0, Int alignment = 9, bool flip = false, Float alpha = 1,
                      Float rotation = 0, Float scaleX = 1, Float scaleY = 1, Float red = 1, Float green = 1,
                      Float blue = 1);
    virtual Int getData(Int index, Int k) const;
    virtual std::shared_ptr<Bitmap> grabFrame(const std::string& name, Int frame);

protected:
    TexturePack() = default;  // for recording test doubles
};
