#pragma once

#include <memory>
#include <string>

#include "quests/ArenaStation.h"

class ControlInstruction;
class PlayerProfile;

// The upgrade station of an arena: each arena's blacksmith refills one sword
// upgrade charge of the served player's profile for a price in coins that
// falls with the charge left (A_LEFT buys). The box shows the upgrade's
// name, a sword picture, a gauge and the price, or "MAX" when full. While
// the served player can pay for a refill, the key that buys it is shown
// beside the price.
class Blacksmith : public ArenaStation {
public:
    Blacksmith();

    std::string abilityName;
    // The sword picture of the box slot "ui/blacksmithSword0001".
    std::string abilitySlot;
    // The price of refilling the charges now, and of a full refill.
    Int cost = 0;
    Int baseCost = 250;
    // A_LEFT has been seen up since the box opened.
    bool buttonReleased = false;
    // The prompt for the buying key while one is shown.
    std::shared_ptr<ControlInstruction> buyPrompt;

    void start() override;
    void changeState(Int state, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;
    // Charges the price and plays the purchase effects.
    virtual void buy(Int price);

    // The price of a refill: ceil(base x (1 - charge / full)).
    static Int price(Int base, Int charge, Int full);
    // The gauge attachment's digit for a price: 6 full to 1 empty.
    static Int gaugeDigit(Int price, Int base);

private:
    // Shows the buying key's prompt beside the price while `buyable`, and
    // sends it away otherwise.
    void updateBuyPrompt(bool buyable);
    // The served profile's charge this arena refills, and its full value;
    // none outside the five arenas.
    Int PlayerProfile::*charge = nullptr;
    const Int* full = nullptr;
};
