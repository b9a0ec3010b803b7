/*
 * Reads typed values out of a parsed JSON tree. parse checks the nesting depth and then builds the
 * tree. The get functions look keys up through valueAt, so a missing key and a null both count as
 * absent, and then convert what they found. The element functions read list entries leniently,
 * going through the text form when an entry is not a number. Returned nodes point into the tree,
 * so it must outlive them and stay unchanged while they are in use.
 */
#include "skeletal/data/JsonUtils.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "skeletal/data/SkeletalError.h"

namespace {

using Json = JsonUtils::Json;

// The value under key as the accessors see it: null for a missing node, a
// missing key and an explicit null alike.
const Json* valueAt(const Json* node, std::string_view key) {
    if (node == nullptr || !node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void invalidCast() { throw SkeletalError("Invalid Cast"); }

// Decimal text of a number: whole values within the Int range as digits,
// anything else as the shortest text that reads back as the same double.
std::string numberText(const Json& value) {
    // 4.0 gives "4" here, where dump alone would write "4.0".
    if (JsonUtils::isIntegerValue(value)) return std::to_string(toInt(value.get<Float>()));
    return value.dump();
}

// Deeper documents are refused before parsing: the parser itself copes, but
// the text form of a value (getStr on a list) walks it recursively.
constexpr int MAX_DEPTH = 512;

// The greatest nesting depth of lists and objects in the first value of the
// text, strings skipped.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // expose brackets inside the text to counting.
            if (c == '\\') i++;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            // Stops once the first list or object closes, as the parser does: "[[1]] [[[" gives 2.
            if (--depth <= 0) break;
        }
    }
    return deepest;
}

}  // namespace

// The limit is tested on the raw text, before a tree is built: 512 levels pass and 513 raise. The
// library's own exceptions are turned into SkeletalError, so callers meet one error type for bad
// input; empty text takes that path too.
Json JsonUtils::parse(std::string_view text) {
    // The stream form of the parser stops after the first complete value,
    // leaving any trailing text unread.
    if (nestingDepth(text) > MAX_DEPTH) throw SkeletalError("Invalid JSON: nested too deeply");
    std::istringstream input{std::string(text)};
    Json root;
    try {
        input >> root;
    } catch (const nlohmann::json::exception& e) {
        throw SkeletalError(std::string("Invalid JSON: ") + e.what());
    }
    return root;
}

std::vector<std::string> JsonUtils::fields(const Json* node) {
    std::vector<std::string> keys;
    if (node == nullptr || !node->is_object()) return keys;
    keys.reserve(node->size());
    for (auto it = node->begin(); it != node->end(); ++it) keys.push_back(it.key());
    return keys;
}

const Json* JsonUtils::getNode(const Json* node, std::string_view key) { return valueAt(node, key); }

const Json* JsonUtils::getDynamic(const Json* node, std::string_view key) { return valueAt(node, key); }

const Json* JsonUtils::getNodesArray(const Json* node, std::string_view key) {
    const Json* value = valueAt(node, key);
    return value != nullptr && value->is_array() ? value : nullptr;
}

Int JsonUtils::getInt(const Json* node, std::string_view key, Int defaultValue) {
    const Json* value = valueAt(node, key);
    if (value == nullptr) return defaultValue;
    // 2.5 and 3000000000 raise just as a text or a boolean does; 4.0 passes and gives 4.
    if (!isIntegerValue(*value)) invalidCast();
    return toInt(value->get<Float>());
}

Float JsonUtils::getFloat(const Json* node, std::string_view key, Float defaultValue) {
    const Json* value = valueAt(node, key);
    if (value == nullptr) return defaultValue;
    if (!value->is_number()) invalidCast();
    return value->get<Float>();
}

// A list or object comes back as its compact JSON text, not as the default.
NullableString JsonUtils::getStr(const Json* node, std::string_view key, const NullableString& defaultValue) {
    const Json* value = valueAt(node, key);
    if (value == nullptr) return defaultValue;
    return textForm(value);
}

