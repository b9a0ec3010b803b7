#include "ui/HUD.h"

#include <algorithm>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"

std::shared_ptr<BitmapFont> HUD::font;
std::shared_ptr<BitmapFont> HUD::ammoFont;
std::shared_ptr<BitmapFont> HUD::comboFont;
std::shared_ptr<BitmapFont> HUD::rubyFont;
std::shared_ptr<BitmapFont> HUD::diamondFont;
Int HUD::HAND = 0;
Int HUD::NO_AMMO = -1;

HUD::HUD(const std::shared_ptr<Player>& player) : player(player) {
    if (Tilesheets::overlay) NO_AMMO = Tilesheets::overlay->getIndex("noAmmo");
}

void HUD::draw(Float, Float, Float) {
    auto owner = player.lock();
    if (!owner || !Main::HUD_CANVAS) return;
    Float share = 1;
    if (owner->playerProfile && owner->playerProfile->totalHp > 0) {
        share = std::clamp(owner->playerProfile->hp / owner->playerProfile->totalHp, 0.0, 1.0);
    }
    auto& graphics = Main::HUD_CANVAS->graphics;
    graphics.fillRect(x, y, 320, 36, 0x202020);
    graphics.fillRect(x + 4, y + 4, 312 * share, 28, owner->rigName == "player2" ? 0x3A7BD5 : 0xD03030);
    // The shared experience, a thin bar centred where the orbs land.
    const Float xpShare =
        PlayerProfile::targetXP > 0 ? std::clamp(PlayerProfile::xp / PlayerProfile::targetXP, 0.0, 1.0) : 0.0;
    graphics.fillRect(x + 300 - 150, y + 160 - 5, 300, 10, 0x202020);
    graphics.fillRect(x + 300 - 148, y + 160 - 3, 296 * xpShare, 6, 0x30D0C0);
}

void HUD::initFonts() {
    if (!font) font = std::make_shared<BitmapFont>("newcoin", Tilesheets::overlay);
    if (!ammoFont) ammoFont = std::make_shared<BitmapFont>("ammofont", Tilesheets::overlay);
    if (!comboFont) comboFont = std::make_shared<BitmapFont>("ComboText", Tilesheets::overlay);
    if (!rubyFont) rubyFont = std::make_shared<BitmapFont>("rubies", Tilesheets::overlay);
    if (!diamondFont) diamondFont = std::make_shared<BitmapFont>("diamonds", Tilesheets::overlay);
}
