#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/FileNameList.h"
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
//
// Building the pack places every image by the size its file's header gives
// and registers its tiles and name; an image's pixels are read from its file
// when a frame first draws one of its tiles or a frame is taken from it. A
// pack that is never drawn, as most packs the start-up builds are not at the
// title, holds no pixels and costs no decoding, and one the title draws a few
// images of reads those few.
class TexturePack {
public:
    static constexpr Int PAGE_SIZE = 2048;
    // The widest and highest image a page holds with its one-pixel ring.
    static constexpr Int MAX_IMAGE_SIDE = PAGE_SIZE - 2;

    // Batch flags of the tile drawing; a pack's tileFlags is a sum of them.
    static constexpr Int TILE_SCALE = 1;
    static constexpr Int TILE_ROTATION = 2;
    static constexpr Int TILE_RGB = 4;
    static constexpr Int TILE_ALPHA = 8;
    static constexpr Int TILE_TRANS_2x2 = 16;

    // What a file name says about its image.
    struct ImageName {
        std::string name;
        Int columns = 1;
        Int rows = 1;
        bool centred = false;
        bool bottom = false;
        bool operator==(const ImageName&) const = default;
    };
    // Derives an image's name, frame grid and anchor from its file name:
    // "_centred" and "_bottom" anchors, a "_CxR" frame grid before them, the
    // extension and a leading "!" dropped.
    static ImageName parseImageName(const std::string& fileName);

    // Builds the page from the folders (each path ends in "/").
    explicit TexturePack(const std::vector<std::string>& folders);
    virtual ~TexturePack() = default;

    std::shared_ptr<Bitmap> image;
    std::shared_ptr<Tilesheet> tileSheet;
    std::shared_ptr<RectanglePacker> packer;
    // The image name at the tile index of its first frame, "" elsewhere.
    FileNameList fileNames;
    // Seven values per tile (Flags::DATA_LEFT .. Flags::DATA_NUM_FRAMES).
    std::vector<Int> imageData;
    // The pending draw list of the current frame.
    std::vector<Float> tileData;
    Int tileFlags = 0;
    // Scratch of the image being added or the tile being drawn.
    Int frameWidth = 0;
    Int frameHeight = 0;

    // Releases the page and drops every field; the pack is not usable after.
    virtual void clear();
    // Discards the pending draw list.
    virtual void clearTileData();
    // The flush: hands the draw list to the target's batch tile drawing in
    // one call, then starts a new empty list. The target defaults to the
    // world canvas Main::CANVAS.
    virtual void drawTileData(const std::shared_ptr<DisplayObject>& target = nullptr, Int extraFlags = 0);
    virtual void createTileSheet(const std::vector<std::string>& folders);
    // The images of these folders that one page has no room for, in the
    // order a pack built from them adds its images; read from the image
    // headers alone, so it costs no decoding. A pack leaves them out (and
    // traces each), and an object looking one up finds none.
    static std::vector<std::string> imagesLeftOut(const std::vector<std::string>& folders);
    virtual void addDirectoryToTilesheet(const std::string& folder);
    // Copies the image one pixel inside `rect` and registers its frames as
    // tiles; takes the bitmap and releases its pixels.
    virtual void addImage(std::shared_ptr<Bitmap> bitmap, const std::string& fileName, const PackedRect& rect);
    // Reads every image the page holds but has not read yet into it.
    void decodeImages();
    // The images placed on the page whose pixels are not read yet.
    std::size_t unreadImages() const { return unread_; }
    // True for the extensions "png", "jpg" and "jpeg", any case.
    virtual bool isImage(const std::string& fileName) const;
    // The tile index of the image's first frame, or -1.
    virtual Int getIndex(const std::string& name) const;
    // Appends one tile draw to the draw list.
    virtual void draw(Int index, Float x = 0, Float y = 0, Int alignment = 9, bool flip = false, Float alpha = 1,
                      Float rotation = 0, Float scaleX = 1, Float scaleY = 1, Float red = 1, Float green = 1,
                      Float blue = 1);
    // Entry 7 * index + k of imageData, or 0 outside the list.
    virtual Int getData(Int index, Int k) const;
    // A copy of one frame's pixels; nullptr when the pack has no such frame.
    virtual std::shared_ptr<Bitmap> grabFrame(const std::string& name, Int frame);

protected:
    TexturePack() = default;  // for recording test doubles

private:
    // Registers the frames of an image placed in `rect` as tiles.
    void addTiles(const std::string& fileName, const PackedRect& rect);

    // An image placed on the page whose pixels are read from its file when
    // first needed.
    struct PendingImage {
        std::string path;  // resolved when the pack was built
        PackedRect rect;
        bool read = false;
        bool wanted = false;  // drawn since the last flush
    };
    // Reads one image into its block.
    void decodeImage(PendingImage& pending);
    // Reads the images drawn since the last flush.
    void decodeWanted();
    // Marks the image of a tile drawn or taken as wanted.
    void want(Int index);

    std::vector<PendingImage> pending_;
    // The entry of pending_ a tile's pixels come from, -1 for tiles whose
    // image was added with its pixels (addImage).
    std::vector<Int> imageOfTile_;
    std::vector<Int> wanted_;
    std::size_t unread_ = 0;
};
