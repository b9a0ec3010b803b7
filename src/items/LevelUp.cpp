#include "items/LevelUp.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "items/Rock.h"
#include "player/Player.h"
#include "player/PlayerAnimations.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Utils.h"

namespace {
// Frame each row starts popping in (its elements follow 5 frames apart).
constexpr Int ROW_START[3] = {60, 90, 120};
// Frame from which each row is drawn.
constexpr Int ROW_DRAWN[3] = {71, 91, 121};
// The rows sit 155 pixels apart so that the last one, with its selection
// frame, ends inside the board (whose lower edge lies 136 below the middle)
// and clear of the key box at the board's lower left.
constexpr Float ROW_LINE[3] = {-255, -100, 55};
constexpr Float BAR_LINE[3] = {-253, -98, 57};
constexpr Float FLASH_LINE[3] = {-253, -100, 55};
constexpr const char* ROW_ANIMATION[3] = {"heatlhSelected", "swordSelected", "rockSelected"};
// The arrows asking for a row, left of the rows' pictures: with no row yet,
// down picks the top row (health) and up wraps to the bottom one (rock), so
// the arrow pointing down stands beside the health row and the one pointing
// up beside the rock row (between the middle row's pictures they read as
// "the sword is chosen; up goes to health", and up raised the rock).
constexpr Float ARROW_X = -175;
constexpr Int MAXED_SUM = 38;

bool bigBar(Int bar) { return bar == 3 || bar == 8 || bar == 13; }
Float barX(Int bar) { return 42 + 33 * (bar - 1); }

Int levelSum(const PlayerProfile& p) { return p.level_life + p.level_strength + p.level_rock; }
}  // namespace

LevelUp::LevelUp(const std::shared_ptr<Player>& playerArg) {
    if (const auto& pack = Tilesheets::levelup) {
        IMAGE_TITLE = pack->getIndex("levelUpText");
        IMAGE_BG = pack->getIndex("levelUpWoodBackground");
        IMAGE_BAR_BG = pack->getIndex("levelUpBarHolder");
        IMAGE_HEALTH_ICON = pack->getIndex("health");
        IMAGE_SWORD_ICON = pack->getIndex("sword");
        IMAGE_ROCK_ICON = pack->getIndex("rock");
        IMAGE_HIGHLIGHTED = pack->getIndex("levelUpSelectedItem");
        IMAGE_BAR = pack->getIndex("levelUpBar0001");
        IMAGE_BAR_BIG = pack->getIndex("levelUpBigBar0001");
        IMAGE_ARROW = pack->getIndex("levelUpArrow");
    }
    go = std::make_shared<GameObject>();
    go->x = Map::cameraLeft + Main::STAGE_HCENTRE;
    go->y = Map::cameraTop + Main::STAGE_VCENTRE;
    Game::paused = true;
    player = playerArg;
    if (!player || !player->playerProfile || levelSum(*player->playerProfile) > MAXED_SUM) end = 2;
    currentSelection = -1;
    x = Main::STAGE_HCENTRE + Map::cameraLeft;
    y = Main::STAGE_VCENTRE + Map::cameraTop;
}

Int LevelUp::levelOf(Int row) const {
    const auto& p = *player->playerProfile;
    return row == 0 ? p.level_life : row == 1 ? p.level_strength : p.level_rock;
}

LevelUp::Row& LevelUp::rowScales(Int row) { return row == 0 ? heartScale : row == 1 ? swordScale : rockScale; }

void LevelUp::update() {
    ++timer;
    if (++flashTick % 5 == 0) flashFrame = flashFrame == 2 ? 1 : 2;
    if (go) {
        go->x = x - 400;
        go->y = y - 90;
    }
    if (timer == 60) Audio::MusicTargetVol = 1.0;
    if (rig) {
        rig->update();
        rigVisible = true;
    }
    if (timer >= 6) {
        bgvy += 1;
        bgoy += bgvy;
        if (bgoy > 0) {
            bgoy = 0;
            bgvy *= -0.6;
        }
    }
    if (timer >= 31) {
        titleRotationCos += 0.05;
        titleRotation = std::cos(titleRotationCos) * Utils::DEGREES_15 * 0.25;
        titleSpeed = ((1 - titleScale) * 0.1 + titleSpeed) * 0.8;
        titleScale += titleSpeed;
    }
    if (!player || !player->playerProfile) return;
    if (timer >= 56) updateSkeleton();
    if (timer >= 61) updateRows();
    if (end == 1) {
        const Int before = endTimer++;
        if (before >= 60) {
            vy -= 3;
            y += vy;
        }
        if (before >= 120) end = 2;
    }
    if (end <= 0) updateInput();
}

void LevelUp::setAttachment(const std::string& slot, const std::string& prefix, Int number) {
    rig->setSlotAttachment(slot, number < 0 ? "null" : PlayerAnimations::attachmentName(prefix, number));
}

