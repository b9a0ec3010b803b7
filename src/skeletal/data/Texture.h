#pragma once

#include <string>

#include "platform/Numbers.h"

// A page image object. Neither the atlas nor the game's texture loader calls
// these; they are the page image's own interface.
class Texture {
public:
    virtual ~Texture() = default;

    virtual Int get_width() const = 0;
    virtual Int get_height() const = 0;
    virtual void dispose() = 0;
    virtual void setWrap(const std::string& uWrap, const std::string& vWrap) = 0;
    virtual void setFilter(const std::string& minFilter, const std::string& magFilter) = 0;
};
