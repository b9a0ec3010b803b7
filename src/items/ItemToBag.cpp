#include "items/ItemToBag.h"

ItemToBag::ItemToBag(Int img) : image(img) {}

void ItemToBag::update() { state = -2; }
