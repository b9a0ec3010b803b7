/*
 * Keeps the selected category and the last drawn position.
 */
#include "items/Inventory.h"

Inventory::Inventory(std::shared_ptr<PlayerProfile> playerProfile) : playerProfile_(std::move(playerProfile)) {}

// Adding 3 before the second remainder handles steps below zero: 0 - 1 gives -1, then 2.
void Inventory::changeItemCategory(Int direction) { selectedCategory = ((selectedCategory + direction) % 3 + 3) % 3; }

void Inventory::draw(Float x, Float y) {
    drawnX = x;
    drawnY = y;
}
