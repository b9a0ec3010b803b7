/*
 * Packs image files into one texture page and batches tile draws, keeping the placing of an image
 * apart from the reading of its pixels. Building reserves a block per image from its header size,
 * cuts the block into tiles and notes which image each tile belongs to. draw then queues the
 * owning image if it is still unread, and drawTileData decodes the queue just before it hands the
 * list over. The tile index ties everything together: the tilesheet's rectangles, the seven
 * imageData values per tile and imageOfTile_ have to grow in step. tileFlags must be set before
 * the first draw, as it decides how many values a draw appends.
 */
#include "graphics/TexturePack.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "app/Main.h"
#include "graphics/Gfx.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Tilesheet.h"
#include "platform/Trace.h"
#include "world/Flags.h"

namespace {

std::string lowerCase(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text after the last "." (the whole text when there is none), lower case.
std::string extensionOf(const std::string& fileName) {
    std::size_t dot = fileName.rfind('.');
    return lowerCase(dot == std::string::npos ? fileName : fileName.substr(dot + 1));
}

// Shared by the virtual isImage and the static imagesLeftOut, which has no pack to ask; an
// override of isImage in a subclass therefore does not affect imagesLeftOut.
bool isImageFile(const std::string& fileName) {
    const std::string ext = extensionOf(fileName);
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// A leading run of decimal digits (or hexadecimal digits after "0x"), with
// an optional sign; 0 and false when there are no digits.
bool parseCount(const std::string& text, Int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    // Needs a character after the "0", so a lone "0" is read as decimal. "0x" with nothing behind
    // it passes here but ends with no digits and fails below.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    long long v = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int digit;
        if (std::isdigit(c)) digit = c - '0';
        else if (base == 16 && std::isxdigit(c)) digit = std::tolower(c) - 'a' + 10;
        else break;
        // Reading stops at the first character that is no digit of the base, so "4abc" gives 4 and
        // "abc" gives false.
        any = true;
        if (v < (1LL << 40)) v = v * base + digit;  // saturates below, far above any grid
    }
    if (!any) return false;
    value = toInt(static_cast<Float>(negative ? -v : v));
    return true;
}

}  // namespace

// Works from the end of the name inwards. "hero_4x2_centred.png" first becomes "hero_4x2.png" with
// centred set, then the grid gives columns 4 and rows 2 and leaves "hero". The anchors have to go
// first, because the grid is only looked for after the last underscore.
TexturePack::ImageName TexturePack::parseImageName(const std::string& fileName) {
    ImageName result;
    std::string ext = extensionOf(fileName);
    std::string name = fileName;

    // Everything from the marker on is cut and the extension put back, so text between the marker
    // and the extension is lost too. In "a_centred_bottom.png" the second marker goes with the
    // first and only centred is set.
    if (std::size_t at = name.find("_centred"); at != std::string::npos) {
        name = name.substr(0, at) + "." + ext;
        result.centred = true;
    }
    if (std::size_t at = name.find("_bottom"); at != std::string::npos) {
        name = name.substr(0, at) + "." + ext;
        result.bottom = true;
    }

    // Frame grid "_CxR" just before the extension.
    std::size_t underscore = name.rfind('_');
    if (underscore != std::string::npos) {
        std::size_t dot = name.rfind('.');
        // Without a dot behind the underscore the suffix runs to the end of the name: "a.b_2x3"
        // still yields "2x3".
        std::size_t end = dot == std::string::npos || dot < underscore ? name.size() : dot;
        std::string suffix = name.substr(underscore + 1, end - underscore - 1);
        std::size_t x = suffix.find('x');
        if (x == std::string::npos) x = suffix.find('X');
        Int columns = 0, rows = 0;
        // The shortest grid is "1x1", hence the length of 3. A word such as "box" has an x but no
        // number before it, so it stays part of the name. Counts below 1 are refused because
        // addTiles divides the block by them.
        if (suffix.size() >= 3 && x != std::string::npos && parseCount(suffix.substr(0, x), columns) &&
            parseCount(suffix.substr(x + 1), rows) && columns >= 1 && rows >= 1) {
            result.columns = columns;
            result.rows = rows;
            name = name.substr(0, underscore);
        }
    }

    // Cuts at the first dot, whereas extensionOf looks at the last: "a.b.png" is named "a" and has
    // the extension "png".
    if (std::size_t dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
    if (!name.empty() && name[0] == '!') name = name.substr(1);
    result.name = name;
    return result;
}

// During construction the virtual calls resolve to this class, so a subclass's overrides of
// createTileSheet or addDirectoryToTilesheet are not used here.
TexturePack::TexturePack(const std::vector<std::string>& folders) { createTileSheet(folders); }

void TexturePack::clear() {
    pending_.clear();
    imageOfTile_.clear();
    wanted_.clear();
    unread_ = 0;
    tileData.clear();
    // Disposed explicitly, since other holders of the shared pointer would otherwise keep the page
    // alive. The test allows a second clear, when no page is left.
    if (image) image->dispose();
    image.reset();
    tileSheet.reset();
    packer.reset();
    fileNames.clear();
    imageData.clear();
}

// Each queued image's wanted mark has to go together with the queue. want skips an image that is
// already marked, so one left marked but no longer queued would not be decoded at a later flush.
void TexturePack::clearTileData() {
    tileData = {};
    // What the discarded draws asked for is not read.
    for (Int wanted : wanted_) pending_[static_cast<std::size_t>(wanted)].wanted = false;
    wanted_.clear();
}

void TexturePack::drawTileData(const std::shared_ptr<DisplayObject>& target, Int extraFlags) {
    const std::shared_ptr<DisplayObject>& canvas = target ? target : Main::CANVAS;
    // The pixels have to be on the page before the batch that draws from it is issued.
    if (!wanted_.empty()) decodeWanted();
    if (tileSheet && canvas) canvas->graphics.drawTiles(*tileSheet, tileData, Main::highQuality, tileFlags | extraFlags);
    // Emptied even when there was no sheet or canvas to draw to, so one frame's draws do not pile
    // up into the next.
    tileData = {};
}

void TexturePack::createTileSheet(const std::vector<std::string>& folders) {
    tileData = {};
    imageData = {};
    fileNames.clear();
    pending_.clear();
    imageOfTile_.clear();
    wanted_.clear();
    unread_ = 0;
    packer = std::make_shared<RectanglePacker>(PAGE_SIZE, PAGE_SIZE);
    // The page takes memory (and so does its texture) from the top down to
    // its lowest image only.
    image = Bitmap::blank(PAGE_SIZE, PAGE_SIZE);
    // The sheet must exist before any folder is added, since addTiles registers its rectangles
    // there and takes the tile index from it.
    tileSheet = std::make_shared<Tilesheet>(image);
    // Folder order fixes the tile indexes and also which images still find room when the page
    // fills up.
    for (const std::string& folder : folders) addDirectoryToTilesheet(folder);
}

void TexturePack::addDirectoryToTilesheet(const std::string& folder) {
    if (!Files::isFolder(folder)) {
        TRACE("image folder missing: " + folder);
        return;
    }
    for (const std::string& entry : Files::listFolder(folder)) {
        if (!isImage(entry)) continue;
        std::string path = folder + entry;
        if (!Files::exists(path)) continue;
        // The image is placed by the size its header gives (the decoder
        // refuses the headers this refuses); its pixels are read later.
        const std::string resolved = Files::resolve(path);
        int width = 0, height = 0;
        if (!Bitmap::imageSize(resolved, width, height)) continue;
        if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
            TRACE("image " + path + " of " + std::to_string(width) + " by " + std::to_string(height) +
                  " pixels is larger than a texture page holds; left out");
            continue;
        }
        // The bare image size goes in, and the block that comes back is treated as one ring pixel
        // larger on each side: a 62 by 30 image is later read into the middle of a 64 by 32 block.
        PackedRect rect = packer->quickInsert(width, height);
        if (rect.empty()) {
            // Its frames would be found nowhere, and an index counted from a
            // missing name draws whichever images the page starts with.
            TRACE("image " + path + " has no room left on the texture page; dropped");
            continue;
        }
        if (!image || !tileSheet) continue;
        // Tiles registered so far; addTiles appends seven values per tile, so this image's tiles
        // run from here to the new end. If the first image has one tile and the second eight, the
        // second owns tiles 1 to 8. Their owner number is the size of pending_ before the push
        // below, so the fill has to come first.
        const std::size_t first = imageData.size() / 7;
        addTiles(entry, rect);
        imageOfTile_.resize(imageData.size() / 7, -1);
        std::fill(imageOfTile_.begin() + static_cast<std::ptrdiff_t>(first), imageOfTile_.end(),
                  static_cast<Int>(pending_.size()));
        pending_.push_back({resolved, rect});
        ++unread_;
    }
}

// Marked as read before anything can fail, so a broken file is tried once and not again at each
// flush. Callers check read beforehand, which keeps unread_ from being lowered twice for one
// image.
void TexturePack::decodeImage(PendingImage& pending) {
    pending.read = true;
    pending.wanted = false;
    --unread_;
    if (!image) return;
    // The page keeps the rows of the whole block, ring included, as its
    // tiles reach them; the ring stays transparent.
    image->storeRows(pending.rect.y + pending.rect.height);
    std::shared_ptr<Bitmap> bitmap = Bitmap::decodeFile(pending.path);
    if (!bitmap) {
        TRACE("image " + pending.path + " could not be decoded; its tiles stay empty");
        return;
    }
    // Within its block, whatever the file holds now. The page lists the
    // block as changed, so its texture takes that block alone.
    image->copyPixels(*bitmap, {0, 0, std::min(bitmap->width(), pending.rect.width - 2),
                                std::min(bitmap->height(), pending.rect.height - 2)},
                      pending.rect.x + 1, pending.rect.y + 1);
    bitmap->dispose();
}

// The queue can be dropped first: whatever it names is either read already or read by the loop,
// which also resets the wanted marks.
void TexturePack::decodeImages() {
    wanted_.clear();
    if (unread_ == 0) return;
    for (PendingImage& pending : pending_) {
        if (!pending.read) decodeImage(pending);
    }
}

void TexturePack::decodeWanted() {
    for (Int wanted : wanted_) {
        PendingImage& pending = pending_[static_cast<std::size_t>(wanted)];
        // A queued image may have been read in the meantime by grabFrame, which does not touch the
        // queue.
        if (!pending.read) decodeImage(pending);
    }
    wanted_.clear();
}

// Puts an image in the queue at most once between flushes, so hundreds of draws from one image
// leave a single entry. Indexes outside the list, such as the -1 of an unknown name, are ignored,
// as are tiles with no file behind them.
void TexturePack::want(Int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= imageOfTile_.size()) return;
    const Int owner = imageOfTile_[static_cast<std::size_t>(index)];
    if (owner < 0) return;
    PendingImage& pending = pending_[static_cast<std::size_t>(owner)];
    if (pending.read || pending.wanted) return;
    pending.wanted = true;
    wanted_.push_back(owner);
}

