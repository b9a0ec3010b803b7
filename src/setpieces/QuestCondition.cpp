/*
 * Turns the text properties of an object into an integer comparison and an integer write on named
 * quest values. holds and writeConsequence both go through property, parse and questValue, so
 * missing properties, bad numbers and unknown names become empty results.
 */
#include "setpieces/QuestCondition.h"

#include <cctype>
#include <variant>

#include "quests/Quests.h"

std::optional<Int> QuestCondition::questValue(const std::string& name) {
    if (name.empty()) return std::nullopt;
    auto value = Quests::getByName(name);
    if (!value || !std::holds_alternative<Int>(*value)) return std::nullopt;
    return std::get<Int>(*value);
}

std::optional<Int> QuestCondition::parse(const std::string& text) {
    std::size_t from = 0, to = text.size();
    while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) --to;
    std::size_t digits = from;
    if (digits < to && (text[digits] == '-' || text[digits] == '+')) ++digits;
    // Catches empty text, blanks alone and a lone sign. " -12 " is trimmed to "-12" and passes,
    // while "3x" fails in the loop below.
    if (digits == to) return std::nullopt;
    for (std::size_t i = digits; i < to; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    }
    return parseLeadingInt(std::string_view(text).substr(from, to - from));
}

std::string QuestCondition::property(const GameObject& object, const std::string& key) {
    if (!object.properties) return "";
    auto it = object.properties->find(key);
    return it == object.properties->end() ? "" : it->second;
}

bool QuestCondition::holds(const GameObject& object) {
    auto quest = questValue(property(object, CONDITION_VARIABLE));
    auto wanted = parse(property(object, CONDITION_VALUE));
    // Past this line both are present or both absent, so *wanted can be read whenever quest has a
    // value. An unknown variable with an empty wanted value counts as both absent and holds.
    if (quest.has_value() != wanted.has_value()) return false;
    return !quest || *quest == *wanted;
}

void QuestCondition::writeConsequence(const GameObject& object) {
    const std::string name = property(object, CONSEQUENCE_VARIABLE);
    if (!questValue(name)) return;
    const std::optional<Quests::Value> value{parse(property(object, CONSEQUENCE_VALUE)).value_or(0)};
    Quests::setByName(name, value);
}
