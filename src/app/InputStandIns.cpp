// Stand-ins until the screen transition and the platform's event pump land:
// the transition state and the listener registration.
#include "platform/Platform.h"
#include "ui/Transition.h"

Int Transition::dir = 0;
void Platform::setListener(PlatformListener*) {}
