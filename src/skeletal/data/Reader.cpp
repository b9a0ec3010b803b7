/*
 * Splits a text into lines once, in the constructor, and then hands them out through an index that
 * only readLine advances. The value readers each use up one line, even when that line turns out to
 * have no colon. They work on a view into the stored line, so lines must not change while a value
 * is being cut out.
 */
#include "skeletal/data/Reader.h"

#include "skeletal/data/SkeletalError.h"

namespace {
bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
bool isTrimmed(char c) { return c == ' ' || (c >= 9 && c <= 13); }

int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
    // The -1 of a character that is no digit passes this test too, so one comparison covers both
    // cases.
    return d < base ? d : -1;
}
}  // namespace

Reader::Reader(std::string_view text) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            i++;
            continue;
        }
        std::size_t end = i;
        while (end > start && isSpaceOrTab(text[end - 1])) end--;
        lines.emplace_back(text.substr(start, end - start));
        // CR LF is stepped over as one break; taken singly it would add an empty line.
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        while (i < text.size() && isSpaceOrTab(text[i])) i++;
        start = i;
    }
    // What follows the last break is always stored, so a text ending in a break has a final empty
    // line and an empty text has one line.
    lines.emplace_back(text.substr(start));
}

std::string Reader::trim(std::string_view value) {
    std::size_t begin = 0, end = value.size();
    while (begin < end && isTrimmed(value[begin])) begin++;
    while (end > begin && isTrimmed(value[end - 1])) end--;
    return std::string(value.substr(begin, end - begin));
}

const std::string* Reader::readLine() {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return nullptr;
    return &lines[static_cast<std::size_t>(index++)];
}

std::string_view Reader::valueText() {
    const std::string* line = readLine();
    std::size_t colon = line ? line->find(':') : std::string::npos;
    if (colon == std::string::npos) throw SkeletalError("Invalid line: " + (line ? *line : std::string("null")));
    return std::string_view(*line).substr(colon + 1);
}

std::string Reader::readValue() { return trim(valueText()); }

Int Reader::readTuple(StringArray& tuple) {
    std::string_view rest = valueText();
    Int count = 0;
    // Stopping after three commas leaves later ones in the fourth value: "a:1,2,3,4,5" returns 4
    // and ends with "4,5".
    for (; count < 3; count++) {
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) break;
        tuple.set(count, trim(rest.substr(0, comma)));
        rest = rest.substr(comma + 1);
    }
    tuple.set(count, trim(rest));
    return count + 1;
}

Int Reader::parseInt(const NullableString& value) {
    if (!value) return 0;
    const std::string& text = *value;
    std::size_t i = 0;
    int base = 10;
    bool negative = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    } else if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    // Summed in floating point, so a long run of digits cannot overflow before toInt. "-12px"
    // stops at p and gives -12.
    Float result = 0;
    for (; i < text.size(); i++) {
        int d = digitValue(text[i], base);
        if (d < 0) break;
        result = result * base + d;
    }
    return toInt(negative ? -result : result);
}
