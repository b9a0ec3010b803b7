// The bitmap fonts: the printable ASCII glyphs of a DejaVu face rendered
// with an outline onto one page image ("fonts/" name ".png") and described
// in the XML form the font loader reads ("fonts/" name ".fnt"). Glyph boxes
// are the full line height, so every yoffset is 0 and the pen advances by
// the glyph's own advance.
//
// NormalText sizes the menus' text buttons: a text button is half the
// font's height tall and a list steps down by that height, so its glyph
// boxes are two lines tall with the glyph in the middle. Centred text then
// fills its button's click area and list rows sit one line apart.
//
// The control font is the exception: the key prompts look a glyph up by
// the game's key code, so its glyphs are keyed by key code and show the
// key's name as printed on a keyboard ("A", "7", "ENTER", an arrow, "F5").
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/KeyCodes.h"

namespace gen_fonts {

using placeholder::DEJAVU_BOLD;
using placeholder::DEJAVU_CONDENSED_BOLD;

struct FontSpec {
    const char* name;
    int size;
    std::uint32_t rgb;
    const char* file = DEJAVU_BOLD;
    int outline = -1;  // pixels; -1: one sixteenth of the size
    std::uint32_t outlineRgb = 0x19141E;
    bool doubleLine = false;  // glyph boxes two lines tall, glyph in the middle
};

// The HUD's counters are sized for the HUD's fixed points (see GenHud.cpp):
// condensed faces keep three-digit counts and the upgrade labels clear of
// their icons. The dialogue font is dark ink for the light speech box and
// the choice wheel, sized so that the script lines fit the box's two rows
// of 500 pixels, 35 pixels apart.
const FontSpec FONTS[] = {
    {"NormalText", 34, 0xFFFFFF, DEJAVU_BOLD, -1, 0x19141E, true},
    {"placeName", 72, 0xFFE9A0},
    {"newcoin", 22, 0xFFD23F, DEJAVU_CONDENSED_BOLD, 2},
    {"ammofont", 16, 0xFFFFFF, DEJAVU_CONDENSED_BOLD, 1},
    {"ComboText", 24, 0xFFB05A, DEJAVU_CONDENSED_BOLD, 2},
    {"rubies", 18, 0xFF7A8A, DEJAVU_CONDENSED_BOLD, 1},
    {"diamonds", 18, 0x9FF0FF, DEJAVU_CONDENSED_BOLD, 1},
    {"conversationfont", 22, 0x2A2230, DEJAVU_CONDENSED_BOLD, 0},
    {"endoflevelNeutral", 48, 0xFFFFFF},
};

constexpr int PAGE_WIDTH = 1024;

struct Glyph {
    int id;
    SDL_Surface* surface;
    int advance;
    int x = 0, y = 0;
};

SDL_Color colourOf(std::uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// A glyph image: the text rendered with its outline under it.
SDL_Surface* renderText(const std::string& text, TTF_Font* font, TTF_Font* border, int outline, SDL_Color colour,
                        SDL_Color outlineColour, bool doubleLine = false) {
    SDL_Surface* outer = TTF_RenderUTF8_Blended(border, text.c_str(), outlineColour);
    SDL_Surface* inner = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!outer || !inner) throw std::runtime_error("cannot render \"" + text + "\"");
    const int pad = doubleLine ? outer->h / 2 : 0;
    SDL_Surface* glyph =
        SDL_CreateRGBSurfaceWithFormat(0, outer->w, outer->h + 2 * pad, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(glyph, nullptr, 0);
    SDL_SetSurfaceBlendMode(outer, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    SDL_Rect under{0, pad, outer->w, outer->h};
    SDL_BlitSurface(outer, nullptr, glyph, &under);
    SDL_Rect at{outline, pad + outline, inner->w, inner->h};
    SDL_BlitSurface(inner, nullptr, glyph, &at);
    SDL_FreeSurface(outer);
    SDL_FreeSurface(inner);
    return glyph;
}

// Shelf layout of the glyphs on one page, the page and its description.
void writeFont(const std::string& out, const std::string& name, const std::string& face, int size,
               std::vector<Glyph>& glyphs, int lineHeight, int base) {
    int x = 0, y = 0, shelf = 0;
    for (Glyph& g : glyphs) {
        // The space is cut as a 10 by 10 area: keep that much room blank.
        const int width = std::max(g.surface->w, g.id == 32 ? 10 : 0);
        const int height = std::max(g.surface->h, g.id == 32 ? 10 : 0);
        if (x + width > PAGE_WIDTH) {
            x = 0;
            y += shelf + 2;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += width + 2;
        shelf = std::max(shelf, height);
    }
    int pageHeight = 1;
    while (pageHeight < y + shelf) pageHeight *= 2;

    Bitmap page(PAGE_WIDTH, pageHeight, 0);
    for (const Glyph& g : glyphs)
        if (g.id != 32) placeholder::blit(page, g.surface, g.x, g.y);
    placeholder::savePng(page, out + "fonts/" + name + ".png");

    std::ofstream fnt(out + "fonts/" + name + ".fnt");
    fnt << "<?xml version=\"1.0\"?>\n<font>\n";
    fnt << "  <info face=\"" << face << "\" size=\"" << size << "\"/>\n";
    fnt << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << PAGE_WIDTH
        << "\" scaleH=\"" << pageHeight << "\" pages=\"1\"/>\n";
    fnt << "  <pages>\n    <page id=\"0\" file=\"" << name << ".png\"/>\n  </pages>\n";
    fnt << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        fnt << "    <char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.surface->w
            << "\" height=\"" << g.surface->h << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" << g.advance
            << "\" page=\"0\"/>\n";
    fnt << "  </chars>\n  <kernings count=\"0\">\n  </kernings>\n</font>\n";
    if (!fnt) throw std::runtime_error("cannot write the description of " + name);
    for (Glyph& g : glyphs) SDL_FreeSurface(g.surface);
}

void generateFont(const std::string& out, const FontSpec& spec) {
    TTF_Font* font = placeholder::openFont(spec.size, spec.file);
    const int outline = spec.outline >= 0 ? spec.outline : std::max(1, spec.size / 16);
    TTF_Font* border = placeholder::openFont(spec.size, spec.file);
    TTF_SetFontOutline(border, outline);
    std::vector<Glyph> glyphs;
    for (int code = 32; code < 127; ++code) {
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(code), &minx, &maxx, &miny, &maxy, &advance);
        SDL_Surface* glyph = renderText(std::string(1, static_cast<char>(code)), font, border, outline,
                                        colourOf(spec.rgb), colourOf(spec.outlineRgb), spec.doubleLine);
        glyphs.push_back({code, glyph, advance + outline});
    }
    const std::string face = spec.file == DEJAVU_BOLD ? "DejaVu Sans Bold" : "DejaVu Sans Condensed Bold";
    const int line = TTF_FontHeight(border) * (spec.doubleLine ? 2 : 1);
    const int base = TTF_FontAscent(font) + (spec.doubleLine ? TTF_FontHeight(border) / 2 : 0);
    writeFont(out, spec.name, face, spec.size, glyphs, line, base);
    TTF_CloseFont(border);
    TTF_CloseFont(font);
}

// What a key cap shows for each key code the game knows.
std::vector<std::pair<int, std::string>> keyNames() {
    std::vector<std::pair<int, std::string>> names;
    for (int c = 'A'; c <= 'Z'; ++c) names.push_back({c, std::string(1, static_cast<char>(c))});
    for (int c = '0'; c <= '9'; ++c) names.push_back({c, std::string(1, static_cast<char>(c))});
    for (int n = 0; n <= 9; ++n) names.push_back({KeyCodes::NUMPAD_0 + n, std::to_string(n)});
    for (int n = 0; n < 15; ++n) names.push_back({KeyCodes::F1 + n, "F" + std::to_string(n + 1)});
    const std::pair<int, const char*> named[] = {
        {KeyCodes::BACKSPACE, "\u2190"}, {KeyCodes::TAB, "TAB"},       {KeyCodes::ENTER, "ENTER"},
        {KeyCodes::SHIFT, "SHIFT"},      {KeyCodes::CONTROL, "CTRL"},  {KeyCodes::ALT, "ALT"},
        {19, "PAUSE"},                   {20, "CAPS"},                 {KeyCodes::ESCAPE, "ESC"},
        {KeyCodes::SPACE, "SPACE"},      {KeyCodes::PAGE_UP, "PG\u2191"}, {KeyCodes::PAGE_DOWN, "PG\u2193"},
        {KeyCodes::END, "END"},          {KeyCodes::HOME, "HOME"},     {KeyCodes::LEFT, "\u2190"},
        {KeyCodes::UP, "\u2191"},        {KeyCodes::RIGHT, "\u2192"},  {KeyCodes::DOWN, "\u2193"},
        {KeyCodes::INSERT, "INS"},       {KeyCodes::DELETE, "DEL"},    {106, "*"},
        {107, "+"},                      {109, "-"},                   {110, "."},
        {111, "/"},                      {144, "NUM"},                 {145, "SCRL"},
        {KeyCodes::SEMICOLON, ";"},      {KeyCodes::EQUALS, "="},      {KeyCodes::COMMA, ","},
        {KeyCodes::MINUS, "-"},          {KeyCodes::PERIOD, "."},      {KeyCodes::SLASH, "/"},
        {KeyCodes::BACKQUOTE, "`"},      {KeyCodes::LEFT_BRACKET, "["}, {KeyCodes::BACKSLASH, "\\"},
        {KeyCodes::RIGHT_BRACKET, "]"},  {KeyCodes::QUOTE, "'"},
    };
    for (const auto& [code, text] : named) names.push_back({code, text});
    // The other printable character codes name no key; they keep their
    // character, so the font still holds a glyph for each of them.
    for (int c = 32; c < 127; ++c) {
        const bool taken = std::any_of(names.begin(), names.end(), [c](const auto& n) { return n.first == c; });
        if (!taken) names.push_back({c, std::string(1, static_cast<char>(c))});
    }
    return names;
}

// The key glyphs, dark print for the light key cap; names longer than a
// letter get smaller so they stay on the cap's 52-pixel face.
void generateControlFont(const std::string& out) {
    constexpr int SIZE = 34, FACE = 44;
    std::vector<Glyph> glyphs;
    for (const auto& [code, text] : keyNames()) {
        int size = SIZE;
        SDL_Surface* glyph = nullptr;
        while (true) {
            TTF_Font* font = placeholder::openFont(size, DEJAVU_BOLD);
            TTF_Font* border = placeholder::openFont(size, DEJAVU_BOLD);
            TTF_SetFontOutline(border, 1);
            glyph = renderText(text, font, border, 1, colourOf(0x2A2A30), colourOf(0xF2F0EA));
            TTF_CloseFont(border);
            TTF_CloseFont(font);
            if (glyph->w <= FACE || size <= 12) break;
            SDL_FreeSurface(glyph);
            size -= 2;
        }
        glyphs.push_back({code, glyph, glyph->w});
    }
    TTF_Font* font = placeholder::openFont(SIZE, DEJAVU_BOLD);
    const int lineHeight = TTF_FontHeight(font) + 2, base = TTF_FontAscent(font);
    TTF_CloseFont(font);
    writeFont(out, "control", "DejaVu Sans Bold", SIZE, glyphs, lineHeight, base);
}

void generate(const std::string& out) {
    placeholder::ScreenArt screen;
    for (const FontSpec& spec : FONTS) generateFont(out, spec);
    generateControlFont(out);
}

Generator registration("fonts", generate);

}  // namespace gen_fonts
