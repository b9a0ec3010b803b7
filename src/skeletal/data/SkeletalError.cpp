/*
 * Stores a message and returns it unchanged as either kind of string.
 */
#include "skeletal/data/SkeletalError.h"

#include <utility>

SkeletalError::SkeletalError(std::string text) : text(std::move(text)) {}

std::string SkeletalError::toString() const { return text; }

const char* SkeletalError::what() const noexcept { return text.c_str(); }
