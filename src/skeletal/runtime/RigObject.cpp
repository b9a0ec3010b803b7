/*
 * Places a skeletal animation in the level as a game object. The constructor fills in the editor
 * properties, start turns them into a rig and a shifted position, and the flag byte of the
 * object's level cell then sets layer, parallax factor and tint. start ends with a first update,
 * which has to follow the flag because it reads the layer and the factor. Later updates redo the
 * parallax offsets before the inherited step.
 */
#include "skeletal/runtime/RigObject.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/Main.h"
#include "skeletal/data/Reader.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {
// The cell flags the level editor offers for the object, and what each does.
constexpr Int FLAG_FAR = 10;
constexpr Int FLAG_NEAR = 11;
constexpr Int FLAG_BEHIND = 12;
constexpr Int FLAG_FRONT = 13;
constexpr Int FLAG_PLAYFIELD = 14;
// Frame size given in towns to a skeleton whose file has none.
constexpr Int TOWN_FRAME = 480;

// Null when the key is absent; otherwise a pointer into the map, good only while that entry stays.
const std::string* property(const GameObject::Properties& properties, const std::string& key) {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : &it->second;
}

// An absent property is off; any text but exactly "false" is on, the empty string included.
bool switchedOn(const std::string* value) { return value && *value != "false"; }

Int cellFlag(Int column, Int row) {
    // The cell index in 64 bits: a column or row far outside the grid must
    // not overflow on its way to being rejected.
    std::int64_t index = static_cast<std::int64_t>(column) + static_cast<std::int64_t>(row) * Map::columns;
    if (index < 0 || static_cast<std::uint64_t>(index) >= Map::map.size()) return 0;
    // The flag is the top byte of the 32-bit cell: 0x0B000005 gives 11. The unsigned cast keeps
    // the shift from copying a sign bit down.
    return static_cast<Int>(static_cast<std::uint32_t>(Map::map[static_cast<std::size_t>(index)]) >> 24);
}
}  // namespace

RigObject::RigObject() {
    type = Sprites::RIG_OBJECT;
    fileName = "Rig";
    flags = {FLAG_FAR, FLAG_NEAR, FLAG_BEHIND, FLAG_PLAYFIELD, FLAG_FRONT};
    static const std::pair<const char*, const char*> defaults[] = {
        {"Rig", ""},         {"Skin", ""},     {"Animation", "animation"}, {"Flip[b]", "false"},
        {"X offset", "0"},   {"Z offset", "0"}, {"Play Random[b]", "false"}};
    for (const auto& [key, value] : defaults) properties->insert_or_assign(key, std::string(value));
    layer = 3;
}

void RigObject::start() {
    GameObject::start();
    const auto& p = *properties;
    if (const std::string* name = property(p, "Rig"); name && !name->empty()) {
        const std::string* animation = property(p, "Animation");
        // shared_from_this needs the object to be owned by a shared_ptr already, so this cannot
        // move into the constructor.
        rig = std::make_shared<Rig>(*name, shared_from_this(), 1.0, animation ? *animation : "normal");
        if (const std::string* skin = property(p, "Skin"); skin && !skin->empty()) rig->changeSkin(*skin);
    }
    if (switchedOn(property(p, "Flip[b]"))) facing = -1;
    if (const std::string* offset = property(p, "X offset")) x += Reader::parseInt(*offset);
    if (const std::string* offset = property(p, "Z offset")) z += Reader::parseInt(*offset);
    if (switchedOn(property(p, "Play Random[b]")) && rig) rig->playRandomFrame();

    flag = cellFlag(c, r);
    switch (flag) {
        case FLAG_FAR:
            layer = 0;
            y += Main::STAGE_VCENTRE * 0.13;
            offSet = 0.13;
            red = 0.4;
            green = blue = 0.8;
            break;
        case FLAG_NEAR:
            layer = 1;
            y += Main::STAGE_VCENTRE * 0.08;
            offSet = 0.08;
            red = 0.6;
            green = blue = 1.0;
            break;
        case FLAG_BEHIND:
            layer = 2;
            y += 2;
            break;
        case FLAG_FRONT:
            layer = 5;
            y += 2;
            offSet = 0;
            break;
        case FLAG_PLAYFIELD:
            layer = 3;
            y += 2;
            break;
        // Any other flag, including the 0 of an index outside the map, keeps layer and position as
        // they are.
        default:
            break;
    }

    // Qualified, so that an override in a derived class is not run from here.
    RigObject::update();
    // A second step within the start, now at the adjusted position.
    if (rig) rig->update();
    if (frameWidth == 0 && frameHeight == 0 && Map::inTown == 1) frameWidth = frameHeight = TOWN_FRAME;
    alwaysOnScreen = true;
}

void RigObject::update() {
    if (layer == 0 || layer == 1) {
        // Zero at the view's centre and growing with distance: 100 to the right of it on layer 0
        // gives -(100 * 0.13) = -13.
        ho = -((x - (Main::STAGE_HCENTRE + Map::cameraLeft)) * offSet);
        vo = -((y + z - (Main::STAGE_VCENTRE + Map::cameraTop)) * offSet);
    }
    GameObject::update();
}