// Repeats the placement with a packer of its own. The checks and their order must match
// addDirectoryToTilesheet, or the answer will differ from what a real pack leaves out.
std::vector<std::string> TexturePack::imagesLeftOut(const std::vector<std::string>& folders) {
    std::vector<std::string> leftOut;
    RectanglePacker page(PAGE_SIZE, PAGE_SIZE);
    for (const std::string& folder : folders) {
        if (!Files::isFolder(folder)) continue;
        for (const std::string& entry : Files::listFolder(folder)) {
            if (!isImageFile(entry)) continue;
            const std::string path = folder + entry;
            int width = 0, height = 0;
            if (!Files::exists(path) || !Bitmap::imageSize(Files::resolve(path), width, height)) continue;
            // The size test comes first so that an oversized image does not reach the packer, just
            // as in the real build; otherwise later images could be placed differently.
            if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || page.quickInsert(width, height).empty()) {
                leftOut.push_back(path);
            }
        }
    }
    return leftOut;
}

// For pixels that are already in memory. The whole bitmap is copied, so the caller must pass a
// block at least two pixels wider and higher than it.
void TexturePack::addImage(std::shared_ptr<Bitmap> bitmap, const std::string& fileName, const PackedRect& rect) {
    if (!bitmap || !image || !tileSheet) return;
    // The one-pixel ring around the image stays transparent; the page keeps
    // the rows of the whole block, ring included, as its tiles reach them.
    image->storeRows(rect.y + rect.height);
    image->copyPixels(*bitmap, {0, 0, bitmap->width(), bitmap->height()}, rect.x + 1, rect.y + 1);
    bitmap->dispose();
    addTiles(fileName, rect);
    // The new tiles get -1, which tells want and grabFrame that there is no file left to read for
    // them.
    imageOfTile_.resize(imageData.size() / 7, -1);
}

