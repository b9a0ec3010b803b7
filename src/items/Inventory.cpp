#include "items/Inventory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "platform/Trace.h"
#include "ui/HUD.h"
#include "world/Utils.h"

namespace {

constexpr Float SLOT = 75;
constexpr Float REST_Y = -18;
constexpr Float ITEM_KICK = 90;

// spring: speed = (speed + (target - value) * k) * d; value += speed.
void springTo(Float& value, Float& speed, Float target, Float k, Float d) {
    speed = (speed + (target - value) * k) * d;
    value += speed;
}

}  // namespace

Inventory::Inventory(const std::shared_ptr<PlayerProfile>& profile) : playerProfile(profile) {
    if (const auto& pack = Tilesheets::overlay) {
        BG = pack->getIndex("inventory_bg");
        SELECTOR = pack->getIndex("inventory_itemSelector");
        TRIANGLE = pack->getIndex("inventory_triangle");
        AMMO_BG = pack->getIndex("ammoBG");
    }
    for (Int type = 0; type < 3; ++type) {
        if (playerProfile) categories.emplace_back(type, *playerProfile);
    }
    refreshCurrentItem();
}

Int Inventory::categoryOf(Int item) {
    if (item >= 1 && item <= 5) return INVENTORY_CATEGORY_BOMB;
    if (item >= 6 && item <= 10) return INVENTORY_CATEGORY_POTION;
    if (item >= 11 && item <= 20) return INVENTORY_CATEGORY_GIRAFFE;
    return -1;
}

void Inventory::refreshCurrentItem() {
    CURRENT_ITEM = nullptr;
    if (selectedCategory < 0 || selectedCategory >= static_cast<Int>(categories.size())) return;
    const auto& category = categories[static_cast<std::size_t>(selectedCategory)];
    const Int s = category.selectedCategory;
    if (s >= 0 && s < static_cast<Int>(category.items.size())) CURRENT_ITEM = category.items[static_cast<std::size_t>(s)];
}

void Inventory::start() {
    bgScale = 0.1;
    changeItemCategory(0);
    showOtherItems = false;
    refreshCurrentItem();
}

Int Inventory::getCurrentImage() { return CURRENT_ITEM ? CURRENT_ITEM->image : -1; }

void Inventory::setCategory(Int category) {
    if (category < selectedCategory) changeItemCategory(-1);
    if (category > selectedCategory) changeItemCategory(1);
    refreshCurrentItem();
}

void Inventory::setItem(Int item) {
    Int target = categoryOf(item);
    if (target < 0) target = selectedCategory;
    changeItemCategory(target - selectedCategory);
    if (selectedCategory >= 0 && selectedCategory < static_cast<Int>(categories.size())) {
        auto& category = categories[static_cast<std::size_t>(selectedCategory)];
        for (std::size_t i = 0; i < category.items.size(); ++i) {
            if (category.items[i]->item == item) {
                category.selectedCategory = static_cast<Int>(i);
                break;
            }
        }
    }
    refreshCurrentItem();
}

void Inventory::changeItemCategory(Int direction) {
    // One slot per unit of direction keeps the selected category centred.
    for (Int step = 0; step < std::abs(direction); ++step) {
        for (auto& category : categories) {
            if (direction > 0) {
                category.targetX -= SLOT;
                if (category.targetX < -SLOT) {
                    category.x = 2 * SLOT;
                    category.targetX = SLOT;
                }
            } else {
                category.targetX += SLOT;
                if (category.targetX > SLOT) {
                    category.x = -2 * SLOT;
                    category.targetX = -SLOT;
                }
            }
        }
    }
    selectedCategory += direction;
    if (selectedCategory < 0) selectedCategory = 2;
    if (selectedCategory > 2) selectedCategory = 0;
    for (std::size_t k = 0; k < categories.size(); ++k) {
        categories[k].scale = static_cast<Int>(k) == selectedCategory ? 1.0 : 0.8;
    }
    itemScale = 0.3;
    showOtherItems = false;
    selectorScale = 0.6;
    arrowScale = 3.0;
    refreshCurrentItem();
}

void Inventory::changeItem(Int direction) {
    if (selectedCategory < 0 || selectedCategory >= static_cast<Int>(categories.size())) return;
    auto& category = categories[static_cast<std::size_t>(selectedCategory)];
    const Int n = static_cast<Int>(category.items.size());
    if (n < 2) return;
    category.selectedCategory += direction;
    if (category.selectedCategory < 0) category.selectedCategory = n - 1;
    if (category.selectedCategory >= n) category.selectedCategory = 0;
    if (direction > 0) category.y += ITEM_KICK;
    if (direction < 0) category.y -= ITEM_KICK;
    selectorScale = 0.6;
    arrowScale = 3.0;
    refreshCurrentItem();
    showOtherItems = true;
}

void Inventory::update() {
    springTo(bgScale, bgScaleSpeed, 1, 0.5, 0.6);
    springTo(itemScale, itemScaleSpeed, 0.7, 0.5, 0.6);
    itemYOffset += (0 - itemYOffset) / 3;
    for (auto& category : categories) {
        category.y += (REST_Y - category.y) / 3;
        category.x += (category.targetX - category.x) / 3;
    }
    springTo(selectorScale, selectorScaleSpeed, 1, 0.4, 0.6);
    springTo(arrowScale, arrowScaleSpeed, 1, 0.2, 0.7);
}

