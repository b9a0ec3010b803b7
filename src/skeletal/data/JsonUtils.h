#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/data/NullableString.h"

// Typed reads out of a parsed skeleton file with the file format's defaults.
//
// A node is a pointer into the parsed tree; nullptr and a JSON null are the
// same "null" to every function. A key an object does not hold, a key holding
// an explicit null and a null node all read as missing, except through
// hasOwnProperty, which reports an explicit null as present.
//
// A number is an integer value when it is whole and lies in the 32-bit range
// (4 and 4.0 are the same integer value). getInt and getFloat raise the bare
// SkeletalError "Invalid Cast" for a present value of the wrong kind; every
// other function never fails.
class JsonUtils {
public:
    // Objects keep their keys in document order.
    using Json = nlohmann::ordered_json;

    JsonUtils() = delete;

    // The first complete value of the text; anything after it is not looked
    // at. Malformed text raises SkeletalError "Invalid JSON: " and the
    // parser's description.
    static Json parse(std::string_view text);

    // The node's keys in document order; empty for null and for non-objects.
    static std::vector<std::string> fields(const Json* node);
    // The value under key, or null when it is missing or an explicit null.
    static const Json* getNode(const Json* node, std::string_view key);
    static const Json* getDynamic(const Json* node, std::string_view key);
    // The list stored under key (not a copy), or null when it is missing or
    // not a list.
    static const Json* getNodesArray(const Json* node, std::string_view key);
    static Int getInt(const Json* node, std::string_view key, Int defaultValue = 0);
    static Float getFloat(const Json* node, std::string_view key, Float defaultValue = 0);
    // A text is returned as it is; any other value as its text form (an
    // integer value as its decimal digits, a boolean as "true" or "false").
    static NullableString getStr(const Json* node, std::string_view key, const NullableString& defaultValue);
    // A boolean, or a number that is true unless 0; anything else gives the
    // default.
    static bool getBool(const Json* node, std::string_view key, bool defaultValue = false);
    // A new array, or null when the value is missing or not a list. Null
    // elements give 0; a scale of exactly 1 leaves the values as read.
    static std::optional<FloatArray> getFloatArray(const Json* node, std::string_view key, Float scale);
    // Elements converted to Int, fraction dropped; null elements give 0.
    static std::optional<IntArray> getIntArray(const Json* node, std::string_view key);
    static std::optional<IntArray> getUintArray(const Json* node, std::string_view key);
    static bool hasOwnProperty(const Json* node, std::string_view key);

    // The helpers below serve the skeleton reader.

    // True for a number whose value is whole and within the Int range.
    static bool isIntegerValue(const Json& value);
    // The text form of any value ("null" for a null one).
    static std::string textForm(const Json* value);
    // Element i of a list, or null past its end (and for a non-list).
    static const Json* element(const Json* list, Int i);
    // The number of elements of a list; 0 for anything else.
    static Int length(const Json* list);
    // A list element's number, read from its text form: leading white space
    // skipped, the longest leading decimal number taken; not-a-number when
    // there is none and for a null element.
    static Float elementNumber(const Json* value);
    // A list element's whole number from its text form: optional sign and
    // digits (2.5 gives 2); 0 when there are none and for a null element.
    static Int elementWholeNumber(const Json* value);
};
