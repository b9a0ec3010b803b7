#pragma once

#include <functional>
#include <string>
#include <string_view>

// Trace lines: "file:line: message" on standard output. Any code may trace at
// any time; tests may redirect the lines to a sink of their own.
namespace Trace {

// Writes one trace line. The message goes out as printable() makes it, so
// text taken from a file can neither garble the output nor flood it.
void write(const char* file, int line, std::string_view message);

// The text made printable and bounded: every byte outside printable ASCII is
// escaped ("\n", "\r", "\t", otherwise "\xNN"), and a text longer than
// `limit` characters after escaping is cut there and ends in "...".
std::string printable(std::string_view text, std::size_t limit = 300);

// Replaces the output of trace lines (nullptr restores standard output).
// The sink receives the whole formatted line without the newline.
using Sink = std::function<void(const std::string&)>;
void setSink(Sink sink);

// The top-level handling of an error that reaches the top of the program:
// prints "Error : " and the error's text on standard output, writes the full
// message to standard error and ends the process with status -1. Both texts
// go out made printable and bounded (an error may quote a damaged file).
[[noreturn]] void fatal(const std::string& text, const std::string& fullMessage);

}  // namespace Trace

#define TRACE(message) ::Trace::write(__FILE__, __LINE__, (message))
