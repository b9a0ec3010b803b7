/*
 * Keeps and paints the display of one player. Event methods such as damageUpdate and updateCombo
 * only store a target, a scale or a counter; update then moves the shown values toward rest step
 * by step, and draw places everything relative to the corner x, y, so that sliding y moves the
 * whole display. Coins, ammunition, rubies and charges are not stored here but read from the
 * player and the game at each draw. The tile indices and fonts are static and shared by all
 * displays, while the portrait and the equipped item belong to each one.
 */
#include "ui/HUD.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/RubyBox.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "ui/HUDCombo.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<BitmapFont> HUD::font;
std::shared_ptr<BitmapFont> HUD::ammoFont;
std::shared_ptr<BitmapFont> HUD::comboFont;
std::shared_ptr<BitmapFont> HUD::rubyFont;
std::shared_ptr<BitmapFont> HUD::diamondFont;
Int HUD::HUD_BG = -1;
Int HUD::BARS_BG = -1;
Int HUD::HEART = -1;
Int HUD::HAND = -1;
Int HUD::XP = -1;
Int HUD::COIN = -1;
Int HUD::IMAGE_MOD = -1;
Int HUD::HEALTH_BAR = -1;
Int HUD::XP_BAR = -1;
Int HUD::XP_BAR_WHITE = -1;
Int HUD::WHITE_BAR = -1;
Int HUD::HEALTH_BAR_END = -1;
Int HUD::XP_BAR_END = -1;
Int HUD::AMMO_BG = -1;
Int HUD::NO_AMMO = -1;
Int HUD::IMAGE_RUBY = -1;
Int HUD::IMAGE_DIAMOND = -1;
Int HUD::IMAGE_HAT = -1;

namespace {

// y of a shown and of a hidden HUD.
constexpr Float SHOWN_Y = 0;
// Far enough up for the easing in update to carry the main panel out of view; parts drawn lower,
// such as the charge rows, have larger offsets from y.
constexpr Float HIDDEN_Y = -230;

// One spring step: speed = ((1 - scale) * k + speed) * d, scale += speed.
void spring(Float& scale, Float& speed, Float k, Float d) {
    // The speed is kept between steps, so setting only the scale is enough to start a bounce. A
    // resting heart set to 3 gets speed -0.96 and goes to 2.04, then swings around 1. The scales
    // start at 1 with a speed of 1, so the icons also bounce once when the display is new.
    speed = ((1 - scale) * k + speed) * d;
    scale += speed;
}

// A shake step: a random offset within min(7, count), x drawn first; the
// count falls by 0.4 and the shake stops below 0.5.
void shake(FloatPoint& offset, Float& count) {
    // A count of 10 lasts 24 updates. The range stays at 7 while the count is above that and then
    // shrinks with it, so the shake dies away.
    if (count <= 0) return;
    const Float m = std::min(7.0, count);
    const Float sx = Utils::randomFloat(-m, m);
    const Float sy = Utils::randomFloat(-m, m);
    offset = FloatPoint{sx, sy};
    count -= 0.4;
    if (count < 0.5) {
        offset = FloatPoint{0, 0};
        count = 0;
    }
}

// Gives -1 while there is no overlay pack; draw returns early in that case.
Int lookUp(const char* name) { return Tilesheets::overlay ? Tilesheets::overlay->getIndex(name) : -1; }

}  // namespace

HUD::HUD(const std::shared_ptr<Player>& owner) : player(owner) {
    // Runs for every new display, which also replaces fonts that were dropped together with an
    // older pack.
    initFonts();
    HUD_BG = lookUp("hud_frontLayer");
    BARS_BG = lookUp("hud_backLayer");
    HEART = lookUp("hud_heartIcon");
    HAND = lookUp("hud_hand");
    XP = lookUp("hud_xpIcon");
    COIN = lookUp("hud_coin");
    IMAGE_MOD = lookUp("mod_0001");
    HEALTH_BAR = lookUp("hud_healthBar");
    XP_BAR = lookUp("hud_expBar");
    XP_BAR_WHITE = lookUp("hud_expBar_white");
    WHITE_BAR = lookUp("hud_whiteBar");
    HEALTH_BAR_END = lookUp("hud_healthBarEnd");
    XP_BAR_END = lookUp("hud_expBarEnd");
    AMMO_BG = lookUp("inventory_itemNumberBg");
    NO_AMMO = lookUp("noAmmo");
    IMAGE_RUBY = lookUp("rubyIcon");
    IMAGE_DIAMOND = lookUp("diamondIcon");
    IMAGE_HAT = lookUp("hud_headStateHat0001");
    // The portrait strip is chosen once, here, so Sprites::player must already be set when the
    // main player's display is made. Drawing compares the owner again for the hat and the gem
    // counts.
    const bool mainPlayer = owner && owner == Sprites::player;
    HEAD = lookUp(mainPlayer ? "hud_headState0001" : "hud_headState2P0001");
    EQUIPPED = owner && owner->inventory ? owner->inventory->getCurrentImage() : -1;
    healthScale = 1;
    healthWhiteScale = 1;
    // The experience bar starts at its true length instead of growing from 0.
    xpScale = fraction(PlayerProfile::xp, PlayerProfile::targetXP);
    combo = std::make_shared<HUDCombo>();
    // Position and target are both set off to the left, so the combo bar rests there until the
    // first hit changes the target.
    combo->targetX = -500;
    combo->x = -500;
    // Starts above the stage, so the first updates slide the display in.
    y = -Main::STAGE_VCENTRE;
}

