#pragma once

#include <exception>
#include <string>

// Errors of the skeletal-animation runtime come in two kinds, and every
// raising site picks the kind its message belongs to:
//
// - Exception (this class): carries its message in `msg`. Raised for every
//   absent argument ("boneName cannot be null.") and for the look-ups that
//   fail at run time ("Skin not found: ", "Slot not found: ",
//   "Attachment not found: ", "Animation not found: ", ...). Its text form is
//   its class name, "Exception"; the message is read from `msg`.
// - SkeletalError: the bare message text is the error value, raised by the
//   file readers ("Invalid line: ", "Region not found in atlas: ",
//   "Parent bone not found: ", ...). Its text form is the message itself.
//
// Nothing inside the runtime catches either kind. ErrorReport turns either
// into the program's top-level "Error : " handling.
class Exception : public std::exception {
public:
    explicit Exception(std::string msg);

    std::string msg;

    // The text form of this error: "Exception".
    std::string toString() const;
    // The message, so that a generic handler still sees the reason.
    const char* what() const noexcept override;
};
