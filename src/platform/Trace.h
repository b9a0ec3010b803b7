#pragma once

#include <functional>
#include <string>
#include <string_view>

// Trace lines: "file:line: message" on standard output. Any code may trace at
// any time; tests may redirect the lines to a sink of their own.
namespace Trace {

void write(const char* file, int line, std::string_view message);

// Replaces the output of trace lines (nullptr restores standard output).
// The sink receives the whole formatted line without the newline.
using Sink = std::function<void(const std::string&)>;
void setSink(Sink sink);

// The top-level handling of an error that reaches the top of the program:
// prints "Error : " and the error's text on standard output, writes the full
// message to standard error and ends the process with status -1.
[[noreturn]] void fatal(const std::string& text, const std::string& fullMessage);

}  // namespace Trace

#define TRACE(message) ::Trace::write(__FILE__, __LINE__, (message))