void TexturePack::addTiles(const std::string& fileName, const PackedRect& rect) {
    ImageName parsed = parseImageName(fileName);
    // A grid with more columns or rows than the block has pixels would give
    // frames of no size (and, for absurd counts, more tiles than memory):
    // such an image is kept as one frame.
    if ((parsed.columns > 1 || parsed.rows > 1) && (parsed.columns > rect.width || parsed.rows > rect.height)) {
        TRACE("frame grid " + std::to_string(parsed.columns) + "x" + std::to_string(parsed.rows) + " of " + fileName +
              " does not fit its " + std::to_string(rect.width) + " by " + std::to_string(rect.height) +
              " block; kept as one frame");
        parsed.columns = 1;
        parsed.rows = 1;
    }
    // Frames are cut from the ring's outer edge.
    frameWidth = rect.width / parsed.columns;
    frameHeight = rect.height / parsed.rows;
    for (Int row = 0; row < parsed.rows; ++row) {
        for (Int column = 0; column < parsed.columns; ++column) {
            Int x = rect.x + frameWidth * column;
            Int y = rect.y + frameHeight * row;
            std::optional<FloatPoint> centre;
            // When a name carries both anchors, centred wins. Halves are kept, so a frame 15 wide
            // is anchored at 7.5.
            if (parsed.centred) centre = FloatPoint{frameWidth * 0.5, frameHeight * 0.5};
            else if (parsed.bottom) centre = FloatPoint{frameWidth * 0.5, static_cast<Float>(frameHeight)};
            Int index = tileSheet->addTileRect({x, y, frameWidth, frameHeight}, centre);
            // The name is stored for the first frame only. Frames are added row by row with
            // consecutive indexes, so frame n is found at the first index plus n, as grabFrame
            // does.
            if (row == 0 && column == 0) {
                fileNames.set(static_cast<std::size_t>(index), parsed.name);
            }
            // The grid and its frame total are repeated for each frame, so they can be read from
            // any tile of the image.
            imageData.insert(imageData.end(),
                             {x, y, frameWidth, frameHeight, parsed.columns, parsed.rows, parsed.columns * parsed.rows});
        }
    }
}

