/*
 * Turns an uncaught error into text and ends the process: runOrDie catches what the body throws
 * and hands it to fatal.
 */
#include "skeletal/data/ErrorReport.h"

#include "platform/Trace.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/SkeletalError.h"

std::string ErrorReport::textForm(const std::exception& error) {
    if (auto e = dynamic_cast<const Exception*>(&error)) return e->toString();
    if (auto e = dynamic_cast<const SkeletalError*>(&error)) return e->toString();
    return error.what();
}

// The msg "Skin not found: a" gives "Exception: Skin not found: a" here but only "Exception" from
// textForm.
std::string ErrorReport::fullMessage(const std::exception& error) {
    if (auto e = dynamic_cast<const Exception*>(&error)) return e->toString() + ": " + e->msg;
    return error.what();
}

void ErrorReport::fatal(const std::exception& error) { Trace::fatal(textForm(error), fullMessage(error)); }

// A thrown value not derived from std::exception passes through.
void ErrorReport::runOrDie(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        fatal(error);
    }
}
