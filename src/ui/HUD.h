#pragma once

#include <memory>

#include "platform/Numbers.h"

class BitmapFont;
class Player;

// One player's heads-up display (stand-in: a health bar in the top corner,
// the shared experience as a thin bar centred on (x + 300, y + 160), where
// experience orbs land, and the refresh requests of the player, which do nothing yet;
// and the fonts, whose glyphs live in the overlay pack and which the pack
// registry drops with that pack).
class HUD {
public:
    static std::shared_ptr<BitmapFont> font;
    static std::shared_ptr<BitmapFont> ammoFont;
    static std::shared_ptr<BitmapFont> comboFont;
    static std::shared_ptr<BitmapFont> rubyFont;
    static std::shared_ptr<BitmapFont> diamondFont;
    // Tile index of the hand image in the overlay pack.
    static Int HAND;
    // Tile index of "noAmmo" in the overlay pack, looked up when a HUD is
    // made (before the inventory first draws it).
    static Int NO_AMMO;

    explicit HUD(const std::shared_ptr<Player>& player);

    // Top-left corner on the HUD canvas.
    Float x = 30;
    Float y = 30;

    void update() {}
    // Refreshes the health display: -1 shows damage, 1 healing.
    void damageUpdate(Int /*kind*/ = -1) {}
    void coinUpdate() {}
    void expUpdate() {}
    void itemUpdate(Int /*image*/) {}
    void shakeItem() {}
    // Adds hits to the combo counter.
    void updateCombo(Int /*hits*/) {}
    void endCombo() {}
    // The countdown of a player waiting to rejoin.
    void respawnText(Int /*frames*/) {}
    void draw(Float r = 1, Float g = 1, Float b = 1);

    // Creates each font that is not there yet, in this order, into the
    // overlay pack.
    static void initFonts();

private:
    // Not an owner: the player owns its HUD.
    std::weak_ptr<Player> player;
};