void LevelUp::updateSkeleton() {
    const auto& p = *player->playerProfile;
    if (!rig) {
        rig = std::make_shared<Rig>("endOfLevel", go, 0.8, "animation", Main::HUD_CANVAS);
        rig->mixAllAnimations(0.2);
        rig->anim("levelUpIntro", false, true);
        rig->addAnim("animation", true);
        setAttachment("hat", "hat", p.level_life + 1);
        setAttachment("weapon", "weapon", -1);
        setAttachment("rockUpgrades", "rockUpgrades", p.level_rock == 0 ? -1 : p.level_rock + 1);
        return;
    }
    if (end > 0) {
        setAttachment("hat", "hat", p.level_life + 1);
        setAttachment("weapon", "weapon", p.level_strength + 1);
        return;
    }
    if (currentSelection < 0) return;
    const Int rock = p.level_rock == 0 ? -1 : p.level_rock + 1;
    switch (currentSelection) {
        case 0:
            setAttachment("hat", "hat", p.level_life + 2);
            setAttachment("weapon", "weapon", -1);
            setAttachment("rockUpgrades", "rockUpgrades", rock);
            break;
        case 1:
            setAttachment("hat", "hat", p.level_life + 1);
            setAttachment("weapon", "weapon", p.level_strength + 2);
            setAttachment("rockUpgrades", "rockUpgrades", rock);
            break;
        default:
            setAttachment("hat", "hat", p.level_life + 1);
            setAttachment("weapon", "weapon", -1);
            setAttachment("rockUpgrades", "rockUpgrades", p.level_rock + 2);
            break;
    }
    // The intro is never cut short.
    if (rig->currentAnimation() != "levelUpIntro") rig->anim(ROW_ANIMATION[currentSelection], true);
}

void LevelUp::updateRows() {
    for (Int row = 0; row < 3; ++row) {
        Row& scales = rowScales(row);
        const Int pulsing = levelOf(row) + 3;
        for (Int k = 0; k < 16; ++k) {
            if (timer <= ROW_START[row] + 5 * k) continue;
            Float t;
            if (k == 0) {
                t = currentSelection == row ? 1.2 : 1.0;
            } else {
                t = 1.0;
                if (timer >= INPUT_FRAME && end <= 0 && currentSelection == row && k == pulsing)
                    t = (k == 5 || k == 10 || k == 15) ? 1.1 : 1.2;
                targetScale = t;
            }
            auto& e = scales[static_cast<std::size_t>(k)];
            e.speed = (e.speed + (t - e.scale) * 0.1) * 0.8;
            e.scale += e.speed;
        }
    }
}

// Presses are watched from the first frame, so none made while the screen
// comes in is lost: a move made then selects at once (the frame shows from
// INPUT_FRAME), a choice waits for INPUT_FRAME. A button or direction held
// from the game must still be let go first.
void LevelUp::updateInput() {
    const auto& controller = Controls::controllers[0];
    if (!controller) return;
    const bool open = timer >= INPUT_FRAME;
    if (open && chosenEarly) {
        chosenEarly = false;
        choose();
        if (end > 0) return;
    }
    const bool action = controller->A_DOWN || controller->A_RIGHT;
    if (actionReleased && action) {
        if (open) choose();
        else chosenEarly = true;
        actionReleased = false;
    }
    if (!action) actionReleased = true;
    if (dirReleased) {
        if (controller->D_UP || controller->LEFT_ANALOG.y < -0.2) {
            dirReleased = false;
            currentSelection = currentSelection > 0 ? currentSelection - 1 : 2;
            highlightScale = 1.1;
        }
        if (controller->D_DOWN || controller->LEFT_ANALOG.y > 0.2) {
            dirReleased = false;
            currentSelection = currentSelection <= 1 ? currentSelection + 1 : 0;
            highlightScale = 1.1;
        }
    }
    if (open) {
        highlightScaleSpeed = ((1 - highlightScale) * 0.1 + highlightScaleSpeed) * 0.7;
        highlightScale += highlightScaleSpeed;
    }
    if (!controller->D_UP && !controller->D_DOWN && std::abs(controller->LEFT_ANALOG.y) <= 0.2) dirReleased = true;
}

void LevelUp::choose() {
    if (currentSelection < 0) return;
    auto& p = *player->playerProfile;
    Int* level = currentSelection == 0 ? &p.level_life : currentSelection == 1 ? &p.level_strength : &p.level_rock;
    if (*level > MAX_LEVEL - 1) {
        Audio::playSound(Sounds::ui_denied);
        return;
    }
    upgradeSelected();
    *level += 1;
    switch (currentSelection) {
        case 0:
            if (player->rig) player->rig->setSlotAttachment("playerHat", PlayerAnimations::attachmentName("Hat", *level + 1));
            break;
        case 1:
            if (player->rig)
                player->rig->setSlotAttachment("playerWeapon", PlayerAnimations::attachmentName("Weapon", *level + 1));
            break;
        default:
            if (player->rock && player->rock->rig)
                player->rock->rig->setSlotAttachment("rockBodyUpgrade0002",
                                                     PlayerAnimations::attachmentName("rockBodyUpgrade", *level + 1));
            break;
    }
}

