/*
 * Runs a town's shop counter frame by frame: it finds the good nearest the player, sells it, and
 * draws the goods and the pop-up box. The stock and both skeletons are set up once in start; after
 * that update does the work and draw only shows it. currentItem ties the steps together: select
 * sets it, update clears it out of range, and updateBox opens or closes the box by it. A refused
 * purchase is remembered only as the keeper's running animation, which dressBox and drawBoxTexts
 * read to choose the message. Bones are in stage coordinates, so the camera offset is added
 * wherever they meet world positions.
 */
#include "quests/ShopKeeper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Controller.h"
#include "app/Main.h"
#include "effects/ControlInstruction.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/ItemToBag.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"
#include "platform/Trace.h"
#include "quests/Purchase.h"
#include "quests/Quests.h"
#include "quests/StationArt.h"
#include "skeletal/runtime/Rig.h"
#include "ui/HUD.h"
#include "ui/Menu.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// The flag of diamond good n (id 10 + n), DIAMOND_ITEM_ONE to DIAMOND_ITEM_TEN.
Int* diamondFlag(Int item) {
    static Int* const flags[] = {&Quests::DIAMOND_ITEM_ONE,   &Quests::DIAMOND_ITEM_TWO,  &Quests::DIAMOND_ITEM_THREE,
                                 &Quests::DIAMOND_ITEM_FOUR,  &Quests::DIAMOND_ITEM_FIVE, &Quests::DIAMOND_ITEM_SIX,
                                 &Quests::DIAMOND_ITEM_SEVEN, &Quests::DIAMOND_ITEM_EIGHT, &Quests::DIAMOND_ITEM_NINE,
                                 &Quests::DIAMOND_ITEM_TEN};
    // Item 11 gives n = 1 and flags[0], item 20 gives n = 10 and flags[9]; an id outside 11 to 20
    // gives null, which buy tests before writing.
    const Int n = item - 10;
    return n >= 1 && n <= 10 ? flags[n - 1] : nullptr;
}

