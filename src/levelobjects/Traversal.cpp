/*
 * Supplies stateless helpers for level objects: lenient number reading, spark particles and a
 * lookup of the map flag under an object. floatProperty builds on parseFloat, and fallingSpark
 * picks a velocity and leaves the rest to spark.
 */
#include "levelobjects/Traversal.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "effects/Anim.h"
#include "levelobjects/Linkage.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Float Traversal::parseFloat(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const Float value = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number, and it also accepts "inf" and "nan",
    // which the finite test turns into 0. Text after the number is ignored, so "12px" gives 12.
    if (end == begin || !std::isfinite(value)) return 0;
    return value;
}

Float Traversal::floatProperty(const GameObject& object, const std::string& key, Float fallback) {
    const std::string* text = Linkage::property(object, key);
    // The fallback serves only a missing key. A property that is present but unreadable, such as
    // "abc", gives 0.
    return text ? parseFloat(*text) : fallback;
}

void Traversal::spark(const GameObject& owner, Int layer, Float x, Float y, Float vx, Float vy) {
    auto particle = std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                        .fade = 0,
                                                        .facing = 1,
                                                        .rotation = 0,
                                                        .alpha = 1,
                                                        .layer = layer,
                                                        .weight = 0,
                                                        .frames = 14,
                                                        .vx = vx,
                                                        .vy = vy,
                                                        .alignment = 48,
                                                        .destroyOnImpact = false,
                                                        .scaleIn = true,
                                                        .scale = 2,
                                                        .frameRate = 1});
    // The owner lends only its depth. If the particle is not added, nothing else needs undoing.
    Sprites::add(particle, true, true, x, y, owner.z);
}

void Traversal::fallingSpark(const GameObject& owner, Int layer, Float x, Float y) {
    // Drawn in separate statements because C++ leaves the evaluation order of call arguments open,
    // and the two random draws should keep theirs.
    const Float vx = Utils::randomFloat(-2, 2);
    const Float vy = Utils::randomFloat(1, 5);
    spark(owner, layer, x, y, vx, vy);
}

Int Traversal::cellFlag(const GameObject& object) {
    // Uses the object's present position, so a caller that shifts itself has to choose whether to
    // ask before or after the shift.
    const Int column = Map::xToColumn(object.x), row = Map::yToRow(object.y);
    // Tested first, so that cellAt is not asked for a cell off the grid.
    if (!Map::tileOnMap(column, row)) return 0;
    return Map::getFlag(Map::cellAt(column, row));
}
