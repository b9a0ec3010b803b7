#include "ui/HUD.h"

#include "graphics/BitmapFont.h"
#include "graphics/Tilesheets.h"

std::shared_ptr<BitmapFont> HUD::font;
std::shared_ptr<BitmapFont> HUD::ammoFont;
std::shared_ptr<BitmapFont> HUD::comboFont;
std::shared_ptr<BitmapFont> HUD::rubyFont;
std::shared_ptr<BitmapFont> HUD::diamondFont;

void HUD::initFonts() {
    if (!font) font = std::make_shared<BitmapFont>("newcoin", Tilesheets::overlay);
    if (!ammoFont) ammoFont = std::make_shared<BitmapFont>("ammofont", Tilesheets::overlay);
    if (!comboFont) comboFont = std::make_shared<BitmapFont>("ComboText", Tilesheets::overlay);
    if (!rubyFont) rubyFont = std::make_shared<BitmapFont>("rubies", Tilesheets::overlay);
    if (!diamondFont) diamondFont = std::make_shared<BitmapFont>("diamonds", Tilesheets::overlay);
}
