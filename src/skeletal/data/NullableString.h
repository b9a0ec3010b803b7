#pragma once

#include <optional>
#include <string>

// Text in the skeletal-animation runtime may be absent, and absent differs
// from the empty text: a slot whose setup attachment name is absent shows
// nothing, while an empty name is looked up like any other. Functions that
// must refuse an absent argument ("name cannot be null.") take this type.
using NullableString = std::optional<std::string>;