void LevelUp::upgradeSelected() {
    if (rig) rig->anim("levelUpChosen", false);
    end += 1;
    vy = 20.0;
}

void LevelUp::clear() {
    // Leaving the level before a choice costs nothing: the level-up comes
    // back in the next level.
    if (end >= 1 && player && player->playerProfile && levelSum(*player->playerProfile) <= MAXED_SUM) {
        PlayerProfile::xp -= static_cast<Int>(std::floor(PlayerProfile::targetXP));
        PlayerProfile::targetXP *= 1.2;
    }
    // The level-up state faded the music out; a screen closed early brings
    // it back too.
    Audio::MusicTargetVol = 1.0;
    player = nullptr;
    if (rig) {
        rig->clear(true);
        rig = nullptr;
    }
    if (go) {
        go->clear();
        go = nullptr;
    }
    Game::paused = false;
}

void LevelUp::draw(Float, Float, Float) {
    const auto& pack = Tilesheets::levelup;
    if (!pack || !player || !player->playerProfile) return;
    const Float ox = x - Map::cameraLeft;
    const Float oy = y - Map::cameraTop;
    auto put = [&](Int image, Float dx, Float dy, Float rotation, Float scale) {
        if (image < 0) return;
        pack->draw(image, ox + dx, oy + dy, 48, false, 1, rotation, scale, scale);
    };
    if (timer >= 6) put(IMAGE_BG, 0, bgoy - 200, 0.001, 1);
    if (timer >= INPUT_FRAME && currentSelection >= 0)
        put(IMAGE_HIGHLIGHTED, 175, ROW_LINE[currentSelection], 0.001, highlightScale);
    if (timer >= INPUT_FRAME && currentSelection < 0 && end <= 0) {
        // No row yet, so the jump button raises nothing: an arrow beside
        // each row a first press of up or down picks asks for one.
        const Float nod = 6 * std::cos(timer * 0.15);
        put(IMAGE_ARROW, ARROW_X, ROW_LINE[0] + nod, Utils::DEGREES_180, 1);
        put(IMAGE_ARROW, ARROW_X, ROW_LINE[2] - nod, 0.001, 1);
    }
    for (Int row = 0; row < 3; ++row)
        if (timer >= ROW_DRAWN[row]) drawRow(row);
    pack->drawTileData(Main::HUD_CANVAS);
    if (timer >= 31) put(IMAGE_TITLE, 0, -375, titleRotation, titleScale);
    if (rig && rigVisible) rig->draw();
    pack->drawTileData(Main::HUD_CANVAS);
}

void LevelUp::drawRow(Int row) {
    const auto& pack = Tilesheets::levelup;
    const Row& scales = rowScales(row);
    const Int level = levelOf(row);
    const Float ox = x - Map::cameraLeft;
    const Float oy = y - Map::cameraTop;
    auto scaleOf = [&](Int element) { return scales[static_cast<std::size_t>(element)].scale; };
    auto put = [&](Int image, Float dx, Float dy, Float rotation, Float scale) {
        if (image < 0) return;
        pack->draw(image, ox + dx, oy + dy, 48, false, 1, rotation, scale, scale);
    };
    // The bar the choice would fill flashes on top of its neighbours.
    const Int flashing = timer >= INPUT_FRAME && end <= 0 && currentSelection == row && level + 1 <= MAX_LEVEL
                             ? level + 1
                             : -1;
    const Int icon = row == 0 ? IMAGE_HEALTH_ICON : row == 1 ? IMAGE_SWORD_ICON : IMAGE_ROCK_ICON;
    put(icon, -80, ROW_LINE[row], 2 * titleRotation, scaleOf(0));
    for (Int i = MAX_LEVEL; i >= 1; --i) {
        if (bigBar(i) || i == flashing || IMAGE_BAR < 0) continue;
        put(IMAGE_BAR + (i <= level ? 1 : 0), barX(i), BAR_LINE[row], 0.001, scaleOf(i + 2));
    }
    put(IMAGE_BAR_BG, 250, ROW_LINE[row], 0.001, scaleOf(1));
    for (Int i : {13, 8, 3}) {
        if (i == flashing || IMAGE_BAR_BIG < 0) continue;
        put(IMAGE_BAR_BIG + (i <= level ? 1 : 0), barX(i) - 3, BAR_LINE[row], 0.001, scaleOf(i + 2));
    }
    if (flashing > 0) {
        const Int base = bigBar(flashing) ? IMAGE_BAR_BIG : IMAGE_BAR;
        if (base >= 0) put(base + flashFrame, barX(flashing) - 3, FLASH_LINE[row], 0.001, scaleOf(flashing + 2));
    }
}
