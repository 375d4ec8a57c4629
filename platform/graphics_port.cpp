// No drawing port exists yet, so there is no context to give back or take.
#include "platform/graphics_port.h"

void JReleasePort() {}

void JMakeDesktopPortCurrent(JDesktop*) {}