bool JsonUtils::getBool(const Json* node, std::string_view key, bool defaultValue) {
    const Json* value = valueAt(node, key);
    if (value == nullptr) return defaultValue;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<Float>() != 0;
    // Texts, lists and objects end here, so even a quoted "true" gives the default.
    return defaultValue;
}

std::optional<FloatArray> JsonUtils::getFloatArray(const Json* node, std::string_view key, Float scale) {
    const Json* list = getNodesArray(node, key);
    if (list == nullptr) return std::nullopt;
    FloatArray result;
    // Entries that are not numbers still take a place, as 0, which keeps the later indexes
    // aligned: with scale 2, [1, null, 3] gives 2, 0, 6.
    for (const Json& element : *list) result.push(element.is_number() ? element.get<Float>() : 0);
    if (scale != 1) {
        for (Int i = 0; i < result.length(); i++) result.set(i, result[i] * scale);
    }
    return result;
}

std::optional<IntArray> JsonUtils::getIntArray(const Json* node, std::string_view key) {
    const Json* list = getNodesArray(node, key);
    if (list == nullptr) return std::nullopt;
    IntArray result;
    for (const Json& element : *list) result.push(element.is_number() ? toInt(element.get<Float>()) : 0);
    return result;
}

// No unsigned conversion takes place: negative elements are read as getIntArray reads them.
std::optional<IntArray> JsonUtils::getUintArray(const Json* node, std::string_view key) {
    return getIntArray(node, key);
}

bool JsonUtils::hasOwnProperty(const Json* node, std::string_view key) {
    return node != nullptr && node->is_object() && node->contains(key);
}

// Both ends of the range count as inside: 2147483647 passes and 2147483648 does not.
bool JsonUtils::isIntegerValue(const Json& value) {
    if (!value.is_number()) return false;
    Float number = value.get<Float>();
    return std::floor(number) == number && number >= std::numeric_limits<Int>::min() &&
           number <= std::numeric_limits<Int>::max();
}

std::string JsonUtils::textForm(const Json* value) {
    if (value == nullptr || value->is_null()) return "null";
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number()) return numberText(*value);
    return value->dump();
}

const Json* JsonUtils::element(const Json* list, Int i) {
    // The bounds are tested here because the library's const index operator does not report an
    // index past the end.
    if (list == nullptr || !list->is_array() || i < 0 || static_cast<std::size_t>(i) >= list->size()) return nullptr;
    return &(*list)[static_cast<std::size_t>(i)];
}

Int JsonUtils::length(const Json* list) {
    if (list == nullptr || !list->is_array()) return 0;
    return toInt(static_cast<Float>(list->size()));
}

// Numbers are returned directly; any other value is scanned by hand, so that trailing text is
// ignored. "12.5e1px" gives 125, while "." and "abc" hold no leading digits and give not-a-number.
Float JsonUtils::elementNumber(const Json* value) {
    const Float notANumber = std::numeric_limits<Float>::quiet_NaN();
    if (value == nullptr || value->is_null()) return notANumber;
    if (value->is_number()) return value->get<Float>();
    std::string text = textForm(value);
    // The longest leading decimal number: sign, digits, fraction, exponent.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) i++;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) i++, digits++;
    if (i < text.size() && text[i] == '.') {
        i++;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) i++, digits++;
    }
    if (digits == 0) return notANumber;
    // The exponent counts only when a digit follows it: "3e+" stops after the 3 and gives 3.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) j++;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) j++;
            i = j;
        }
    }
    // Only the scanned part reaches strtod, which on its own would also accept hexadecimal: "0x10"
    // gives 0, not 16.
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

// The scan knows no fraction or exponent, so the text "1e3" gives 1 while the number 1e3 gives
// 1000.
Int JsonUtils::elementWholeNumber(const Json* value) {
    if (value == nullptr || value->is_null()) return 0;
    if (value->is_number()) return toInt(value->get<Float>());
    std::string text = textForm(value);
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
    bool negative = false;
    // The sign is consumed in the same step that records it: "-12px" gives -12.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulated as a Float so that a long run of digits saturates.
    Float number = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) number = number * 10 + (text[i++] - '0');
    return toInt(negative ? -number : number);
}