HUD::~HUD() = default;

Float HUD::fraction(Float a, Float b) {
    // The result is not capped: 120 of 100 gives 1.2, and callers that need a limit apply it
    // themselves. The test for NaN covers an undefined quotient, which would otherwise stay in the
    // eased values for good.
    const Float f = b > 0 ? a / b : 0;
    return std::isnan(f) ? 0 : f;
}

void HUD::initFonts() {
    // Without the pack the fonts stay null, which is why the drawing code tests each one before
    // use.
    if (!Tilesheets::overlay) return;
    if (!font) font = std::make_shared<BitmapFont>("newcoin", Tilesheets::overlay);
    if (!ammoFont) ammoFont = std::make_shared<BitmapFont>("ammofont", Tilesheets::overlay);
    if (!comboFont) comboFont = std::make_shared<BitmapFont>("ComboText", Tilesheets::overlay);
    if (!rubyFont) rubyFont = std::make_shared<BitmapFont>("rubies", Tilesheets::overlay);
    if (!diamondFont) diamondFont = std::make_shared<BitmapFont>("diamonds", Tilesheets::overlay);
}

// ------------------------------------------------------------ updates

bool HUD::shown() const {
    if (Conversation::inConversation || Game::endoflevel) return false;
    // Only the first player's state is looked at, so that player's level-up hides every display.
    if (Sprites::player && Sprites::player->state == Sprites::STATE_LEVEL_UP) return false;
    return Game::letterBoxTimer < 2;
}

void HUD::update() {
    const Float target = shown() ? SHOWN_Y : HIDDEN_Y;
    // Covers a seventh of the distance per update: hiding from 0 moves to about -33 first and
    // slows toward -230.
    y += (target - y) / 7;
    // The health bar jumps to its new length at once while the white one follows, which leaves the
    // lost part visible for a while. A drop from 1 to 0.4 shows white at 0.96 after one update.
    healthWhiteScale += (healthScale - healthWhiteScale) / 15;
    // The cap is needed because the experience can exceed its target, and the fraction is then
    // above 1.
    xpScale = std::min(1.0, xpScale + (fraction(PlayerProfile::xp, PlayerProfile::targetXP) - xpScale) / 15);

    spring(heartScale, heartScaleSpeed, 0.8, 0.6);
    spring(itemScale, itemScaleSpeed, 0.5, 0.6);
    spring(coinScale, coinScaleSpeed, 0.2, 0.7);

    shake(headShake, headShakeCount);
    shake(itemShake, itemShakeCount);

    // After a hit the portrait takes about 35 updates to go from 0.3 back to its full colour.
    if (headColor < 1) headColor = std::min(1.0, headColor + 0.02);

    // While the bar is red after endCombo the count stands still.
    if (comboCount > 0 && combo->color >= 0.2) {
        // When endCombo has cut the count to 1, this single step ends the combo as soon as the
        // colour is back at 0.2. The hits are cleared and the bar sent off to the left only when
        // the count reaches 0.
        comboCount -= 1;
        if (comboCount == 0) {
            comboHits = 0;
            combo->targetX = -500;
            combo->speed = 15;
        }
    }
    // Comes after the countdown, so the bar gets this step's count and target.
    combo->update(comboCount);

    if (barAlpha < 1) barAlpha = std::min(1.0, barAlpha + 0.01);

    // The old value is tested, so a hold of 10 keeps the white flash full for nine updates and the
    // tenth starts the fade of 0.1 per update. While the game is paused the hold still runs down
    // but the fade waits.
    const Int hold = xpAlphaHold;
    xpAlphaHold = hold - 1;
    if (hold <= 1 && !Game::paused && xpAlpha > 0) xpAlpha = std::max(0.0, xpAlpha - 0.1);

    // Only a positive value counts down here; a negative one stays and keeps the waiting text on
    // until a new value is reported.
    if (respawnTimer > 0) respawnTimer -= 1;
    respawnX += (0 - respawnX) / 5;
}

