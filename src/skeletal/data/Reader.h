#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

// A cursor over the lines of one atlas text. A line break is CR LF, a lone
// CR or a lone LF, together with the spaces and tabs right around it.
class Reader {
public:
    explicit Reader(std::string_view text);

    std::vector<std::string> lines;
    Int index = 0;

    // Without leading and trailing characters 9 to 13 and 32.
    static std::string trim(std::string_view value);
    // The next line, untrimmed, or null when the text has ended.
    const std::string* readLine();
    // The trimmed text after the first colon of the next line. A line
    // without a colon raises SkeletalError "Invalid line: " and the line
    // ("null" when the text has ended).
    std::string readValue();
    // Reads up to four comma-separated values after the colon into tuple
    // (entries beyond the count keep what they held) and returns the count.
    Int readTuple(StringArray& tuple);

    // The leading integer of a value: optional sign and decimal digits, or
    // 0x / 0X and hexadecimal digits; 0 when there is none; saturated to Int.
    static Int parseInt(const NullableString& value);

private:
    std::string_view valueText();
};