// A property's number; absent or not a number gives nothing.
std::optional<Float> numberProperty(const GameObject& object, const std::string& key) {
    if (!object.properties) return std::nullopt;
    auto it = object.properties->find(key);
    if (it == object.properties->end()) return std::nullopt;
    char* end = nullptr;
    const Float value = std::strtod(it->second.c_str(), &end);
    // When no number can be read, end stays at the start of the text. "inf" and "nan" do parse, so
    // they are refused separately: added to a position they would ruin it.
    if (end == it->second.c_str() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Slots count from 0 and bones from 1: index 0 is "item1".
std::string itemBone(Int index) { return "item" + std::to_string(index + 1); }

// The price shown for a good: diamonds when it costs any, else coins.
std::string price(const InventoryItem& good) {
    return std::to_string(good.diamondCost > 0 ? good.diamondCost : good.cost);
}

}  // namespace

// The defaults leave a keeper inert until its properties are filled in: an empty "Rig" makes start
// skip the skeleton, and zero offsets move nothing.
ShopKeeper::ShopKeeper() {
    type = Sprites::SHOP_KEEPER;
    fileName = "ShopKeeper";
    hasShadow = true;
    layer = 3;
    width = 30;
    height = 30;
    (*properties)["Rig"] = "";
    (*properties)["X offset"] = "0";
    (*properties)["Z offset"] = "0";
    (*properties)["box X offset"] = "0";
    (*properties)["box Y offset"] = "0";
}

// Treevale's counter sells at the item table's prices. The later towns'
// counters sell the potions their areas' fights call for, and dearer area by
// area, so that the coins an area's sets give are wanted in its town: a
// player who buys a few potions before each hard stretch spends most of them.
// Each counter keeps its two diamond goods, which a sold one's ordinary good
// replaces on the next visit.
std::vector<Int> ShopKeeper::stock(Int place) {
    // A flag of 0 means not yet sold: in place 902 the third slot holds 11 until DIAMOND_ITEM_ONE
    // is set, then 7. Each flag here must be the one diamondFlag returns for the offered id, or a
    // bought good would be offered again.
    auto either = [](Int flag, Int sold, Int offered) { return flag != 0 ? sold : offered; };
    switch (place) {
        case 902: return {6, 1, either(Quests::DIAMOND_ITEM_ONE, 7, 11), either(Quests::DIAMOND_ITEM_TWO, 6, 12)};
        case 906: return {6, 7, either(Quests::DIAMOND_ITEM_THREE, 10, 13), either(Quests::DIAMOND_ITEM_FOUR, 4, 14)};
        case 910: return {6, 7, either(Quests::DIAMOND_ITEM_FIVE, 9, 15), either(Quests::DIAMOND_ITEM_SIX, 3, 16)};
        case 914: return {6, 7, either(Quests::DIAMOND_ITEM_SEVEN, 8, 17), either(Quests::DIAMOND_ITEM_EIGHT, 4, 18)};
        case 918: return {6, 7, either(Quests::DIAMOND_ITEM_NINE, 8, 19), either(Quests::DIAMOND_ITEM_TEN, 3, 20)};
        default: return {6, 6, 6, 6};
    }
}

Int ShopKeeper::priceAt(Int place, Int item) {
    // Coins by good and counter; a good not listed keeps the table's price.
    struct Row {
        Int item, port, ubertown, crablantis, moon;
    };
    static constexpr Row rows[] = {
        {6, 40, 50, 60, 70},       // Small HP Potion (30 in Treevale)
        {7, 100, 120, 140, 160},   // Large HP Potion (80)
        {3, 60, 70, 80, 90},       // Poison Bomb (50)
        {4, 60, 70, 80, 90},       // Sticky Bomb (50)
        {8, 200, 225, 250, 275},   // Invincibility Potion (150)
        {9, 200, 225, 250, 275},   // 2x XP Potion (150)
        {10, 200, 225, 250, 275},  // 2x Damage Potion (150)
    };
    // Built only to read the table's cost, which serves both a good without a row and a place
    // without a column. Item 7 costs 120 in place 910; in 902 it keeps the table's cost.
    const InventoryItem listed(item);
    for (const Row& row : rows) {
        if (row.item != item) continue;
        switch (place) {
            case 906: return row.port;
            case 910: return row.ubertown;
            case 914: return row.crablantis;
            case 918: return row.moon;
            default: return listed.cost;
        }
    }
    return listed.cost;
}

void ShopKeeper::start() {
    GameObject::start();
    // Without properties this iterator is a mere placeholder; the next condition tests properties
    // first, so it is never compared.
    const auto rigName = properties ? properties->find("Rig") : Properties::iterator{};
    // An empty name gets no skeleton: such a keeper offers nothing.
    if (properties && rigName != properties->end() && !rigName->second.empty()) {
        rig = StationArt::load(*this, "ShopKeeper", rigName->second, "animation", false);
        if (rig) rig->mixAllAnimations(0.3);
    }
    // Loaded as a box, so the frame size left by the keeper's skeleton stays. It starts disabled,
    // which updateBox treats as closed.
    ui = StationArt::load(*this, "ShopKeeper", "shopbox", "out", true);
    if (ui) ui->disabled = true;
    if (auto v = numberProperty(*this, "X offset")) x += *v;
    if (auto v = numberProperty(*this, "Z offset")) z += *v;
    if (auto v = numberProperty(*this, "box X offset")) boxXOffset += *v;
    if (auto v = numberProperty(*this, "box Y offset")) boxYOffset += *v;
    for (Int id : stock(Map::place)) {
        // Each slot gets its own object, even when an id occurs twice, as 6 does in place 902 once
        // item 12 is sold. Selection compares pointers, so only one of the two is raised.
        auto good = std::make_shared<InventoryItem>(id, Tilesheets::game);
        if (good->diamondCost <= 0) good->cost = priceAt(Map::place, id);
        items.push_back(good);
    }
    update();
}

std::optional<FloatPoint> ShopKeeper::bone(const std::string& name) const {
    return rig ? rig->getBonePosition(name) : std::nullopt;
}

// Uses the same bounds as update, so the strip reported is the one where players are served. With
// item1 at stage x 300 and cameraLeft 500, the left edge is 300 - 100 + 500 = 700.
std::optional<std::pair<Float, Float>> ShopKeeper::counterSpan() {
    for (const auto& object : Sprites::sprite) {
        auto keeper = std::dynamic_pointer_cast<ShopKeeper>(object);
        if (!keeper || keeper->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        const auto first = keeper->bone("item1");
        const auto last = keeper->bone("item4");
        if (!first || !last) continue;
        return std::pair{first->x - RANGE + Map::cameraLeft, last->x + RANGE + Map::cameraLeft};
    }
    return std::nullopt;
}

// Called from both update and draw, so traced limits the message to one per keeper. The bones
// item2 and item3 are not required; loops over the goods skip a slot whose bone is missing.
bool ShopKeeper::serving() {
    if (rig && ui && bone("ui") && bone("item1") && bone("item4")) return true;
    if (!traced) {
        traced = true;
        TRACE(ui ? "ShopKeeper: no keeper skeleton with the bones ui, item1 and item4; the shop offers nothing"
                 : "ShopKeeper: no box skeleton; the shop offers nothing");
    }
    return false;
}

// ------------------------------------------------------------ update

void ShopKeeper::update() {
    GameObject::update();
    updateBox();
    if (!Sprites::player || Player::players.empty() || !serving()) return;

    const Float px = Sprites::player->x;
    // serving() has just found both bones, so they are read here without another test.
    const FloatPoint first = *bone("item1");
    const FloatPoint last = *bone("item4");
    if (first.x - RANGE + Map::cameraLeft < px && px < last.x + RANGE + Map::cameraLeft) {
        select(px);
        buy();
        const auto& pad = Player::players.front()->controller;
        // Noted after buy, so a release counts from the next frame on. The flag starts false: a
        // player who first walks up with the button held must let go before anything is sold.
        if (pad && !pad->A_DOWN) buttonReleased = true;
    } else {
        // The box starts to close in the next frame; prevItem is kept so that it still has a name
        // and price to show meanwhile.
        currentItem = nullptr;
    }

    if (currentItem && currentItem != prevItem) {
        fontAlpha = 0;
        prevItem = currentItem;
    }
    updateGoods();

    const bool open = ui->currentAnimation() == "animation" || ui->currentAnimation() == "in";
    // A full fade takes ten frames. Anything that sets fontAlpha to 0, such as a new selection or
    // a refusal, makes the text fade in again.
    fontAlpha = open ? std::min(1.0, fontAlpha + 0.1) : std::max(0.0, fontAlpha - 0.1);

    if (controlinstruction) {
        if (!showInstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            controlinstruction->changeState(Sprites::STATE_OFF);
        }
        // The pointer is held until the prompt has finished going away, so updateBox cannot add a
        // second one beside it.
        if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
    }
}

void ShopKeeper::updateBox() {
    if (!ui) return;
    // Reads the selection of the previous frame: the box opens the frame
    // after a good is selected and never while "out" plays.
    if (ui->disabled && currentItem) {
        ui->disabled = false;
        ui->anim("in", false);
        ui->addAnim("animation", true);
        fontAlpha = 0;
        showInstruction = true;
        if (!controlinstruction) {
            controlinstruction = std::make_shared<ControlInstruction>("A_DOWN", false);
            Sprites::add(controlinstruction, true, false, x, y - 160, z + 5);
        }
    } else if (!ui->disabled) {
        // The test for "out" keeps the closing animation from being restarted every frame, which
        // would stop it from ever completing.
        if (!currentItem && ui->currentAnimation() != "out") {
            showInstruction = false;
            ui->anim("out", false);
        }
        if (ui->currentAnimation() == "out" && ui->animCompleted()) ui->disabled = true;
    }
    if (auto anchor = bone("ui")) ui->setPosition(anchor->x + boxXOffset, anchor->y + boxYOffset);
    ui->step();
}

// Expects px in world x. With cameraLeft 500, bones at 300 and 400 and px 850, both distances are
// 50 and the first good is chosen.
void ShopKeeper::select(Float px) {
    Float best = 99999;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto spot = bone(itemBone(static_cast<Int>(i)));
        if (!spot) continue;
        const Float d = std::abs(px - spot->x - Map::cameraLeft);
        // Strictly nearer: the lower index wins a tie.
        if (d < best) {
            currentItem = items[i];
            _i = static_cast<Int>(i);
            best = d;
        }
    }
}

void ShopKeeper::buy() {
    const auto& buyer = Player::players.front();
    if (!buyer->controller || !buyer->controller->A_DOWN || !buttonReleased || !currentItem) return;
    // The press is used up before the checks below, so a refused purchase also needs a new press
    // and the refusal does not restart each frame.
    buttonReleased = false;
    const auto good = currentItem;
    const auto& inventory = buyer->inventory;
    const auto& profile = buyer->playerProfile;
    if (!inventory || !profile) return;
    // An entry with no pieces is made first, so that the carrying limit can be read for a good the
    // player has never owned.
    if (!inventory->getInventoryItem(good->item)) inventory->giveInventoryItem(good->item, 0);
    const auto carried = inventory->getInventoryItem(good->item);
    if (!carried) return;

    // Tested before the money, so a player with a full stack is told so even when short of coins,
    // and pays nothing.
    if (carried->ammo >= carried->max) {
        if (rig) {
            rig->anim("maxed", false);
            rig->addAnim("animation", true);
        }
        fontAlpha = 0;
        return;
    }
    const bool affordable = good->diamondCost > 0 ? Quests::DIAMONDS >= good->diamondCost : profile->coins >= good->cost;
    if (!affordable) {
        if (rig) {
            rig->anim("cantafford", false);
            rig->addAnim("animation", true);
        }
        fontAlpha = 0;
        return;
    }

    // The sale animation goes by either of two spellings; hasAnimation picks the one the skeleton
    // has, and a keeper with neither simply sells without it.
    for (const char* name : {"boughitem", "boughtitem"}) {
        if (rig && rig->hasAnimation(name)) {
            rig->anim(name, false);
            rig->addAnim("animation", true);
        }
    }
    const auto spot = bone(itemBone(_i)).value_or(FloatPoint{0, 0});
    Purchase::starBurst(spot.x + Map::cameraLeft, -90, z, layer);

    // The player's choice of item stays: a good bought is only put in hand
    // when nothing was (an empty hand, or the empty diamond slot).
    const bool emptyHanded = !inventory->CURRENT_ITEM || inventory->CURRENT_ITEM->item == Inventory::ITEM_EMPTY;
    inventory->giveInventoryItem(good->item, 1);
    if (emptyHanded) inventory->setItem(good->item);
    if (buyer->hud) buyer->hud->itemUpdate(inventory->getCurrentImage());

    if (good->diamondCost > 0) {
        Quests::DIAMONDS -= good->diamondCost;
        auto it = std::find(items.begin(), items.end(), good);
        // The goods behind the sold one move up a slot, and so to the previous bone. The local
        // copy of the pointer keeps the sold good alive for the lines below.
        if (it != items.end()) items.erase(it);
        // The flag is what makes stock return the replacement when the counter is next started.
        if (Int* flag = diamondFlag(good->item)) *flag = 1;
    } else {
        profile->coins -= good->cost;
        if (buyer->hud) buyer->hud->coinUpdate(-good->cost);
    }

    // The bag starts where draw shows the good, half its height above its raised position;
    // cameraTop and z turn that stage position into a world one.
    auto bag = std::make_shared<ItemToBag>(good->image);
    Sprites::add(bag, true, true, spot.x + Map::cameraLeft,
                 spot.y + good->y - (good->height >> 1) + Map::cameraTop - z, z + 1);
}

void ShopKeeper::updateGoods() {
    for (const auto& good : items) {
        good->yTarget = good == currentItem ? -30 : 0;
        // A damped spring: from rest at 0 towards -30, the first step is (-30 * 0.1 + 0) * 0.8 =
        // -2.4 and the second -4.128, which puts the good at -6.528. It slightly overshoots before
        // settling.
        good->ySpeed = ((good->yTarget - good->y) * 0.1 + good->ySpeed) * 0.8;
        good->y += good->ySpeed;
    }
    if (!controlinstruction) return;
    if (auto spot = bone(itemBone(_i))) {
        controlinstruction->x = spot->x + Map::cameraLeft;
        // With nothing selected the prompt keeps its last height while it goes away.
        if (currentItem) {
            controlinstruction->y = spot->y + currentItem->y + Map::cameraTop - z - currentItem->height - 35;
        }
    }
}

// ------------------------------------------------------------ drawing

void ShopKeeper::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    // dressBox and drawBoxTexts use rig and ui without testing them and rely on this check.
    if (!rig || !serving() || !Tilesheets::game) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto spot = bone(itemBone(static_cast<Int>(i)));
        if (!spot) continue;
        const auto& good = items[i];
        Tilesheets::game->draw(good->image, spot->x, spot->y + good->y - (good->height >> 1), 48, false, 1, 0.0001, 1.5,
                               1.5);
    }
    if (ui->disabled) return;
    // The goods lie beneath the box.
    Tilesheets::game->drawTileData(Main::CANVAS);
    dressBox();
    ui->draw();
    drawBoxTexts();
}

