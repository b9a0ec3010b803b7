/*
 * Turns an entry's attribute texts into plain fields without looking the class up. Malformed
 * numbers become 0 rather than an error.
 */
#include "bosses/Spawner.h"

#include <algorithm>
#include <cctype>

#include "platform/Trace.h"
#include "world/ClassRegistry.h"

namespace {
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}
}  // namespace

Spawner::Spawner(const std::string& type, const std::string& spawnId, const std::string& timerText,
                 const std::string& skinText, const std::string& restText) {
    TRACE(type + "  " + spawnId + "   " + timerText);
    // Only this test ignores case; a class name keeps its spelling.
    if (upperCase(type) == "TRIGGER") {
        isTrigger = true;
    } else {
        classType = ClassRegistry::PACKAGE + type;
        skin = skinText;
    }
    timer = parseTimer(timerText);
    // A negative rest is raised to 0, while a negative timer is kept.
    rest = std::max<Int>(0, parseTimer(restText));
    spawn_id = spawnId;
}

Int Spawner::parseTimer(const std::string& text) {
    std::size_t digits = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    if (digits == text.size()) return 0;
    // Checks every character first, since parsing leading digits alone would accept "12a" as 12;
    // here it gives 0.
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    }
    return parseLeadingInt(text).value_or(0);
}
