/*
 * Stateless helpers that work on the object passed in and on latches and counters that the caller
 * keeps and lends by reference. Both relays end in fire, the property readers go through property,
 * and tile writes go through writeTile, which holds the one off-grid check. scaleIn ties the
 * visibility functions together: applyVisibility sets it to -1, hiddenTrigger flips it, and
 * easeScale acts on its value at each call.
 */
#include "levelobjects/Linkage.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/Trace.h"
#include "world/Map.h"
#include "world/Utils.h"

void Linkage::fire(GameObject& object, const std::shared_ptr<GameObject>& source) {
    // A receiver may change the list or be cleared while it reacts.
    const std::vector<std::shared_ptr<GameObject>> linked = object.linkages;
    for (const auto& link : linked)
        if (link) link->linkageTrigger(source);
}

void Linkage::relay(GameObject& object, bool& relaying) {
    if (relaying) {
        TRACE("linkage cycle: a trigger reached an object that is still relaying; dropped");
        return;
    }
    // The latch must be up before fire, because the receivers run inside that call and may lead
    // straight back here.
    relaying = true;
    auto self = object.shared_from_this();
    fire(object, self);
    relaying = false;
}

void Linkage::countDownRelay(GameObject& object) {
    if (object.timer <= 0) return;
    object.timer -= 1;
    // timer is already 0 while the receivers run, so a later call returns at the top and nothing
    // fires twice unless timer is set again.
    if (object.timer == 0) fire(object, nullptr);
}

bool Linkage::isTrue(const std::string& text, bool ignoreCase) {
    if (!ignoreCase) return text == "true";
    std::string lower = text;
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return lower == "true";
}

const std::string* Linkage::property(const GameObject& object, const std::string& key) {
    if (!object.properties) return nullptr;
    auto it = object.properties->find(key);
    // Points at the text stored in the map, not at a copy, so use it before that entry is changed
    // or erased.
    return it == object.properties->end() ? nullptr : &it->second;
}

Int Linkage::intProperty(const GameObject& object, const std::string& key, Int fallback) {
    const std::string* text = property(object, key);
    if (!text) return fallback;
    return parseLeadingInt(*text).value_or(0);
}

bool Linkage::applyVisibility(GameObject& object, const std::string& key, bool ignoreCase, Int& scaleIn) {
    const std::string* text = property(object, key);
    if (!text || isTrue(*text, ignoreCase)) return false;
    object.visible = false;
    scaleIn = -1;
    return true;
}

void Linkage::easeScale(GameObject& object, Int scaleIn) {
    if (scaleIn == 1) {
        // Each call covers a third of the way left: from 0.1 the scale goes to 0.4, 0.6, then
        // about 0.73.
        object.xScale += (1 - object.xScale) / 3;
        object.yScale = object.xScale;
    } else if (scaleIn == -1 && object.visible) {
        object.xScale += (0.1 - object.xScale) / 3;
        object.yScale = object.xScale;
        // The scale only nears 0.1, so a threshold ends the shrink: from 1 it runs 0.7, 0.5, 0.37,
        // 0.28 and hides on the fourth call.
        if (object.xScale <= 0.3) object.visible = false;
    }
}

void Linkage::hiddenTrigger(GameObject& object, Int& scaleIn) {
    if (scaleIn == -1) {
        object.xScale = object.yScale = 0.1;
        object.visible = true;
        scaleIn = 1;
    } else if (scaleIn == 1) {
        scaleIn = -1;
        object.visible = true;
    }
}

Int Linkage::cellOf(const GameObject& object) {
    return Map::getCell(Map::xToColumn(object.x), Map::yToRow(object.y));
}

Int Linkage::tileFound(const GameObject& object) {
    const Int column = Map::xToColumn(object.x), row = Map::yToRow(object.y);
    return Map::getTile(Map::cellAt(column, row)) == Map::TILE_WATER ? Map::TILE_WATER : 0;
}

void Linkage::blockCell(const GameObject& object, Int prevTile) {
    writeTile(object, prevTile == Map::TILE_WATER ? Map::TILE_INVISIBLE_IN_WATER : Map::TILE_INVISIBLE);
}

void Linkage::writeTile(const GameObject& object, Int tile) {
    // Off the grid a column of -1 would name a cell of the row above.
    if (!Map::tileOnMap(Map::xToColumn(object.x), Map::yToRow(object.y))) return;
    Map::updateCell(cellOf(object), 0, tile);
}

void Linkage::shakeStep(GameObject& object, Float& shake) {
    if (shake <= 0) return;
    // A shake of 10 jumps within 7 pixels until it has fallen below 7; from there the reach
    // narrows with it.
    const Float reach = std::min(7.0, shake);
    object.ho = Utils::randomFloat(-reach, reach);
    object.vo = Utils::randomFloat(-reach, reach);
    shake -= 0.2;
    if (shake <= 0) {
        shake = 0;
        object.ho = object.vo = 0;
    }
}
