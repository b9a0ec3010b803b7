#pragma once

#include <memory>

#include "platform/Geometry.h"
#include "platform/Numbers.h"

class BitmapFont;
class HUDCombo;
class Player;

// One player's heads-up display in a level: health bar and portrait,
// experience bar, coins, the equipped item with its ammunition, the combo
// bar, the respawn countdown, rubies and diamonds and the blacksmith charges.
// Gameplay reports events through the update operations, which only set a
// target or kick a spring; `update` (once per level step, not per frame)
// eases the shown values and `draw` paints them on the HUD canvas. While a
// conversation, the results panel, the first player's level-up or a
// letterbox scene is on, the HUD slides up out of view.
class HUD {
public:
    // Fonts whose glyphs live in the overlay pack; dropped when that pack is
    // rebuilt and made again by the next initFonts.
    static std::shared_ptr<BitmapFont> font;
    static std::shared_ptr<BitmapFont> ammoFont;
    static std::shared_ptr<BitmapFont> comboFont;
    static std::shared_ptr<BitmapFont> rubyFont;
    static std::shared_ptr<BitmapFont> diamondFont;

    // Tile indices in the overlay pack, looked up again by every constructor
    // so that they follow a rebuilt pack.
    static Int HUD_BG;
    static Int BARS_BG;
    static Int HEART;
    static Int HAND;
    static Int XP;
    static Int COIN;
    static Int IMAGE_MOD;
    static Int HEALTH_BAR;
    static Int XP_BAR;
    static Int XP_BAR_WHITE;
    static Int WHITE_BAR;
    static Int HEALTH_BAR_END;
    static Int XP_BAR_END;
    static Int AMMO_BG;
    static Int NO_AMMO;
    static Int IMAGE_RUBY;
    static Int IMAGE_DIAMOND;
    static Int IMAGE_HAT;

    // Frames in the portrait strips ("hud_headState0001" on), the hat strip
    // and the upgrade-charge strip ("mod_0001" on).
    static constexpr Int HEAD_FRAMES = 6;
    static constexpr Int HAT_FRAMES = 14;
    static constexpr Int MOD_FRAMES = 7;
    // Frames a combo lasts after its last hit.
    static constexpr Int COMBO_FRAMES = 120;

    explicit HUD(const std::shared_ptr<Player>& player);
    ~HUD();

    // First frame of this HUD's portrait strip, and the equipped item.
    Int HEAD = -1;
    Int EQUIPPED = -1;
    // 0 healthy to 5 empty.
    Int headFrame = 0;
    // Green and blue tint of the portrait.
    Float headColor = 1;
    Float barAlpha = 1;
    Float xpAlpha = 1;
    Int xpAlphaHold = 0;
    // Frames left in the current combo, and its hits.
    Int comboCount = 0;
    Int comboHits = 0;
    std::shared_ptr<HUDCombo> combo;
    // Top-left corner on the stage: y 0 shown, -230 hidden.
    Float x = 0;
    Float y = -540;
    Float healthScale = 1;
    Float healthWhiteScale = 1;
    Float xpScale = 0;
    Float heartScale = 1;
    Float heartScaleSpeed = 1;
    Float itemScale = 1;
    Float itemScaleSpeed = 1;
    Float coinScale = 1;
    Float coinScaleSpeed = 1;
    FloatPoint headShake{0, 0};
    FloatPoint itemShake{0, 0};
    Float headShakeCount = 0;
    Float itemShakeCount = 0;
    // The player's respawn counter as last reported: above 0 the countdown,
    // below 0 the waiting text.
    Int respawnTimer = 0;
    Float respawnX = 0;

    // One level step, from the level screen while not paused.
    void update();
    // A sword hit or kill landed.
    void updateCombo(Int hits);
    // The player was hurt or respawned: the bar turns red and, when running,
    // the combo count restarts at 1.
    void endCombo();
    // The player's hp changed: -1 damage (the default), 1 healing.
    void damageUpdate(Int type = -1);
    // The coin count changed; the count itself is read when drawing.
    void coinUpdate(Int amount = 0);
    void expUpdate();
    // An item use was refused.
    void shakeItem();
    // The equipped item changed.
    void itemUpdate(Int image);
    // The player's respawn counter; the text slides in when a countdown starts.
    void respawnText(Int timer);
    // Paints the HUD on the HUD canvas; the tint has no effect.
    void draw(Float r = 1, Float g = 1, Float b = 1);

    // Creates each font that is not there yet, into the overlay pack.
    static void initFonts();
    // a / b, or 0 when b is 0 or less (a profile before its first respawn).
    static Float fraction(Float a, Float b);

private:
    // Not an owner: the player owns its HUD.
    std::weak_ptr<Player> player;

    bool shown() const;
    void drawUpgradeCharges(const Player& owner);
    void drawAmmunition(const Player& owner);
};
