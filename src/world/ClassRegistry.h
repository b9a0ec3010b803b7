#pragma once

#include <functional>
#include <memory>
#include <string>

class GameObject;

// The world-object classes by full name (PACKAGE followed by the class's
// simple name), for the objects a level places by class name. Each entry
// creates an object with every constructor argument at its default.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<GameObject>()>;

    static const std::string PACKAGE;

    // A new object of the named class, or null when no such class is
    // registered or it cannot be created without arguments.
    static std::shared_ptr<GameObject> create(const std::string& fullName);
    static bool canCreate(const std::string& fullName);
    // Registers (or replaces) a class under its simple name.
    static void add(const std::string& simpleName, Factory factory);
};