bool TexturePack::isImage(const std::string& fileName) const { return isImageFile(fileName); }

Int TexturePack::getIndex(const std::string& name) const { return fileNames.indexOf(name); }

// Appends one record: x, y, tile index, then the matrix or else scale and rotation, then colour,
// then alpha, each only if tileFlags asks for it. With all flags set that is 3 + 4 + 3 + 1 = 11
// values. The order and count must match the flags drawTileData passes on.
void TexturePack::draw(Int index, Float x, Float y, Int alignment, bool flip, Float alpha, Float rotation,
                       Float scaleX, Float scaleY, Float red, Float green, Float blue) {
    frameWidth = getData(index, Flags::DATA_WIDTH);
    frameHeight = getData(index, Flags::DATA_HEIGHT);
    if (alignment == Gfx::CENTRED) {
        // Odd sizes are raised to the next even one, so that half of them is a whole pixel: 15
        // becomes 16.
        if (frameWidth % 2 != 0) frameWidth += 1;
        if (frameHeight % 2 != 0) frameHeight += 1;
    }
    // A rotated tile is not shifted by its alignment; its x and y go into the record without that
    // offset.
    if (alignment != Gfx::TOP_LEFT && rotation == 0) {
        if (scaleX != 1) frameWidth = toInt(frameWidth * scaleX);
        if (scaleY != 1) frameHeight = toInt(frameHeight * scaleY);
        x += Gfx::alignX(alignment, frameWidth);
        y += Gfx::alignY(alignment, frameHeight);
    }
    // The mirrored tile extends to the left of its origin, so the origin moves to the right edge:
    // at x 100 and width 32 it is placed at 132 and covers 100 to 132.
    if (alignment != Gfx::CENTRED && flip) x += frameWidth;
    // Once no image is unread, the lookup is skipped for each draw.
    if (unread_ > 0) want(index);

    tileData.insert(tileData.end(), {x, y, static_cast<Float>(index)});
    if (tileFlags & TILE_TRANS_2x2) {
        Float sx = flip ? -scaleX : scaleX;
        // Most tiles are unrotated: cos 0 is 1 and sin of a zero is that zero,
        // sign included, without the library calls.
        const Float c = rotation == 0 ? 1 : std::cos(rotation);
        const Float s = rotation == 0 ? rotation : std::sin(rotation);
        // Scale and rotation combined in one 2x2 matrix, which is why the separate values are left
        // out even if their flags are set. At scale 1, a quarter turn gives about 0, 1, -1, 0.
        tileData.insert(tileData.end(), {sx * c, sx * s, -scaleY * s, scaleY * c});
    } else {
        if (tileFlags & TILE_SCALE) tileData.push_back(scaleX);
        if (tileFlags & TILE_ROTATION) tileData.push_back(rotation);
    }
    if (tileFlags & TILE_RGB) tileData.insert(tileData.end(), {red, green, blue});
    if (tileFlags & TILE_ALPHA) tileData.push_back(alpha);
}

