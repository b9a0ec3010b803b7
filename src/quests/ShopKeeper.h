#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class ControlInstruction;
class InventoryItem;
class Rig;

// The counter of a town shop: a keeper skeleton (named by the "Rig"
// property) whose bones "item1" to "item4" carry up to four goods, and a
// pop-up box ("shopbox") over the bone "ui" that opens while a player stands
// in front of the goods. The box names the good nearest to the player and its
// price; player 1's A_DOWN buys it for coins or diamonds. A diamond good is
// sold once: buying it sets its flag, and the next time the shop is entered
// its slot holds an ordinary good. The stock follows the place at `start`.
// A counter whose keeper or box skeleton cannot be loaded stands inert and
// offers nothing; the trace names the skeleton.
class ShopKeeper : public GameObject {
public:
    // Distance beyond the outer goods within which a player is served.
    static constexpr Float RANGE = 100;

    ShopKeeper();

    // The goods, in slot order: entry i lies at bone "item" + (i + 1).
    std::vector<std::shared_ptr<InventoryItem>> items;
    std::shared_ptr<Rig> ui;
    Float boxXOffset = 0;
    Float boxYOffset = 0;
    // Index in `items` of the selected good.
    Int _i = 0;
    // The selected good; none while nobody is in front of the counter.
    std::shared_ptr<InventoryItem> currentItem;
    // The last good selected; kept while the box closes.
    std::shared_ptr<InventoryItem> prevItem;
    // A_DOWN has been seen up (in range) since the last press the shop took.
    bool buttonReleased = false;
    Float fontAlpha = 0;
    std::shared_ptr<ControlInstruction> controlinstruction;
    bool showInstruction = false;

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // The ids of the four goods a place stocks, given the diamond flags.
    static std::vector<Int> stock(Int place);
    // The price in coins of an ordinary good (not a diamond good) at a
    // place's counter.
    static Int priceAt(Int place, Int item);
    // The ground in front of the counter where a player is served, as world
    // x from left to right, of the first keeper of the object table that has
    // its goods' bones; nothing when there is none. Followers keep off it.
    static std::optional<std::pair<Float, Float>> counterSpan();

private:
    // Set once the keeper is seen to lack its skeleton or a bone it needs.
    bool traced = false;

    // The keeper's bone in stage coordinates, or nothing.
    std::optional<FloatPoint> bone(const std::string& name) const;
    // The keeper can serve: a box, and a skeleton with "ui", "item1" and
    // "item4".
    bool serving();
    void updateBox();
    void select(Float px);
    void buy();
    void sparkle(Float boneX);
    void updateGoods();
    // Shows the box's pieces for what it says now: no currency, pointer or
    // back behind a refusal, else the pointer, the back and the currency of
    // the good whose price it shows. Before the box is drawn, so the frame
    // that shows a price shows its currency too.
    void dressBox();
    void drawBoxTexts();
};