void HUD::updateCombo(Int hits) {
    // Every hit starts the full time again, so a combo lasts as long as the gaps between hits are
    // shorter than that. Hits of 3 and then 2 show "5".
    comboCount = COMBO_FRAMES;
    combo->targetX = 0;
    comboHits += hits;
    combo->string = std::to_string(comboHits);
    combo->fontScale = 1.3;
    combo->flash = 1;
}

void HUD::endCombo() {
    combo->color = 0.1;
    // A count of 0 is left alone, so being hurt without a combo does not start the ending in
    // update.
    if (comboCount >= 2) comboCount = 1;
}

void HUD::damageUpdate(Int type) {
    auto owner = player.lock();
    if (!owner || !owner->playerProfile) return;
    const Float share = fraction(owner->playerProfile->hp, owner->playerProfile->totalHp);
    // Splits health into fifths: full gives 5 and frame 0, half gives 2 and frame 3, and less than
    // a fifth gives 0 and frame 5. Health below zero also ends at frame 5.
    const Float f = std::floor(share * 5);
    // Clamped to the strip: a profile above its total would point past it.
    headFrame = f < 0 ? 5 : std::clamp(5 - toInt(f), 0, HEAD_FRAMES - 1);
    // The type chooses only the effect, healing a fade-in of the bar and damage a shake and a red
    // tint. The new length and the jump of the heart apply to both.
    if (type == 1) {
        barAlpha = 0.1;
    } else if (type == -1) {
        headShakeCount = 10;
        headColor = 0.3;
    }
    healthScale = share;
    heartScale = 3;
}

void HUD::coinUpdate(Int) { coinScale = 1.2; }

void HUD::expUpdate() {
    xpAlpha = 1;
    xpAlphaHold = 10;
}

void HUD::shakeItem() { itemShakeCount = 10; }

void HUD::itemUpdate(Int image) {
    // The new picture is used at once; it starts at a tenth of its size and the spring in update
    // makes it grow.
    EQUIPPED = image;
    itemScale = 0.1;
}

void HUD::respawnText(Int timer) {
    // The start offset is set only when no countdown was running, so repeated reports during one
    // do not make the text slide in again. It must be tested before the new value is stored.
    if (respawnTimer <= 0) respawnX = -100;
    respawnTimer = timer;
}

// ------------------------------------------------------------ drawing

void HUD::draw(Float, Float, Float) {
    // The reference to the player is weak, so the display can outlive its owner; in that case
    // nothing is drawn.
    auto owner = player.lock();
    const auto& pack = Tilesheets::overlay;
    if (!owner || !pack) return;
    const bool mainPlayer = owner == Sprites::player;
    const auto& profile = owner->playerProfile;

    // The order of the calls is the layering: back plate, white bar, health bar, then the front
    // plate over the bars, and the icons last.
    pack->draw(BARS_BG, x + 301, y + 126, 48, false, 1, 0.01);
    pack->draw(WHITE_BAR, x + 250, y + 94, 40, false, 1, 0.01, healthWhiteScale, 1);
    pack->draw(HEALTH_BAR, x + 250, y + 94, 40, false, barAlpha, 0.01, healthScale, 1);
    // The end piece sits at the tip of the bar, which is 101 wide at full scale: half health puts
    // it at x + 300.5.
    pack->draw(HEALTH_BAR_END, x + 250 + 101 * healthScale, y + 107, 48, false, 1, 0.01);
    pack->draw(XP_BAR, x + 250, y + 137, 40, false, 1, 0.01, xpScale, 1);
    pack->draw(XP_BAR_END, x + 250 + 101 * xpScale, y + 150, 48, false, 1, 0.01);
    if (xpAlpha > 0) pack->draw(XP_BAR_WHITE, x + 250, y + 137, 40, false, xpAlpha, 0.01, xpScale, 1);
    pack->draw(HUD_BG, x + 288, y + 126, 48, false, 1, 0.01);
    pack->draw(HEART, x + 212, y + 105, 48, false, 1, 0.01, heartScale, heartScale);
    pack->draw(XP, x + 230, y + 150, 48, false, 1, 0.01);
    const Float headY = y + 128 - (mainPlayer ? 0 : 20);
    // Green and blue are lowered together while red stays at 1, which turns the portrait red after
    // a hit. The hat takes the same tint and shake so that it stays on the head.
    pack->draw(HEAD + headFrame, x + 127 + headShake.x, headY + headShake.y, 48, false, 1, 0.01, 1, 1, 1, headColor,
               headColor);

    // The hat: only the main player's, and only while it wears one.
    if (mainPlayer && profile && (!owner->rig || owner->rig->getSlotAttachment("playerHat") != "null")) {
        // The level is used directly as the offset: level 0 shows the first hat, and 13 or more
        // the last.
        const Int hat = std::clamp(profile->level_life, 0, HAT_FRAMES - 1);
        pack->draw(IMAGE_HAT + hat, x + 127 + headShake.x, y + 78 + headShake.y, 48, false, 1, 0.01, 1, 1, 1,
                   headColor, headColor);
    }

    if (!owner->disableBomb) {
        pack->draw(EQUIPPED, x + 170 + itemShake.x, y + 183 + itemShake.y, 48, false, 1, 0.01, itemScale, itemScale);
        pack->draw(HAND, x + 175 + itemShake.x, y + 210 + itemShake.y, 48, false, 1, 0.01, itemScale, itemScale);
    }
    pack->draw(COIN, x + 231, y + 183, 48, false, 1, 0.01);
    combo->draw(x, y);

    if (font) {
        font->draw(std::to_string(profile ? profile->coins : 0), x + 270, y + 182, -1, 1, 0, coinScale, coinScale);
        if (respawnTimer > 0) {
            // Sixty counts make one shown second, rounded down: 179 reads 2, and the last 59
            // counts read 0.
            font->draw("Respawn in " + std::to_string(floorToInt(respawnTimer / 60.0)), x + 230 + respawnX, y + 230,
                       -1, 1, 0);
        } else if (respawnTimer < 0) {
            font->draw("Respawning...", x + 230, y + 230, -1, 1, 0);
        }
    }

    if (mainPlayer && (Map::inTown > 0 || RubyBox::getInstance())) {
        pack->draw(IMAGE_RUBY, x + 230, y + 215, 48, false, 1, 0.01);
        if (rubyFont) rubyFont->draw(std::to_string(Quests::CURRENT_RUBIES), x + 250, y + 215, 48, 1, 0.001);
        pack->draw(IMAGE_DIAMOND, x + 280, y + 215, 48, false, 1, 0.01);
        if (diamondFont) diamondFont->draw(std::to_string(Quests::DIAMONDS), x + 295, y + 215, 48, 1, 0.001);
    }

    // Both helpers use the overlay pack without testing it and rely on the early return above.
    drawUpgradeCharges(*owner);
    drawAmmunition(*owner);
}

