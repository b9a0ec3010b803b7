#pragma once

#include <exception>
#include <functional>
#include <string>

// The top-level handling of a skeletal-animation error that nothing caught:
// "Error : " and the error's text form on standard output ("Exception" for an
// Exception, the message itself for a SkeletalError), the full message on
// standard error, and the end of the process with status -1 (Trace::fatal).
class ErrorReport {
public:
    // The text form: "Exception" for an Exception, the text of a
    // SkeletalError, what() for any other error.
    static std::string textForm(const std::exception& error);
    // The whole message: "Exception: " and msg, the text of a SkeletalError,
    // what() for any other error.
    static std::string fullMessage(const std::exception& error);

    [[noreturn]] static void fatal(const std::exception& error);

    // Runs the body; an error of either kind (or any std::exception) that
    // leaves it ends the program through fatal.
    static void runOrDie(const std::function<void()>& body);
};
