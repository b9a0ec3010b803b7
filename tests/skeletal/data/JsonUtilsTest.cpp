/*
 * Checks how JSON text becomes a tree and how typed getters read it. Most tests share one parsed
 * document, held by the fixture and reached through a pointer, as the getters take a node pointer
 * that may be null. A getter falls back to its default when the key is absent or holds null, while
 * a present value of the wrong kind raises "Invalid Cast". List elements follow looser rules: they
 * are converted from their text form and give NaN or 0 instead of an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/JsonUtils.h"

namespace {

using Json = JsonUtils::Json;

class JsonUtilsTest : public ::testing::Test {
protected:
    // Has to stay declared above node: members are initialised in declaration order, and node
    // takes the address of this tree.
    Json doc = JsonUtils::parse(
        R"({"two": 2, "four": 4.0, "half": 4.5, "big": 3000000000, "text": "2", "yes": true, "no": false,
            "zero": 0, "nil": null, "list": [1, null, 3], "mixed": [1, 2.0, null], "empty": [],
            "obj": {"b": 1, "a": 2, "c": 3}, "name": 12})");
    const Json* node = &doc;
};

TEST_F(JsonUtilsTest, ParseReadsOnlyTheFirstValueAndKeepsKeyOrder) {
    // Parsing stops after the first complete value, so the broken text behind it raises nothing.
    // The keys come back as z, a, m, in the order written rather than sorted, and m is listed
    // although its value is null.
    Json root = JsonUtils::parse(R"({"z": 1, "a": 2, "m": null} trailing {garbage)");
    EXPECT_EQ(JsonUtils::fields(&root), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(JsonUtils::fields(JsonUtils::getNode(node, "obj")), (std::vector<std::string>{"b", "a", "c"}));
    Json nullRoot = JsonUtils::parse("null");
    EXPECT_TRUE(nullRoot.is_null());
}

TEST_F(JsonUtilsTest, MalformedTextRaisesTheBareTextError) {
    for (const char* text : {"", "{", "{\"a\": }", "[1, 2", "tru"}) {
        // Without the failure recorded after the call, a text that parsed without error would pass
        // this loop unnoticed.
        try {
            JsonUtils::parse(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const SkeletalError& e) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test; the rest of the message is left open.
            EXPECT_EQ(e.text.rfind("Invalid JSON: ", 0), 0u) << e.text;
        }
    }
    // Extreme nesting has to surface as the same error type as other malformed text. The 100
    // closed levels below must still parse, so a depth limit may not be set lower than that.
    std::string deep(100000, '[');
    EXPECT_THROW(JsonUtils::parse(deep), SkeletalError);
    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_NO_THROW(JsonUtils::parse(fine));
}

TEST_F(JsonUtilsTest, GetIntAcceptsOnlyIntegerValues) {
    // 4.0 counts as an integer because it has no fraction, while 4.5 is refused below instead of
    // being rounded.
    EXPECT_EQ(JsonUtils::getInt(node, "four"), 4);
    EXPECT_EQ(JsonUtils::getInt(node, "absent", 7), 7);
    EXPECT_EQ(JsonUtils::getInt(node, "absent"), 0);
    EXPECT_EQ(JsonUtils::getInt(node, "nil", 5), 5);
    // 3000000000 is a whole number but exceeds 2147483647, the largest signed 32-bit value, so it
    // raises instead of wrapping. The text "2" is not converted either.
    for (const char* key : {"half", "big", "text", "yes", "obj", "list"})
        EXPECT_SKELETAL_ERROR((JsonUtils::getInt(node, key)), "Invalid Cast");
}

TEST_F(JsonUtilsTest, GetFloatAcceptsNumbersOnly) {
    EXPECT_EQ(JsonUtils::getFloat(node, "two"), 2.0);
    EXPECT_EQ(JsonUtils::getFloat(node, "half"), 4.5);
    EXPECT_EQ(JsonUtils::getFloat(node, "absent", 1), 1.0);
    EXPECT_EQ(JsonUtils::getFloat(node, "absent"), 0.0);
    EXPECT_EQ(JsonUtils::getFloat(node, "nil", 5), 5.0);
    EXPECT_SKELETAL_ERROR((JsonUtils::getFloat(node, "text")), "Invalid Cast");
    // false is refused rather than read as 0, although getBool accepts numbers in the other
    // direction.
    EXPECT_SKELETAL_ERROR((JsonUtils::getFloat(node, "no")), "Invalid Cast");
}

TEST_F(JsonUtilsTest, GetStrGivesTextFormsAndKeepsNullDefaults) {
    EXPECT_EQ(JsonUtils::getStr(node, "absent", std::nullopt), std::nullopt);
    EXPECT_EQ(JsonUtils::getStr(node, "nil", std::string("d")), "d");
    EXPECT_EQ(JsonUtils::getStr(node, "name", std::nullopt), "12");
    // The stored 4.0 loses its fraction in text form and gives "4", not "4.0".
    EXPECT_EQ(JsonUtils::getStr(node, "four", std::nullopt), "4");
    EXPECT_EQ(JsonUtils::getStr(node, "no", std::nullopt), "false");
    EXPECT_EQ(JsonUtils::getStr(node, "text", std::nullopt), "2");
    EXPECT_EQ(JsonUtils::getStr(nullptr, "text", std::nullopt), std::nullopt);
}

TEST_F(JsonUtilsTest, GetBoolTakesBooleansAndNumbers) {
    EXPECT_TRUE(JsonUtils::getBool(node, "absent", true));
    EXPECT_TRUE(JsonUtils::getBool(node, "nil", true));
    // The key is present, so its 0 decides and the default of true is ignored.
    EXPECT_FALSE(JsonUtils::getBool(node, "zero", true));
    EXPECT_TRUE(JsonUtils::getBool(node, "two"));
    EXPECT_TRUE(JsonUtils::getBool(node, "yes"));
    EXPECT_FALSE(JsonUtils::getBool(node, "no", true));
    EXPECT_FALSE(JsonUtils::getBool(node, "absent"));
}

TEST_F(JsonUtilsTest, NullNodesMissingKeysAndExplicitNulls) {
    EXPECT_EQ(JsonUtils::getNode(nullptr, "two"), nullptr);
    EXPECT_TRUE(JsonUtils::fields(nullptr).empty());
    EXPECT_FALSE(JsonUtils::hasOwnProperty(nullptr, "two"));
    // An explicit null counts as a present key here, yet getNode and getDynamic return a null
    // pointer for it. A caller that must tell null from absent has to ask hasOwnProperty.
    EXPECT_TRUE(JsonUtils::hasOwnProperty(node, "nil"));
    EXPECT_EQ(JsonUtils::getNode(node, "nil"), nullptr);
    EXPECT_EQ(JsonUtils::getDynamic(node, "nil"), nullptr);
    EXPECT_FALSE(JsonUtils::hasOwnProperty(node, "absent"));
    // A list is not an object: it holds no keys.
    EXPECT_EQ(JsonUtils::getNode(JsonUtils::getNode(node, "list"), "0"), nullptr);
}

TEST_F(JsonUtilsTest, GetNodesArrayReturnsTheStoredListOnly) {
    // Compares addresses: the result points into the document itself, so it is valid just as long
    // as that tree is.
    EXPECT_EQ(JsonUtils::getNodesArray(node, "list"), &doc["list"]);
    EXPECT_EQ(JsonUtils::length(JsonUtils::getNodesArray(node, "empty")), 0);
    // An empty list is still a list and gives a non-null pointer, unlike the absent key below.
    EXPECT_NE(JsonUtils::getNodesArray(node, "empty"), nullptr);
    for (const char* key : {"obj", "two", "text", "nil", "absent"}) EXPECT_EQ(JsonUtils::getNodesArray(node, key), nullptr);
}

TEST_F(JsonUtilsTest, NumberListsConvertNullsToZeroAndScale) {
    // The null becomes 0 before scaling: 1 * 2, 0 * 2, 3 * 2.
    EXPECT_EQ(*JsonUtils::getFloatArray(node, "list", 2), (FloatArray{2, 0, 6}));
    EXPECT_EQ(*JsonUtils::getFloatArray(node, "list", 1), (FloatArray{1, 0, 3}));
    // An absent list gives no value at all, which differs from an array of length 0.
    EXPECT_FALSE(JsonUtils::getFloatArray(node, "absent", 2).has_value());
    EXPECT_EQ(*JsonUtils::getIntArray(node, "mixed"), (IntArray{1, 2, 0}));
    EXPECT_EQ(*JsonUtils::getUintArray(node, "mixed"), (IntArray{1, 2, 0}));
    EXPECT_FALSE(JsonUtils::getIntArray(node, "obj").has_value());
}

TEST_F(JsonUtilsTest, ListElementsConvertFromTheirTextForm) {
    Json list = JsonUtils::parse(R"([2.5, " 3.25abc", "x", null, true, "-7.9", "1e2"])");
    EXPECT_EQ(JsonUtils::elementNumber(JsonUtils::element(&list, 0)), 2.5);
    // Leading space is skipped and reading stops at the first character that cannot continue the
    // number, so " 3.25abc" gives 3.25.
    EXPECT_EQ(JsonUtils::elementNumber(JsonUtils::element(&list, 1)), 3.25);
    EXPECT_TRUE(std::isnan(JsonUtils::elementNumber(JsonUtils::element(&list, 2))));
    EXPECT_TRUE(std::isnan(JsonUtils::elementNumber(JsonUtils::element(&list, 3))));
    EXPECT_TRUE(std::isnan(JsonUtils::elementNumber(JsonUtils::element(&list, 4))));
    // Index 99 lies past the end and ends as NaN, like an element that is not a number.
    EXPECT_TRUE(std::isnan(JsonUtils::elementNumber(JsonUtils::element(&list, 99))));
    EXPECT_EQ(JsonUtils::elementNumber(JsonUtils::element(&list, 6)), 100.0);
    EXPECT_EQ(JsonUtils::elementWholeNumber(JsonUtils::element(&list, 0)), 2);
    EXPECT_EQ(JsonUtils::elementWholeNumber(JsonUtils::element(&list, 1)), 3);
    EXPECT_EQ(JsonUtils::elementWholeNumber(JsonUtils::element(&list, 2)), 0);
    EXPECT_EQ(JsonUtils::elementWholeNumber(JsonUtils::element(&list, 3)), 0);
    // The fraction is cut towards zero: "-7.9" gives -7, where rounding down would give -8.
    EXPECT_EQ(JsonUtils::elementWholeNumber(JsonUtils::element(&list, 5)), -7);
}

}  // namespace