void HUD::drawUpgradeCharges(const Player& owner) {
    const auto& profile = owner.playerProfile;
    if (!profile) return;
    struct Row {
        const char* label;
        Int charge;
        Int full;
        Float dy;
    };
    // Each row has a fixed height, so a charge that is used up leaves a gap and the others do not
    // move.
    const Row rows[] = {
        {"Poison: ", profile->BLACKSMITH_POISON, PlayerProfile::BLACKSMITH_POISON_TOTAL, 250},
        {"Critical: ", profile->BLACKSMITH_CRITICAL, PlayerProfile::BLACKSMITH_CRITICAL_TOTAL, 280},
        {"Electric: ", profile->BLACKSMITH_ELECTRIC, PlayerProfile::BLACKSMITH_ELECTRIC_TOTAL, 310},
        {"Fire: ", profile->BLACKSMITH_FIRE, PlayerProfile::BLACKSMITH_FIRE_TOTAL, 340},
        {"Turtle: ", profile->BLACKSMITH_TURTLE, PlayerProfile::BLACKSMITH_TURTLE_TOTAL, 370},
    };
    for (const Row& row : rows) {
        if (row.charge <= 0) continue;
        // A charge beyond its full value still shows the first frame.
        const Int n = std::clamp(toInt(std::ceil(fraction(row.charge, row.full) * MOD_FRAMES)), 1, MOD_FRAMES);
        // The strip runs from full to nearly empty. With 30 of 100 left, 2.1 is rounded up to 3
        // and the frame is the first plus 4; a full charge uses the first frame and the smallest
        // remainder the last.
        Tilesheets::overlay->draw(IMAGE_MOD + MOD_FRAMES - n, x + 230, y + row.dy, 48, false, 1, 0.0001);
        if (ammoFont) ammoFont->draw(row.label + std::to_string(row.charge), x + 300, y + row.dy, 48, 1, 0.0001);
    }
}

void HUD::drawAmmunition(const Player& owner) {
    if (owner.disableBomb || !owner.inventory) return;
    const auto& item = owner.inventory->CURRENT_ITEM;
    // An item number of -1 stands for no item, so no badge is drawn for it.
    if (!item || item->item == -1) return;
    // The badge takes the shake and the scale of the equipped item, so the two move as one.
    const Float ix = x + itemShake.x;
    const Float iy = y + itemShake.y;
    Tilesheets::overlay->draw(AMMO_BG, ix + 143, iy + 197, 48, false, 1, 0.01, itemScale, itemScale);
    if (item->ammo > 0) {
        if (ammoFont) ammoFont->draw(std::to_string(item->ammo), ix + 133, iy + 197, 40, 1, 0.01, itemScale, itemScale);
    } else {
        Tilesheets::overlay->draw(NO_AMMO, ix + 145, iy + 198, 48, false, 1, 0.01, itemScale, itemScale);
    }
}
