#pragma once

#include <string>

// What the platform knows about an attached game pad, by the instance id
// that its events carry. Main thread; valid between the pad's added and
// removed events.
namespace GamePads {

// The pad's name, or "" for an unknown id.
std::string name(int instanceId);
// The pad's GUID as 32 hexadecimal digits, or "" for an unknown id.
std::string guid(int instanceId);

}  // namespace GamePads
