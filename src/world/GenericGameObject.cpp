#include "world/GenericGameObject.h"

#include <cctype>

#include "platform/Trace.h"
#include "world/ClassRegistry.h"
#include "world/Sprites.h"

namespace {
const char* const GAME_OBJECT = "Game Object";
const char* const NAME = "Name";
}  // namespace

GenericGameObject::GenericGameObject() {
    type = Sprites::GENERIC_GAME_OBJECT;
    fileName = "GameObjectIcon";
    (*properties)[GAME_OBJECT] = "";
    (*properties)[NAME] = "";
}

std::string GenericGameObject::className(const std::string& value) {
    if (value.empty()) return value;
    std::string name = value;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

bool GenericGameObject::createsObject() const {
    if (!properties) return false;
    auto it = properties->find(GAME_OBJECT);
    return it != properties->end() && ClassRegistry::canCreate(ClassRegistry::PACKAGE + className(it->second));
}

void GenericGameObject::gotLinkages() {
    auto self = shared_from_this();  // the table may drop us while we run
    auto it = properties ? properties->find(GAME_OBJECT) : Properties::iterator{};
    if (properties && it != properties->end()) {
        const std::string name = className(it->second);
        TRACE("_className  " + name);
        auto object = ClassRegistry::create(ClassRegistry::PACKAGE + name);
        if (!object) {
            // An empty or unknown name places nothing; the placeholder goes.
            TRACE("GenericGameObject: no world-object class named \"" + name + "\"; nothing placed");
        } else if (Sprites::add(object, true, false, x, y, z)) {
            object->linkages = linkages;
            try {
                object->start();
            } catch (...) {
                // A start that fails (a skeleton that cannot be read) leaves
                // the made object half set up: it leaves the table with its
                // placeholder, and the caller traces why.
                const Int slot = object->index;
                if (slot >= 0 && slot < Sprites::MAX_SPRITES &&
                    Sprites::sprite[static_cast<std::size_t>(slot)] == object) {
                    Sprites::clear(slot);
                }
                throw;
            }
            auto nameIt = properties->find(NAME);
            if (nameIt != properties->end()) object->name = nameIt->second;
        }
    }
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
