#pragma once

// Drawing helpers shared by the placeholder generators: plain pixel buffers,
// outlined boxes, labels in DejaVu and PNG output, and the record of which
// images carry text and whether the game may draw them mirrored.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace placeholder {

inline const char* DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const char* DEJAVU_CONDENSED_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

// ---- what the game does with the art --------------------------------------

// Art is taken to be art the game may draw mirrored (every world object
// turns to face its way), so it carries no words. Screen art (the HUD,
// menus, panels, banners, fonts, prompts, the editor) is only ever drawn as
// it is, and may carry text: a generator marks it with a ScreenArt scope.
inline bool& screenArtFlag() {
    static bool flag = false;
    return flag;
}

class ScreenArt {
public:
    ScreenArt() : previous_(screenArtFlag()) { screenArtFlag() = true; }
    ~ScreenArt() { screenArtFlag() = previous_; }
    ScreenArt(const ScreenArt&) = delete;
    ScreenArt& operator=(const ScreenArt&) = delete;

private:
    bool previous_;
};

// Texts drawn since the last image was saved: they belong to that image.
inline std::vector<std::string>& pendingTexts() {
    static std::vector<std::string> texts;
    return texts;
}

// Where a text landed on its image: its rendered box, outline included.
struct LabelBox {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
};

// Labels drawn since the last image was saved, as the texts above.
inline std::vector<LabelBox>& pendingLabels() {
    static std::vector<LabelBox> labels;
    return labels;
}

struct ArtRecord {
    std::string path;
    bool mayMirror;
    std::vector<std::string> texts;
    std::vector<LabelBox> labels = {};
    int width = 0, height = 0;
};

inline std::vector<ArtRecord>& artRecords() {
    static std::vector<ArtRecord> records;
    return records;
}

// The name of the record assetgen writes beside the generated assets: one
// line per image, "<path under the assets folder>\t<1 when it was made as
// art the game may mirror>" followed by "\t<text>" for each text drawn on it.
inline const char* ART_RECORD = ".art-record";
// The record of the labels: one line per label, "<path>\t<image width>\t
// <image height>\t<left>\t<top>\t<width>\t<height>\t<text>", the box being
// the rendered text's, outline included.
inline const char* LABEL_RECORD = ".label-record";

inline void writeArtRecord(const std::string& outputRoot) {
    std::ofstream out(outputRoot + ART_RECORD, std::ios::binary);
    const std::filesystem::path root = std::filesystem::weakly_canonical(outputRoot);
    for (const ArtRecord& r : artRecords()) {
        const auto relative = std::filesystem::weakly_canonical(r.path).lexically_relative(root).generic_string();
        out << relative << '\t' << (r.mayMirror ? 1 : 0);
        for (const std::string& text : r.texts) out << '\t' << text;
        out << '\n';
    }
    if (!out) throw std::runtime_error(std::string("cannot write ") + outputRoot + ART_RECORD);
    std::ofstream labels(outputRoot + LABEL_RECORD, std::ios::binary);
    for (const ArtRecord& r : artRecords()) {
        const auto relative = std::filesystem::weakly_canonical(r.path).lexically_relative(root).generic_string();
        for (const LabelBox& l : r.labels) {
            labels << relative << '\t' << r.width << '\t' << r.height << '\t' << l.x << '\t' << l.y << '\t'
                   << l.width << '\t' << l.height << '\t' << l.text << '\n';
        }
    }
    if (!labels) throw std::runtime_error(std::string("cannot write ") + outputRoot + LABEL_RECORD);
}

// ---- output ---------------------------------------------------------------

inline void ensureTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

inline TTF_Font* openFont(int size, const char* file = DEJAVU_BOLD) {
    ensureTtf();
    TTF_Font* font = TTF_OpenFont(file, size);
    if (!font) throw std::runtime_error(std::string("cannot open ") + file + ": " + TTF_GetError());
    return font;
}

// Writes 0xAARRGGBB pixels as a PNG, creating the folder, and records the
// image with the texts drawn since the last one.
inline void savePng(const Bitmap& bitmap, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(bitmap.pixels().data()), bitmap.width(), bitmap.height(), 32,
        bitmap.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    artRecords().push_back({path, !screenArtFlag(), pendingTexts(), pendingLabels(), bitmap.width(), bitmap.height()});
    pendingTexts().clear();
    pendingLabels().clear();
}

