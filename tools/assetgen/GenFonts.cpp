// The bitmap fonts: the printable ASCII glyphs of DejaVu Sans Bold rendered
// with a dark outline onto one page image ("fonts/" name ".png") and
// described in the XML form the font loader reads ("fonts/" name ".fnt").
// Glyph boxes are the full line height, so every yoffset is 0 and the
// pen advances by the glyph's own advance.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Generator.h"
#include "Placeholder.h"

namespace {

struct FontSpec {
    const char* name;
    int size;
    std::uint32_t rgb;
};

const FontSpec FONTS[] = {
    {"NormalText", 40, 0xFFFFFF},     {"placeName", 72, 0xFFE9A0}, {"control", 32, 0xFFFFFF},
    {"newcoin", 44, 0xFFD23F},        {"ammofont", 36, 0xFFFFFF},  {"ComboText", 56, 0xFF9A3C},
    {"rubies", 44, 0xFF5A6E},         {"diamonds", 44, 0x7FE6FF},  {"conversationfont", 36, 0xFFFFFF},
    {"endoflevelNeutral", 48, 0xFFFFFF},
};

constexpr int PAGE_WIDTH = 1024;

struct Glyph {
    int id, x, y, width, height, advance;
};

void generateFont(const std::string& out, const FontSpec& spec) {
    TTF_Font* font = placeholder::openFont(spec.size);
    const int outline = std::max(1, spec.size / 16);
    TTF_Font* border = placeholder::openFont(spec.size);
    TTF_SetFontOutline(border, outline);

    // Shelf layout of the glyph surfaces.
    std::vector<SDL_Surface*> surfaces;
    std::vector<Glyph> glyphs;
    int x = 0, y = 0, shelf = 0;
    SDL_Color colour{static_cast<Uint8>(spec.rgb >> 16), static_cast<Uint8>(spec.rgb >> 8),
                     static_cast<Uint8>(spec.rgb), 255};
    for (int code = 32; code < 127; ++code) {
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(code), &minx, &maxx, &miny, &maxy, &advance);
        SDL_Surface* outer = TTF_RenderGlyph_Blended(border, static_cast<Uint16>(code), SDL_Color{25, 20, 30, 255});
        SDL_Surface* inner = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(code), colour);
        if (!outer || !inner) throw std::runtime_error(std::string("cannot render a glyph of ") + spec.name);
        SDL_Surface* glyph = SDL_CreateRGBSurfaceWithFormat(0, outer->w, outer->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(glyph, nullptr, 0);
        SDL_SetSurfaceBlendMode(outer, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(outer, nullptr, glyph, nullptr);
        SDL_Rect at{outline, outline, inner->w, inner->h};
        SDL_BlitSurface(inner, nullptr, glyph, &at);
        SDL_FreeSurface(outer);
        SDL_FreeSurface(inner);

        // The space is cut as a 10 by 10 area: keep that much room blank.
        int width = std::max(glyph->w, code == 32 ? 10 : 0);
        int height = std::max(glyph->h, code == 32 ? 10 : 0);
        if (x + width > PAGE_WIDTH) {
            x = 0;
            y += shelf + 2;
            shelf = 0;
        }
        glyphs.push_back({code, x, y, glyph->w, glyph->h, advance});
        surfaces.push_back(glyph);
        x += width + 2;
        shelf = std::max(shelf, height);
    }
    int pageHeight = 1;
    while (pageHeight < y + shelf) pageHeight *= 2;

    Bitmap page(PAGE_WIDTH, pageHeight, 0);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].id != 32) placeholder::blit(page, surfaces[i], glyphs[i].x, glyphs[i].y);
        SDL_FreeSurface(surfaces[i]);
    }
    placeholder::savePng(page, out + "fonts/" + spec.name + ".png");

    int lineHeight = TTF_FontHeight(border);
    std::ofstream fnt(out + "fonts/" + spec.name + ".fnt");
    fnt << "<?xml version=\"1.0\"?>\n<font>\n";
    fnt << "  <info face=\"DejaVu Sans Bold\" size=\"" << spec.size << "\"/>\n";
    fnt << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << TTF_FontAscent(font) << "\" scaleW=\""
        << PAGE_WIDTH << "\" scaleH=\"" << pageHeight << "\" pages=\"1\"/>\n";
    fnt << "  <pages>\n    <page id=\"0\" file=\"" << spec.name << ".png\"/>\n  </pages>\n";
    fnt << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        fnt << "    <char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.width
            << "\" height=\"" << g.height << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" << g.advance + outline
            << "\" page=\"0\"/>\n";
    fnt << "  </chars>\n  <kernings count=\"0\">\n  </kernings>\n</font>\n";
    if (!fnt) throw std::runtime_error(std::string("cannot write the description of ") + spec.name);

    TTF_CloseFont(border);
    TTF_CloseFont(font);
}

void generate(const std::string& out) {
    for (const FontSpec& spec : FONTS) generateFont(out, spec);
}

Generator registration("fonts", generate);

}  // namespace