void ShopKeeper::dressBox() {
    const std::string keeper = rig->currentAnimation();
    if (keeper == "cantafford" || keeper == "maxed") {
        for (const char* slot : {"shopuicurrency", "shopvisualindicator", "shopuiback"}) ui->setSlotAttachment(slot, "null");
        return;
    }
    // Set again every frame, because a refusal has removed these pieces.
    ui->setSlotAttachment("shopvisualindicator", "shopvisualindicator2");
    ui->setSlotAttachment("shopuiback", "shopuiback");
    // The currency beside a price is that of the good the price is for: the
    // selected one, or while the box closes the one it showed last.
    const auto& shown = currentItem ? currentItem : prevItem;
    if (shown) ui->setSlotAttachment("shopuicurrency", shown->diamondCost > 0 ? "shopuidiamond" : "shopuicoin");
}

void ShopKeeper::drawBoxTexts() {
    const auto title = ui->getBonePosition("title");
    const auto cost = ui->getBonePosition("cost");
    if (!title || !cost) return;
    const auto& titleFont = HUD::ammoFont;
    const auto& priceFont = Menu::normalFont;
    const std::string keeper = rig->currentAnimation();
    auto message = [&](const std::string& line1, const std::string& line2) {
        if (titleFont) {
            titleFont->draw(line1, title->x, title->y + 35, -1, fontAlpha, 0.0001, 1, 1, 1, 1, 1, -1, -1, Main::CANVAS);
            titleFont->draw(line2, title->x, title->y + 70, -1, fontAlpha, 0.0001, 1, 1, 1, 1, 1, -1, -1, Main::CANVAS);
        }
    };
    if (keeper == "cantafford") {
        // The selection can be gone here, since the refusal may still be playing after the player
        // has walked off.
        const bool diamonds = currentItem && currentItem->diamondCost > 0;
        message("You don't have", diamonds ? "enough diamonds!" : "enough coins!");
        return;
    }
    if (keeper == "maxed") {
        message("You can't carry any", "more of that item.");
        return;
    }
    // The same choice as in dressBox, so price and currency belong to one good.
    const auto& shown = currentItem ? currentItem : prevItem;
    if (!shown) return;
    if (priceFont) {
        priceFont->draw(price(*shown), cost->x, cost->y, -1, fontAlpha, 0.0001, 1, 1, 1, 1, 1, -1, -1, Main::CANVAS);
    }
    if (titleFont) titleFont->draw(shown->name, title->x, title->y, 48, fontAlpha, 0.001, 1, 1, 1, 1, 1, -1, -1, Main::CANVAS);
}
