/*
 * Dresses the arena's diamond stall for the current place and keeps its box in step with the
 * served player. start() picks skin and position, changeState() opens and closes the box, and
 * update() watches for the player leaving or crossing to the other side. The side is worked out
 * afresh through buySide() each time, so the animations, the pointer and the title drawn all
 * follow the player's position.
 */
#include "quests/Diamondexchange.h"

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "ui/HUD.h"
#include "ui/Menu.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

// How the stall looks and how far it is shifted in one arena.
struct Stall {
    Int place;
    const char* skin;
    Float dx, dz;
};

// At place 912, for instance, the seller wears "wasteland" and stands 80 to the left and 50 deeper
// in z. A place not listed keeps the default skin and position.
const Stall STALLS[] = {
    {904, "treevale", 0, 0},     {908, "pirate", 0, 80}, {912, "wasteland", -80, 50},
    {916, "crablantis", 0, 30}, {920, "moon", 30, 40},
};

}  // namespace

Diamondexchange::Diamondexchange() = default;

bool Diamondexchange::buySide() const { return player && x > player->x; }

void Diamondexchange::start() {
    GameObject::start();
    makeSkeletons("Diamondexchange", "diamondseller", "diamondui");
    for (const Stall& stall : STALLS) {
        if (stall.place != Map::place) continue;
        if (rig) rig->changeSkin(stall.skin);
        x += stall.dx;
        z += stall.dz;
    }
    if (!rig) return;
    rig->mixAllAnimations(0.3);
    rig->update();
}

void Diamondexchange::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (!serves()) return;
    // Added to the animation names, so "in" becomes "inalt" on the buy side. With no served player
    // buySide() is false and the plain names are used.
    const std::string alt = buySide() ? "alt" : "";
    if (newState == Sprites::STATE_ON) {
        disableUI = false;
        // Without a served player the seller still talks, but the box is not opened.
        if (player) {
            ui->anim("in" + alt, false);
            ui->addAnim("animation" + alt, true);
        }
        rig->anim("talk", true);
    } else if (newState == Sprites::STATE_IDLE) {
        ui->anim("out" + alt, false);
        rig->anim("animation", true);
    }
}

void Diamondexchange::update() {
    GameObject::update();
    if (!Sprites::player || !serves()) return;
    if (state == Sprites::STATE_IDLE) {
        updateIdle();
    } else if (state == Sprites::STATE_ON && servedPlayerLeft()) {
        changeState(Sprites::STATE_IDLE);
    }
    if (player) {
        // The pointer eases toward 90 degrees on the buy side and 0 on the
        // sell side by a sixth of the difference a frame.
        const Float r = ui->getRotation("bone9");
        // Going by the sixth, a pointer at 0 moves to 15 and then 27.5 degrees on the buy side;
        // one at 90 moves to 75 and then 62.5 on the sell side.
        if (buySide()) {
            // Only the looping animation is swapped, so a box that is still opening finishes
            // first. The text's alpha drops to 0 at the swap, so the title does not change from
            // one word to the other in full view.
            if (ui->currentAnimation() == "animation") {
                ui->anim("animationalt", true);
                fontAlpha = 0;
            }
            ui->rotate("bone9", r + (Utils::DEGREES_90 - r) / 6);
        } else {
            if (ui->currentAnimation() == "animationalt") {
                ui->anim("animation", true);
                fontAlpha = 0;
            }
            ui->rotate("bone9", r - r / 6);
        }
    }
    placeBox();
}

void Diamondexchange::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (disableUI || !ui) return;
    ui->draw();
    const auto title = ui->getBonePosition("title");
    const auto at = ui->getBonePosition("cost");
    // The text hangs on these two bones; without either of them the box is drawn with no text.
    if (!title || !at) return;
    if (HUD::ammoFont) {
        HUD::ammoFont->draw(buySide() ? "BUY" : "SELL", title->x, title->y, 48, fontAlpha, 0.001, 1, 1, 1, 1, 1, -1,
                            -1, Main::CANVAS);
    }
    if (Menu::normalFont) {
        Menu::normalFont->draw(std::to_string(cost), at->x, at->y, -1, fontAlpha, 0.0001, 1, 1, 1, 1, 1, -1, -1,
                               Main::CANVAS);
    }
}
