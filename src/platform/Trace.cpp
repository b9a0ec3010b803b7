#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Trace {
namespace {
Sink& sink() {
    static Sink s;
    return s;
}

const char* baseName(const char* file) {
    const char* slash = std::strrchr(file, '/');
    return slash ? slash + 1 : file;
}
}  // namespace

void write(const char* file, int line, std::string_view message) {
    std::string text = std::string(baseName(file)) + ":" + std::to_string(line) + ": " + std::string(message);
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
    std::printf("Error : %s\n", text.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "Error : %s\n", fullMessage.c_str());
    std::fflush(stderr);
    std::exit(-1);
}

}  // namespace Trace