Int TexturePack::getData(Int index, Int k) const {
    // Computed in long long so that a huge index cannot wrap around before the range check. An
    // index of -1 with k from 0 to 6 gives -7 to -1, so an image that was not found reads as size
    // 0.
    long long position = 7LL * index + k;
    if (position < 0 || position >= static_cast<long long>(imageData.size())) return 0;
    return imageData[static_cast<std::size_t>(position)];
}

std::shared_ptr<Bitmap> TexturePack::grabFrame(const std::string& name, Int frame) {
    Int first = getIndex(name);
    // Its image alone is read.
    if (unread_ > 0 && first >= 0 && static_cast<std::size_t>(first) < imageOfTile_.size()) {
        const Int owner = imageOfTile_[static_cast<std::size_t>(first)];
        // Read directly instead of through the queue, since the pixels are needed now and not at
        // the next flush.
        if (owner >= 0 && !pending_[static_cast<std::size_t>(owner)].read)
            decodeImage(pending_[static_cast<std::size_t>(owner)]);
    }
    // Without the upper limit, a frame number past the end would return a tile of whichever image
    // was added next.
    if (first < 0 || frame < 0 || frame >= getData(first, Flags::DATA_NUM_FRAMES) || !tileSheet || !image) {
        TRACE("no frame " + std::to_string(frame) + " of image " + name);
        return nullptr;
    }
    const Tilesheet::Tile* tile = tileSheet->tile(first + frame);
    if (!tile) return nullptr;
    // A bitmap of its own, so the copy stays valid after the pack is cleared.
    auto bitmap = std::make_shared<Bitmap>(tile->rect.width, tile->rect.height, 0u);
    bitmap->copyPixels(*image, tile->rect, 0, 0);
    return bitmap;
}