void Inventory::updateItemAmmo(const std::shared_ptr<InventoryItem>& given, Int amount) {
    // Our own reference: the caller's may be the list entry that the
    // removal below erases.
    const std::shared_ptr<InventoryItem> item = given;
    if (!item) return;
    item->ammo += amount;
    if (item->ammo <= 0) removeInventoryItem(item->item);
    if (item->ammo >= item->max) item->ammo = item->max;
}

void Inventory::removeInventoryItem(Int item) {
    auto removeFrom = [item](std::vector<std::shared_ptr<InventoryItem>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [item](const auto& held) { return held->item == item; });
        if (it != list.end()) list.erase(it);
    };
    const Int category = categoryOf(item);
    if (playerProfile && (category == INVENTORY_CATEGORY_BOMB || category == INVENTORY_CATEGORY_POTION)) {
        removeFrom(categories[static_cast<std::size_t>(category)].items);
        removeFrom(category == INVENTORY_CATEGORY_BOMB ? playerProfile->bombs : playerProfile->potions);
    }
    if (selectedCategory >= 0 && selectedCategory < static_cast<Int>(categories.size())) {
        categories[static_cast<std::size_t>(selectedCategory)].selectedCategory = 0;
    }
    refreshCurrentItem();
}

void Inventory::giveInventoryItem(Int item, Int amount) {
    const Int category = categoryOf(item);
    if (category < 0 || !playerProfile) {
        TRACE("Inventory.giveInventoryItem: no item kind " + std::to_string(item));
        return;
    }
    if (!getInventoryItem(item)) {
        auto made = std::make_shared<InventoryItem>(item);
        auto& profileList = *playerProfile->inventory[static_cast<std::size_t>(category)];
        auto& items = categories[static_cast<std::size_t>(category)].items;
        // The first diamond item takes the Empty placeholder's place.
        if (category == INVENTORY_CATEGORY_GIRAFFE && items.size() == 1 && items[0]->item == ITEM_EMPTY) {
            items.erase(items.begin());
            if (!profileList.empty()) profileList.erase(profileList.begin());
        }
        profileList.push_back(made);
        items.push_back(made);
    }
    if (auto held = getInventoryItem(item)) held->ammo += amount;
}

std::shared_ptr<InventoryItem> Inventory::getInventoryItem(Int item) {
    if (playerProfile) {
        for (const auto* list : playerProfile->inventory) {
            for (const auto& held : *list) {
                if (held->item == item) return held;
            }
        }
    }
    TRACE("NULL ITEM!");
    return nullptr;
}

void Inventory::drawAmmoMark(const InventoryItem& item, Float x, Float y, Float bgX, Float scale, Float markOffset,
                             Float markScale) {
    const auto& pack = Tilesheets::overlay;
    if (item.ammo > 0) {
        pack->draw(AMMO_BG, x + bgX, y + 10, 9, false, 1.0, 0, scale, scale);
        if (HUD::ammoFont) HUD::ammoFont->draw(std::to_string(item.ammo), x + 25, y + 25, 48, 1.0, 0.0001, scale, scale);
    } else if (item.item != ITEM_EMPTY) {
        pack->draw(HUD::NO_AMMO, x + markOffset, y + markOffset, 48, false, 1.0, 0.01, markScale, markScale);
    }
}

void Inventory::draw(Float x, Float y) {
    const auto& pack = Tilesheets::overlay;
    if (!pack || categories.size() != 3) return;
    const auto& c = categories[static_cast<std::size_t>(selectedCategory)];
    const Int n = static_cast<Int>(c.items.size());
    const Int s = c.selectedCategory;

    pack->draw(BG, x, y, 48, false, 1.0, 0.01, bgScale, bgScale);
    if (showOtherItems) {
        if (n > 0 && s >= 0 && s < n) {
            const auto& p = *c.items[static_cast<std::size_t>(s == 0 ? n - 1 : s - 1)];
            const auto& q = *c.items[static_cast<std::size_t>(s == n - 1 ? 0 : s + 1)];
            pack->draw(p.image, x, y + c.y - ITEM_KICK + itemYOffset, 48, false, 1.0, 0.01, itemScale, itemScale);
            pack->draw(q.image, x, y + c.y + ITEM_KICK - itemYOffset, 48, false, 1.0, 0.01, itemScale, itemScale);
            drawAmmoMark(p, x, y + c.y - ITEM_KICK, 14, itemScale, 15, 0.8);
            drawAmmoMark(q, x, y + c.y + ITEM_KICK, 14, itemScale, 15, 0.8);
        }
    } else if (n >= 2) {
        const Float bob = 10 * std::cos(arrowPulse);
        pack->draw(TRIANGLE, x, y + c.y - 80 + bob, 48, false, 1.0, 0.01, arrowScale, arrowScale);
        pack->draw(TRIANGLE, x, y + c.y + 80 - bob, 48, false, 1.0, Utils::DEGREES_180, arrowScale, arrowScale);
        arrowPulse += 0.05;
    }
    for (const auto& k : categories) {
        // An emptied category shows no picture.
        if (k.selectedCategory < 0 || k.selectedCategory >= static_cast<Int>(k.items.size())) continue;
        const auto& i = *k.items[static_cast<std::size_t>(k.selectedCategory)];
        pack->draw(i.image, x + k.x, y + k.y, 48, false, 1.0, 0.01, k.scale, k.scale);
        drawAmmoMark(i, x + k.x, y + k.y, 12, k.scale, 20, 1);
    }
    pack->draw(SELECTOR, x, y - 18, 48, false, 1.0, 0.01, selectorScale, selectorScale);
}
