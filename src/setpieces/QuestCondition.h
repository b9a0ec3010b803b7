#pragma once

#include <optional>
#include <string>

#include "world/GameObject.h"

// The quest test and write that editor-configured quest objects share,
// read from their properties "Condition Variable" / "Condition Value" and
// "Consequence Variable" / "Consequence Value".
class QuestCondition {
public:
    static constexpr const char* CONDITION_VARIABLE = "Condition Variable";
    static constexpr const char* CONDITION_VALUE = "Condition Value";
    static constexpr const char* CONSEQUENCE_VARIABLE = "Consequence Variable";
    static constexpr const char* CONSEQUENCE_VALUE = "Consequence Value";

    // The integer quest value of that name; nothing for an empty name or
    // one that names no integer quest value.
    static std::optional<Int> questValue(const std::string& name);
    // A decimal integer (optional sign, blanks around it allowed); nothing
    // for empty or other text. Values beyond Int saturate.
    static std::optional<Int> parse(const std::string& text);
    // Both sides present and equal, or both absent (the all-empty default
    // holds); fails when exactly one is absent.
    static bool holds(const GameObject& object);
    // Writes the consequence: the parsed value, 0 for text that is no
    // integer; nothing when the name is no integer quest value.
    static void writeConsequence(const GameObject& object);
    // A property of the object, "" when missing.
    static std::string property(const GameObject& object, const std::string& key);
};
