/*
 * Formats trace lines and the final error message, passing their text through printable() before
 * it goes out. write() hands the finished line to the sink when one is set, and otherwise prints
 * it and flushes at once.
 */
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace Trace {
namespace {
// A function-local static is built on first use, so code that traces during static initialisation
// still finds a constructed sink.
Sink& sink() {
    static Sink s;
    return s;
}

const char* baseName(const char* file) {
    const char* slash = std::strrchr(file, '/');
    return slash ? slash + 1 : file;
}
}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), limit) + 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char escaped[5] = {'\\', 0, 0, 0, 0};
        std::size_t length = 2;
        if (c == '\n') escaped[1] = 'n';
        else if (c == '\r') escaped[1] = 'r';
        else if (c == '\t') escaped[1] = 't';
        else if (c < 0x20 || c >= 0x7f) escaped[1] = 'x', escaped[2] = HEX[c >> 4], escaped[3] = HEX[c & 15], length = 4;
        else escaped[0] = static_cast<char>(c), length = 1;
        // Checked before appending, so an escape such as \x1b is kept whole or left out whole. The
        // dots come on top of the limit, which is why 3 more characters are reserved.
        if (out.size() + length > limit) {
            out += "...";
            break;
        }
        out.append(escaped, length);
    }
    return out;
}

void write(const char* file, int line, std::string_view message) {
    std::string text = std::string(baseName(file)) + ":" + std::to_string(line) + ": " + printable(message);
    if (sink()) {
        sink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setSink(Sink s) { sink() = std::move(s); }

void fatal(const std::string& text, const std::string& fullMessage) {
    std::printf("Error : %s\n", printable(text).c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "Error : %s\n", printable(fullMessage).c_str());
    std::fflush(stderr);
    std::exit(-1);
}

}  // namespace Trace
