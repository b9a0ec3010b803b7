/*
 * Keeps the message in msg; the pointer from what() lasts until msg changes.
 */
#include "skeletal/data/Exception.h"

#include <utility>

Exception::Exception(std::string msg) : msg(std::move(msg)) {}

std::string Exception::toString() const { return "Exception"; }

const char* Exception::what() const noexcept { return msg.c_str(); }
