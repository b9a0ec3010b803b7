#pragma once

#include <exception>
#include <string>

// The bare-text error of the skeletal-animation file readers: the message
// text is itself the error value, and its text form is that message
// (see Exception.h for the two kinds and when each is raised).
class SkeletalError : public std::exception {
public:
    explicit SkeletalError(std::string text);

    std::string text;

    std::string toString() const;
    const char* what() const noexcept override;
};