// Blends an SDL surface (any format) onto the bitmap at (x, y), source over.
inline void blit(Bitmap& target, SDL_Surface* source, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int sy = 0; sy < argb->h; ++sy) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 sy * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
            std::uint32_t s = row[sx];
            std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            std::uint32_t d = target.getPixel(x + sx, y + sy);
            std::uint32_t da = d >> 24;
            std::uint32_t oa = sa + da * (255 - sa) / 255;
            auto mix = [&](int shift) {
                std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                if (oa == 0) return 0u;
                return (sc * sa + dc * da * (255 - sa) / 255) / oa;
            };
            target.setPixel(x + sx, y + sy, (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0));
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

// A label centred on (cx, cy), in the colour with an outline of
// `outlineRgb`, at `size` points or smaller: a text that would not fit
// inside the image about its centre, a few pixels from the edges, is set
// smaller until it does (down to 8 points). Only screen art carries text:
// on art the game may mirror a word would read backwards, so asking for one
// there is a generator fault.
inline void label(Bitmap& target, const std::string& text, int size, int cx, int cy, std::uint32_t rgb = 0xFFFFFF,
                  std::uint32_t outlineRgb = 0x141414, const char* file = DEJAVU_BOLD) {
    if (text.empty() || text == " ") return;
    if (!screenArtFlag())
        throw std::logic_error("text \"" + text + "\" asked for on art the game may mirror");
    pendingTexts().push_back(text);
    const int margin = 4;
    const int roomX = 2 * (std::min(cx, target.width() - cx) - margin);
    const int roomY = 2 * (std::min(cy, target.height() - cy) - margin);
    TTF_Font* font = openFont(size, file);
    for (;;) {
        const int o = size >= 24 ? 2 : 1;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        if ((w + 2 * o <= roomX && h + 2 * o <= roomY) || size <= 8) break;
        TTF_CloseFont(font);
        size = std::max(8, std::min(size - 1, size * roomX / std::max(1, w + 2 * o)));
        font = openFont(size, file);
    }
    const int o = size >= 24 ? 2 : 1;
    TTF_SetFontOutline(font, o);
    SDL_Color dark{static_cast<Uint8>(outlineRgb >> 16), static_cast<Uint8>(outlineRgb >> 8),
                   static_cast<Uint8>(outlineRgb), 255};
    SDL_Surface* outline = TTF_RenderUTF8_Blended(font, text.c_str(), dark);
    TTF_SetFontOutline(font, 0);
    SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* inner = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (outline && inner) {
        blit(target, outline, cx - outline->w / 2, cy - outline->h / 2);
        blit(target, inner, cx - outline->w / 2 + o, cy - outline->h / 2 + o);
        pendingLabels().push_back({text, cx - outline->w / 2, cy - outline->h / 2, outline->w, outline->h});
    }
    if (outline) SDL_FreeSurface(outline);
    if (inner) SDL_FreeSurface(inner);
    TTF_CloseFont(font);
}

// A filled box of the colour with a darker two-pixel outline.
inline void outlinedBox(Bitmap& target, IntRect rect, std::uint32_t rgb) {
    std::uint32_t dark = 0xFF000000 | (((rgb >> 16) & 0xFF) / 3 << 16) | (((rgb >> 8) & 0xFF) / 3 << 8) |
                         ((rgb & 0xFF) / 3);
    target.fillRect(rect, dark);
    target.fillRect({rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4}, 0xFF000000 | rgb);
}

// An outlined placeholder image, labelled when it is screen art.
inline void writeBox(const std::string& path, int width, int height, std::uint32_t rgb, const std::string& text) {
    Bitmap bitmap(width, height, 0);
    outlinedBox(bitmap, {0, 0, width, height}, rgb);
    int size = std::max(8, std::min(height / 3, width * 2 / std::max<int>(1, static_cast<int>(text.size()) + 1)));
    label(bitmap, text, size, width / 2, height / 2);
    savePng(bitmap, path);
}

}  // namespace placeholder
