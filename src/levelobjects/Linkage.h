#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

// The rules that the linked level objects share (statics only): firing the
// linkages, the relays, the visibility keys and other editor properties, the
// scale easing of objects that come into view or vanish, and the cells that
// blocking objects mark in the level grid.
class Linkage {
public:
    // Calls linkageTrigger(source) on each linked object in list order; a
    // receiver that relays at once fires its own linkages before the loop
    // moves on (depth first).
    static void fire(GameObject& object, const std::shared_ptr<GameObject>& source);
    // An immediate relay: fires the object's linkages with itself as the
    // source. `relaying` is the object's own latch: a trigger that reaches it
    // again while it is still relaying (a cycle in the level) is dropped with
    // a trace instead of recursing without end.
    static void relay(GameObject& object, bool& relaying);
    // The delayed relay, once per update: a positive `timer` counts down and
    // the linkages fire (null source) in the update in which it reaches 0.
    static void countDownRelay(GameObject& object);

    // A "[b]" value: "true", with or without letter case counting.
    static bool isTrue(const std::string& text, bool ignoreCase);
    // The property's text, or nullptr when the key is absent.
    static const std::string* property(const GameObject& object, const std::string& key);
    // A number property parsed as an integer: its leading whole number, 0
    // when it has none; `fallback` when the key is absent.
    static Int intProperty(const GameObject& object, const std::string& key, Int fallback);
    // Applies a visibility key in start: a present key whose text is not
    // "true" hides the object (visible false, scaleIn -1). True when hidden.
    static bool applyVisibility(GameObject& object, const std::string& key, bool ignoreCase, Int& scaleIn);

    // The first step of update, hidden or not: grows an object that came into
    // view (scaleIn 1) and shrinks one that is going (scaleIn -1) until it
    // hides.
    static void easeScale(GameObject& object, Int scaleIn);
    // A trigger that reaches a hidden object: it comes into view and grows,
    // or is shown and shrinks away again.
    static void hiddenTrigger(GameObject& object, Int& scaleIn);

    // The grid cell the object stands in.
    static Int cellOf(const GameObject& object);
    // Map::TILE_WATER when the object's cell holds water, else 0.
    static Int tileFound(const GameObject& object);
    // Writes tile 101 (104 over water) into the object's cell.
    static void blockCell(const GameObject& object, Int prevTile);
    static void writeTile(const GameObject& object, Int tile);

    // One frame of a block's shake (the puzzle blocks): while `shake` runs,
    // ho and vo jump within min(7, shake) pixels and `shake` falls by 0.2;
    // when it is spent both offsets return to 0.
    static void shakeStep(GameObject& object, Float& shake);
};
